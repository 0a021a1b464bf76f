/*
 * Drives the phone, login, registration and password reset forms through their inputs and buttons,
 * and checks what reaches a scripted server. Each form is put in a window and given text, then its
 * button is tapped; the test waits for the request or for idle tasks before it reads request
 * counts, sent fields, toasts and labels. Results that leave a form arrive through callbacks that
 * fill fixture members, which persist across the cases of a loop. So a looping test resets the
 * server and clears the members it reads before it builds the next form.
 */
#include <optional>

#include <QPointer>
#include <QTest>

#include <gtest/gtest.h>

#include "home/login_window_fixture.h"
#include "lib_base/dialog/dialog_overlay.h"
#include "lib_base/dialog_builder/base_dialog_desktop_builder.h"
#include "lib_base/widgets/tap_target.h"
#include "new/pages/login/forget_password_area.h"
#include "new/pages/login/login_form_area.h"
#include "new/pages/login/phone_form_area.h"
#include "new/pages/login/register_form_area.h"
#include "support/controls_grab.h"
#include "support/controls_tap.h"
#include "support/event_loop_settle.h"
#include "support/idle_tasks.h"
#include "support/test_app_context.h"
#include "widget/desktop/desktop_box.h"
#include "widget/text/custom_text.h"

namespace {

using FormsJson = nlohmann::ordered_json;

// A panel as the window shows it: 412 x 441 design units on a white window.
template <typename Form>
struct ShownForm {
    // Takes ownership of a form made with new: the parent set here deletes it. The parent is set
    // before the window is shown, because a child added to a visible window stays hidden until it
    // is shown itself.
    explicit ShownForm(Form* made) : form(made) {
        window.resize(desktopLength(412), desktopLength(441));
        window.setAutoFillBackground(true);
        QPalette white = window.palette();
        white.setColor(QPalette::Window, Qt::white);
        window.setPalette(white);
        form->setParent(&window);
        form->setGeometry(window.rect());
        window.show();
        (void)QTest::qWaitForWindowExposed(&window);
    }
    // Held by value, so the end of a case destroys the window and the form with it. The form
    // pointer must not be used after that.
    QWidget window;
    Form* form;
};

// The three arguments of the phone form's callback, kept together so that a test can compare them
// after the wait.
struct PhoneChecked {
    QString phone;
    bool registered = false;
    LoginType type = LoginType::password;
};

// Adds form factories and callback records to the login window fixture. The callbacks capture
// this, so the forms have to be gone before the fixture is; the tests keep them in local windows
// for that.
class LoginFormsTest : public LoginWindowTest {
protected:
    // The returned form has no parent yet. The caller must give it one, either through ShownForm
    // or with setParent, or nobody deletes it.
    PhoneFormArea* newPhoneForm() {
        return new PhoneFormArea(appContext().tasks(), testPreferences(),
                                 [this](const QString& phone, bool registered, LoginType type) {
                                     checked = PhoneChecked{phone, registered, type};
                                 });
    }
    // Appends instead of overwriting, so comparing the list with {1} proves both the step and that
    // it was requested once.
    std::function<void(int)> stepRecorder() {
        return [this](int step) { steps << step; };
    }

    // Empty until the phone form calls back, which is what the waits look for. A value left from
    // an earlier case would end the next wait at once, hence the reset in each loop.
    std::optional<PhoneChecked> checked;
    QList<int> steps;
    // One tapper serves the whole test, since the spacing between presses matters when the same
    // spot is tapped twice.
    ControlsTapper tapper;
};

// One typed number with the consent state and the expected outcome. A null toast means that no
// toast at all may appear.
struct PhoneCase {
    const char* typed;
    bool agreed;
    bool checks;  // the registration check is sent
    const char* toast;
};

// A number needs eleven digits and an accepted second digit: 1390000000 has ten, and 129, 119 and
// 109 fail on the second. 139ab000000 has eleven characters but nine digits. The last case is a
// valid number without consent, which sends nothing and shows no toast either.
TEST_F(LoginFormsTest, ThePhoneStepChecksOnlyValidNumbersItsUserAgreedFor) {
    const PhoneCase cases[] = {
        {"13900000001", true, true, nullptr},
        {"19912345678", true, true, nullptr},
        {"1390000000", true, false, "请输入正确的手机号"},
        {"12900000001", true, false, "请输入正确的手机号"},
        {"11900000001", true, false, "请输入正确的手机号"},
        {"10900000001", true, false, "请输入正确的手机号"},
        {"139ab000000", true, false, "请输入正确的手机号"},
        {"13900000001", false, false, nullptr},
    };
    for (const PhoneCase& item : cases) {
        SCOPED_TRACE(item.typed);
        // Clears the requests of the previous case, so that the counts below start from zero.
        ASSERT_TRUE(server().reset());
        toasts_.clear();
        checked.reset();
        ShownForm shown(newPhoneForm());
        typeInto(shown.form->phoneInput(), QString::fromLatin1(item.typed));
        // The consent starts ticked, so a single tap removes it.
        if (!item.agreed) {
            static_cast<TapTarget*>(shown.form->consentBox())->tap();
        }
        // Readiness follows the number alone. In the case without consent the button is ready, yet
        // its tap sends no check.
        EXPECT_EQ(shown.form->submitButton()->isReady(),
                  LoginInput::isMobileNumber(QString::fromLatin1(item.typed)));
        shown.form->submitButton()->tap();
        if (item.checks) {
            ASSERT_TRUE(QTest::qWaitFor([this] { return checked.has_value(); }, 3000));
            EXPECT_EQ(lastForm(kLoginCheckPath).queryItemValue("phoneNumber"), item.typed);
        } else {
            // A count of zero means something only once pending work has run; read right after the
            // tap, it could simply be too early.
            ASSERT_TRUE(waitForIdleTasks());
            EXPECT_EQ(requestCount(kLoginCheckPath), 0);
            EXPECT_FALSE(checked.has_value());
        }
        if (item.toast) {
            EXPECT_EQ(toasts_, QStringList{QString::fromUtf8(item.toast)});
        } else {
            EXPECT_TRUE(toasts_.isEmpty());
        }
    }
}

// One server answer to the registration check and what the form should report. The type is not
// compared when registered is empty, because the loop moves on before that.
struct RegistrationAnswerCase {
    const char* name;
    QByteArray body;
    std::optional<bool> registered;  // none: the step stays
    LoginType type;
};

// Only a numeric 406 counts as registered, and only a boolean true in hp selects the captcha form;
// the text "true" or a missing hp gives the password form. Any other code in an object means not
// registered, with captcha. A body that is no JSON object produces no callback.
TEST_F(LoginFormsTest, TheRegistrationAnswerChoosesTheFormAndItsLoginType) {
    const RegistrationAnswerCase cases[] = {
        {"registered without password", R"({"code":406,"hp":true})", true, LoginType::captcha},
        {"registered with password", R"({"code":406,"hp":false})", true, LoginType::password},
        {"registered, hp absent", R"({"code":406})", true, LoginType::password},
        {"hp as text", R"({"code":406,"hp":"true"})", true, LoginType::password},
        {"code as text", R"({"code":"406"})", false, LoginType::captcha},
        {"not registered", R"({"code":200,"hp":false})", false, LoginType::captcha},
        {"no JSON", "registered", std::nullopt, LoginType::password},
        {"a list", "[406]", std::nullopt, LoginType::password},
    };
    for (const RegistrationAnswerCase& item : cases) {
        SCOPED_TRACE(item.name);
        ASSERT_TRUE(server().reset());
        // The answer must be in place before the tap sends the check.
        server().script(StandinServer::Script(kLoginCheckPath).body(item.body));
        checked.reset();
        ShownForm shown(newPhoneForm());
        typeInto(shown.form->phoneInput(), "13900000001");
        shown.form->submitButton()->tap();
        // Seeing the request first shows that a missing callback comes from the answer and not
        // from a check that was never sent.
        ASSERT_TRUE(waitForRequests(kLoginCheckPath, 1));
        if (!item.registered) {
            ASSERT_TRUE(waitForIdleTasks());
            EXPECT_FALSE(checked.has_value());
            continue;
        }
        ASSERT_TRUE(QTest::qWaitFor([this] { return checked.has_value(); }, 3000));
        EXPECT_EQ(checked->phone, "13900000001");
        EXPECT_EQ(checked->registered, *item.registered);
        EXPECT_EQ(checked->type, item.type);
    }
}

// The 300 ms delay keeps the first check unanswered while the second and third taps arrive. The
// count is read after the callback, when a further request would have been recorded.
TEST_F(LoginFormsTest, PressesWhileTheCheckRunsSendNothingMore) {
    server().script(
        StandinServer::Script(kLoginCheckPath).body(R"({"code":406,"hp":false})").delayMs(300));
    ShownForm shown(newPhoneForm());
    typeInto(shown.form->phoneInput(), "13900000001");
    shown.form->submitButton()->tap();
    shown.form->submitButton()->tap();
    shown.form->submitButton()->tap();
    ASSERT_TRUE(QTest::qWaitFor([this] { return checked.has_value(); }, 3000));
    EXPECT_EQ(requestCount(kLoginCheckPath), 1);
}

// Confirming the dialog and submitting are separate steps: after the confirmation the consent is
// ticked but the request count is still zero, and only another press of the button sends the
// check.
TEST_F(LoginFormsTest, TheAgreementDialogTicksTheConsentWithoutStartingTheCheck) {
    QWidget window;
    window.resize(1000, 700);
    auto* form = newPhoneForm();
    form->setParent(&window);
    form->setGeometry(0, 0, desktopLength(412), desktopLength(441));
    // The overlay runs on the fixture's scheduler, so the test has to advance that time itself for
    // the dialog to open and close.
    auto* overlay = new DialogOverlay(&window, *scheduler);
    window.show();
    window.activateWindow();
    (void)QTest::qWaitForWindowExposed(&window);

    EXPECT_TRUE(form->agreed());
    // Unticks the consent, the condition under which a valid number leads to the dialog.
    static_cast<TapTarget*>(form->consentBox())->tap();
    EXPECT_FALSE(form->agreed());
    typeInto(form->phoneInput(), "13900000001");
    form->submitButton()->tap();
    scheduler->advance(std::chrono::milliseconds(500));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !overlay->dialogs().isEmpty(); }, 2000));
    EXPECT_EQ(overlay->dialogs().first().tag, PhoneFormArea::agreementDialogTag());
    auto* dialog = window.findChild<BaseDialogDesktopBuilder*>();
    ASSERT_NE(dialog, nullptr);
    saveControlGrab(window, QStringLiteral("login_agreement_dialog"));
    // Calls the confirm handler directly, so the test does not depend on where the dialog places
    // its button.
    dialog->options().onConfirm();
    scheduler->advance(std::chrono::milliseconds(500));
    EXPECT_TRUE(form->agreed());
    ASSERT_TRUE(waitForIdleTasks());
    // Still zero after the idle wait, so ticking through the dialog has not resumed the earlier
    // press.
    EXPECT_EQ(requestCount(kLoginCheckPath), 0);

    form->submitButton()->tap();
    ASSERT_TRUE(QTest::qWaitFor([this] { return checked.has_value(); }, 3000));
}

// One typed text per login type. For a password, sent is the text whose digest is expected; for a
// captcha it is the code itself.
struct LoginFormCase {
    LoginType type;
    const char* typed;
    const char* sent;   // none: nothing is sent
    const char* toast;  // shown before anything is sent
};

// Both kinds need six characters after filtering. Spaces leave a password, so "a b c d e f"
// becomes abcdef; a code drops letters and stops at six digits, so 12ab3456 and 1234567 both
// become 123456.
TEST_F(LoginFormsTest, TheLoginFormSendsOnlyAWholePasswordOrCode) {
    const LoginFormCase cases[] = {
        {LoginType::password, "12345", nullptr, "请输入正确的密码"},
        {LoginType::password, "123456", "123456", nullptr},
        {LoginType::password, "a b c d e f", "abcdef", nullptr},
        {LoginType::captcha, "12345", nullptr, "请输入正确的验证码"},
        {LoginType::captcha, "123456", "123456", nullptr},
        {LoginType::captcha, "1234567", "123456", nullptr},
        {LoginType::captcha, "12ab3456", "123456", nullptr},
    };
    for (const LoginFormCase& item : cases) {
        SCOPED_TRACE(item.typed);
        ASSERT_TRUE(server().reset());
        // A refusal keeps the window where it is.
        server().script(StandinServer::Script(kLoginPasswordPath).body(R"({"code":405})"));
        toasts_.clear();
        ShownForm shown(
            new LoginFormArea(appContext().tasks(), "13900000001", item.type, stepRecorder()));
        typeInto(shown.form->input(), QString::fromLatin1(item.typed));
        // Ready exactly when the case expects a request, so the button's look and its effect are
        // checked against the same value.
        EXPECT_EQ(shown.form->submitButton()->isReady(), item.sent != nullptr);
        shown.form->submitButton()->tap();
        if (!item.sent) {
            ASSERT_TRUE(waitForIdleTasks());
            EXPECT_EQ(requestCount(kLoginPasswordPath), 0);
            EXPECT_EQ(toasts_, QStringList{QString::fromUtf8(item.toast)});
            // A press refused by the form itself must not leave it in the busy state, or the next
            // press would be ignored.
            EXPECT_FALSE(shown.form->isLoading());
            continue;
        }
        ASSERT_TRUE(waitForRequests(kLoginPasswordPath, 1));
        const QUrlQuery form = lastForm(kLoginPasswordPath);
        EXPECT_EQ(form.queryItemValue("phoneNumber"), "13900000001");
        // Type 0 carries the MD5 digest of the password, type 1 the code as typed. Mixing them up
        // would send a code as a digest or a password in plain text.
        if (item.type == LoginType::password) {
            EXPECT_EQ(form.queryItemValue("type"), "0");
            EXPECT_EQ(form.queryItemValue("password"),
                      UserUtils::generateMd5(QString::fromLatin1(item.sent)));
            EXPECT_EQ(form.queryItemValue("verificationCode"), "");
        } else {
            EXPECT_EQ(form.queryItemValue("type"), "1");
            EXPECT_EQ(form.queryItemValue("verificationCode"), item.sent);
        }
        // The 405 answer ends the busy state, restores the label and opens no route.
        ASSERT_TRUE(QTest::qWaitFor([&] { return !shown.form->isLoading(); }, 3000));
        EXPECT_EQ(shown.form->submitButton()->label(), "登录");
        EXPECT_TRUE(routes.isEmpty());
    }
}

// The submit button spans the fields' width, so its right edge is the limit for the boxes and
// links. All edges are mapped into the form's coordinates first, because the children can sit in
// different parents.
TEST_F(LoginFormsTest, TheNumberBoxAndTheLinksKeepWithinTheFieldsWidth) {
    ShownForm shown(new LoginFormArea(appContext().tasks(), "13900000001", LoginType::password,
                                      stepRecorder()));
    const QWidget* button = shown.form->submitButton();
    const int right = button->mapTo(shown.form, QPoint(button->width(), 0)).x();
    QList<const QWidget*> drawn;
    for (const QWidget* box : shown.form->findChildren<DesktopBox*>()) {
        drawn << box;
    }
    for (const QWidget* link : shown.form->findChildren<TapTarget*>()) {
        drawn << link;
    }
    // Guards the loop below: with no widgets found it would pass without checking anything.
    ASSERT_GE(drawn.size(), 3);
    for (const QWidget* child : drawn) {
        // Hidden children are skipped, as only what is on screen has to fit. An edge level with
        // the button's is allowed.
        if (child->isVisible()) {
            EXPECT_LE(child->mapTo(shown.form, QPoint(child->width(), 0)).x(), right)
                << child->metaObject()->className();
        }
    }
}

// The busy label is already there right after the first tap, before the delayed answer, and the
// second tap falls in that time. A 405 answer to a password login shows the same toast as a
// password that is too short.
TEST_F(LoginFormsTest, ASecondPressWhileTheLoginRunsSendsNothing) {
    server().script(StandinServer::Script(kLoginPasswordPath).body(R"({"code":405})").delayMs(300));
    ShownForm shown(new LoginFormArea(appContext().tasks(), "13900000001", LoginType::password,
                                      stepRecorder()));
    typeInto(shown.form->input(), "secret1");
    shown.form->submitButton()->tap();
    EXPECT_EQ(shown.form->submitButton()->label(), "登录中...");
    shown.form->submitButton()->tap();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !shown.form->isLoading(); }, 3000));
    EXPECT_EQ(requestCount(kLoginPasswordPath), 1);
    EXPECT_TRUE(toasts_.contains("请输入正确的密码"));
}

TEST_F(LoginFormsTest, ALoginWithoutAnyAnswerEndsTheBusyLabelWithAToast) {
    // Up to three connections are closed unanswered, so a request that is repeated after a drop
    // meets the same end.
    server().script(StandinServer::Script(kLoginPasswordPath).closeWithoutReply().times(3));
    ShownForm shown(new LoginFormArea(appContext().tasks(), "13900000001", LoginType::password,
                                      stepRecorder()));
    typeInto(shown.form->input(), "secret1");
    shown.form->submitButton()->tap();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !shown.form->isLoading(); }, 5000));
    EXPECT_EQ(shown.form->submitButton()->label(), "登录");
    EXPECT_TRUE(toasts_.contains("登录失败"));
}

// The link names the kind it switches to, not the current one, so its text changes with each
// switch. The number comes from the constructor, as this form has no field for it.
TEST_F(LoginFormsTest, SwitchingTheKindClearsWhatWasTypedAndTheCodeGoesToTheAcceptedNumber) {
    ShownForm shown(new LoginFormArea(appContext().tasks(), "13900000001", LoginType::password,
                                      stepRecorder()));
    EXPECT_EQ(shown.form->switchLink()->span().text, "使用验证码登录");
    typeInto(shown.form->input(), "secret1");
    shown.form->switchLoginType();
    EXPECT_EQ(shown.form->loginType(), LoginType::captcha);
    EXPECT_EQ(shown.form->field()->text(), "");
    EXPECT_EQ(shown.form->switchLink()->span().text, "密码登录");
    EXPECT_TRUE(shown.form->input()->isVisible());
    saveControlGrab(shown.window, QStringLiteral("login_form_sms"));

    tapper.tap(shown.form->input()->codeButton());
    ASSERT_TRUE(waitForRequests(kLoginSmsPath, 1));
    const QUrlQuery sent = lastForm(kLoginSmsPath);
    EXPECT_EQ(sent.queryItemValue("phoneNumber"), "13900000001");
    // The login form asks for its code with type 1, the reset form with type 0.
    EXPECT_EQ(sent.queryItemValue("type"), "1");

    shown.form->switchLoginType();
    EXPECT_EQ(shown.form->loginType(), LoginType::password);
    typeInto(shown.form->input(), "secret1");
    settleEventLoop();  // the relaid link
    saveControlGrab(shown.window, QStringLiteral("login_form_password"));
    shown.form->openResetPassword();
    // The reset link reports step 3 through the callback; the form does not change the page
    // itself.
    EXPECT_EQ(steps, QList<int>{3});
}

// Code, password and confirmation as the registration and reset forms both take them. The sent
// flag assumes a valid phone number.
struct NewPasswordCase {
    const char* name;
    const char* code;
    const char* password;
    const char* confirm;
    bool sent;
};

// The first entry has to stay a complete one: the reset test pairs it with bad phone numbers, so
// that the number is the sole reason for refusal. The others each break one rule, apart from the
// twenty character password, which is accepted.
constexpr NewPasswordCase kNewPasswordCases[] = {
    {"complete", "123456", "abcdef", "abcdef", true},
    {"twenty characters", "123456", "abcdefghij0123456789", "abcdefghij0123456789", true},
    {"code of five", "12345", "abcdef", "abcdef", false},
    {"password of five", "123456", "abcde", "abcde", false},
    {"confirmation off by one", "123456", "abcdef", "abcdeg", false},
    {"no confirmation", "123456", "abcdef", "", false},
};

// The signature is the MD5 digest of the time stamp, the phone number and the salt, joined in that
// order. The stamp is also sent on its own, and both must use the same value.
TEST_F(LoginFormsTest, TheRegistrationSendsOnlyAConfirmedPasswordAndSignsItsOwnTimeStamp) {
    for (const NewPasswordCase& item : kNewPasswordCases) {
        SCOPED_TRACE(item.name);
        ASSERT_TRUE(server().reset());
        server().script(StandinServer::Script(kLoginRegisterPath).body(R"({"code":408})"));
        toasts_.clear();
        ShownForm shown(
            new RegisterFormArea(appContext().tasks(), "13900000002", stepRecorder(), clock));
        typeInto(shown.form->codeInput(), QString::fromLatin1(item.code));
        shown.form->passwordField()->setText(QString::fromLatin1(item.password));
        shown.form->confirmField()->setText(QString::fromLatin1(item.confirm));
        EXPECT_EQ(shown.form->submitButton()->isReady(), item.sent);
        shown.form->submitButton()->tap();
        if (!item.sent) {
            ASSERT_TRUE(waitForIdleTasks());
            EXPECT_EQ(requestCount(kLoginRegisterPath), 0);
            EXPECT_EQ(toasts_, QStringList{"请正确填写验证码和密码"});
            continue;
        }
        ASSERT_TRUE(waitForRequests(kLoginRegisterPath, 1));
        const QUrlQuery form = lastForm(kLoginRegisterPath);
        // Computed after the request from the clock the form was given, so it matches only while
        // that clock has not moved since the tap.
        const QString stamp = QString::number(
            std::chrono::duration_cast<std::chrono::milliseconds>(clock.now().time_since_epoch())
                .count());
        EXPECT_EQ(form.queryItemValue("timeStamp"), stamp);
        EXPECT_EQ(form.queryItemValue("signature"),
                  UserUtils::generateMd5(stamp + "13900000002" + registrationSalt()));
        EXPECT_EQ(form.queryItemValue("password"),
                  UserUtils::generateMd5(QString::fromLatin1(item.password)));
        EXPECT_EQ(form.queryItemValue("verificationCode"), item.code);
        // The refusal: the reason shows, the fields stay, and a corrected code goes again.
        ASSERT_TRUE(QTest::qWaitFor([&] { return !shown.form->isSubmitting(); }, 3000));
        EXPECT_TRUE(toasts_.contains("验证码错误"));
        EXPECT_EQ(shown.form->passwordField()->text(), item.password);
        // The server is not reset here, so the corrected code is request number two, and the form
        // must have left its submitting state for the press to count.
        typeInto(shown.form->codeInput(), "654321");
        shown.form->submitButton()->tap();
        ASSERT_TRUE(waitForRequests(kLoginRegisterPath, 2));
        EXPECT_EQ(lastForm(kLoginRegisterPath).queryItemValue("verificationCode"), "654321");
    }
}

// A phone number joined to a shared password case, because the reset form has its own number
// field.
struct ResetCase {
    const char* name;
    const char* phone;
    NewPasswordCase rest;
};

TEST_F(LoginFormsTest, TheResetSendsTheDigestOnceAndReturnsToThePhoneStep) {
    // Two bad numbers with otherwise complete input, followed by every shared case with a good
    // number.
    std::vector<ResetCase> cases = {{"number of ten", "1390000000", kNewPasswordCases[0]},
                                    {"second digit 2", "12900000001", kNewPasswordCases[0]}};
    for (const NewPasswordCase& rest : kNewPasswordCases) {
        cases.push_back({rest.name, "13900000003", rest});
    }
    for (const ResetCase& item : cases) {
        SCOPED_TRACE(item.name);
        // Both halves have to be valid; either one alone keeps the button unready and the request
        // unsent.
        const bool sent = item.rest.sent && LoginInput::isMobileNumber(item.phone);
        ASSERT_TRUE(server().reset());
        toasts_.clear();
        steps.clear();
        ShownForm shown(new ForgetPasswordArea(appContext().tasks(), stepRecorder()));
        shown.form->phoneField()->setText(QString::fromLatin1(item.phone));
        typeInto(shown.form->codeInput(), QString::fromLatin1(item.rest.code));
        shown.form->passwordField()->setText(QString::fromLatin1(item.rest.password));
        shown.form->confirmField()->setText(QString::fromLatin1(item.rest.confirm));
        EXPECT_EQ(shown.form->submitButton()->isReady(), sent);
        shown.form->submitButton()->tap();
        if (!sent) {
            ASSERT_TRUE(waitForIdleTasks());
            EXPECT_EQ(requestCount(kLoginResetPath), 0);
            EXPECT_EQ(toasts_, QStringList{"请正确填写手机号、验证码和密码"});
            EXPECT_TRUE(steps.isEmpty());
            continue;
        }
        // The step is reported after a successful answer, so waiting for it also covers the
        // request. The list holding just 1 shows a single return to the phone step.
        ASSERT_TRUE(QTest::qWaitFor([this] { return !steps.isEmpty(); }, 3000));
        EXPECT_EQ(steps, QList<int>{1});
        const QUrlQuery form = lastForm(kLoginResetPath);
        EXPECT_EQ(form.queryItemValue("type"), "1");
        EXPECT_EQ(form.queryItemValue("phoneNumber"), item.phone);
        EXPECT_EQ(form.queryItemValue("password"),
                  UserUtils::generateMd5(QString::fromLatin1(item.rest.password)));
        EXPECT_EQ(form.queryItemValue("oldPassword"), "");
        EXPECT_EQ(form.queryItemValue("verificationCode"), item.rest.code);
        EXPECT_TRUE(toasts_.contains("设置密码成功"));
    }
}

// A 407 answer brings the label back and shows its reason, but reports no step. The password
// stays, so the user has only the code to correct.
TEST_F(LoginFormsTest, ARefusedResetKeepsTheFormAndItsFields) {
    server().script(StandinServer::Script(kLoginResetPath).body(R"({"code":407})"));
    ShownForm shown(new ForgetPasswordArea(appContext().tasks(), stepRecorder()));
    shown.form->phoneField()->setText("13900000003");
    typeInto(shown.form->codeInput(), "123456");
    shown.form->passwordField()->setText("abcdef");
    shown.form->confirmField()->setText("abcdef");
    shown.form->submitButton()->tap();
    EXPECT_EQ(shown.form->submitButton()->label(), "设置中...");
    ASSERT_TRUE(QTest::qWaitFor([&] { return !shown.form->isSubmitting(); }, 3000));
    EXPECT_EQ(shown.form->submitButton()->label(), "确认");
    EXPECT_TRUE(toasts_.contains("请输入正确的验证码"));
    EXPECT_TRUE(steps.isEmpty());
    EXPECT_EQ(shown.form->passwordField()->text(), "abcdef");
}

// Asking for a code checks the phone field alone; code and passwords are still empty. A bad number
// gives a toast and no request.
TEST_F(LoginFormsTest, TheResetCodeGoesToTheNumberTypedInTheResetForm) {
    {
        // The block destroys this window and its form before the second one is built, so the two
        // never stand on screen together.
        ShownForm shown(new ForgetPasswordArea(appContext().tasks(), stepRecorder()));
        shown.form->phoneField()->setText("1290000000");
        tapper.tap(shown.form->codeInput()->codeButton());
        ASSERT_TRUE(waitForIdleTasks());
        EXPECT_EQ(requestCount(kLoginSmsPath), 0);
        EXPECT_TRUE(toasts_.contains("请输入正确的手机号"));
    }
    // The test's presses carry times a double-click interval apart: the second tap on the same
    // spot is no double click.
    ShownForm shown(new ForgetPasswordArea(appContext().tasks(), stepRecorder()));
    shown.form->phoneField()->setText("13900000003");
    tapper.tap(shown.form->codeInput()->codeButton());
    ASSERT_TRUE(waitForRequests(kLoginSmsPath, 1));
    EXPECT_EQ(lastForm(kLoginSmsPath).queryItemValue("phoneNumber"), "13900000003");
    EXPECT_EQ(lastForm(kLoginSmsPath).queryItemValue("type"), "0");
}

// Saves pictures for a person to look at; the test itself only checks that saving worked. Some
// fields are left empty on purpose of the picture, showing filled and unfilled fields side by
// side.
TEST_F(LoginFormsTest, EachAccountPanelIsGrabbedForALook) {
    {
        ShownForm shown(newPhoneForm());
        typeInto(shown.form->phoneInput(), "13900000001");
        EXPECT_TRUE(saveControlGrab(shown.window, QStringLiteral("login_phone_step")));
    }
    {
        ShownForm shown(
            new RegisterFormArea(appContext().tasks(), "13900000002", stepRecorder(), clock));
        typeInto(shown.form->codeInput(), "123456");
        shown.form->passwordField()->setText("abcdef");
        EXPECT_TRUE(saveControlGrab(shown.window, QStringLiteral("login_register_form")));
    }
    {
        ShownForm shown(new ForgetPasswordArea(appContext().tasks(), stepRecorder()));
        shown.form->phoneField()->setText("13900000003");
        EXPECT_TRUE(saveControlGrab(shown.window, QStringLiteral("login_reset_form")));
    }
}

}  // namespace
