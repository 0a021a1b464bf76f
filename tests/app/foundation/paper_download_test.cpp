/*
 * Fetches a paper's raw text from a local test server and checks three things for each outcome:
 * the text returned, the number of requests made and the exact log lines. Answers are scripted per
 * path before the call, and the fixture's download() then blocks until the coroutine ends and
 * leaves the captured log in messages. The timeout test does without the fixture, because it has
 * to hold the running task while it moves a manual scheduler and the Qt event loop forward by
 * hand.
 */
#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <QCoreApplication>
#include <QCoroTask>
#include <QElapsedTimer>

#include "standin_server.h"
#include "support/clog_messages.h"
#include "support/manual_delay_scheduler.h"
#include "support/standin_paths.h"
#include "support/test_app_context.h"
#include "utils/ai_paper_utils.h"

namespace {

using namespace std::chrono_literals;

// GoogleTest builds a new fixture for each test, so the server's scripts and request counts start
// fresh every time.
class PaperDownloadTest : public testing::Test {
protected:
    // A fatal failure in SetUp skips the test body, so no test runs against a server that did not
    // start.
    void SetUp() override { ASSERT_TRUE(server.isRunning()); }

    QString url(const QString& path) const { return server.url(path).toString(); }

    // Runs the download to its end, logging into `messages`.
    QString download(const QString& address, int maxRetries = 3) {
        // Capture has to begin before the coroutine runs and be collected once afterwards, since
        // GoogleTest allows one stdout capture at a time. messages is replaced on each call, so
        // check it before the next download.
        testing::internal::CaptureStdout();
        const QString text = QCoro::waitFor(AiPaperUtils::getRawStringByUrl(address, maxRetries));
        messages = clogMessages(testing::internal::GetCapturedStdout());
        return text;
    }

    StandinServer server;
    std::vector<std::string> messages;
};

TEST_F(PaperDownloadTest, AnAnswerOtherThan200EndsAtOnce) {
    const QString address = url(QStringLiteral("/content/missing.txt"));
    EXPECT_EQ(download(address), QString());
    // A 404 is an answer, not a failed attempt, so one request is made although three attempts are
    // allowed.
    EXPECT_EQ(server.requests(QStringLiteral("/content/missing.txt")).size(), 1);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0], "getRawStringByUrl error: Failed to load text, url:" +
                               address.toStdString() + ", statusCode: 404");
}

TEST_F(PaperDownloadTest, TheBodyIsUtf8WhateverCharsetTheAnswerNames) {
    const QString path = QStringLiteral("/content/gbk_named.txt");
    // The bytes sent are UTF-8 while the header names GBK; decoding by the header would give
    // different characters.
    ASSERT_TRUE(server.script(StandinServer::Script(path)
                                  .contentType(QStringLiteral("text/plain; charset=GBK"))
                                  .body(QStringLiteral("春天来了").toUtf8())));
    EXPECT_EQ(download(url(path)), QStringLiteral("春天来了"));
    EXPECT_TRUE(messages.empty());
    EXPECT_TRUE(download(url(kRegionPaperPath)).contains(QStringLiteral("地区试卷一")));
}

TEST_F(PaperDownloadTest, AFailureIsTriedAgainAndTheLastFailureEndsIt) {
    // Qt sends a request once more itself when the connection closes before any answer, so
    // two closes make one failed attempt.
    const QString path = QStringLiteral("/content/flaky.txt");
    ASSERT_TRUE(server.script(StandinServer::Script(path).closeWithoutReply().times(2)));
    // The third request gets this body: the two closes use up attempt 1, and attempt 2 succeeds.
    ASSERT_TRUE(server.script(StandinServer::Script(path).body("第二次")));
    EXPECT_EQ(download(url(path)), QStringLiteral("第二次"));
    ASSERT_EQ(messages.size(), 1u);
    // rfind with position 0 is a starts-with test. The error text in the middle comes from the
    // network layer, so just the start and the tail are compared.
    EXPECT_EQ(messages[0].rfind("getRawStringByUrl exception (attempt 1/3): ", 0), 0u)
        << messages[0];
    EXPECT_NE(messages[0].find(", retrying..."), std::string::npos);

    const QString broken = QStringLiteral("/content/not_utf8.txt");
    // The byte 0xFF cannot occur in UTF-8, so both allowed attempts fail while decoding. The last
    // failure logs the address instead of announcing a retry.
    ASSERT_TRUE(server.script(StandinServer::Script(broken).body("\xFF\xFE\xFD").times(2)));
    EXPECT_EQ(download(url(broken), 2), QString());
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_EQ(messages[0],
              "getRawStringByUrl exception (attempt 1/2): the body is not valid UTF-8, "
              "retrying...");
    EXPECT_EQ(messages[1], "getRawStringByUrl exception: the body is not valid UTF-8, url:" +
                               url(broken).toStdString());
}

TEST_F(PaperDownloadTest, NoAddressOrNoAttemptGivesTheEmptyTextWithoutARequest) {
    EXPECT_EQ(QCoro::waitFor(AiPaperUtils::getRawStringByUrl(std::nullopt)), QString());
    EXPECT_EQ(QCoro::waitFor(AiPaperUtils::getRawStringByUrl(QString())), QString());
    EXPECT_EQ(download(url(kRegionPaperPath), 0), QString());
    // The count covers every path, so none of the three calls reached the server.
    EXPECT_EQ(server.requests().size(), 0);
}

TEST(PaperDownloadTimeoutTest, ThreeSlowAnswersGiveTwoRetriesThen408) {
    auto owned = std::make_unique<ManualDelayScheduler>();
    // The reference is taken before the move leaves owned empty; it is valid only while the moved
    // scheduler lives.
    ManualDelayScheduler& scheduler = *owned;
    TestAppContext context(std::move(owned));
    StandinServer server;
    ASSERT_TRUE(server.isRunning());
    const QString path = QStringLiteral("/content/slow.txt");
    ASSERT_TRUE(server.script(StandinServer::Script(path).body("late").delayMs(60000).times(3)));
    const QString address = server.url(path).toString();

    testing::internal::CaptureStdout();
    // The task is kept, not waited on: blocking here would stop the loop below from advancing the
    // scheduler.
    auto task = AiPaperUtils::getRawStringByUrl(address);
    // Each attempt waits for the stand-in to hold its request, then lets the limit pass.
    for (int attempt = 1; attempt <= 3; ++attempt) {
        QElapsedTimer waited;
        waited.start();
        // The ten-second bound is real time and keeps a request that never arrives from hanging
        // the test.
        while (server.requests(path).size() < attempt && waited.elapsed() < 10000) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        }
        ASSERT_EQ(server.requests(path).size(), attempt);
        // One millisecond short of the limit must not start another request; the last millisecond
        // ends the attempt.
        scheduler.advance(AiPaperUtils::rawStringAttemptLimit - 1ms);
        QCoreApplication::processEvents();
        EXPECT_EQ(server.requests(path).size(), attempt);
        scheduler.advance(1ms);
    }
    EXPECT_EQ(QCoro::waitFor(std::move(task)), QString());
    const auto messages = clogMessages(testing::internal::GetCapturedStdout());
    const std::string retry = "), retrying... url:" + address.toStdString();
    ASSERT_EQ(messages.size(), 3u);
    EXPECT_EQ(messages[0], "getRawStringByUrl timeout (attempt 1/3" + retry);
    EXPECT_EQ(messages[1], "getRawStringByUrl timeout (attempt 2/3" + retry);
    // No scripted answer carries a 408; it is the status reported once the third attempt has timed
    // out.
    EXPECT_EQ(messages[2], "getRawStringByUrl error: Failed to load text, url:" +
                               address.toStdString() + ", statusCode: 408");
}

}  // namespace
