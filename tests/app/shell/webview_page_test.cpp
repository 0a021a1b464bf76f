/*
 * Tests the web view page in two ways. With fake engines it checks how the back control uses the
 * web history, which route arguments are refused, and that each opening makes its own web view.
 * With the real engine it checks the history itself and saves an image, over pages served by a
 * local scripted server. Pages are opened by route name on a root navigator that has a plain home
 * page beneath, so leaving the web page can be seen by the home page coming back. Loading and
 * going back are asynchronous, so checks follow a wait.
 */
#include <gtest/gtest.h>

#include <memory>

#include <QCoroTask>
#include <QFile>
#include <QSignalSpy>
#include <QTest>

#include "framework/app_context.h"
#include "framework/controller_registry.h"
#include "framework/task_set.h"
#include "lib_base/widgets/tap_target.h"
#include "lib_webview/web_engines.h"
#include "lib_webview/web_view_controller.h"
#include "lib_webview/win_webview_widget.h"
#include "new/pages/webview/webview_logic.h"
#include "new/pages/webview/webview_page.h"
#include "new/route/root_navigation.h"
#include "new/route/route_page.h"
#include "standin_server.h"
#include "support/controls_grab.h"
#include "support/route_test_pages.h"
#include "support/test_navigation.h"
#include "support/web_view_fake_engine.h"

namespace {

const QString kRoute = QStringLiteral("/webview");
const QString kFirst = QStringLiteral("http://127.0.0.1:9/web/history_first.html");
const QString kSecond = QStringLiteral("http://127.0.0.1:9/web/history_second.html");

// Built once, on first use. The web view entry takes its page builder from the program's own
// tables, so the tests open the page as the program does, while the home page is a plain test
// page.
const RouteTables& webviewTestTables() {
    static const RouteTables tables(
        {
            {"/home", newTestPage<HomeTestPage>, {}},
            {kRoute, RoutePage::tables().find(kRoute), {}},
        },
        {});
    return tables;
}

}  // namespace

// The page on fake engines, opened by its route name on a root navigator.
class WebviewPageTest : public ::testing::Test {
protected:
    WebviewPageTest()
        : root_(RootNavigation::build(testNavigation(), QStringLiteral("/home"),
                                      webviewTestTables(), nullptr)) {
        root_->resize(1024, 640);
        root_->show();
    }
    ~WebviewPageTest() override {
        // The navigator goes first, which closes its routes, and then the closed routes are
        // released. This body runs before the members are destroyed, so `engines_` is still there
        // for both steps.
        root_.reset();
        releaseClosedRoutes();
    }

    // Returns null, with the failure recorded, when the page did not come up; callers have to
    // check before using it.
    WebviewPage* open(const QVariant& arguments) {
        EXPECT_TRUE(RootNavigation::toNamed(testNavigation(), kRoute, arguments).has_value());
        // If the push had no effect the current route is still the home page, and the cast gives
        // null.
        auto* page = qobject_cast<WebviewPage*>(root_->currentRoute()->page());
        EXPECT_NE(page, nullptr);
        if (page) {
            EXPECT_TRUE(QTest::qWaitForWindowExposed(root_.get()));
            // Completes the building of the page now, so that callers can ask for its web view
            // right after this returns.
            page->ensureBuilt();
        }
        return page;
    }

    static void tapBack(WebviewPage* page) {
        // The first tap target in the app bar is taken as the back control. A failed ASSERT leaves
        // this helper only, not the test that called it.
        auto* back = page->appBar()->findChild<TapTarget*>();
        ASSERT_NE(back, nullptr);
        back->tap();
    }

    // A tap on back may start a task, so its effect is judged after the running count has dropped
    // to zero. False means that tasks were still running after 5000 ms.
    static bool settled() {
        return QTest::qWaitFor([] { return appContext().tasks().running() == 0; }, 5000);
    }

    // Declared above `root_` so that it is built before any page can ask for an engine and
    // destroyed after the navigator.
    FakeWebEngines engines_;
    std::unique_ptr<Navigator> root_;
};

TEST_F(WebviewPageTest, BackStepsThroughTheWebHistoryThenLeavesThePage) {
    WebviewPage* page = open(QStringList{kFirst, QStringLiteral("课程顾问")});
    ASSERT_NE(page, nullptr);
    ASSERT_NE(page->webView(), nullptr);
    FakeWebEngine& engine = engines_.last();
    // The address is loaded after the page is built, not during it, so it has to be waited for.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !engine.loadedUrls.isEmpty(); }, 5000));
    EXPECT_EQ(engine.loadedUrls, QStringList{kFirst});
    // Gives the history a second entry, so that one step back is possible: first and second before
    // the tap, first alone after it.
    engine.navigate(kSecond);
    EXPECT_TRUE(saveControlGrab(*root_, QStringLiteral("webview_page")));

    tapBack(page);
    ASSERT_TRUE(settled());
    EXPECT_EQ(engine.backs, 1);
    EXPECT_EQ(engine.history, QStringList{kFirst});
    // The same page object is still on top, so the first tap moved within the web history and
    // closed nothing.
    EXPECT_EQ(root_->currentRoute()->page(), page);

    // Nothing is left to go back to: the page closes without asking the engine.
    tapBack(page);
    ASSERT_TRUE(settled());
    EXPECT_EQ(engine.backs, 1);
    EXPECT_EQ(shownPageClass(root_->currentRoute()), "HomeTestPage");
    // Leaving the page does not free it at once. The logic's registration is expected to be gone
    // only after the closed routes have been released.
    releaseClosedRoutes();
    EXPECT_FALSE(ControllerRegistry::instance().isRegistered<WebviewLogic>());
}

TEST_F(WebviewPageTest, ArgumentsThatAreNotAPairOfTextsOrNoWebAddressAreRefused) {
    // The first six cases are not a pair of texts; among them the list of numbers has the right
    // length but the wrong type. The last three are proper pairs whose first text is not a usable
    // web address.
    const struct {
        const char* name;
        QVariant arguments;
    } cases[] = {
        {"nothing", QVariant()},
        {"a text alone", QVariant(kFirst)},
        {"one text", QVariant(QStringList{kFirst})},
        {"three texts", QVariant(QStringList{kFirst, "a", "b"})},
        {"a map", QVariant(QVariantMap{{"url", kFirst}, {"title", "t"}})},
        {"numbers", QVariant(QVariantList{1, 2})},
        {"a local file", QVariant(QStringList{"file:///etc/hostname", "t"})},
        {"a script", QVariant(QStringList{"javascript:alert(1)", "t"})},
        {"no host", QVariant(QStringList{"http://", "t"})},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The list of engines grows over the whole test, so each case compares with the count from
        // just before its own opening.
        const std::size_t made = engines_.made.size();
        WebviewPage* page = open(c.arguments);
        ASSERT_NE(page, nullptr);
        // A refusal still opens the page, but with no address, no web view and no engine made.
        EXPECT_TRUE(page->logic().state().url.isEmpty());
        EXPECT_EQ(page->webView(), nullptr);
        EXPECT_EQ(engines_.made.size(), made);
        // The refused page still leaves by its back control.
        tapBack(page);
        ASSERT_TRUE(settled());
        EXPECT_EQ(shownPageClass(root_->currentRoute()), "HomeTestPage");
    }
}

TEST_F(WebviewPageTest, EachOpeningMakesAFreshControllerAndWebView) {
    for (int opening = 1; opening <= 2; ++opening) {
        SCOPED_TRACE(opening);
        WebviewPage* page = open(QStringList{kFirst, QString()});
        ASSERT_NE(page, nullptr);
        ASSERT_NE(page->webView(), nullptr);
        // The list keeps engines of closed pages, so the count equals the number of the opening:
        // 1, then 2. A reused web view would leave it at 1.
        EXPECT_EQ(engines_.made.size(), static_cast<std::size_t>(opening));
        tapBack(page);
        ASSERT_TRUE(settled());
    }
}

// The engine's history on the real engine, over two stand-in pages.
TEST(WebViewHistoryTest, TheEngineCanGoBackOnlyWithAPageBeforeTheShownOne) {
    StandinServer server;
    ASSERT_TRUE(server.isRunning());
    for (const char* name : {"history_first.html", "history_second.html"}) {
        QFile file(QStringLiteral(SONARA_TEST_SOURCE_DIR "/../standins/services/data/web/") +
                   QString::fromLatin1(name));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << name;
        ASSERT_TRUE(
            server.script(StandinServer::Script(QStringLiteral("/web/") + QString::fromLatin1(name))
                              .contentType("text/html; charset=utf-8")
                              .body(file.readAll())
                              .times(10)));
    }
    const QString first = server.url(QStringLiteral("/web/history_first.html")).toString();
    const QString second = server.url(QStringLiteral("/web/history_second.html")).toString();
    WebViewController controller;
    WebEngineController& engine = controller.engine();
    // The spy is attached before anything is loaded, so the first address change cannot be missed.
    QSignalSpy addresses(&engine, &WebEngineController::urlChanged);
    // waitFor runs the event loop until the coroutine ends; the engine has to be ready before it
    // is given an address.
    QCoro::waitFor(engine.initialize());
    EXPECT_FALSE(controller.canGoBack());
    QCoro::waitFor(engine.loadUrl(first));
    // The end of loadUrl is not taken as arrival; the signal of the changed address is. The limit
    // is generous because a real engine has to start.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !addresses.isEmpty(); }, 20000));
    EXPECT_FALSE(controller.canGoBack());

    // A second address opened as a reader's click would: an entry the back action returns from.
    // (A link followed by a script alone makes its page one that the engine's back skips.)
    QCoro::waitFor(engine.loadUrl(second));
    // The spy still holds the first address, so a check for emptiness would pass at once; the
    // latest entry has to be the second address.
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return addresses.last().value(0).toString() == second; }, 20000));
    EXPECT_TRUE(controller.canGoBack());

    // A true result says that the step back was taken; the address follows later and is awaited
    // separately.
    EXPECT_TRUE(QCoro::waitFor(controller.goBack()));
    const bool back =
        QTest::qWaitFor([&] { return addresses.last().value(0).toString() == first; }, 20000);
    ASSERT_TRUE(back);
    EXPECT_FALSE(controller.canGoBack());
    engine.dispose();
    // The question has to stay answerable after the engine is disposed, and the answer is then no.
    EXPECT_FALSE(controller.canGoBack());
}

// The page on the real engine over a stand-in page, for a person to look at.
TEST(WebviewPageEngineTest, ShowsTheStandInPageUnderTheBackControl) {
    StandinServer server;
    ASSERT_TRUE(server.isRunning());
    QFile file(
        QStringLiteral(SONARA_TEST_SOURCE_DIR "/../standins/services/data/web/history_first.html"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    ASSERT_TRUE(server.script(StandinServer::Script(QStringLiteral("/web/history_first.html"))
                                  .contentType("text/html; charset=utf-8")
                                  .body(file.readAll())
                                  .times(5)));
    std::unique_ptr<Navigator> root(RootNavigation::build(testNavigation(), QStringLiteral("/home"),
                                                          webviewTestTables(), nullptr));
    root->resize(1024, 640);
    root->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(root.get()));
    // The address is asked of the running server, which knows where it listens.
    const QString address = server.url(QStringLiteral("/web/history_first.html")).toString();
    ASSERT_TRUE(RootNavigation::toNamed(testNavigation(), kRoute,
                                        QStringList{address, QStringLiteral("课程顾问")})
                    .has_value());
    auto* page = qobject_cast<WebviewPage*>(root->currentRoute()->page());
    ASSERT_NE(page, nullptr);
    page->ensureBuilt();
    ASSERT_NE(page->webView(), nullptr);
    QSignalSpy addresses(&page->logic().controller()->engine(), &WebEngineController::urlChanged);
    // Waiting for the address first matters: an error text read before the page was reached would
    // prove nothing.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !addresses.isEmpty(); }, 20000));
    EXPECT_EQ(page->webView()->view()->shownError(), QString());
    QTest::qWait(500);  // the first frame of the page
    EXPECT_TRUE(saveControlGrab(*root, QStringLiteral("webview_page_engine")));
    // Reset by hand, so that the page and its engine go while the server still runs, and the
    // closed routes are released after the navigator.
    root.reset();
    releaseClosedRoutes();
}
