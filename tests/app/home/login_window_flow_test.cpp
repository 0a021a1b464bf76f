/*
 * Takes the login window through its flows inside a root navigator: the logout it opens with, the
 * phone step, the password, SMS, registration and reset forms, the QR mode, and the change to a
 * bare page in the main window's place. The fixture carries out the routes that the base only
 * records, so a successful login ends with that page on top. The phone step appears once set-up
 * and logout are over, and tests hold it back with `holdLogout`. Scripts and page tables are put
 * in place before the step that reads them. The later tests look at window size and position,
 * footer, toast and keyboard focus.
 */
#include <chrono>
#include <memory>
#include <stdexcept>

#include <QApplication>
#include <QFile>
#include <QRegularExpression>
#include <QStringList>
#include <QTest>

#include <gtest/gtest.h>

#include "constant/constant_storage.h"
#include "framework/app_context.h"
#include "home/login_window_fixture.h"
#include "lib_base/dialog/dialog_overlay.h"
#include "lib_base/dialog/toast_view.h"
#include "lib_base/route/navigator.h"
#include "lib_base/utils/preference_keys.h"
#include "lib_base/utils/sp_util.h"
#include "lib_base/widgets/tap_target.h"
#include "lib_base/widgets/text_view.h"
#include "main/app_startup.h"
#include "motion_wait.h"
#include "new/pages/login/forget_password_area.h"
#include "new/pages/login/login_form_area.h"
#include "new/pages/login/phone_form_area.h"
#include "new/pages/login/qr_code_login_area.h"
#include "new/pages/login/register_form_area.h"
#include "new/route/root_navigation.h"
#include "new/route/route_tables.h"
#include "new/utils/user_util.h"
#include "page/home/home_services.h"
#include "page/windows/app_desktop/window_buttons.h"
#include "support/clog_tail.h"
#include "support/controls_grab.h"
#include "support/idle_tasks.h"
#include "support/keyboard_tab_walk.h"
#include "support/route_test_pages.h"
#include "support/test_app_context.h"
#include "support/test_navigation.h"
#include "theme/keyboard_focus_ring.h"
#include "theme/kx_theme.h"
#include "utils/toast_utils.h"
#include "window/frameless_window.h"
#include "window/window_manager.h"

namespace {

using namespace std::chrono_literals;

// Has no Q_OBJECT of its own, so qobject_cast could not tell it from another QWidget;
// mainWindowShown() uses dynamic_cast for that reason.
class MainWinTestPage : public QWidget {};

// The root navigator on "/main" (the login window with the test's steps) and "/mainWin".
class LoginWindowFlowTest : public LoginWindowTest {
protected:
    void SetUp() override {
        LoginWindowTest::SetUp();
        onRoute = [](const QString& route) {
            RootNavigation::offAllNamed(testNavigation(), route);
        };
        // The page makers run when a route is entered, not here. loginSteps() is therefore read
        // afresh for each login window, and `initRuns` counts the windows opened.
        tables = std::make_unique<RouteTables>(
            std::vector<RouteEntry>{
                {"/main",
                 [this] { return new DesktopLoginPage(homeServices(), loginSteps()); },
                 {}},
                {"/mainWin", [] { return new MainWinTestPage; }, {}},
            },
            TabRoutes{});
    }
    void TearDown() override {
        // The pages go while the services and the server still stand, before the base takes them
        // down. A test that opened no window deletes a null pointer, which does nothing.
        delete navigator;
        releaseClosedRoutes();
        LoginWindowTest::TearDown();
    }

    // What start-up does once it is done: the login window replaces everything.
    DesktopLoginPage* openLoginWindow() {
        window.resize(desktopLength(1000), desktopLength(620));
        // The navigator gets the tables that stand at this moment, so a test with pages of its own
        // has to replace `tables` before it opens the window.
        navigator = RootNavigation::build(testNavigation(), "/start", *tables, &window);
        navigator->setGeometry(window.rect());
        window.show();
        (void)QTest::qWaitForWindowExposed(&window);
        RootNavigation::offAllNamed(testNavigation(), "/main");
        releaseClosedRoutes();
        return loginWindow();
    }
    // Null when there is no route or when the page on top is not a login window, for example after
    // a login.
    DesktopLoginPage* loginWindow() const {
        return navigator->routes().isEmpty()
                   ? nullptr
                   : qobject_cast<DesktopLoginPage*>(navigator->routes().last()->page());
    }
    bool mainWindowShown() const {
        return !navigator->routes().isEmpty() &&
               dynamic_cast<MainWinTestPage*>(navigator->routes().last()->page()) != nullptr;
    }
    // Waits up to three seconds and gives null if the panel on show is still of another type. A
    // change of step or mode makes a new panel, so callers ask again after it and do not go on
    // with the pointer they had.
    template <typename Panel>
    Panel* waitForPanel(DesktopLoginPage* page) {
        const bool shown =
            QTest::qWaitFor([&] { return qobject_cast<Panel*>(page->panel()) != nullptr; }, 3000);
        return shown ? qobject_cast<Panel*>(page->panel()) : nullptr;
    }
    // The wait for the phone step takes in the rest of the opening logout, so callers need no wait
    // of their own. The result tells whether the step appeared; after the tap the next panel is on
    // its way, and the fields are to be read from that one.
    PhoneFormArea* submitPhone(DesktopLoginPage* page, const QString& phone) {
        auto* step = waitForPanel<PhoneFormArea>(page);
        if (step) {
            typeInto(step->phoneInput(), phone);
            step->submitButton()->tap();
        }
        return step;
    }
    static ConstantStorage storedConstants() { return ConstantStorage(testPreferences()); }

    QWidget window;
    Navigator* navigator = nullptr;
    std::unique_ptr<RouteTables> tables;
};

TEST_F(LoginWindowFlowTest, APasswordLoginGoesFromTheStartToTheMainWindow) {
    // Set before the window opens. Otherwise the logout could be over, and the loading step gone,
    // before the first check looks for it.
    holdLogout = true;
    DesktopLoginPage* page = openLoginWindow();
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(QTest::qWaitFor([page] {
        return page->formStep() == DesktopLoginPage::kLoadingStep;
    })) << page->formStep();
    saveControlGrab(window, QStringLiteral("login_window_loading"));
    holdLogout = false;
    ASSERT_NE(submitPhone(page, "13900000001"), nullptr);
    // The answer about the number cannot have been handled yet, as no event loop has run since the
    // tap, so the page is still on the phone step.
    EXPECT_EQ(page->formStep(), DesktopLoginPage::kPhoneStep);
    saveControlGrab(window, QStringLiteral("login_window_phone_step"));
    auto* form = waitForPanel<LoginFormArea>(page);
    ASSERT_NE(form, nullptr);
    // Nothing is scripted for the check of this number; the server knows it as an account with a
    // password, which opens the form on that kind of login.
    EXPECT_EQ(form->loginType(), LoginType::password);
    typeInto(form->input(), "secret-pass");
    saveControlGrab(window, QStringLiteral("login_window_login_form"));
    form->submitButton()->tap();
    ASSERT_TRUE(QTest::qWaitFor([this] { return mainWindowShown(); }, 5000));
    EXPECT_EQ(routes.last(), "/mainWin");
    EXPECT_TRUE(UserUtil::isLogin());
    // What goes over the wire is the MD5 digest of the typed password, so the digest is what the
    // request is compared with.
    EXPECT_EQ(lastForm(kLoginPasswordPath).queryItemValue("password"),
              UserUtils::generateMd5("secret-pass"));
    // Neither the password nor its digest stays in the preferences.
    QFile preferences(appContext().options().preferencesFile);
    ASSERT_TRUE(preferences.open(QIODevice::ReadOnly));
    // The raw bytes of the file are searched, not single preferences, so a copy is found whatever
    // key it was stored under.
    const QByteArray stored = preferences.readAll();
    EXPECT_FALSE(stored.contains("secret-pass"));
    EXPECT_FALSE(stored.contains(UserUtils::generateMd5("secret-pass").toLatin1()));
}

TEST_F(LoginWindowFlowTest, AnSmsLoginOfANumberWithoutPasswordReachesTheMainWindow) {
    // A 406 opens the same login form, but on the SMS code instead of the password.
    server().script(StandinServer::Script(kLoginCheckPath).body(R"({"code":406,"hp":true})"));
    DesktopLoginPage* page = openLoginWindow();
    ASSERT_NE(submitPhone(page, "13900000001"), nullptr);
    auto* form = waitForPanel<LoginFormArea>(page);
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->loginType(), LoginType::captcha);
    typeInto(form->input(), "246810");
    form->submitButton()->tap();
    ASSERT_TRUE(QTest::qWaitFor([this] { return mainWindowShown(); }, 5000));
    // Both kinds of login post to the same path; the code goes into a field of its own,
    // `verificationCode`.
    EXPECT_EQ(lastForm(kLoginPasswordPath).queryItemValue("verificationCode"), "246810");
}

TEST_F(LoginWindowFlowTest, ARegistrationLogsTheNewAccountInAtOnce) {
    // With a plain 200 from the check the page goes on to the registration form, not to a login.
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
    // Read directly after the tap: the label shows the registration under way before its answer
    // can come in.
    EXPECT_EQ(form->submitButton()->label(), "注册中...");
    ASSERT_TRUE(QTest::qWaitFor([this] { return mainWindowShown(); }, 5000));
    EXPECT_TRUE(toasts_.contains("注册成功"));
    EXPECT_EQ(lastForm(kLoginRegisterPath).queryItemValue("phoneNumber"), "13900000002");
}

TEST_F(LoginWindowFlowTest, OpeningTheWindowLogsOutWhoeverWasStored) {
    UserInfo stored;
    stored.userId = QStringLiteral("777");
    // The user is put in both places that hold one, UserUtil and the preferences entry, since the
    // opening logout has to empty both.
    QCoro::waitFor(UserUtil::saveUser(stored));
    storedConstants().save(PreferenceKeys::user, stored.toJson());
    ASSERT_TRUE(UserUtil::isLogin());
    DesktopLoginPage* page = openLoginWindow();
    ASSERT_NE(waitForPanel<PhoneFormArea>(page), nullptr);
    EXPECT_FALSE(UserUtil::isLogin());
    EXPECT_FALSE(storedConstants().get(PreferenceKeys::user).is_object());
    // Opening one window runs the set-up once and the logout once.
    EXPECT_EQ(initRuns, 1);
    EXPECT_EQ(clearings, 1);
}

TEST_F(LoginWindowFlowTest, AFailingInitialisationIsLoggedAndThePhoneStepShown) {
    const ClogTail log;
    onRoute = [](const QString& route) { RootNavigation::offAllNamed(testNavigation(), route); };
    tables = std::make_unique<RouteTables>(
        std::vector<RouteEntry>{{"/main",
                                 [this] {
                                     // The steps are changed inside the page maker, so the
                                     // exception is thrown in the window's own opening and not in
                                     // the test.
                                     DesktopLoginSteps steps = loginSteps();
                                     steps.initApp = [] { throw std::runtime_error("no worker"); };
                                     return new DesktopLoginPage(homeServices(), std::move(steps));
                                 },
                                 {}}},
        TabRoutes{});
    DesktopLoginPage* page = openLoginWindow();
    ASSERT_NE(waitForPanel<PhoneFormArea>(page), nullptr);
    // Comparing the whole list shows that the failure is logged exactly once, with the exception's
    // own text at the end.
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
    // The logout now stands at its clearing step and stays there until the flag is cleared below.
    ASSERT_TRUE(QTest::qWaitFor([this] { return clearings == 1; }, 3000));
    page->toggleMode();
    auto* qrCode = waitForPanel<QrCodeLoginArea>(page);
    ASSERT_NE(qrCode, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !qrCode->qrData().isEmpty(); }, 3000));
    saveControlGrab(window, QStringLiteral("login_window_qr_code"));
    scheduler->advance(1s);
    ASSERT_TRUE(waitForRequests(kQrCheckPath, 1));
    // The answer landed once the code stops being checked; the login then waits on the logout.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !qrCode->isChecking(); }, 10000));
    // A time: long enough for a wrongly sent getInfo to reach the stand-in over the loopback.
    QTest::qWait(200);
    // getInfo belongs to the login that follows a confirmed code. No such request means that the
    // login has not gone ahead of the logout.
    EXPECT_EQ(requestCount(QStringLiteral("/nuvoPay/Login/zelTest/v3/getInfo.do")), 0);
    EXPECT_FALSE(mainWindowShown());

    holdLogout = false;
    ASSERT_TRUE(QTest::qWaitFor([this] { return mainWindowShown(); }, 5000));
    EXPECT_TRUE(UserUtil::isLogin());
    // The logout removes the stored user. A login finished before the logout's end would lose its
    // own user to it, and both checks here would fail.
    EXPECT_TRUE(storedConstants().get(PreferenceKeys::user).is_object());
}

TEST_F(LoginWindowFlowTest, TheModeSwitchWorksWhileTheWindowStillInitialises) {
    holdLogout = true;
    DesktopLoginPage* page = openLoginWindow();
    ASSERT_TRUE(QTest::qWaitFor([this] { return clearings == 1; }, 3000));
    static_cast<TapTarget*>(page->modeSwitch())->tap();
    EXPECT_NE(qobject_cast<QrCodeLoginArea*>(page->panel()), nullptr);
    page->toggleMode();
    // Back in phone mode the page shows where the opening really stands: still loading, with no
    // phone form to type in.
    EXPECT_EQ(page->formStep(), DesktopLoginPage::kLoadingStep);
    EXPECT_EQ(page->panel()->findChild<PhoneFormArea*>(), nullptr);
    page->toggleMode();
    holdLogout = false;
    // The step is waited for and not the panel, because the page is in QR mode and its phone panel
    // is not on show.
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return page->formStep() == DesktopLoginPage::kPhoneStep; }, 3000));
    // The QR panel stays while the step moves on behind it.
    EXPECT_NE(qobject_cast<QrCodeLoginArea*>(page->panel()), nullptr);
    // Leaving the QR mode now leads to the phone step that was reached in the meantime, and a
    // login can go on from there as usual.
    static_cast<TapTarget*>(page->modeSwitch())->tap();
    ASSERT_NE(submitPhone(page, "13900000001"), nullptr);
    auto* form = waitForPanel<LoginFormArea>(page);
    ASSERT_NE(form, nullptr);
    auto* back = form->findChild<TapTarget*>(QStringLiteral("backArrow"));
    ASSERT_NE(back, nullptr);
    back->tap();
    auto* phone = waitForPanel<PhoneFormArea>(page);
    ASSERT_NE(phone, nullptr);
    // The back arrow leads to a new phone step, which does not bring back the number sent before.
    EXPECT_EQ(phone->phoneField()->text(), "");
}

TEST_F(LoginWindowFlowTest, LeavingQrModeMidPollIgnoresEvenAConfirmation) {
    // The delay leaves time to switch modes between the poll's arrival at the server and its
    // answer, which would log the user in if it were still taken.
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
    // The poll has to be on its way before the mode changes; otherwise leaving would only stop a
    // timer and no late answer would be tested.
    ASSERT_TRUE(waitForRequests(kQrCheckPath, 1));
    page->toggleMode();
    EXPECT_EQ(page->loginMode(), DesktopLoginMode::phone);
    ASSERT_TRUE(waitForIdleTasks());  // the poll has taken its late answer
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
    // The page remembers the step but not the text: the form is a new one, and "typed-away" must
    // not reappear in its field.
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

// The window's own start-up set-up on a screen of `area`, with its 100 ms step run.
void loginWindowSetUpOn(runtime::WindowManager& manager, QWidget& window) {
    // A scheduler of its own, apart from the fixture's, so that running the next delay here sets
    // off nothing the login page is waiting for.
    ManualDelayScheduler startDelays;
    runtime::FramelessWindow frame(&window);
    setUpStartWindow(manager, frame, startDelays, &window);
    startDelays.runNext();
    // Its system title bar is gone once the window system reports no frame around it.
    EXPECT_TRUE(window.windowFlags().testFlag(Qt::FramelessWindowHint));
    EXPECT_TRUE(QTest::qWaitFor([&window] { return window.frameGeometry() == window.geometry(); }));
}

// `widget`'s rectangle in the coordinates of `window`.
QRect loginWindowRectOf(const QWidget* widget, const QWidget& window) {
    // mapTo() needs `window` to be an ancestor of `widget`. The result keeps the widget's full
    // size, so containment in the window's rectangle means that nothing is cut off at its edges.
    return QRect(widget->mapTo(&window, QPoint(0, 0)), widget->size());
}

TEST_F(LoginWindowFlowTest, OnEveryScreenTheWindowShowsItsButtonsAndItsWholeFooter) {
    const struct {
        const char* name;
        QRect area;  // the screen's available geometry
    } screens[] = {
        {"1280x720", QRect(0, 0, 1280, 720)},
        {"1366x768", QRect(0, 0, 1366, 768)},
        {"1440x900", QRect(0, 0, 1440, 900)},
        {"1920x1080", QRect(0, 0, 1920, 1080)},
        {"1280x720_panel_on_top", QRect(0, 32, 1280, 688)},
    };
    // The manager's lambda holds this variable by reference. Changing it in the loop puts the same
    // window on another screen without a new manager.
    QRect area;
    runtime::WindowManager manager(&window, [&area](const QWidget&) { return area; });
    DesktopLoginPage* page = openLoginWindow();
    ASSERT_NE(waitForPanel<PhoneFormArea>(page), nullptr);
    for (const auto& screen : screens) {
        SCOPED_TRACE(screen.name);
        area = screen.area;
        loginWindowSetUpOn(manager, window);
        // The navigator does not follow the window by a layout here, so it is fitted by hand after
        // each new size; the positions checked below depend on it.
        navigator->setGeometry(window.rect());
        saveControlGrab(window, QStringLiteral("login_window_on_%1").arg(screen.name));

        EXPECT_TRUE(area.contains(window.frameGeometry())) << window.frameGeometry().y();
        // The width is the same on each of these screens, the narrowest being 1280 wide. On a
        // height of 720 the window's usual 768 does not fit, so it is the height that gives way.
        EXPECT_EQ(window.width(), 1229);
        auto* buttons = page->titleBar()->findChild<WindowButtons*>();
        ASSERT_NE(buttons, nullptr);
        EXPECT_TRUE(window.rect().contains(loginWindowRectOf(buttons, window)));
        const QList<TextView*> texts = page->findChildren<TextView*>();
        const auto footer = std::find_if(texts.begin(), texts.end(), [](const TextView* text) {
            return text->span().text.startsWith(QStringLiteral("Copyright"));
        });
        // Checked before the iterator is read, because a footer that was not found leaves it at
        // the end of the list.
        ASSERT_NE(footer, texts.end());
        EXPECT_TRUE(window.rect().contains(loginWindowRectOf(*footer, window)));
        EXPECT_TRUE(window.rect().contains(loginWindowRectOf(page->panel(), window)));
    }
}

// The footer carries the version and the ownership notice, and no filing number of any kind.
TEST_F(LoginWindowFlowTest, TheFooterShowsVersionAndOwnershipButNoFilingNumber) {
    DesktopLoginPage* page = openLoginWindow();
    ASSERT_NE(waitForPanel<PhoneFormArea>(page), nullptr);
    QStringList texts;
    for (const TextView* text : page->findChildren<TextView*>()) {
        texts << text->span().text;
    }
    EXPECT_TRUE(texts.contains(QStringLiteral("V1.0"))) << texts.join('|').toStdString();
    EXPECT_TRUE(texts.contains(QStringLiteral("Copyright © 2026 Oravin 版权所有 隐私政策")))
        << texts.join('|').toStdString();
    // Matches the words used with filing numbers and also a bare run of six or more digits. The
    // year in the notice, with four digits, and "V1.0" pass.
    static const QRegularExpression filing(QStringLiteral("备案|ICP|公网安备|备\\s*\\d|\\d{6,}"));
    for (const QString& text : texts) {
        EXPECT_FALSE(filing.match(text).hasMatch()) << text.toStdString();
    }
}

TEST_F(LoginWindowFlowTest, AToastCentresAcrossTheWholeWindow) {
    DialogOverlay* overlay = DialogOverlay::attach(&window);
    DesktopLoginPage* page = openLoginWindow();
    ASSERT_NE(waitForPanel<PhoneFormArea>(page), nullptr);
    toastUtils().show(QStringLiteral("设置密码成功"));
    ASSERT_NE(overlay->toastView(), nullptr);
    const QRect toast = loginWindowRectOf(overlay->toastView(), window);
    // One pixel of difference is allowed, as QRect::center() rounds down to whole pixels and the
    // two widths need not both be even or both be odd.
    EXPECT_NEAR(toast.center().x(), window.rect().center().x(), 1);
    EXPECT_TRUE(window.rect().contains(toast));
    EXPECT_TRUE(waitForStill(window));  // the toast's fade-in
    saveControlGrab(window, QStringLiteral("login_window_toast"));
}

TEST_F(LoginWindowFlowTest, AfterTheMainWindowFilledTheScreenTheLoginWindowHasItsOwnSize) {
    const QRect area(0, 0, 1920, 1080);
    runtime::WindowManager manager(&window, [area](const QWidget&) { return area; });
    // loginSteps() hands the page the production size restore, so the restore is installed on this
    // manager before the first login window opens.
    installLoginWindowSizeRestore(manager);
    loginWindowSetUpOn(manager, window);
    // The learner moved the start window: the first login window leaves it there.
    window.move(30, 20);
    DesktopLoginPage* page = openLoginWindow();
    ASSERT_NE(submitPhone(page, "13900000001"), nullptr);
    EXPECT_EQ(window.frameGeometry().topLeft(), QPoint(30, 20));
    auto* form = waitForPanel<LoginFormArea>(page);
    ASSERT_NE(form, nullptr);
    typeInto(form->input(), "secret-pass");
    form->submitButton()->tap();
    ASSERT_TRUE(QTest::qWaitFor([this] { return mainWindowShown(); }, 5000));
    // What the main window's fitting does on this screen.
    manager.setPosition(area.topLeft());
    manager.setSize(area.size());
    // Makes sure that the window really fills the screen. Without this the size checks at the end
    // could pass though nothing had been restored.
    ASSERT_EQ(window.frameGeometry(), area);

    // 退出登录: the login window again.
    RootNavigation::offAllNamed(testNavigation(), "/main");
    releaseClosedRoutes();
    ASSERT_NE(loginWindow(), nullptr);

    EXPECT_EQ(window.size(), QSize(1229, 768));
    // The maximum is set along with the size, so the restored window cannot be dragged larger than
    // 1229 by 768.
    EXPECT_EQ(window.maximumSize(), QSize(1229, 768));
    // A width of 1229 on a screen of 1920 leaves 691 pixels, which cannot be split evenly, so the
    // centre may be one pixel off.
    const QPoint offCentre = window.frameGeometry().center() - area.center();
    EXPECT_LE(offCentre.manhattanLength(), 1);
}

TEST_F(LoginWindowFlowTest, TheNumberThatMovedOnIsKeptAcrossARestartAndTheStepStartsEmpty) {
    DesktopLoginPage* page = openLoginWindow();
    ASSERT_NE(submitPhone(page, "13900000001"), nullptr);
    auto* form = waitForPanel<LoginFormArea>(page);
    ASSERT_NE(form, nullptr);
    // A number typed but not sent on is not the last one entered.
    page->_setStep(DesktopLoginPage::kPhoneStep);
    auto* back = waitForPanel<PhoneFormArea>(page);
    ASSERT_NE(back, nullptr);
    // Typed but not submitted. If typing alone were enough to store a number, this one would
    // replace the first in the last check.
    typeInto(back->phoneInput(), "13900000002");

    // The window made again, as at the next start or after a logout: its logout runs too.
    RootNavigation::offAllNamed(testNavigation(), "/main");
    releaseClosedRoutes();
    auto* again = waitForPanel<PhoneFormArea>(loginWindow());
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->phoneField()->text(), "");
    // The second window's logout has reached its clearing too, so the stored number has been
    // through the first logout and this part of the second.
    ASSERT_TRUE(QTest::qWaitFor([this] { return clearings == 2; }, 3000));
    // A new SpUtil on the same file reads what a restart would find, not what the running context
    // still holds in memory.
    const SpUtil reopened(appContext().options().preferencesFile,
                          appContext().localRecordDamageNotice());
    EXPECT_EQ(reopened.getString(PreferenceKeys::phone), "13900000001");
}

TEST_F(LoginWindowFlowTest, EachStepsFieldTakesTheTypingWithoutAClick) {
    DesktopLoginPage* page = openLoginWindow();
    // Qt gives the keyboard focus to widgets of the active window, so the checks on focus need the
    // window to be active first.
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    // Types into whichever widget has the focus, so text goes astray if the page focused the wrong
    // field. ASSERT_NE leaves just the lambda here; after a failure the test itself runs on to its
    // next check.
    const auto typeWhereTheFocusIs = [](const QString& text) {
        QWidget* focused = QApplication::focusWidget();
        ASSERT_NE(focused, nullptr);
        QTest::keyClicks(focused, text);
    };
    auto* step = waitForPanel<PhoneFormArea>(page);
    ASSERT_NE(step, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return step->phoneInput()->field()->hasFocus(); }, 3000));
    typeWhereTheFocusIs("13900000001");
    EXPECT_EQ(step->phoneField()->text(), "13900000001");

    step->submitButton()->tap();
    auto* form = waitForPanel<LoginFormArea>(page);
    ASSERT_NE(form, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return form->input()->field()->hasFocus(); }, 3000));
    typeWhereTheFocusIs("secret-pass");
    EXPECT_EQ(form->field()->text(), "secret-pass");
    // The other kind's field, made anew, takes the typing too.
    form->switchLoginType();
    // The condition asks for form->input() anew on each try, because the switch replaces the input
    // and a pointer kept from before would be the old field.
    ASSERT_TRUE(QTest::qWaitFor([&] { return form->input()->field()->hasFocus(); }, 3000));
    typeWhereTheFocusIs("246810");
    EXPECT_EQ(form->field()->text(), "246810");

    // Scripted only now, because the first number needed the server's own answer, which leads to
    // the login form. This one sends the second number to the registration.
    server().script(StandinServer::Script(kLoginCheckPath).body(R"({"code":200})"));
    page->_setStep(DesktopLoginPage::kPhoneStep);
    ASSERT_NE(submitPhone(page, "13900000002"), nullptr);
    auto* registration = waitForPanel<RegisterFormArea>(page);
    ASSERT_NE(registration, nullptr);
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return registration->codeInput()->field()->hasFocus(); }, 3000));
    typeWhereTheFocusIs("135790");
    EXPECT_EQ(registration->codeField()->text(), "135790");
}

// Every control Tab reaches from the password shows, with its ring where the learner sees it;
// the clear button, hidden while the field is empty, is no Tab stop then.
TEST_F(LoginWindowFlowTest, TabFromThePasswordReachesOnlyControlsThatShow) {
    const KeyboardFocusRing ring;
    DesktopLoginPage* page = openLoginWindow();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    ASSERT_NE(submitPhone(page, "13900000001"), nullptr);
    auto* form = waitForPanel<LoginFormArea>(page);
    ASSERT_NE(form, nullptr);
    QLineEdit* password = form->input()->field();
    ASSERT_TRUE(QTest::qWaitFor([&] { return password->hasFocus(); }, 3000));
    QWidget* clear = form->input()->clearButton();
    ASSERT_NE(clear, nullptr);
    // The first pass types nothing and leaves the field empty; the second starts from that empty
    // field. The order matters, since the text of a pass is not cleared.
    for (const char* typed : {"", "secret-pass"}) {
        SCOPED_TRACE(typed);
        // The walk with Tab in the previous pass may have moved the focus, so each pass starts
        // from the password again.
        password->setFocus();
        QTest::keyClicks(password, typed);
        EXPECT_EQ(clear->isVisible(), *typed != 0);
        // The clear button belongs among the stops exactly when it is visible. As a stop while
        // hidden it would take the focus to a place nobody can see.
        const QList<QWidget*> stops = tabRoundRinged(ring, password, 30);
        EXPECT_EQ(stops.contains(clear), *typed != 0);
    }
    // The rounds with Tab have neither typed into the field nor cleared it.
    EXPECT_EQ(form->field()->text(), "secret-pass");
}

TEST_F(LoginWindowFlowTest, TabRingsTheFieldItReachesAndAClickTakesTheRingAway) {
    const KeyboardFocusRing ring;
    server().script(StandinServer::Script(kLoginCheckPath).body(R"({"code":200})"));
    DesktopLoginPage* page = openLoginWindow();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    ASSERT_NE(submitPhone(page, "13900000002"), nullptr);
    auto* registration = waitForPanel<RegisterFormArea>(page);
    ASSERT_NE(registration, nullptr);
    QLineEdit* code = registration->codeInput()->field();
    ASSERT_TRUE(QTest::qWaitFor([&] { return code->hasFocus(); }, 3000));
    // Focus the program gave shows no ring.
    EXPECT_EQ(ring.ringed(), nullptr);

    // The code's send button is the Tab stop after its field, ringed itself.
    QWidget* sendCode = registration->codeInput()->codeButton();
    QTest::keyClick(code, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), sendCode);
    // A button carries the ring itself; a text field passes it on to the box around it, as the
    // next step shows.
    EXPECT_EQ(ring.ringed(), sendCode);

    // Each field's ring goes round the box the field is drawn in.
    QTest::keyClick(sendCode, Qt::Key_Tab);
    QWidget* next = QApplication::focusWidget();
    ASSERT_NE(next, code);
    QWidget* box = ring.ringed();
    ASSERT_NE(box, nullptr);
    // The box holds the field that has the focus and not the code's field, so the ring goes round
    // a single input and not round the whole form.
    EXPECT_TRUE(box->isAncestorOf(next));
    EXPECT_FALSE(box->isAncestorOf(code));
    ASSERT_NE(ring.ring(), nullptr);
    EXPECT_TRUE(ring.ring()->isVisible());
    // Compared with rect() and not with geometry(): the ring is placed in the box's own
    // coordinates and covers it completely.
    EXPECT_EQ(ring.ring()->geometry(), box->rect());
    // Drawn in the accent colour at the box's edge, over what the box shows.
    const QImage shown = box->grab().toImage();
    // The pixel is taken from the middle of the top edge, clear of the corners. The width is the
    // image's and not the widget's, since a grab on a scaled screen has more pixels than the
    // widget has units.
    EXPECT_EQ(shown.pixelColor(shown.width() / 2, 0), QColor::fromRgba(KXTheme::kAccentColor));
    saveControlGrab(window, QStringLiteral("login_window_focus_ring"));

    // Two steps back, from the field to the send button and on to the code's field, whose box then
    // has the ring.
    QTest::keyClick(next, Qt::Key_Backtab, Qt::ShiftModifier);
    QTest::keyClick(sendCode, Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(QApplication::focusWidget(), code);
    ASSERT_NE(ring.ringed(), nullptr);
    EXPECT_TRUE(ring.ringed()->isAncestorOf(code));

    // The click moves the focus as well, from the code's field to the next one, yet no ring
    // follows: it belongs to focus moved by the keyboard.
    QTest::mouseClick(next, Qt::LeftButton);
    EXPECT_EQ(QApplication::focusWidget(), next);
    EXPECT_EQ(ring.ringed(), nullptr);
}

}  // namespace
