/*
 * Runs each web view against fake engines and reads back what the view asked of them. A
 * FakeWebEngines is created before the view under test, which takes its engine from there, and
 * last() then gives the engine made most recently. The tests follow an address into the engine,
 * the engine's surface into the widget tree, and a back request from the controller to the engine.
 * They also cover an engine that cannot start, an empty address and links the engine refuses.
 */
#include <gtest/gtest.h>

#include <QCoroTask>
#include <QTest>
#include <memory>

#include "lib_webview/web_view_controller.h"
#include "lib_webview/win_webview_widget.h"
#include "support/web_view_fake_engine.h"
#include "widget/web_view/my_web_view_page.h"
#include "widget/web_view/windows_web_view.h"

// The full-page web views and the pages around them, on fake engines.
TEST(WinWebviewWidget, ShowsTheSurfaceOnceLoadedAndDisposesTheEngineWithItself) {
    FakeWebEngines engines;
    auto controller = std::make_shared<WebViewController>();
    auto view = std::make_unique<WebViewWidget>("https://pages.example/a.html", controller);
    // The reference is taken while the view lives, because the disposed flag is read through it
    // after view.reset().
    FakeWebEngine& engine = engines.last();
    EXPECT_EQ(engine.loadedUrls, QStringList{"https://pages.example/a.html"});
    ASSERT_NE(engine.surface(), nullptr);
    EXPECT_TRUE(view->isAncestorOf(engine.surface()));
    EXPECT_TRUE(view->view()->shownError().isEmpty());

    // goBack() is a coroutine; waitFor runs an event loop until it finishes and gives its result.
    EXPECT_TRUE(QCoro::waitFor(controller->goBack()));
    EXPECT_EQ(engine.backs, 1);
    view.reset();
    EXPECT_TRUE(engine.disposed);
    // The controller is shared and outlives the view, so a late call has to answer false instead
    // of reaching the disposed engine.
    EXPECT_FALSE(QCoro::waitFor(controller->goBack()));
}

TEST(WinWebviewWidget, AnEngineThatCannotStartShowsTheErrorAndCannotGoBack) {
    FakeWebEngines engines;
    // Has to be set before the view is made: the engine starts during construction, and the error
    // is read straight after it.
    engines.failNext = true;
    auto controller = std::make_shared<WebViewController>();
    WinWebviewWidget view("https://pages.example/a.html", controller);
    EXPECT_EQ(view.shownError(), "Error: engine unavailable");
    EXPECT_FALSE(QCoro::waitFor(controller->goBack()));
}

TEST(MyWebViewPage, ShowsTheAddressUnderItsTitleOrAnEmptyBody) {
    FakeWebEngines engines;
    MyWebViewPage page("https://pages.example/privacy.html", QStringLiteral("隐私协议"));
    page.resize(800, 600);
    page.ensureBuilt();
    ASSERT_NE(page.controller(), nullptr);
    EXPECT_EQ(engines.last().loadedUrls, QStringList{"https://pages.example/privacy.html"});
    EXPECT_FALSE(page.appBar()->isHidden());

    MyWebViewPage empty(QString(), QStringLiteral("服务协议"));
    empty.ensureBuilt();
    EXPECT_EQ(empty.controller(), nullptr);
    // Still the one engine of the first page: an empty address makes none.
    EXPECT_EQ(engines.made.size(), 1u);
    EXPECT_FALSE(empty.appBar()->isHidden());

    MyWebViewPage bare("https://pages.example/h5.html", std::nullopt, false);
    bare.ensureBuilt();
    EXPECT_TRUE(bare.appBar()->isHidden());
}

TEST(MyWebViewPage, HandsRefusedLinksOfItsSchemesToTheCallback) {
    FakeWebEngines engines;
    QStringList handed;
    MyWebViewPage page("https://pages.example/class.html", QStringLiteral("协议班"), true,
                       {{"weixin"}, [&](const QString& link) { handed << link; }});
    page.ensureBuilt();
    emit engines.last().navigationRefused("weixin://dl/business/?t=abc");
    // Refused as well, but "file" is not among the page's schemes, so the callback must not see
    // it.
    emit engines.last().navigationRefused("file:///etc/hostname");
    EXPECT_EQ(handed, QStringList{"weixin://dl/business/?t=abc"});
}

TEST(WindowsWebView, IsEmptyUntilItsEngineLoadsAndStaysEmptyWhenItCannot) {
    FakeWebEngines engines;
    WindowsWebView loaded("https://pages.example/privacy.html");
    EXPECT_TRUE(loaded.isShowingPage());
    EXPECT_TRUE(loaded.isAncestorOf(engines.last().surface()));

    engines.failNext = true;
    WindowsWebView failed("https://pages.example/privacy.html");
    EXPECT_FALSE(failed.isShowingPage());

    // Cleared so that the empty address is the only reason left for showing no page.
    engines.failNext = false;
    WindowsWebView refused("");  // the remote parameter was absent
    EXPECT_FALSE(refused.isShowingPage());
}
