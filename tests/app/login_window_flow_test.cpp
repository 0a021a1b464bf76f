#include <chrono>
#include <memory>
#include <stdexcept>

#include <QFile>
#include <QTest>

#include <gtest/gtest.h>

#include "clog_tail.h"
#include "constant/constant_storage.h"
#include "controls_grab.h"
#include "framework/app_context.h"
#include "lib_base/utils/preference_keys.h"
#include "lib_base/utils/sp_util.h"
#include "lib_base/widgets/tap_target.h"
#include "login_window_fixture.h"
#include "new/pages/login/forget_password_area.h"
#include "new/pages/login/login_form_area.h"
#include "new/pages/login/phone_form_area.h"
#include "new/pages/login/qr_code_login_area.h"
#include "new/pages/login/register_form_area.h"
#include "new/route/navigator.h"
#include "new/route/root_navigation.h"
#include "new/route/route_tables.h"
#include "new/utils/user_util.h"
#include "route_test_pages.h"

namespace {

using namespace std::chrono_literals;

class MainWinTestPage : public QWidget {};

// The root navigator on "/main" (the login window with the test's steps) and "/mainWin".
class LoginWindowFlowTest : public LoginWindowTest {
protected:
    void SetUp() override {
        LoginWindowTest::SetUp();
        onRoute = [](const QString& route) { RootNavigation::offAllNamed(route); };
        tables = std::make_unique<RouteTables>(
            std::vector<RouteEntry>{
                {"/main", [this] { return new DesktopLoginPage(loginSteps()); }, {}},
                {"/mainWin", [] { return new MainWinTestPage; }, {}},
            },
            TabRoutes{});
    }
    void TearDown() override {
        delete navigator;
        releaseClosedRoutes();
        LoginWindowTest::TearDown();
    }

    // What start-up does once it is done: the login window replaces everything.
    DesktopLoginPage* openLoginWindow() {
        window.resize(desktopLength(1000), desktopLength(620));
        navigator = RootNavigation::build("/start", *tables, &window);
        navigator->setGeometry(window.rect());
        window.show();
        (void)QTest::qWaitForWindowExposed(&window);
        RootNavigation::offAllNamed("/main");
        releaseClosedRoutes();
        return loginWindow();
    }
    DesktopLoginPage* loginWindow() const {
        return navigator->routes().isEmpty()
                   ? nullptr
                   : qobject_cast<DesktopLoginPage*>(navigator->routes().last()->page());
    }
    bool mainWindowShown() const {
        return !navigator->routes().isEmpty() &&
               dynamic_cast<MainWinTestPage*>(navigator->routes().last()->page()) != nullptr;
    }
    template <typename Panel>
    Panel* waitForPanel(DesktopLoginPage* page) {
        const bool shown =
            QTest::qWaitFor([&] { return qobject_cast<Panel*>(page->panel()) != nullptr; }, 3000);
        return shown ? qobject_cast<Panel*>(page->panel()) : nullptr;
    }
    PhoneFormArea* submitPhone(DesktopLoginPage* page, const QString& phone) {
        auto* step = waitForPanel<PhoneFormArea>(page);
        if (step) {
            typeInto(step->phoneInput(), phone);
            step->submitButton()->tap();
        }
        return step;
    }
    static ConstantStorage storedConstants() { return ConstantStorage(SpUtil::getInstance()); }

    QWidget window;
    Navigator* navigator = nullptr;
    std::unique_ptr<RouteTables> tables;
};

TEST_F(LoginWindowFlowTest, APasswordLoginGoesFromTheStartToTheMainWindow) {
    holdLogout = true;
    DesktopLoginPage* page = openLoginWindow();
    ASSERT_NE(page, nullptr);
    QTest::qWait(50);
    EXPECT_EQ(page->formStep(), DesktopLoginPage::kLoadingStep);
    saveControlGrab(window, QStringLiteral("login_window_loading"));
    holdLogout = false;
    ASSERT_NE(submitPhone(page, "13900000001"), nullptr);
    EXPECT_EQ(page->formStep(), DesktopLoginPage::kPhoneStep);
    saveControlGrab(window, QStringLiteral("login_window_phone_step"));
    auto* form = waitForPanel<LoginFormArea>(page);
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->loginType(), LoginType::password);
    typeInto(form->input(), "secret-pass");
    saveControlGrab(window, QStringLiteral("login_window_login_form"));
    form->submitButton()->tap();
    ASSERT_TRUE(QTest::qWaitFor([this] { return mainWindowShown(); }, 5000));
    EXPECT_EQ(routes.last(), "/mainWin");
    EXPECT_TRUE(UserUtil::isLogin());
    EXPECT_EQ(lastForm(kLoginPasswordPath).queryItemValue("password"),
              UserUtils::generateMd5("secret-pass"));
    // Neither the password nor its digest stays in the preferences.
    QFile preferences(appContext().options().preferencesFile);
    ASSERT_TRUE(preferences.open(QIODevice::ReadOnly));
    const QByteArray stored = preferences.readAll();
    EXPECT_FALSE(stored.contains("secret-pass"));
    EXPECT_FALSE(stored.contains(UserUtils::generateMd5("secret-pass").toLatin1()));
}

TEST_F(LoginWindowFlowTest, AnSmsLoginOfANumberWithoutPasswordReachesTheMainWindow) {
    server().script(StandinServer::Script(kLoginCheckPath).body(R"({"code":406,"hp":true})"));
    DesktopLoginPage* page = openLoginWindow();
    ASSERT_NE(submitPhone(page, "13900000001"), nullptr);
    auto* form = waitForPanel<LoginFormArea>(page);
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->loginType(), LoginType::captcha);
    typeInto(form->input(), "246810");
    form->submitButton()->tap();
    ASSERT_TRUE(QTest::qWaitFor([this] { return mainWindowShown(); }, 5000));
    EXPECT_EQ(lastForm(kLoginPasswordPath).queryItemValue("verificationCode"), "246810");
}

TEST_F(LoginWindowFlowTest, ARegistrationLogsTheNewAccountInAtOnce) {
    server().script(StandinServer::Script(kLoginCheckPath).body(R"({"code":200})"));
    DesktopLoginPage* page = openLoginWindow();
    ASSERT_NE(submitPhone(page, "13900000002"), nullptr);
    auto* form = waitForPanel<RegisterFormArea>(page);
    ASSERT_NE(form, nullptr);
    typeInto(form->codeInput(), "135790");
    form->passwordField()->setText("newpass");
    form->confirmField()->setText("newpass");
    saveControlGrab(window, QStringLiteral("login_window_register_form"));
    form->submitButton()->tap();
    EXPECT_EQ(form->submitButton()->label(), "注册中...");
    ASSERT_TRUE(QTest::qWaitFor([this] { return mainWindowShown(); }, 5000));
    EXPECT_TRUE(toasts_.contains("注册成功"));
    EXPECT_EQ(lastForm(kLoginRegisterPath).queryItemValue("phoneNumber"), "13900000002");
}

TEST_F(LoginWindowFlowTest, OpeningTheWindowLogsOutWhoeverWasStored) {
    UserInfo stored;
    stored.userId = QStringLiteral("777");
    QCoro::waitFor(UserUtil::saveUser(stored));
    storedConstants().save(PreferenceKeys::user, stored.toJson());
    ASSERT_TRUE(UserUtil::isLogin());
    DesktopLoginPage* page = openLoginWindow();
    ASSERT_NE(waitForPanel<PhoneFormArea>(page), nullptr);
    EXPECT_FALSE(UserUtil::isLogin());
    EXPECT_FALSE(storedConstants().get(PreferenceKeys::user).is_object());
    EXPECT_EQ(initRuns, 1);
    EXPECT_EQ(clearings, 1);
}

TEST_F(LoginWindowFlowTest, AFailingInitialisationIsLoggedAndThePhoneStepShown) {
    const ClogTail log;
    onRoute = [](const QString& route) { RootNavigation::offAllNamed(route); };
    tables = std::make_unique<RouteTables>(
        std::vector<RouteEntry>{{"/main",
                                 [this] {
                                     DesktopLoginSteps steps = loginSteps();
                                     steps.initApp = [] { throw std::runtime_error("no worker"); };
                                     return new DesktopLoginPage(std::move(steps));
                                 },
                                 {}}},
        TabRoutes{});
    DesktopLoginPage* page = openLoginWindow();
    ASSERT_NE(waitForPanel<PhoneFormArea>(page), nullptr);
    EXPECT_EQ(log.linesWith("login window initialisation failed"),
              QStringList{"login window initialisation failed: no worker"});
}

TEST_F(LoginWindowFlowTest, AQrLoginDuringTheOpeningLogoutWaitsForItsEnd) {
    holdLogout = true;
    server().script(
        StandinServer::Script(kQrCheckPath)
            .body(loginJsonBytes(
                {{"code", 200},
                 {"data", {{"user", {{"userId", "20001"}, {"phone", "13900000001"}}}}}})));
    DesktopLoginPage* page = openLoginWindow();
    ASSERT_TRUE(QTest::qWaitFor([this] { return clearings == 1; }, 3000));
    page->toggleMode();
    auto* qrCode = waitForPanel<QrCodeLoginArea>(page);
    ASSERT_NE(qrCode, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !qrCode->qrData().isEmpty(); }, 3000));
    saveControlGrab(window, QStringLiteral("login_window_qr_code"));
    scheduler->advance(1s);
    ASSERT_TRUE(waitForRequests(kQrCheckPath, 1));
    QTest::qWait(200);
    EXPECT_EQ(requestCount(QStringLiteral("/nuvoPay/Login/zelTest/v3/getInfo.do")), 0);
    EXPECT_FALSE(mainWindowShown());

    holdLogout = false;
    ASSERT_TRUE(QTest::qWaitFor([this] { return mainWindowShown(); }, 5000));
    EXPECT_TRUE(UserUtil::isLogin());
    EXPECT_TRUE(storedConstants().get(PreferenceKeys::user).is_object());
}

TEST_F(LoginWindowFlowTest, TheModeSwitchWorksWhileTheWindowStillInitialises) {
    holdLogout = true;
    DesktopLoginPage* page = openLoginWindow();
    ASSERT_TRUE(QTest::qWaitFor([this] { return clearings == 1; }, 3000));
    static_cast<TapTarget*>(page->modeSwitch())->tap();
    EXPECT_NE(qobject_cast<QrCodeLoginArea*>(page->panel()), nullptr);
    page->toggleMode();
    EXPECT_EQ(page->formStep(), DesktopLoginPage::kLoadingStep);
    EXPECT_EQ(page->panel()->findChild<PhoneFormArea*>(), nullptr);
    page->toggleMode();
    holdLogout = false;
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return page->formStep() == DesktopLoginPage::kPhoneStep; }, 3000));
    // The QR panel stays while the step moves on behind it.
    EXPECT_NE(qobject_cast<QrCodeLoginArea*>(page->panel()), nullptr);
    static_cast<TapTarget*>(page->modeSwitch())->tap();
    ASSERT_NE(submitPhone(page, "13900000001"), nullptr);
    auto* form = waitForPanel<LoginFormArea>(page);
    ASSERT_NE(form, nullptr);
    auto* back = form->findChild<TapTarget*>(QStringLiteral("backArrow"));
    ASSERT_NE(back, nullptr);
    back->tap();
    auto* phone = waitForPanel<PhoneFormArea>(page);
    ASSERT_NE(phone, nullptr);
    EXPECT_EQ(phone->phoneField()->text(), "");
}

TEST_F(LoginWindowFlowTest, LeavingQrModeMidPollIgnoresEvenAConfirmation) {
    server().script(
        StandinServer::Script(kQrCheckPath)
            .body(loginJsonBytes({{"code", 200}, {"data", {{"user", {{"userId", "20001"}}}}}}))
            .delayMs(400));
    DesktopLoginPage* page = openLoginWindow();
    ASSERT_NE(waitForPanel<PhoneFormArea>(page), nullptr);
    page->toggleMode();
    auto* qrCode = waitForPanel<QrCodeLoginArea>(page);
    ASSERT_NE(qrCode, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !qrCode->qrData().isEmpty(); }, 3000));
    scheduler->advance(1s);
    ASSERT_TRUE(waitForRequests(kQrCheckPath, 1));
    page->toggleMode();
    EXPECT_EQ(page->loginMode(), DesktopLoginMode::phone);
    QTest::qWait(700);
    EXPECT_TRUE(routes.isEmpty() || !routes.contains("/mainWin"));
    EXPECT_FALSE(mainWindowShown());
    EXPECT_FALSE(UserUtil::isLogin());
}

TEST_F(LoginWindowFlowTest, QrModeAndBackKeepTheAccountStepWithEmptyFields) {
    DesktopLoginPage* page = openLoginWindow();
    ASSERT_NE(submitPhone(page, "13900000001"), nullptr);
    auto* form = waitForPanel<LoginFormArea>(page);
    ASSERT_NE(form, nullptr);
    typeInto(form->input(), "typed-away");
    page->toggleMode();
    ASSERT_NE(waitForPanel<QrCodeLoginArea>(page), nullptr);
    page->onBackToAccount();
    auto* again = waitForPanel<LoginFormArea>(page);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(page->formStep(), DesktopLoginPage::kAccountStep);
    EXPECT_EQ(again->field()->text(), "");

    // The back arrow: an empty phone step; the reset form returns there too.
    again->openResetPassword();
    ASSERT_NE(waitForPanel<ForgetPasswordArea>(page), nullptr);
    saveControlGrab(window, QStringLiteral("login_window_reset_form"));
    page->_setStep(DesktopLoginPage::kPhoneStep);
    auto* phone = waitForPanel<PhoneFormArea>(page);
    ASSERT_NE(phone, nullptr);
    EXPECT_EQ(phone->phoneField()->text(), "");
}

}  // namespace
