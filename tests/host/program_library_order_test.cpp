#include <gtest/gtest.h>

#include <algorithm>

#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QStringList>

namespace {

// The libraries the program loads at exec, in the loader's search order, as the loader itself
// lists them (what ldd asks it for) without running the program.
QStringList librariesInSearchOrder() {
    QProcess loader;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("LD_TRACE_LOADED_OBJECTS"), QStringLiteral("1"));
    loader.setProcessEnvironment(environment);
    loader.start(QStringLiteral(SONARA_RUN_DIR "/Sonara"), {});
    if (!loader.waitForFinished(30000) || loader.exitCode() != 0) {
        return {};
    }
    QStringList names;
    static const QRegularExpression name(QStringLiteral("^\\s*(\\S+)"));
    for (const QString& line : QString::fromLocal8Bit(loader.readAllStandardOutput()).split('\n')) {
        if (const QRegularExpressionMatch match = name.match(line); match.hasMatch()) {
            names.append(match.captured(1));
        }
    }
    return names;
}

// Where the first library whose name starts with one of `prefixes` lies, or -1; `last` asks for
// the last such library instead.
qsizetype positionOf(const QStringList& libraries, const QStringList& prefixes, bool last) {
    qsizetype found = -1;
    for (qsizetype i = 0; i < libraries.size(); ++i) {
        const bool named = std::any_of(prefixes.begin(), prefixes.end(), [&](const QString& p) {
            return libraries[i].startsWith(p);
        });
        if (named && (last || found == -1)) {
            found = i;
        }
    }
    return found;
}

// Every symbol Qt's libraries bind at load is looked up through the search order: those it finds
// in Qt and the C and C++ runtimes must not pass the program's own libraries, or Qt Network's, on
// the way.
TEST(ProgramLibraryOrderTest, QtAndTheRuntimesComeBeforeTheProgramsOwnLibraries) {
    const QStringList libraries = librariesInSearchOrder();
    ASSERT_FALSE(libraries.isEmpty()) << "the loader listed nothing";
    const QStringList first = {"libc.so", "libstdc++.so", "libQt6Core.so", "libQt6Gui.so",
                               "libQt6Widgets.so"};
    const QStringList later = {"libuiruntime.so", "libapp_media.so", "libnerio.so",
                               "libtessel.so",    "libquorin.so",    "libQt6Network.so"};
    const qsizetype lastOfTheFirst = positionOf(libraries, first, true);
    const qsizetype firstOfTheLater = positionOf(libraries, later, false);
    ASSERT_NE(lastOfTheFirst, -1) << "neither Qt nor the runtimes is loaded";
    ASSERT_NE(firstOfTheLater, -1) << "none of the program's own libraries is loaded";
    EXPECT_LT(lastOfTheFirst, firstOfTheLater) << libraries.join(' ').toStdString();
}

}  // namespace
