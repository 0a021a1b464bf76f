/*
 * Drives the real web engine against pages from one loopback server that the whole suite shares.
 * The suite setup reads the page fixtures and scripts them on the server, and each test then makes
 * its own engine or views and loads those pages. Engine calls are coroutines that report failure
 * by throwing, so a helper turns each into an error text that can be compared. What the page
 * itself does arrives later as signals, so the tests attach spies first and then wait with a time
 * limit.
 */
#include <gtest/gtest.h>

#include <QCoroTask>
#include <QFile>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>
#include <memory>

#include "lib_webview/adaptive_webview_win.h"
#include "lib_webview/web_engines.h"
#include "standin_server.h"

// The web views on the real engine (its module, loaded as the program loads it), against pages
// served by the loopback stand-in.
namespace {

constexpr int kEngineWaitMs = 20000;

// A file that cannot be opened gives an empty array. The suite setup asserts against that, so a
// missing fixture is reported by name instead of being served as a blank page.
QByteArray webFixture(const QString& name) {
    QFile file(QStringLiteral(SONARA_TEST_SOURCE_DIR "/../standins/services/data/web/") + name);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The error text of a failed call; empty when it succeeded.
template <typename Result>
QCoro::Task<QString> engineCallError(QCoro::Task<Result> call) {
    try {
        // The call's result is dropped, which lets one helper serve tasks of any result type.
        co_await std::move(call);
        co_return QString();
    } catch (const WebEngineError& error) {
        // Only WebEngineError becomes a text; another exception passes through and fails the test.
        co_return QString::fromUtf8(error.what());
    }
}

class WebViewEngineTest : public ::testing::Test {
protected:
    // Runs once before the first test of the suite. A failed assertion returns from here, leaving
    // the later pages unscripted.
    static void SetUpTestSuite() {
        server_ = new StandinServer();
        for (const char* page : {"tall_page.html", "short_page.html", "message_page.html"}) {
            const QByteArray body = webFixture(QString::fromLatin1(page));
            ASSERT_FALSE(body.isEmpty()) << page;
            // The repeat count leaves room for several tests, and reloads, to fetch the same page.
            ASSERT_TRUE(server_->script(StandinServer::Script(QStringLiteral("/web/") + page)
                                            .contentType("text/html; charset=utf-8")
                                            .body(body)
                                            .times(100)));
        }
    }
    static void TearDownTestSuite() {
        delete server_;
        server_ = nullptr;
    }
    static QString page(const char* name) {
        return server_->url(QStringLiteral("/web/") + QString::fromLatin1(name)).toString();
    }

    // Static because the suite functions and page() are static. It is valid from the suite's setup
    // to its teardown, and page() dereferences it without a check.
    static inline StandinServer* server_ = nullptr;
};

}  // namespace

TEST_F(WebViewEngineTest, TheViewGrowsToATallPageAndStaysAt500ForAShortOne) {
    ASSERT_TRUE(server_->isRunning());
    QWidget screen;
    auto* column = new QVBoxLayout(&screen);
    // Both views are made without a parent; adding them to the layout makes the screen their
    // parent, which deletes them when it goes out of scope.
    auto* tall = new AdaptiveWebviewWin(page("tall_page.html"));
    auto* shortView = new AdaptiveWebviewWin(page("short_page.html"));
    column->addWidget(tall);
    column->addWidget(shortView);
    // 500 is also the height a view starts with, so the height alone would prove nothing for the
    // short page. Waiting for a report first shows that the page was measured and the view still
    // stayed at 500.
    QSignalSpy shortReports(shortView, &AdaptiveWebviewWin::heightChanged);
    screen.resize(800, 1100);
    screen.show();

    EXPECT_TRUE(QTest::qWaitFor([&] { return tall->currentHeight() == 1200; }, kEngineWaitMs))
        << tall->currentHeight();
    // The widget itself has to take the reported height, not just remember it.
    EXPECT_EQ(tall->height(), 1200);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !shortReports.isEmpty(); }, kEngineWaitMs));
    EXPECT_EQ(shortView->currentHeight(), 500);
}

TEST_F(WebViewEngineTest, PagesPostTextsThroughChromeWebviewPostMessage) {
    const std::unique_ptr<WebEngineController> engine = createWebEngineController();
    // Attached before the load, since the page may post while it is still loading.
    QSignalSpy messages(engine.get(), &WebEngineController::webMessage);
    QSignalSpy addresses(engine.get(), &WebEngineController::urlChanged);
    ASSERT_EQ(QCoro::waitFor(engineCallError(engine->initialize())), QString());
    ASSERT_EQ(QCoro::waitFor(engineCallError(engine->loadUrl(page("message_page.html")))),
              QString());

    ASSERT_TRUE(QTest::qWaitFor([&] { return messages.size() == 2; }, kEngineWaitMs));
    EXPECT_EQ(messages[0][0].toString(), "hello from the page");
    // Values that are not texts arrive as their JSON text.
    EXPECT_EQ(messages[1][0].toString(),
              R"({"channel":"IMAGE_LOAD_CHANNEL","data":["image_loaded"]})");
    ASSERT_FALSE(addresses.isEmpty());
    EXPECT_EQ(addresses.last()[0].toString(), page("message_page.html"));
}

TEST_F(WebViewEngineTest, OnlyHttpAddressesOpenWhoeverAsks) {
    const std::unique_ptr<WebEngineController> engine = createWebEngineController();
    ASSERT_EQ(QCoro::waitFor(engineCallError(engine->initialize())), QString());
    for (const char* address : {"file:///etc/hostname", "weixin://dl/business/?t=abc",
                                "javascript:alert(1)", "http://", "ftp://127.0.0.1/x"}) {
        EXPECT_NE(QCoro::waitFor(engineCallError(engine->loadUrl(QString::fromLatin1(address)))),
                  QString())
            << address;
    }

    // Opens a permitted page first, so there is a current address that the refused navigation must
    // leave untouched.
    QSignalSpy addresses(engine.get(), &WebEngineController::urlChanged);
    ASSERT_EQ(QCoro::waitFor(engineCallError(engine->loadUrl(page("short_page.html")))), QString());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !addresses.isEmpty(); }, kEngineWaitMs));

    QSignalSpy refused(engine.get(), &WebEngineController::navigationRefused);
    // A navigation started by the page is no failed call: the script runs without an error, and
    // the refusal comes separately through navigationRefused. The closing 1 gives the script a
    // plain number as its value.
    ASSERT_EQ(QCoro::waitFor(engineCallError(
                  engine->executeScript("location.href = 'weixin://dl/business/?t=abc'; 1"))),
              QString());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !refused.isEmpty(); }, kEngineWaitMs));
    EXPECT_EQ(refused[0][0].toString(), "weixin://dl/business/?t=abc");
    EXPECT_EQ(addresses.last()[0].toString(), page("short_page.html"));
}

TEST_F(WebViewEngineTest, CallsAfterDisposeFail) {
    const std::unique_ptr<WebEngineController> engine = createWebEngineController();
    ASSERT_EQ(QCoro::waitFor(engineCallError(engine->initialize())), QString());
    engine->dispose();
    EXPECT_EQ(engine->surface(), nullptr);
    EXPECT_NE(QCoro::waitFor(engineCallError(engine->goBack())), QString());
    // Disposal is final: initializing the same engine again fails instead of reviving it.
    EXPECT_NE(QCoro::waitFor(engineCallError(engine->initialize())), QString());
}
