/*
 * Checks which page or dialog each web view helper opens, with which address and title. The push
 * tests give the navigation helper a navigator of their own, call a helper and then inspect the
 * page on top of its routes. The dialog test opens the legal pages in an overlay window and
 * inspects the dialog's frame and the web view inside. Fake engines stand in for the real one, so
 * no page is loaded. Navigation and service settings are shared by the process, so the tests put
 * them back after use.
 */
#include <gtest/gtest.h>

#include <QStackedWidget>
#include <memory>

#include "framework/app_context.h"
#include "framework/service_settings.h"
#include "framework/vodu_vodez.h"
#include "lib_base/dialog/base_dialog.h"
#include "lib_base/dialog_builder/base_dialog_desktop_builder.h"
#include "lib_base/route/navigator.h"
#include "lib_base/widgets/text_view.h"
#include "support/dialog_overlay_fixture.h"
#include "support/test_app_context.h"
#include "support/test_navigation.h"
#include "support/web_view_fake_engine.h"
#include "widget/web_view/my_web_view_page.h"
#include "widget/web_view/web_view_utils.h"
#include "widget/web_view/windows_web_view.h"

namespace {

// A tab navigator that the navigation helper pushes on.
class WebViewUtilsPushTest : public ::testing::Test {
protected:
    WebViewUtilsPushTest() {
        Navigator::Options options;
        options.key = &key_;
        // Routes made by name get an empty widget as their page. pushedPage() returns null for
        // those, so it tells them from a real web view page.
        options.onGenerateRoute = [](const RouteSettings& settings) {
            return std::make_unique<Route>(settings, new QWidget());
        };
        navigator_ = std::make_unique<Navigator>(options);
        // The callback captures this fixture, so it must not stay registered after the fixture is
        // gone; the destructor replaces it with an empty one.
        testNavigation().setCurrentDesktopNavigatorSource([this] { return &key_; });
        ones().clearPageNames();
    }
    ~WebViewUtilsPushTest() override {
        testNavigation().setCurrentDesktopNavigatorSource({});
        ones().clearPageNames();
    }

    // Looks at the topmost route, so it follows the latest push. Null when that route holds
    // another kind of page.
    MyWebViewPage* pushedPage() const {
        return qobject_cast<MyWebViewPage*>(navigator_->routes().last()->page());
    }
    static QString titleOf(MyWebViewPage& page) {
        // The title is read from child widgets, so the page has to be built before they are
        // searched. With no text child the result is an empty text, which fails the comparison
        // instead of crashing.
        page.ensureBuilt();
        const auto* title = page.titleView()->findChild<TextView*>();
        return title ? title->span().text : QString();
    }

    // The navigator is declared last and so destroyed first, taking its pages with it while the
    // key and the fake engines still exist.
    FakeWebEngines engines_;
    NavigatorKey key_;
    std::unique_ptr<Navigator> navigator_;
};

}  // namespace

TEST_F(WebViewUtilsPushTest, MakerPagesOpenUnderTheirTitles) {
    ServiceSettings settings = serviceSettings();
    // Kept to restore the settings at the end, because the changed address would otherwise reach
    // later tests.
    const ServiceSettings saved = settings;
    // The plain http scheme and the trailing slash are deliberate inputs: the expected addresses
    // use https, keep port 8080 and have a single slash before the path.
    settings.makerWebUrl = "http://www.maker.example:8080/";
    TestAppContext::current().useSettings(settings);
    struct Case {
        void (*open)();
        const char* address;
        const char* title;
    };
    const Case cases[] = {
        {&WebViewUtils::directToConsultPage,
         "https://www.maker.example:8080/h5/ad20231214/past.html", "课程顾问"},
        {&WebViewUtils::directToRegisterAgreementPage,
         "https://www.maker.example:8080/agreement-zeltest.html", "注册协议"},
        {&WebViewUtils::directToPrivacyPage,
         "https://www.maker.example:8080/privacy-zeltest-lunet.html", "隐私协议"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        c.open();
        MyWebViewPage* page = pushedPage();
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(page->privacyUrl(), c.address);
        EXPECT_EQ(titleOf(*page), c.title);
        EXPECT_FALSE(page->appBar()->isHidden());
    }
    TestAppContext::current().useSettings(saved);
}

TEST_F(WebViewUtilsPushTest, H5PagesShowTheTitleBarOnlyWithATitle) {
    // The page is pushed even without a title; just its title bar stays hidden.
    WebViewUtils::directToH5Page("https://h5.example/a.html", QString());
    ASSERT_NE(pushedPage(), nullptr);
    pushedPage()->ensureBuilt();
    EXPECT_TRUE(pushedPage()->appBar()->isHidden());

    WebViewUtils::directToH5Page("https://h5.example/b.html", QStringLiteral("扫码内容"));
    EXPECT_EQ(pushedPage()->privacyUrl(), "https://h5.example/b.html");
    EXPECT_EQ(titleOf(*pushedPage()), "扫码内容");
    EXPECT_FALSE(pushedPage()->appBar()->isHidden());

    // Captured by reference in the callback below, so it has to be declared before the call and
    // outlive the signal.
    QStringList links;
    WebViewUtils::directToH5PageWithScheme("https://h5.example/class.html",
                                           [&](const QString& link) { links << link; });
    EXPECT_EQ(titleOf(*pushedPage()), "协议班");
    // The engine made last belongs to the page pushed last, so the refused link reaches the
    // callback given with that page.
    emit engines_.last().navigationRefused("weixin://dl/business/?t=1");
    EXPECT_EQ(links, QStringList{"weixin://dl/business/?t=1"});
}

TEST(WebViewUtilsDialog, LegalPagesOpenAsADesktopDialogWithAWebView) {
    FakeWebEngines engines;
    OverlayWindow w(QSize(1228, 768));
    struct Case {
        void (*open)(TaskSet&);
        const char* title;
    };
    for (const Case& c : {Case{&WebViewUtils::directToPrivacyPcPage, "基本功能隐私权政策"},
                          Case{&WebViewUtils::directToAgreementPcPage, "用户注册协议"}}) {
        // Names the dialog in any failure below, as both go through the same checks.
        SCOPED_TRACE(c.title);
        c.open(appContext().tasks());
        ASSERT_FALSE(w.overlay->dialogs().isEmpty());
        // The newest dialog is the last in the list. The cast gives null when its content is not
        // the desktop frame, which the assertion catches before the options are read.
        const auto* frame =
            qobject_cast<BaseDialogDesktopBuilder*>(w.overlay->dialogs().back().content);
        ASSERT_NE(frame, nullptr);
        EXPECT_EQ(frame->options().title, c.title);
        // The size is 626 x 469 scaled by 1.2, that is 751.2 x 562.8. A missing width or height
        // turns into 0 and fails the comparison.
        EXPECT_DOUBLE_EQ(frame->options().width.value_or(0), 626 * 1.2);
        EXPECT_DOUBLE_EQ(frame->options().height.value_or(0), 469 * 1.2);
        EXPECT_TRUE(frame->options().constrainsHeight);
        const auto* page = frame->findChild<WindowsWebView*>();
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(page->height(), 468);
        // No remote parameters are loaded here: the address is the empty text, which opens nothing.
        EXPECT_EQ(page->url(), QString());
        EXPECT_FALSE(page->isShowingPage());
        // Closes the dialog and lets the window settle, so the next round starts without the
        // former dialog.
        dismissDialog();
        w.settle();
    }
}
