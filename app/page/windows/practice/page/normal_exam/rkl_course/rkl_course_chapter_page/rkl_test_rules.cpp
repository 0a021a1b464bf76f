/*
 * Works out the test's limit, clock text, reading speed and displayed rows from the values passed
 * in; no function here touches the page or keeps results between calls.
 */
#include "page/windows/practice/page/normal_exam/rkl_course/rkl_course_chapter_page/rkl_test_rules.h"

#include <array>
#include <cmath>

#include <QRegularExpression>

namespace rkl_test {

QString cleanText(const QString& text) {
    // Compiled once, at the first call. "[00:12.50]八百(bā bǎi)标兵" becomes "八百标兵"; a tag such as
    // "[1:05]" stays, as two digits are required on both sides of the colon.
    static const std::array<QRegularExpression, 7> kRemoved{
        QRegularExpression(QStringLiteral(R"(\[\d{2}:\d{2}(\.\d+)?\])")),
        QRegularExpression(QStringLiteral(R"(\([^\)]*\))")),
        QRegularExpression(QStringLiteral("《[^》]*》")),
        QRegularExpression(QStringLiteral("@")),
        QRegularExpression(QStringLiteral("\n")),
        QRegularExpression(QStringLiteral("#")),
        QRegularExpression(QStringLiteral("\r")),
    };
    QString cleaned = text;
    for (const QRegularExpression& pattern : kRemoved) {
        cleaned.remove(pattern);
    }
    return cleaned;
}

int64_t getMaxTestTime(const rkl::LineContentList& lines) {
    // A word group such as 葡萄皮 is read as three characters: counting groups would leave a
    // text of long groups too little time to be read at all.
    int64_t characters = 0;
    for (const rkl::LineContentEntity& line : lines) {
        for (const std::shared_ptr<DyeWordPin>& pin : line.words) {
            if (pin) {
                characters += pin->word.value_or(QString()).size();
            }
        }
    }
    // Four lines with 44 characters leave 40 beyond one a line, so 40 * 800 = 32000 ms.
    const int64_t beyondOneALine = characters - static_cast<int64_t>(lines.size());
    return beyondOneALine > 0 ? beyondOneALine * kMsPerCharacter : kFallbackLimitMs;
}

// Cuts off and does not round: 83456 ms gives "01:23.45".
QString formatTime(int64_t ms) {
    const auto twoDigits = [](int64_t value) {
        return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0'));
    };
    return twoDigits(ms / 60000) + u':' + twoDigits((ms % 60000) / 1000) + u'.' +
           twoDigits((ms % 1000) / 10);
}

int64_t getRklSpeed(int64_t ms, int64_t characters) {
    if (ms == 0 || characters == 0) {
        return 0;
    }
    double seconds = static_cast<double>(ms) / 1000;
    if (seconds < 1) {
        seconds = 1;
    }
    // 5 characters in 8000 ms make 37.5 a minute, counted as 38.
    return static_cast<int64_t>(std::floor(static_cast<double>(characters) / seconds * 60 + 0.5));
}

bool isEngineResultError(const EngineReply& reply) {
    return reply.failed() || reply.text().contains(QStringLiteral("error"), Qt::CaseInsensitive);
}

QStringList lineRows(const rkl::LineContentEntity& line) {
    const QString text = line.lineText();
    // The word count is checked as well because the split below steps 16 words in: ten word groups
    // with 20 characters stay one row, while 20 single characters become rows of 16 and 4.
    if (text.size() <= kRowCharacters || line.words.size() <= static_cast<size_t>(kRowCharacters)) {
        return {text};
    }
    rkl::LineContentEntity first;
    first.words.assign(line.words.begin(), line.words.begin() + kRowCharacters);
    rkl::LineContentEntity rest;
    rest.words.assign(line.words.begin() + kRowCharacters, line.words.end());
    return {first.lineText(), rest.lineText()};
}

}  // namespace rkl_test
