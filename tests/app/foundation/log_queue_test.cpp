/*
 * Checks the background writing of `WindowsLogger`: the order of lines, lines from two threads,
 * waiting, shutdown and appending. Each test starts the logger on a temporary folder, queues
 * lines, lets the writing finish through `pendingWrites()` or by destroying the logger, and then
 * reads the file back.
 */
#include <gtest/gtest.h>

#include <thread>

#include <QFile>
#include <QRegularExpression>
#include <QStringList>
#include <QTemporaryDir>

#include "support/utils_fixed_clock.h"
#include "utils/windows_logger.h"

namespace {

// Uses EXPECT because ASSERT cannot be used in a function that returns a value. A last line
// without its "\n" would be left as the last piece and fail the check.
QStringList queuedLogLines(const QString& path) {
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    QStringList lines = QString::fromUtf8(file.readAll()).split('\n');
    EXPECT_EQ(lines.takeLast(), QString());  // every line ends with "\n"
    return lines.mid(1);                     // after the logger's own "init _logFile" line
}

class LogQueueTest : public ::testing::Test {
protected:
    FixedClock clock{FixedClock::at(QDateTime(QDate(2024, 3, 5), QTime(8, 0)))};
    QTemporaryDir dir;
    // Held by pointer so that a test can end the logger early and look at the file afterwards.
    std::unique_ptr<WindowsLogger> logger =
        std::make_unique<WindowsLogger>(clock, [](const QString&) {});
};

TEST_F(LogQueueTest, LinesReachTheFileInCallOrder) {
    logger->init(dir.path());
    for (int i = 0; i < 2000; ++i) {
        // `clogSimple` writes the text without time or tag, so the lines can be compared as they
        // are.
        logger->clogSimple("line " + QString::number(i));
    }
    logger->pendingWrites().waitForFinished();

    const QStringList lines = queuedLogLines(logger->logFilePath());
    ASSERT_EQ(lines.size(), 2000);
    for (int i = 0; i < 2000; ++i) {
        ASSERT_EQ(lines[i], "line " + QString::number(i));
    }
}

TEST_F(LogQueueTest, LinesFromTwoThreadsStayWholeAndInOrder) {
    logger->init(dir.path());
    // The character takes three bytes in UTF-8, so each line is over 9000 bytes. Mixed writes from
    // the two threads would break a line or a character.
    const QString filler(3000, QChar(0x97F3));  // long lines of multi-byte characters
    auto writeLines = [&](const QString& thread) {
        for (int i = 0; i < 300; ++i) {
            logger->log(QString::number(i) + " " + filler, thread, std::source_location::current());
        }
    };
    std::thread first(writeLines, "A");
    std::thread second(writeLines, "B");
    first.join();
    second.join();
    logger->pendingWrites().waitForFinished();

    // The tag captures the thread and the number its position, and the anchors require the full
    // filler between them.
    const QRegularExpression whole("^\\S+ \\S+ \\[([AB])\\]: (\\d+) " + filler + "$");
    QHash<QString, int> next;
    const QStringList lines = queuedLogLines(logger->logFilePath());
    ASSERT_EQ(lines.size(), 600);
    for (const QString& line : lines) {
        const QRegularExpressionMatch match = whole.match(line);
        ASSERT_TRUE(match.hasMatch()) << line.left(80).toStdString();
        // A missing key starts at 0, so each thread's numbers must run 0, 1, 2 and so on. How the
        // two threads interleave is left open.
        EXPECT_EQ(match.captured(2).toInt(), next[match.captured(1)]++);
    }
}

TEST_F(LogQueueTest, PendingWritesFinishOnceEarlierLinesAreInTheFile) {
    logger->init(dir.path());
    logger->clogSimple("before");
    // The future covers the lines queued before this call; "before" must be in the file once it
    // finishes.
    QFuture<void> written = logger->pendingWrites();
    written.waitForFinished();
    EXPECT_EQ(queuedLogLines(logger->logFilePath()), QStringList{"before"});
}

TEST_F(LogQueueTest, QueuedLinesAreWrittenWhenTheLoggerEnds) {
    logger->init(dir.path());
    // Read now, because the logger no longer exists when the file is checked.
    const QString path = logger->logFilePath();
    for (int i = 0; i < 500; ++i) {
        logger->clogSimple(QString::number(i));
    }
    // Nothing waits before this, so the destructor itself has to write out whatever is still
    // queued.
    logger.reset();
    EXPECT_EQ(queuedLogLines(path).size(), 500);
}

TEST_F(LogQueueTest, AnExistingFileIsAppendedTo) {
    const auto startMs =
        std::chrono::duration_cast<std::chrono::milliseconds>(clock.now().time_since_epoch());
    // The clock stands still, so the name the logger will choose is known in advance and the file
    // can be put there first.
    const QString path = dir.filePath("log_" + QString::number(startMs.count()) + ".txt");
    QFile earlier(path);
    ASSERT_TRUE(earlier.open(QIODevice::WriteOnly));
    earlier.write("earlier line\n");
    earlier.close();

    logger->init(dir.path());
    logger->clogSimple("new line");
    logger->pendingWrites().waitForFinished();
    ASSERT_EQ(logger->logFilePath(), path);
    // The helper drops the first line, which here is "earlier line". Had the file been truncated,
    // the logger's own line would be dropped instead and one line would remain, not two.
    const QStringList lines = queuedLogLines(path);
    EXPECT_EQ(lines.last(), "new line");
    EXPECT_EQ(lines.size(), 2);  // the logger's own line, then ours
}

}  // namespace
