/*
 * Sends lines through a `WindowsLogger` with a fixed clock and compares the text that reaches the
 * console callback and the log file. `init()` chooses the file, names it after the clock's time
 * and logs a first line of its own, which is why the counts below are one higher than the lines a
 * test sends. Writing happens in the background, so a test waits on `pendingWrites()` before it
 * reads the file. The static helpers for the time and caller name are tested directly.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>

#include "support/test_app_context.h"
#include "support/utils_fixed_clock.h"
#include "utils/clog.h"
#include "utils/windows_logger.h"

namespace {

const QDateTime kLogLocalTime(QDate(2024, 3, 5), QTime(14, 7, 9, 123));

// A file that cannot be opened gives no lines. The text ends with a line break, so splitting
// leaves an empty last piece, which is dropped to make the count match the lines written.
QStringList logFileLines(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return {};
    }
    QStringList lines = QString::fromUtf8(file.readAll()).split('\n');
    if (!lines.isEmpty() && lines.last().isEmpty()) {
        lines.removeLast();
    }
    return lines;
}

class LogLineTest : public ::testing::Test {
protected:
    FixedClock clock{FixedClock::at(kLogLocalTime)};
    QStringList console;
    QTemporaryDir dir;
    // Declared last so that it is destroyed first: its callback appends to `console`, and it is
    // built on `clock`, so both must outlive it.
    WindowsLogger logger{clock, [this](const QString& line) { console.append(line); }};
};

TEST_F(LogLineTest, TimeHasMillisecondsAndMicrosecondsOnlyWhenNotZero) {
    EXPECT_EQ(WindowsLogger::timeText(FixedClock::at(kLogLocalTime)), "2024-03-05 14:07:09.123");
    // The second argument adds microseconds, padded to three digits: 123 ms and 7 µs print as
    // "123007". With zero they are left out, while milliseconds are shown even as "000".
    EXPECT_EQ(WindowsLogger::timeText(FixedClock::at(kLogLocalTime, 456)),
              "2024-03-05 14:07:09.123456");
    EXPECT_EQ(WindowsLogger::timeText(FixedClock::at(kLogLocalTime, 7)),
              "2024-03-05 14:07:09.123007");
    EXPECT_EQ(WindowsLogger::timeText(FixedClock::at(QDateTime(QDate(2024, 1, 2), QTime(3, 4, 5)))),
              "2024-01-02 03:04:05.000");
}

TEST_F(LogLineTest, TimesOneAfterAnotherEachShowTheirOwnSecond) {
    // The order matters. The steps stay within a second (.999), cross into the next, go back
    // before the start, jump 400 days and return, so a date or second left over from the preceding
    // call would show.
    const std::pair<QDateTime, const char*> cases[] = {
        {kLogLocalTime, "2024-03-05 14:07:09.123"},
        {kLogLocalTime.addMSecs(876), "2024-03-05 14:07:09.999"},
        {kLogLocalTime.addMSecs(877), "2024-03-05 14:07:10.000"},
        {kLogLocalTime.addMSecs(-124), "2024-03-05 14:07:08.999"},
        {kLogLocalTime.addDays(400), "2025-04-09 14:07:09.123"},
        {kLogLocalTime, "2024-03-05 14:07:09.123"},
    };
    for (const auto& [time, text] : cases) {
        EXPECT_EQ(WindowsLogger::timeText(FixedClock::at(time)), text) << text;
    }
}

TEST_F(LogLineTest, CallerNameIsTheSourceFileWithoutExtension) {
    // Both kinds of slash separate folders. A name needs an extension and something before it, so
    // "README" and ".cpp" both give "Unknown".
    const std::pair<const char*, const char*> cases[] = {
        {"/work/app/utils/oss_utils.cpp", "oss_utils"},
        {"C:\\src\\app\\machine_exam_provider.cpp", "machine_exam_provider"},
        {"app/http/api.h", "api"},
        {"oss_utils.cpp", "oss_utils"},
        {"/work/app/README", "Unknown"},
        {".cpp", "Unknown"},
        {"", "Unknown"},
    };
    for (const auto& [path, name] : cases) {
        EXPECT_EQ(WindowsLogger::callerName(path), name) << path;
    }
}

TEST_F(LogLineTest, LineCarriesTheTagOrTheCallingFile) {
    logger.init(dir.path());
    logger.log("with tag", "LoginFlow", std::source_location::current());
    logger.log("without tag", QString(), std::source_location::current());
    logger.pendingWrites().waitForFinished();

    const QStringList lines = logFileLines(logger.logFilePath());
    ASSERT_EQ(lines.size(), 3);
    EXPECT_EQ(lines[1], "2024-03-05 14:07:09.123 [LoginFlow]: with tag");
    // Without a tag the name comes from the source location, so this text has to follow the name
    // of this source file.
    EXPECT_EQ(lines[2], "2024-03-05 14:07:09.123 [log_line_test]: without tag");
    // The first line is the logger's own; from there on console and file carry the same text.
    EXPECT_EQ(console.mid(1), lines.mid(1));
}

TEST_F(LogLineTest, InitOpensAFileNamedAfterTheStartTime) {
    // Neither "support" nor "logs" exists yet, so `init` has to create both levels.
    const QString folder = dir.filePath("support/logs");
    logger.init(folder);

    const QString expected =
        folder + "/log_" + QString::number(kLogLocalTime.toMSecsSinceEpoch()) + ".txt";
    EXPECT_EQ(logger.logFilePath(), expected);
    EXPECT_TRUE(QFile::exists(expected));  // before any line reached the writer
    logger.pendingWrites().waitForFinished();
    EXPECT_EQ(logFileLines(expected),
              QStringList{"2024-03-05 14:07:09.123 [windows_logger] init _logFile " + expected});
}

TEST_F(LogLineTest, LinesBeforeInitReachOnlyTheConsole) {
    logger.log("early", "T", std::source_location::current());
    logger.init(dir.path());
    logger.log("late", "T", std::source_location::current());
    logger.pendingWrites().waitForFinished();

    EXPECT_TRUE(console.first().endsWith("[T]: early"));
    const QStringList lines = logFileLines(logger.logFilePath());
    // The logger's own line and "late". The early line is not held back and written once a file is
    // open.
    ASSERT_EQ(lines.size(), 2);
    EXPECT_TRUE(lines[1].endsWith("[T]: late"));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), 1);
}

TEST_F(LogLineTest, EachStartWritesANewFile) {
    logger.init(dir.path());
    logger.log("first start", "T", std::source_location::current());
    logger.pendingWrites().waitForFinished();
    const QString first = logger.logFilePath();

    // The file name comes from the clock, so without this step the second logger would use the
    // same file as the first.
    clock.set(FixedClock::at(kLogLocalTime.addSecs(60)));
    WindowsLogger next(clock, [](const QString&) {});
    next.init(dir.path());
    next.log("second start", "T", std::source_location::current());
    next.pendingWrites().waitForFinished();

    EXPECT_NE(next.logFilePath(), first);
    EXPECT_EQ(logFileLines(first).size(), 2);
    EXPECT_EQ(logFileLines(next.logFilePath()).size(), 2);
}

TEST_F(LogLineTest, FailingAppendsAreReportedAndLaterLinesStillTried) {
    QFile blocker(dir.filePath("logs"));  // a file where the folder should be
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    logger.init(blocker.fileName());
    logger.log("one", "T", std::source_location::current());
    logger.log("two", "T", std::source_location::current());
    logger.pendingWrites().waitForFinished();

    // One error each for the logger's own line, "one" and "two": a failed append does not stop the
    // ones after it.
    EXPECT_EQ(console.filter("WindowsLogger write error: ").size(), 3);
    EXPECT_TRUE(console.last().startsWith("WindowsLogger write error: "));
}

TEST(ClogTest, WritesThroughTheProcessLoggerWithTheCallersFileName) {
    // The test context's logger writes into the context's temporary folder.
    WindowsLogger::instance().init(TestAppContext::current().context().options().logsFolder);
    clog("hello");
    clog("tagged", "OssUpload");
    WindowsLogger::instance().pendingWrites().waitForFinished();

    const QStringList lines = logFileLines(WindowsLogger::instance().logFilePath());
    // The logger is shared by the whole process, so its file may hold more than these lines; the
    // checks therefore count from the end.
    ASSERT_GE(lines.size(), 3);
    EXPECT_TRUE(lines[lines.size() - 2].endsWith(" [log_line_test]: hello"));
    EXPECT_TRUE(lines.last().endsWith(" [OssUpload]: tagged"));
}

}  // namespace
