#include <gtest/gtest.h>

#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QString>

#include "utils/string_utils.h"

namespace {

// A spoken reading of 一 or 不 written with "@" in a passage or paper, with the syllable after it.
struct SpokenReading {
    QString file;
    QString place;      // the reading and what follows, as written
    QString spoken;     // after the "@"
    QString following;  // the first syllable of the next bracket group
};

std::vector<SpokenReading> spokenReadingsOfTheFixtures() {
    static const QRegularExpression reading(
        QStringLiteral(R"(([一不])\([^)@]*@([^)]*)\)[^(]{0,6}\(([^)\s,]+))"));
    const QString root = QStringLiteral(SONARA_TEST_SOURCE_DIR "/../standins/services/data");
    std::vector<SpokenReading> found;
    QDirIterator files(root, {"*.txt", "*.json", "*.xml"}, QDir::Files,
                       QDirIterator::Subdirectories);
    while (files.hasNext()) {
        QFile file(files.next());
        if (!file.open(QIODevice::ReadOnly)) {
            continue;
        }
        const QString text = QString::fromUtf8(file.readAll());
        for (auto hits = reading.globalMatch(text); hits.hasNext();) {
            const QRegularExpressionMatch hit = hits.next();
            found.push_back({file.fileName().mid(root.size() + 1), hit.captured(0),
                             hit.captured(2).trimmed(), hit.captured(3)});
        }
    }
    return found;
}

}  // namespace

// Before a fourth tone 一 and 不 are read in the second tone, before any other in the fourth:
// the readings the stand-in's passages teach follow that rule.
TEST(StandinSpokenReadingsTest, YiAndBuBeforeAFourthToneReadSecondElseFourth) {
    const std::vector<SpokenReading> readings = spokenReadingsOfTheFixtures();
    ASSERT_FALSE(readings.empty());
    for (const SpokenReading& r : readings) {
        const int spoken = StringUtils::getToneNumber(r.spoken);
        if (spoken != 2 && spoken != 4) {
            continue;  // a neutral 一 between doubled verbs (听一听) is read by its own rule
        }
        const int next = StringUtils::getToneNumber(r.following);
        EXPECT_EQ(spoken, next == 4 ? 2 : 4)
            << r.file.toStdString() << ": " << r.place.toStdString();
    }
}
