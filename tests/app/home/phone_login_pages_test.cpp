#include <chrono>
#include <optional>

#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

#include "channel/engine_messenger.h"
#include "channel/method_channel.h"
#include "config/size_config.h"
#include "entity/online_param_model.h"
#include "framework/service_locator.h"
#include "framework/vodu_vodez.h"
#include "home/login_window_fixture.h"
#include "lib_base/route/navigator.h"
#include "main/app_init.h"
#include "motion_wait.h"
#include "page/home/home_services.h"
#include "page/login/change_password/change_password_page.h"
#include "page/login/login/login_form.h"
#include "page/login/login/login_page.h"
#include "page/login/login_panel_parts.h"
#include "page/login/password/password_page.h"
#include "page/login/phone/consent_sheet.h"
#include "page/login/phone/phone_form.h"
#include "page/login/phone/phone_page.h"
#include "page/login/verify_code/count_down.h"
#include "page/login/verify_code/verify_code_page.h"
#include "platform_channel/qr_code_utils.h"
#include "support/clog_tail.h"
#include "support/controls_grab.h"
#include "support/controls_tap.h"
#include "support/event_loop_settle.h"
#include "support/idle_tasks.h"
#include "support/route_test_pages.h"
#include "support/test_navigation.h"

namespace {

using namespace std::chrono_literals;

// A phone-sized window whose one navigator is the current tab's, where the pages are pushed.
class PhoneWindow {
public:
    PhoneWindow() {
        window_.resize(390, 780);
        Navigator::Options options;
        options.key = &key_;
        options.onGenerateRoute = [](const RouteSettings& settings) {
            return std::make_unique<Route>(settings, new QWidget());
        };
        options.initialRoute = QStringLiteral("/");
        navigator_ = new Navigator(options, &window_);
        navigator_->setGeometry(window_.rect());
        window_.show();
        (void)QTest::qWaitForWindowExposed(&window_);
        testNavigation().setCurrentDesktopNavigatorSource([this] { return &key_; });
    }
    ~PhoneWindow() {
        delete navigator_;
        releaseClosedRoutes();
        testNavigation().setCurrentDesktopNavigatorSource({});
        ones().clearPageNames();
    }
    PhoneWindow(const PhoneWindow&) = delete;
    PhoneWindow& operator=(const PhoneWindow&) = delete;

    QWidget& window() { return window_; }
    QWidget* topPage() const { return navigator_->routes().last()->page(); }
    int routeCount() const { return static_cast<int>(navigator_->routes().size()); }

private:
    QWidget window_;
    NavigatorKey key_;
    Navigator* navigator_ = nullptr;
};

// The phone login pages on a phone-sized window whose navigator is the current tab's, with the
// stand-in as the maker's service, their clock, delays and count-down ticks moved by hand.
class PhoneLoginPagesTest : public LoginWindowTest {
protected:
    void SetUp() override {
        LoginWindowTest::SetUp();
        SizeConfig::instance().setMetricsSource([] {
            return WindowMetrics{QSizeF(390, 780), 1.0};
        });
        phone.emplace();
        tapper.emplace();
    }

    void TearDown() override {
        tapper.reset();
        phone.reset();
        SizeConfig::instance().setMetricsSource([] { return WindowMetrics{}; });
        LoginWindowTest::TearDown();
    }

    LoginPageTiming timing() {
        LoginPageTiming made;
        made.clock = &clock;
        made.delays = scheduler;
        made.timers = ManualTimer::factory(&timer);
        return made;
    }

    QWidget* topPage() const { return phone->topPage(); }
    int routeCount() const { return phone->routeCount(); }

    phone_form::myPhonePage* openPhonePage(LoginEntryType entryType = LoginEntryType::normal) {
        const LoginPageTiming given = timing();
        ones().to(
            [given, entryType] { return new PhonePage(homeServices(), false, entryType, given); });
        settleEventLoop();
        auto* page = qobject_cast<PhonePage*>(topPage());
        return page ? page->form() : nullptr;
    }

    // The login page that replaced the phone page, once it is there.
    LoginPage* waitForLoginPage() {
        const bool shown = QTest::qWaitFor(
            [this] { return qobject_cast<LoginPage*>(topPage()) != nullptr; }, 3000);
        settleEventLoop();
        return shown ? qobject_cast<LoginPage*>(topPage()) : nullptr;
    }

    static void typeNumber(phone_form::myPhonePage* form, const QString& text) {
        QTest::keyClicks(form->input()->field(), text);
    }

    // The phone step done for `number`, consent given: the login page it leads to.
    LoginPage* passPhoneStep(const QString& number,
                             LoginEntryType entryType = LoginEntryType::normal) {
        phone_form::myPhonePage* form = openPhonePage(entryType);
        if (!form) {
            return nullptr;
        }
        typeNumber(form, number);
        form->setAgreed(true);
        form->submitButton()->tap();
        return waitForLoginPage();
    }

    template <typename Panel>
    static Panel* panelOf(LoginPage* page) {
        return page ? qobject_cast<Panel*>(page->form()->panel()) : nullptr;
    }

    static void typeInto(QLineEdit* field, const QString& text) { QTest::keyClicks(field, text); }

    ConsentSheet* shownSheet() const { return qobject_cast<ConsentSheet*>(topPage()); }

    static OnlineParamModel& onlineParams() {
        setupServiceLocator(getIt());
        return getIt().get<OnlineParamModel>();
    }

    // What a person sees once the page and sheet transitions have come to rest.
    void grab(const QString& name) {
        EXPECT_TRUE(waitForStillApp());
        settleEventLoop();
        saveControlGrab(phone->window(), name);
    }

    std::optional<PhoneWindow> phone;
    ManualTimer* timer = nullptr;
    // Made once the test's context exists: the debounce it drives is that context's.
    std::optional<ControlsTapper> tapper;
};

TEST_F(PhoneLoginPagesTest, OnlyAValidNumberReachesTheRegistrationCheck) {
    const struct {
        const char* name;
        const char* typed;
        bool checks;
    } cases[] = {
        {"a mobile number", "13900000001", true},
        {"the highest second digit", "19912345678", true},
        {"a twelfth digit is not kept", "139000000012", true},
        {"second digit 2", "12900000001", false},
        {"second digit 1", "11900000001", false},
        {"ten digits", "1390000000", false},
        {"an untouched field", "", false},
        {"letters only", "abc", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(server().reset());
        toasts_.clear();
        phone_form::myPhonePage* form = openPhonePage();
        ASSERT_NE(form, nullptr);
        typeNumber(form, QString::fromUtf8(c.typed));
        form->setAgreed(true);
        form->submitButton()->tap();
        if (c.checks) {
            ASSERT_NE(waitForLoginPage(), nullptr);
            EXPECT_TRUE(toasts_.isEmpty());
            EXPECT_EQ(lastForm(kLoginCheckPath).queryItemValue("phoneNumber"),
                      QString::fromUtf8(c.typed).left(11));
        } else {
            settleEventLoop();
            EXPECT_EQ(toasts_, QStringList{"请输入正确手机号"});
            EXPECT_EQ(requestCount(kLoginCheckPath), 0);
            EXPECT_NE(qobject_cast<PhonePage*>(topPage()), nullptr);
        }
        ones().back();
        settleEventLoop();
        releaseClosedRoutes();
    }
}

TEST_F(PhoneLoginPagesTest, APastedNumberIsKeptAsDigitsAndShownInGroupsOfThreeFourFour) {
    phone_form::myPhonePage* form = openPhonePage();
    ASSERT_NE(form, nullptr);
    phone_form::_phoneInput* input = form->input();
    EXPECT_FALSE(input->clearButton()->isVisible());
    QGuiApplication::clipboard()->setText(QStringLiteral("139 0000 0001"));
    input->field()->paste();
    EXPECT_EQ(form->phoneNumber(), "13900000001");
    EXPECT_EQ(input->field()->text(), "139 0000 0001");
    EXPECT_EQ(input->field()->cursorPosition(), 13);
    EXPECT_TRUE(input->clearButton()->isVisible());
    grab(QStringLiteral("phone_login_phone_form"));

    // Typing on regroups as the number grows and shrinks.
    input->field()->clear();
    typeNumber(form, QStringLiteral("1390"));
    EXPECT_EQ(input->field()->text(), "139 0");
    EXPECT_EQ(form->phoneNumber(), "1390");
    QTest::keyClick(input->field(), Qt::Key_Backspace);
    EXPECT_EQ(input->field()->text(), "139");

    // "+86" is the only area: a tap changes nothing.
    tapper->tap(input->areaLabel());
    EXPECT_EQ(input->field()->text(), "139");
    EXPECT_EQ(form->phoneNumber(), "139");

    tapper->tap(input->clearButton());
    EXPECT_TRUE(input->field()->text().isEmpty());
    EXPECT_TRUE(form->phoneNumber().isEmpty());
    EXPECT_FALSE(input->clearButton()->isVisible());
}

TEST_F(PhoneLoginPagesTest, WithoutConsentTheSheetAsksAndOnlyAgreeingSendsTheCheck) {
    phone_form::myPhonePage* form = openPhonePage();
    ASSERT_NE(form, nullptr);
    typeNumber(form, QStringLiteral("13900000001"));
    grab(QStringLiteral("phone_login_phone_form_typed"));
    const struct {
        const char* name;
        QWidget* (ConsentSheet::*control)() const;
    } refusals[] = {
        {"不同意", &ConsentSheet::disagreeButton},
        {"the close picture", &ConsentSheet::closeButton},
    };
    for (const auto& refusal : refusals) {
        SCOPED_TRACE(refusal.name);
        form->submitButton()->tap();
        settleEventLoop();
        ConsentSheet* sheet = shownSheet();
        ASSERT_NE(sheet, nullptr);
        tapper->tap((sheet->*refusal.control)());
        settleEventLoop();
        EXPECT_EQ(shownSheet(), nullptr);
        EXPECT_FALSE(form->agreed());
        EXPECT_EQ(requestCount(kLoginCheckPath), 0);
    }

    form->submitButton()->tap();
    settleEventLoop();
    ConsentSheet* sheet = shownSheet();
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(sheet->height(), qRound(SizeExtension::setWidth(460)));
    grab(QStringLiteral("phone_login_consent_sheet"));
    tapper->tap(sheet->agreeButton());
    EXPECT_TRUE(form->agreed());
    EXPECT_EQ(shownSheet(), nullptr) << "closed without waiting for the answer";
    ASSERT_NE(waitForLoginPage(), nullptr);
    EXPECT_EQ(requestCount(kLoginCheckPath), 1);

    // The check mark toggles the consent both ways.
    phone_form::myPhonePage* again = openPhonePage();
    ASSERT_NE(again, nullptr);
    tapper->tap(again->consentCheck());
    EXPECT_TRUE(again->agreed());
    tapper->tap(again->consentCheck());
    EXPECT_FALSE(again->agreed());
}

TEST_F(PhoneLoginPagesTest, TheCheckAnswerChoosesThePanelAndAnErrorKeepsThePage) {
    const struct {
        const char* name;
        int status;  // 0: the connection closes without a reply
        const char* body;
        bool opens;
        bool isRegistered;
        int loginMode;
    } cases[] = {
        {"registered with a password", 200, R"({"code":406,"hp":false})", true, true, 1},
        {"registered without a password", 200, R"({"code":406,"hp":true})", true, true, 0},
        {"registered, hp missing", 200, R"({"code":406})", true, true, 0},
        {"a new number", 200, R"({"code":200})", true, false, 0},
        {"a new number, hp false", 200, R"({"code":200,"hp":false})", true, false, 0},
        {"a server error code", 200, R"({"code":500,"msg":"系统错误"})", false, false, 0},
        {"no code", 200, R"({"hp":false})", false, false, 0},
        {"an HTTP error page", 500, "Internal Server Error", false, false, 0},
        {"no reply", 0, "", false, false, 0},
        {"not JSON", 200, "<html>busy</html>", false, false, 0},
        {"a JSON list", 200, "[406]", false, false, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(server().reset());
        StandinServer::Script reply(kLoginCheckPath);
        reply.times(3);
        if (c.status == 0) {
            reply.closeWithoutReply();
        } else {
            reply.status(c.status).body(QByteArray(c.body));
        }
        server().script(reply);
        toasts_.clear();
        phone_form::myPhonePage* form = openPhonePage(LoginEntryType::qrcode);
        ASSERT_NE(form, nullptr);
        typeNumber(form, QStringLiteral("13900000001"));
        form->setAgreed(true);
        form->submitButton()->tap();
        if (c.opens) {
            LoginPage* page = waitForLoginPage();
            ASSERT_NE(page, nullptr);
            EXPECT_EQ(page->phoneNumber(), "13900000001");
            EXPECT_EQ(page->isRegistered(), c.isRegistered);
            EXPECT_EQ(page->loginMode(), c.loginMode);
            EXPECT_EQ(page->entryType(), LoginEntryType::qrcode);
            if (c.loginMode == 1) {
                EXPECT_NE(panelOf<PasswordPage>(page), nullptr);
            } else {
                auto* codePanel = panelOf<VerifyCodePage>(page);
                ASSERT_NE(codePanel, nullptr);
                EXPECT_EQ(codePanel->isRegistered(), c.isRegistered);
            }
            EXPECT_TRUE(toasts_.isEmpty());
        } else {
            ASSERT_TRUE(waitForRequests(kLoginCheckPath, 1));
            ASSERT_TRUE(QTest::qWaitFor([form] { return !form->isChecking(); }, 3000));
            settleEventLoop();
            EXPECT_EQ(toasts_, QStringList{"服务异常"});
            EXPECT_NE(qobject_cast<PhonePage*>(topPage()), nullptr);
        }
        ones().back();
        settleEventLoop();
        releaseClosedRoutes();
    }
}

TEST_F(PhoneLoginPagesTest, APasswordLoginGoesFromThePhonePageToTheMainWindow) {
    const ClogTail log;
    LoginPage* page = passPhoneStep(QStringLiteral("13900000001"));
    auto* panel = panelOf<PasswordPage>(page);
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(login_form::myPhonePage::replaceMiddle(page->phoneNumber()), "139****0001");
    typeInto(panel->passwordField(), QStringLiteral("secret-pass"));
    EXPECT_TRUE(panel->canSubmit());
    grab(QStringLiteral("phone_login_password_panel"));
    panel->loginButton()->tap();
    ASSERT_TRUE(QTest::qWaitFor([this] { return routes.contains("/mainWin"); }, 5000));
    EXPECT_EQ(routes.last(), "/mainWin");
    EXPECT_EQ(lastForm(kLoginPasswordPath).queryItemValue("password"),
              UserUtils::generateMd5("secret-pass"));
    EXPECT_EQ(lastForm(kLoginPasswordPath).queryItemValue("phoneNumber"), "13900000001");
    EXPECT_TRUE(toasts_.contains("登录成功"));
    for (const QString& line : log.linesWith(QString())) {
        EXPECT_FALSE(line.contains("secret-pass")) << line.toStdString();
        EXPECT_FALSE(line.contains(UserUtils::generateMd5("secret-pass"))) << line.toStdString();
    }
}

TEST_F(PhoneLoginPagesTest, ANewNumberRegistersWithItsCodeAndSignature) {
    const ClogTail log;
    server().script(StandinServer::Script(kLoginCheckPath).body(R"({"code":200})"));
    LoginPage* page = passPhoneStep(QStringLiteral("13900000002"));
    auto* panel = panelOf<VerifyCodePage>(page);
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->submitButton()->label(), "注册账户");
    EXPECT_EQ(panel->switchButton(), nullptr) << "a new number has no password to switch to";
    grab(QStringLiteral("phone_login_code_panel_registration"));
    tapper->tap(panel->codeTapArea());
    ASSERT_TRUE(waitForRequests(kLoginSmsPath, 1));
    EXPECT_EQ(lastForm(kLoginSmsPath).queryItemValue("type"), "2");
    typeInto(panel->codeField(), QStringLiteral("135790"));
    typeInto(panel->passwordRow()->field(), QStringLiteral("first-pass"));
    ASSERT_TRUE(panel->canSubmit());
    const int routesBefore = routeCount();
    panel->submitButton()->tap();
    ASSERT_TRUE(QTest::qWaitFor([this] { return routes.contains("/mainWin"); }, 5000));
    settleEventLoop();
    EXPECT_TRUE(toasts_.contains("注册成功"));
    const QUrlQuery sent = lastForm(kLoginRegisterPath);
    const QString timeStamp = QString::number(
        std::chrono::duration_cast<std::chrono::milliseconds>(clock.now().time_since_epoch())
            .count());
    const QString signature = UserUtils::registerSignature(timeStamp, "13900000002");
    EXPECT_EQ(sent.queryItemValue("timeStamp"), timeStamp);
    EXPECT_EQ(sent.queryItemValue("signature"), signature);
    EXPECT_EQ(sent.queryItemValue("verificationCode"), "135790");
    EXPECT_EQ(sent.queryItemValue("password"), UserUtils::generateMd5("first-pass"));
    EXPECT_EQ(routeCount(), routesBefore - 1) << "the code panel steps one page back";
    EXPECT_EQ(log.linesWith("loginAndRegisterWithCode"),
              QStringList{"loginAndRegisterWithCode checkRegist false"});
    for (const QString& line : log.linesWith(QString())) {
        for (const QString& secret :
             {QStringLiteral("first-pass"), UserUtils::generateMd5("first-pass"),
              QStringLiteral("135790"), signature}) {
            EXPECT_FALSE(line.contains(secret)) << line.toStdString();
        }
    }
}

TEST_F(PhoneLoginPagesTest, ARegisteredNumberLogsInWithItsCode) {
    server().script(StandinServer::Script(kLoginCheckPath).body(R"({"code":406,"hp":true})"));
    LoginPage* page = passPhoneStep(QStringLiteral("13900000001"));
    auto* panel = panelOf<VerifyCodePage>(page);
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->passwordRow(), nullptr);
    EXPECT_EQ(panel->submitButton()->label(), "登录");
    grab(QStringLiteral("phone_login_code_panel_login"));
    tapper->tap(panel->codeTapArea());
    ASSERT_TRUE(waitForRequests(kLoginSmsPath, 1));
    EXPECT_EQ(lastForm(kLoginSmsPath).queryItemValue("type"), "1");
    typeInto(panel->codeField(), QStringLiteral("246810"));
    panel->submitButton()->tap();
    ASSERT_TRUE(QTest::qWaitFor([this] { return routes.contains("/mainWin"); }, 5000));
    EXPECT_EQ(lastForm(kLoginPasswordPath).queryItemValue("verificationCode"), "246810");
}

TEST_F(PhoneLoginPagesTest, ADoubleTapOnASubmitButtonSendsOneRequest) {
    // 登录/注册
    {
        phone_form::myPhonePage* form = openPhonePage();
        ASSERT_NE(form, nullptr);
        typeNumber(form, QStringLiteral("13900000001"));
        form->setAgreed(true);
        form->submitButton()->tap();
        form->submitButton()->tap();
        ASSERT_NE(waitForLoginPage(), nullptr);
        settleEventLoop();
        EXPECT_EQ(requestCount(kLoginCheckPath), 1);
    }
    // 登录 of the password panel
    {
        auto* panel = panelOf<PasswordPage>(qobject_cast<LoginPage*>(topPage()));
        ASSERT_NE(panel, nullptr);
        server().script(StandinServer::Script(kLoginPasswordPath).body(R"({"code":405})"));
        typeInto(panel->passwordField(), QStringLiteral("wrong-pass"));
        panel->loginButton()->tap();
        panel->loginButton()->tap();
        ASSERT_TRUE(QTest::qWaitFor([panel] { return !panel->isLoggingIn(); }, 3000));
        settleEventLoop();
        EXPECT_EQ(requestCount(kLoginPasswordPath), 1);
        EXPECT_EQ(toasts_.count("请输入正确的密码"), 1);
        EXPECT_EQ(panel->password(), "wrong-pass") << "a refusal keeps what was typed";
    }
    // 注册账户 of the code panel
    {
        ones().back();
        settleEventLoop();
        server().script(StandinServer::Script(kLoginCheckPath).body(R"({"code":200})"));
        server().script(StandinServer::Script(kLoginRegisterPath).body(R"({"code":408})"));
        auto* panel = panelOf<VerifyCodePage>(passPhoneStep(QStringLiteral("13900000002")));
        ASSERT_NE(panel, nullptr);
        typeInto(panel->codeField(), QStringLiteral("135790"));
        typeInto(panel->passwordRow()->field(), QStringLiteral("first-pass"));
        panel->submitButton()->tap();
        panel->submitButton()->tap();
        ASSERT_TRUE(QTest::qWaitFor([panel] { return !panel->isSubmitting(); }, 3000));
        settleEventLoop();
        EXPECT_EQ(requestCount(kLoginRegisterPath), 1);
        EXPECT_EQ(panel->code(), "135790");
    }
}

TEST_F(PhoneLoginPagesTest, TheCountDownRunsFromSixtyToZeroAndThenOffersAResend) {
    server().script(StandinServer::Script(kLoginCheckPath).body(R"({"code":406,"hp":true})"));
    server().script(StandinServer::Script(kLoginSmsPath).body(R"({"code":409})"));
    auto* panel = panelOf<VerifyCodePage>(passPhoneStep(QStringLiteral("13900000001")));
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->codeButtonState(), 0);
    EXPECT_EQ(panel->codeTapLabel(), "获取验证码");
    tapper->tap(panel->codeTapArea());
    EXPECT_EQ(panel->codeButtonState(), 1);
    EXPECT_FALSE(panel->codeTapArea()->isVisible());
    ASSERT_NE(panel->countDownView(), nullptr);
    EXPECT_EQ(panel->countDownView()->text(), "（60）重新发送");
    ASSERT_TRUE(
        QTest::qWaitFor([this] { return toasts_.contains("已发送验证码，请勿重复操作"); }, 3000));
    ASSERT_NE(timer, nullptr);
    EXPECT_EQ(timer->interval(), 1s);
    grab(QStringLiteral("phone_login_count_down_running"));
    for (int tick = 0; tick < 60; ++tick) {
        timer->fire();
    }
    ASSERT_NE(panel->countDownView(), nullptr);
    EXPECT_EQ(panel->countDownView()->text(), "（0）重新发送");
    EXPECT_EQ(panel->codeButtonState(), 1);
    timer->fire();
    EXPECT_EQ(panel->codeButtonState(), 2);
    EXPECT_EQ(panel->countDownView(), nullptr);
    EXPECT_EQ(panel->codeTapLabel(), "重新发送");
    EXPECT_TRUE(panel->codeTapArea()->isVisible());
    settleEventLoop();
    EXPECT_EQ(timer, nullptr) << "the finished count-down is gone with its timer";
    grab(QStringLiteral("phone_login_count_down_resend"));

    tapper->tap(panel->codeTapArea());
    ASSERT_NE(panel->countDownView(), nullptr);
    EXPECT_EQ(panel->countDownView()->text(), "（60）重新发送");
    ASSERT_TRUE(waitForRequests(kLoginSmsPath, 2));
    // The running count-down does not take taps.
    tapper->tap(panel->countDownView());
    settleEventLoop();
    EXPECT_EQ(requestCount(kLoginSmsPath), 2);
}

TEST_F(PhoneLoginPagesTest, ThePasswordPanelWantsSixToTwentyCharacters) {
    LoginPage* page = passPhoneStep(QStringLiteral("13900000001"));
    auto* panel = panelOf<PasswordPage>(page);
    ASSERT_NE(panel, nullptr);
    typeInto(panel->passwordField(), QStringLiteral("12345"));
    EXPECT_FALSE(panel->loginButton()->isReady());
    EXPECT_TRUE(panel->showClear());
    toasts_.clear();
    panel->loginButton()->tap();
    EXPECT_EQ(toasts_, QStringList{"请输入正确的密码格式(6-20位)"});
    typeInto(panel->passwordField(), QStringLiteral("6"));
    EXPECT_TRUE(panel->loginButton()->isReady());
    typeInto(panel->passwordField(), QStringLiteral("abcdefghijklmnopq"));
    EXPECT_EQ(panel->passwordField()->text().size(), LoginPasswordRow::kMaxLength);
    EXPECT_EQ(panel->password(), "123456abcdefghijklmn");

    // The eye shows the password in clear and back.
    EXPECT_EQ(panel->passwordField()->echoMode(), QLineEdit::Password);
    tapper->tap(panel->passwordRow()->eyeButton());
    EXPECT_TRUE(panel->passwordVisible());
    EXPECT_EQ(panel->passwordField()->echoMode(), QLineEdit::Normal);
    tapper->tap(panel->passwordRow()->eyeButton());
    EXPECT_EQ(panel->passwordField()->echoMode(), QLineEdit::Password);

    tapper->tap(panel->passwordRow()->clearButton());
    EXPECT_TRUE(panel->passwordField()->text().isEmpty());
    EXPECT_FALSE(panel->showClear());
    EXPECT_FALSE(panel->canSubmit());
    EXPECT_FALSE(panel->passwordRow()->clearButton()->isVisible());
    EXPECT_EQ(requestCount(kLoginPasswordPath), 0);

    // "忘记密码？" opens the change of password for the number, over the login page.
    tapper->tap(panel->forgetLink());
    settleEventLoop();
    auto* change = qobject_cast<ChangePasswordPage*>(topPage());
    ASSERT_NE(change, nullptr);
    EXPECT_EQ(change->phoneNumber(), "13900000001");
    ones().back();
    settleEventLoop();
    EXPECT_EQ(qobject_cast<LoginPage*>(topPage()), page);
}

TEST_F(PhoneLoginPagesTest, SwitchingPanelsDiscardsWhatWasTyped) {
    LoginPage* page = passPhoneStep(QStringLiteral("13900000001"));
    auto* password = panelOf<PasswordPage>(page);
    ASSERT_NE(password, nullptr);
    typeInto(password->passwordField(), QStringLiteral("typed-pass"));
    password->switchButton()->tap();
    settleEventLoop();
    auto* code = panelOf<VerifyCodePage>(page);
    ASSERT_NE(code, nullptr);
    EXPECT_TRUE(code->isRegistered());
    EXPECT_EQ(page->form()->loginMode(), 0);
    typeInto(code->codeField(), QStringLiteral("123"));
    tapper->tap(code->codeTapArea());
    ASSERT_NE(timer, nullptr);
    code->switchButton()->tap();
    settleEventLoop();
    EXPECT_EQ(timer, nullptr) << "the count-down goes with its panel";
    auto* fresh = panelOf<PasswordPage>(page);
    ASSERT_NE(fresh, nullptr);
    EXPECT_EQ(page->form()->loginMode(), 1);
    EXPECT_TRUE(fresh->passwordField()->text().isEmpty());
    EXPECT_TRUE(fresh->password().isEmpty());
    EXPECT_FALSE(fresh->canSubmit());
    fresh->switchButton()->tap();
    settleEventLoop();
    auto* freshCode = panelOf<VerifyCodePage>(page);
    ASSERT_NE(freshCode, nullptr);
    EXPECT_TRUE(freshCode->codeField()->text().isEmpty());
    EXPECT_EQ(freshCode->codeButtonState(), 0);
}

TEST_F(PhoneLoginPagesTest, TheSubmitButtonOfTheCodePanelNamesWhatIsMissing) {
    const struct {
        const char* name;
        bool registered;
        const char* code;
        const char* password;
        bool ready;
        const char* toast;  // on a tap; none when it submits
    } cases[] = {
        {"registered, five digits", true, "12345", "", false, "请正确输入验证码和验证码"},
        {"registered, six digits", true, "123456", "", true, nullptr},
        {"new, code without password", false, "123456", "12345", false,
         "请输入正确的密码格式（6-20位）"},
        {"new, password without code", false, "1234", "123456", false, "请输入正确的验证码（6位）"},
        {"new, neither", false, "1", "1", false, "请正确输入验证码和验证码"},
        {"new, both", false, "123456", "123456", true, nullptr},
        {"new, letters in the code are dropped", false, "12a3456", "123456", true, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        toasts_.clear();
        VerifyCodePage panel(homeServices(), QStringLiteral("13900000001"), c.registered, {},
                             LoginEntryType::normal, timing());
        typeInto(panel.codeField(), QString::fromUtf8(c.code));
        if (panel.passwordRow()) {
            typeInto(panel.passwordRow()->field(), QString::fromUtf8(c.password));
        }
        EXPECT_EQ(panel.canSubmit(), c.ready);
        EXPECT_EQ(panel.submitButton()->isReady(), c.ready);
        if (c.toast) {
            panel.submitButton()->tap();
            EXPECT_EQ(toasts_, QStringList{QString::fromUtf8(c.toast)});
            EXPECT_FALSE(panel.isSubmitting());
        } else {
            EXPECT_EQ(panel.submitMessage().isEmpty(), false);
        }
    }

    // Clearing the new password disables the button again, the code complete or not.
    VerifyCodePage panel(homeServices(), QStringLiteral("13900000002"), false, {},
                         LoginEntryType::normal, timing());
    typeInto(panel.codeField(), QStringLiteral("123456"));
    typeInto(panel.passwordRow()->field(), QStringLiteral("123456"));
    ASSERT_TRUE(panel.canSubmit());
    panel.passwordRow()->clear();
    EXPECT_FALSE(panel.canSubmit());
    EXPECT_FALSE(panel.passwordValid());
    EXPECT_FALSE(panel.showClear());
}

TEST_F(PhoneLoginPagesTest, TheQrFollowUpRunsAfterAQrLoginAndOpensNothingOffAnEmptyWhitelist) {
    onlineParams().qrcode_h5_whitelist = QStringLiteral("[]");
    int unsupported = 0;
    QList<int> practicePages;
    QrCodeUtils::routes().showUnsupportedQrcodeDialog = [&unsupported] { ++unsupported; };
    QrCodeUtils::routes().openChapterPractice = [&practicePages](int chapter) {
        practicePages << chapter;
    };
    const struct {
        const char* name;
        LoginEntryType entryType;
        bool followsUp;
    } cases[] = {
        {"a normal login", LoginEntryType::normal, false},
        {"a login the QR flow asked for", LoginEntryType::qrcode, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        unsupported = 0;
        practicePages.clear();
        routes.clear();
        QrCodeUtils::setPracticeIndex(3);
        QrCodeUtils::setPendingH5Address(QStringLiteral("https://evil.example/h5/page"));
        auto* panel =
            panelOf<PasswordPage>(passPhoneStep(QStringLiteral("13900000001"), c.entryType));
        ASSERT_NE(panel, nullptr);
        typeInto(panel->passwordField(), QStringLiteral("secret-pass"));
        panel->loginButton()->tap();
        ASSERT_TRUE(QTest::qWaitFor([this] { return routes.contains("/mainWin"); }, 5000));
        ASSERT_TRUE(QTest::qWaitFor([panel] { return !panel->isLoggingIn(); }, 3000));
        const int shownRoutes = routeCount();
        scheduler->advance(399ms);
        EXPECT_TRUE(practicePages.isEmpty()) << "not before 400 ms";
        scheduler->advance(1ms);
        settleEventLoop();
        if (c.followsUp) {
            EXPECT_EQ(practicePages, QList<int>{3});
            EXPECT_EQ(unsupported, 1);
            EXPECT_TRUE(QrCodeUtils::pendingH5Address().isEmpty());
        } else {
            EXPECT_TRUE(practicePages.isEmpty());
            EXPECT_EQ(unsupported, 0);
            EXPECT_EQ(QrCodeUtils::pendingH5Address(), "https://evil.example/h5/page");
        }
        EXPECT_EQ(QrCodeUtils::practiceIndex(), c.followsUp ? QrCodeUtils::kNoPractice : 3);
        EXPECT_EQ(routeCount(), shownRoutes) << "no page opened";
        ones().back();
        settleEventLoop();
        releaseClosedRoutes();
    }
    QrCodeUtils::setPracticeIndex(QrCodeUtils::kNoPractice);
    QrCodeUtils::setPendingH5Address(QString());
    QrCodeUtils::routes() = {};
}

TEST(LoginFormReplaceMiddleTest, MasksTheMiddleOfLongerTexts) {
    const struct {
        const char* text;
        const char* shown;
    } cases[] = {
        {"", ""},
        {"1390", "1390"},
        {"13900", "139****"},
        {"13900000001", "139****0001"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(login_form::myPhonePage::replaceMiddle(QString::fromUtf8(c.text)),
                  QString::fromUtf8(c.shown))
            << c.text;
    }
}

// The phone page with the one-tap button, over host channels the test answers (or not).
class OneTapLoginTest : public ::testing::Test {
protected:
    void open(bool withHandler) {
        privacy.setMethodCallHandler(
            [this](const runtime::MethodCall& call, std::unique_ptr<runtime::MethodResult> result) {
                privacyModes << *call.arguments.find("isPrivacyMode")->getIf<bool>();
                result->success();
            });
        if (withHandler) {
            channel.setMethodCallHandler([this](const runtime::MethodCall& call,
                                                std::unique_ptr<runtime::MethodResult> result) {
                calls << QString::fromStdString(call.method);
                result->success(runtime::EncodableValue(std::string("139******01")));
            });
        }
        auto delays = std::make_unique<ManualDelayScheduler>();
        scheduler = delays.get();
        context = std::make_unique<TestAppContext>(std::move(delays), &messenger);
        phone.emplace();
        LoginPageTiming timing;
        timing.clock = &clock;
        timing.delays = scheduler;
        ones().to([timing] {
            return new PhonePage(homeServices(), true, LoginEntryType::normal, timing);
        });
        settleEventLoop();
        page = qobject_cast<PhonePage*>(phone->topPage());
    }

    void TearDown() override {
        phone.reset();
        context.reset();
    }

    void tapOneTap() {
        page->form()->oneTapButton()->tap();
        settleEventLoop();
    }
    int routeCount() const { return phone->routeCount(); }

    runtime::EngineMessenger messenger;
    runtime::MethodChannel channel{messenger, "com.kavro.login"};
    runtime::MethodChannel privacy{messenger, "com.kavro.windowControls"};
    QStringList calls;
    QList<bool> privacyModes;
    ManualDelayScheduler* scheduler = nullptr;
    std::unique_ptr<TestAppContext> context;
    ManualClock clock;
    std::optional<PhoneWindow> phone;
    QPointer<PhonePage> page;
};

TEST_F(OneTapLoginTest, TheButtonHasItsOwnWindowOfThreeHundredMilliseconds) {
    open(true);
    ASSERT_NE(page, nullptr);
    ASSERT_NE(page->form()->oneTapButton(), nullptr);
    EXPECT_TRUE(waitForStillApp());
    saveControlGrab(phone->window(), QStringLiteral("phone_login_phone_form_one_tap"));
    tapOneTap();
    ASSERT_TRUE(QTest::qWaitFor([this] { return calls.size() == 2; }, 3000));
    EXPECT_EQ(calls, (QStringList{"getQuickLoginAnonymousPhone", "pushHuaweiLogin"}));
    clock.advance(300ms);
    tapOneTap();
    clock.advance(1ms);
    tapOneTap();
    ASSERT_TRUE(QTest::qWaitFor([this] { return calls.size() == 4; }, 3000));
    settleEventLoop();
    EXPECT_EQ(calls.count("getQuickLoginAnonymousPhone"), 2);
    const int before = routeCount();
    scheduler->advance(999ms);
    EXPECT_EQ(routeCount(), before);
    scheduler->advance(1ms);
    settleEventLoop();
    releaseClosedRoutes();
    EXPECT_EQ(routeCount(), before - 1) << "one step back, the phone page is gone";
    EXPECT_TRUE(page.isNull());
    // The capture protection was on exactly while the page existed.
    EXPECT_EQ(privacyModes, (QList<bool>{true, false}));
}

TEST_F(OneTapLoginTest, AFailingChannelEndsTheOneTapLogin) {
    open(false);
    ASSERT_NE(page, nullptr);
    tapOneTap();
    ASSERT_TRUE(waitForIdleTasks());  // the refused call has come back
    const int before = routeCount();
    scheduler->advance(2s);
    settleEventLoop();
    EXPECT_EQ(routeCount(), before);
    EXPECT_FALSE(page.isNull());
    EXPECT_EQ(privacyModes, QList<bool>{true});
}

}  // namespace
