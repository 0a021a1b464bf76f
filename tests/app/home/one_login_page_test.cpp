#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include <QTest>

#include "channel/engine_messenger.h"
#include "channel/method_channel.h"
#include "framework/app_context.h"
#include "framework/controller_registry.h"
#include "framework/task_set.h"
#include "home/root_page_stack.h"
#include "lib_base/route/popup_route.h"
#include "lib_base/widgets/tap_target.h"
#include "lib_base/widgets/text_view.h"
#include "new/dialog/dialog_login_privacy.h"
#include "new/pages/login/login_logic.h"
#include "new/pages/login/login_win_view.h"
#include "new/pages/login/one_login/one_login_logic.h"
#include "new/pages/login/one_login/one_login_view.h"
#include "new/route/route_page.h"
#include "page/login/phone/phone_page.h"
#include "support/controls_grab.h"
#include "support/test_app_context.h"
#include "support/test_navigation.h"
#include "utils/toast_utils.h"
#include "widget/text/custom_text.h"

namespace {

const QString kLoginChannel = QStringLiteral("com.kavro.login");

const RouteTables& oneLoginTestTables() {
    static const RouteTables tables(
        {
            {"/home", newTestPage<HomeTestPage>, {}},
            {RouteNames::kOneLogin, RoutePage::tables().find(RouteNames::kOneLogin), {}},
            {RouteNames::kLogin, RoutePage::tables().find(RouteNames::kLogin), {}},
        },
        {});
    return tables;
}

QStringList linksOf(const TextView* text) {
    QStringList links;
    for (const TextSpan& span : text->span().children) {
        if (span.onTap) {
            links << span.text;
        }
    }
    return links;
}

// The login pages opened by their route names on a root navigator, over a host messenger
// where the test decides whether the one-tap channel has a handler.
class OneLoginPageTest : public ::testing::Test {
protected:
    void SetUp() override {
        QObject::connect(&toastUtils(), &ToastUtils::shown, &toastContext_,
                         [this](const ToastEntry& entry) { toasts_ << entry.message; });
        stack_ = std::make_unique<RootPageStack>(oneLoginTestTables());
        root_ = stack_->navigator();
    }

    void TearDown() override { stack_.reset(); }

    template <class Page>
    Page* open(const QString& name, const QVariantMap& arguments) {
        EXPECT_TRUE(RootNavigation::toNamed(testNavigation(), name, arguments).has_value());
        auto* page = qobject_cast<Page*>(root_->currentRoute()->page());
        EXPECT_NE(page, nullptr);
        if (page) {
            EXPECT_TRUE(QTest::qWaitFor([page] { return page->isVisible(); }));
            QCoreApplication::processEvents();  // the controller gets ready after a frame
        }
        return page;
    }

    OneLoginPage* openOneLogin() {
        return open<OneLoginPage>(RouteNames::kOneLogin, {{"phone", "138****0000"}});
    }

    // The one-tap channel answers its calls through `answer`; calls are noted by method.
    void handleLoginChannel(std::function<void(std::unique_ptr<runtime::MethodResult>)> answer) {
        runtime::MethodChannel(messenger_, kLoginChannel.toStdString())
            .setMethodCallHandler(
                [this, answer = std::move(answer)](const runtime::MethodCall& call,
                                                   std::unique_ptr<runtime::MethodResult> result) {
                    calls_ << QString::fromStdString(call.method);
                    if (call.method == "getQuickLoginAnonymousPhone") {
                        answer(std::move(result));
                    } else {
                        result->success();
                    }
                });
    }

    static bool settled() {
        return QTest::qWaitFor([] { return appContext().tasks().running() == 0; }, 5000);
    }

    runtime::EngineMessenger messenger_;
    TestAppContext context_{nullptr, &messenger_};
    std::unique_ptr<RootPageStack> stack_;
    Navigator* root_ = nullptr;
    QStringList toasts_;
    QStringList calls_;
    QObject toastContext_;
};

TEST_F(OneLoginPageTest, WithoutConsentLoginAsksFirstAndTheAttemptEndsWithATipAndNoBusyMark) {
    OneLoginPage* page = openOneLogin();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->state().phone, "138****0000");
    EXPECT_EQ(page->phoneText()->span().text, "138****0000");
    EXPECT_FALSE(page->busyIndicator()->isVisible());
    EXPECT_TRUE(saveControlGrab(*page, "one_login_page_unticked"));

    std::vector<bool> busy;
    page->state().loading.ever(page, [&busy](bool value) { busy.push_back(value); });
    page->loginButton()->tap();
    auto* dialog = qobject_cast<PopupRoute*>(root_->currentRoute());
    ASSERT_NE(dialog, nullptr);
    auto* consent = dialog->page()->findChild<DialogLoginPrivacy*>();
    ASSERT_NE(consent, nullptr);
    EXPECT_FALSE(page->state().loading.value());

    consent->agree();
    ASSERT_TRUE(settled());
    ASSERT_TRUE(QTest::qWaitFor([&] { return root_->currentRoute()->page() == page; }));
    EXPECT_EQ(busy, (std::vector<bool>{true, false}));
    EXPECT_EQ(toasts_, QStringList{OneLoginLogic::kUnavailableMessage});
    EXPECT_FALSE(page->state().agreed.value());  // agreeing in the dialog ticks nothing
    EXPECT_FALSE(page->busyIndicator()->isVisible());
    EXPECT_TRUE(page->otherWaysButton()->isVisible());
}

TEST_F(OneLoginPageTest, WithConsentLoginIsBusyAtOnceAndASecondTapChangesNothing) {
    std::unique_ptr<runtime::MethodResult> pending;
    handleLoginChannel(
        [&pending](std::unique_ptr<runtime::MethodResult> result) { pending = std::move(result); });
    OneLoginPage* page = openOneLogin();
    ASSERT_NE(page, nullptr);
    page->consentCheck()->tap();
    ASSERT_TRUE(page->state().agreed.value());
    Route* own = root_->currentRoute();

    page->loginButton()->tap();
    EXPECT_TRUE(page->state().loading.value());
    EXPECT_TRUE(page->busyIndicator()->isVisible());
    EXPECT_EQ(root_->currentRoute(), own);  // no consent dialog
    EXPECT_TRUE(saveControlGrab(*page, "one_login_page_busy"));
    page->loginButton()->tap();
    ASSERT_TRUE(QTest::qWaitFor([&] { return pending != nullptr; }));
    EXPECT_EQ(calls_, QStringList{"getQuickLoginAnonymousPhone"});

    // A service that answers takes the login over; the indicator stays while it works.
    pending->success("138****0000");
    ASSERT_TRUE(settled());
    ASSERT_TRUE(QTest::qWaitFor([&] { return calls_.size() == 2; }));
    EXPECT_EQ(calls_.last(), "pushHuaweiLogin");
    EXPECT_TRUE(page->state().loading.value());
    EXPECT_TRUE(toasts_.isEmpty());
}

TEST_F(OneLoginPageTest, AServiceWithoutANumberEndsTheAttemptLikeAMissingOne) {
    handleLoginChannel([](std::unique_ptr<runtime::MethodResult> result) { result->error("E"); });
    OneLoginPage* page = openOneLogin();
    ASSERT_NE(page, nullptr);
    page->consentCheck()->tap();
    page->loginButton()->tap();
    ASSERT_TRUE(settled());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !page->state().loading.value(); }));
    EXPECT_EQ(calls_, QStringList{"getQuickLoginAnonymousPhone"});
    EXPECT_EQ(toasts_, QStringList{OneLoginLogic::kUnavailableMessage});
}

TEST_F(OneLoginPageTest, OtherWaysLeavesThePageForThePhonePageWithItsOneTapButton) {
    OneLoginPage* page = openOneLogin();
    ASSERT_NE(page, nullptr);
    const QPointer<OneLoginPage> alive(page);
    page->otherWaysButton()->tap();
    ASSERT_TRUE(QTest::qWaitFor([&] { return root_->routes().size() == 2; }));
    auto* phone = qobject_cast<PhonePage*>(root_->currentRoute()->page());
    ASSERT_NE(phone, nullptr);
    EXPECT_TRUE(phone->showOneTap());
    EXPECT_EQ(phone->entryType(), LoginEntryType::normal);
    EXPECT_NE(qobject_cast<HomeTestPage*>(root_->routes().first()->page()), nullptr);
    releaseClosedRoutes();
    EXPECT_TRUE(alive.isNull());
    EXPECT_FALSE(ControllerRegistry::instance().isRegistered<OneLoginLogic>());
}

TEST_F(OneLoginPageTest, TheCloseCrossLeavesThePageAndItsController) {
    OneLoginPage* page = openOneLogin();
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(ControllerRegistry::instance().isRegistered<OneLoginLogic>());
    page->closeButton()->tap();
    ASSERT_TRUE(QTest::qWaitFor([&] { return root_->routes().size() == 1; }));
    releaseClosedRoutes();
    EXPECT_FALSE(ControllerRegistry::instance().isRegistered<OneLoginLogic>());
}

TEST_F(OneLoginPageTest, WithoutThePreLoginResultOnlyTheTwoAgreementsAreLinked) {
    OneLoginPage* page = openOneLogin();
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(page->state().preLoginResult.isEmpty());
    EXPECT_EQ(linksOf(page->consentText()), (QStringList{"《隐私政策》", "《用户注册协议》"}));
    EXPECT_EQ(page->consentText()->span().children.front().text, "已阅读并同意");
}

TEST_F(OneLoginPageTest, TheLoginWindowGroupsTheFieldsOfTheChosenForm) {
    auto* page = open<LoginWinPage>(RouteNames::kLogin, {{"canBack", true}, {"canOneLogin", true}});
    ASSERT_NE(page, nullptr);
    LoginLogic& logic = page->logic();
    EXPECT_EQ(ControllerRegistry::instance().find<LoginLogic>().get(), &logic);
    LoginState& state = logic.state();
    EXPECT_TRUE(state.canBack);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !state.submitController.controllers.isEmpty(); }));
    EXPECT_EQ(state.type, 0);
    EXPECT_EQ(state.submitController.controllers,
              QList<QPointer<QLineEdit>>{state.phoneController()});
    EXPECT_TRUE(saveControlGrab(*page, "login_win_page"));

    const struct {
        int type;
        QLineEdit* second;
    } cases[] = {{1, state.codeController()}, {5, state.pwdController()}};
    for (const auto& c : cases) {
        state.type = c.type;
        logic.upSubmitController();
        EXPECT_EQ(state.submitController.controllers,
                  (QList<QPointer<QLineEdit>>{state.phoneController(), c.second}))
            << c.type;
    }
    EXPECT_EQ(state.phoneController(), state.submitController.controllers.first());

    root_->pop();
    ASSERT_TRUE(QTest::qWaitFor([&] { return root_->routes().size() == 1; }));
    releaseClosedRoutes();
    EXPECT_FALSE(ControllerRegistry::instance().isRegistered<LoginLogic>());
}

}  // namespace
