#include <gtest/gtest.h>

#include <chrono>
#include <memory>

#include <QLineEdit>
#include <QTest>
#include <QUrlQuery>

#include "framework/app_context.h"
#include "framework/task_set.h"
#include "framework/vodu_vodez.h"
#include "home/root_page_stack.h"
#include "lib_base/widgets/tap_target.h"
#include "lib_base/widgets/text_view.h"
#include "page/home/home_services.h"
#include "page/login/change_password/change_password_page.h"
#include "page/login/change_password/count_down.h"
#include "page/login/change_password/my_phone_page.h"
#include "support/clog_tail.h"
#include "support/controls_grab.h"
#include "support/http_test_fixture.h"
#include "support/manual_delay_scheduler.h"
#include "utils/user_utils.h"

namespace {

using change_password::myPhonePage;
using std::chrono::seconds;

const QString kSendSmsPath = QStringLiteral("/nuvoPay/Login/zelTest/v2/sendSms.do");
const QString kPasswordChangePath = QStringLiteral("/nuvoPay/Login/zelTest/v2/editPassword.do");
const QString kPhone = QStringLiteral("13800001234");

// The one route serves a HomeTestPage, the type that onPageBelow() looks for once the change page
// has closed. The static keeps the tables alive beyond any single fixture.
const RouteTables& changePasswordTestTables() {
    static const RouteTables tables({{"/home", newTestPage<HomeTestPage>, {}}}, {});
    return tables;
}

// A null holder or one without a TextView gives an empty string, so a missing label shows up as a
// failed comparison and not as a crash.
QString shownText(QWidget* holder) {
    auto* text = holder ? holder->findChild<TextView*>() : nullptr;
    return text ? text->span().text : QString();
}

// The change-password page pushed over a stand-in for the password panel, on a stand-in server,
// with the count-down's seconds moved on by hand.
class ChangePasswordPageTest : public HttpStandinTest {
protected:
    void SetUp() override {
        HttpStandinTest::SetUp();
        QObject::connect(&toastUtils(), &ToastUtils::shown, &toastContext_,
                         [this](const ToastEntry& entry) { toastEntries_.append(entry); });
        // The stack comes after the base set-up and the toast connection, so toasts are recorded
        // from the first page on.
        stack_ = std::make_unique<RootPageStack>(changePasswordTestTables());
        root_ = stack_->navigator();
    }

    void TearDown() override { stack_.reset(); }

    // Pushed the way the password panel's "忘记密码？" does.
    myPhonePage* open() {
        // This function returns a value, so gtest's ASSERT macros cannot be used in it. It reports
        // with EXPECT and returns null, and the callers stop at their own ASSERT_NE.
        EXPECT_TRUE(
            ones().to([] { return new ChangePasswordPage(homeServices(), kPhone); }).has_value());
        page_ = qobject_cast<ChangePasswordPage*>(root_->currentRoute()->page());
        EXPECT_NE(page_, nullptr);
        if (!page_) {
            return nullptr;
        }
        page_->ensureBuilt();
        EXPECT_TRUE(QTest::qWaitFor([this] { return page_->isVisible(); }));
        return page_->form();
    }

    // QLineEdit::setText skips a field's validator, though not its maximum length, so this can put
    // in values that are too short. The test of what the fields let through types with keyClicks
    // instead.
    static void fill(myPhonePage* form, const QString& code, const QString& password) {
        form->codeField()->setText(code);
        form->passwordField()->setText(password);
    }

    // qWaitFor keeps the event loop turning, so replies can arrive during the wait. After 5
    // seconds with a task still running it gives false, and callers assert on that.
    static bool settled() {
        return QTest::qWaitFor([] { return appContext().tasks().running() == 0; }, 5000);
    }

    // The code goes in the JSON body and is separate from the HTTP status: 407 gives
    // {"code":407,"msg":"scripted"}. The word "scripted" is in none of the expected toasts, so a
    // page that showed the server's msg would fail. Call this before the tap that sends the
    // request.
    static void scriptReply(const QString& path, int code, int delayMs = 0) {
        const QByteArray body = "{\"code\":" + QByteArray::number(code) + ",\"msg\":\"scripted\"}";
        server().script(StandinServer::Script(path).body(body).delayMs(delayMs));
    }

    static QUrlQuery sent(const QString& path) { return queryOf(lastRequest(path)); }

    // True when the top route is the stack's home page again, which means that the change page has
    // closed.
    bool onPageBelow() const {
        return qobject_cast<HomeTestPage*>(root_->currentRoute()->page()) != nullptr;
    }

    // Must stay above context_. Members are initialised in order of declaration, and context_'s
    // initialiser fills this pointer in through ownedScheduler; placed lower, the nullptr here
    // would overwrite it.
    ManualDelayScheduler* delays_ = nullptr;
    TestAppContext context_{ownedScheduler(delays_)};
    std::unique_ptr<RootPageStack> stack_;
    Navigator* root_ = nullptr;
    // A QPointer turns null by itself when the page is deleted, which happens within a test that
    // closes the page.
    QPointer<ChangePasswordPage> page_;
    QList<ToastEntry> toastEntries_;
    // Context object of the toast connection. It is declared after toastEntries_ and so destroyed
    // before it, which cuts the connection while the list still exists.
    QObject toastContext_;
};

// A partial number is grouped as far as it goes and gets no trailing space: 1380000 becomes 138
// and 0000. An empty number still leaves the prefix with its space.
TEST(ChangePasswordInsertPhone, TheNumberShowsInGroupsOfThreeFourAndFour) {
    const struct {
        const char* number;
        const char* shown;
    } cases[] = {
        {"13800001234", "+86 138 0000 1234"},
        {"1380000", "+86 138 0000"},
        {"13800", "+86 138 00"},
        {"", "+86 "},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(myPhonePage::insertPhone(c.number), QString::fromUtf8(c.shown)) << c.number;
    }
}

// The password needs 6 to 20 characters and the code 6 digits. One bad field gets its own message;
// two bad fields share a single message, whether they are too short or empty.
TEST_F(ChangePasswordPageTest, DoneNamesWhatIsMissingAndSendsNothing) {
    const struct {
        const char* code;
        const char* password;
        const char* toast;
    } cases[] = {
        {"123456", "abcde", "请输入正确的密码格式（6-20位）"},
        {"12345", "abcdef", "请输入正确的验证码（6位）"},
        {"12345", "abcde", "请正确输入验证码和验证码"},
        {"", "", "请正确输入验证码和验证码"},
    };
    myPhonePage* form = open();
    ASSERT_NE(form, nullptr);
    for (const auto& c : cases) {
        toasts_.clear();
        fill(form, c.code, c.password);
        EXPECT_FALSE(form->canSubmit()) << c.code << '/' << c.password;
        // The button still takes the tap while canSubmit() is false, since the tap is what brings
        // up the explanation.
        form->submitButton()->tap();
        EXPECT_EQ(toasts_, QStringList{QString::fromUtf8(c.toast)}) << c.code << '/' << c.password;
    }
    // Waiting first gives a request sent by mistake the time to reach the server, without which
    // the empty list would prove little.
    ASSERT_TRUE(settled());
    EXPECT_TRUE(server().requests(kPasswordChangePath).isEmpty());
}

TEST_F(ChangePasswordPageTest, TheFieldsKeepSixDigitsAndTwentyCharacters) {
    myPhonePage* form = open();
    ASSERT_NE(form, nullptr);
    form->codeField()->setFocus();
    // Typed key by key: the letters a and b are dropped, and the 7 is refused because six digits
    // are already in.
    QTest::keyClicks(form->codeField(), "12a3b4567");
    EXPECT_EQ(form->codeField()->text(), "123456");
    EXPECT_TRUE(form->codeValid());
    // 23 characters are typed and the last three, xyz, do not get in.
    QTest::keyClicks(form->passwordField(), "abcdefghij0123456789xyz");
    EXPECT_EQ(form->passwordField()->text(), "abcdefghij0123456789");
    EXPECT_EQ(form->passwordField()->echoMode(), QLineEdit::Password);
    form->eyeButton()->tap();
    EXPECT_TRUE(form->passwordVisible());
    EXPECT_EQ(form->passwordField()->echoMode(), QLineEdit::Normal);
}

TEST_F(ChangePasswordPageTest, ClearingThePasswordHoldsDoneBackUntilANewOneIsTyped) {
    myPhonePage* form = open();
    ASSERT_NE(form, nullptr);
    EXPECT_FALSE(form->clearButton()->isVisible());
    fill(form, "123456", "abcdef");
    ASSERT_TRUE(form->canSubmit());
    EXPECT_TRUE(form->clearButton()->isVisible());

    form->clearButton()->tap();
    EXPECT_TRUE(form->passwordField()->text().isEmpty());
    EXPECT_FALSE(form->clearButton()->isVisible());
    EXPECT_FALSE(form->passwordValid());
    EXPECT_FALSE(form->canSubmit());

    // A new valid code does not make up for the cleared password. Five characters are still too
    // few below, and the sixth makes the form ready again.
    form->codeField()->setText("654321");
    EXPECT_FALSE(form->canSubmit());
    form->passwordField()->setText("abcde");
    EXPECT_FALSE(form->canSubmit());
    form->passwordField()->setText("abcdef");
    EXPECT_TRUE(form->canSubmit());
}

// The button's states run 0 for the first request, 1 while the count-down runs and 2 when a resend
// is offered. A resend goes back to 1 and starts from 60 again.
TEST_F(ChangePasswordPageTest, TheCodeAsksForAPasswordChangeAndTheCountDownHandsBackTheResend) {
    myPhonePage* form = open();
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->codeButtonState(), 0);
    EXPECT_EQ(shownText(form->codeButton()), "获取验证码");
    EXPECT_TRUE(saveControlGrab(*page_, "change_password_page_empty"));

    form->codeButton()->tap();
    // The state changes at the tap itself, before the reply has been waited for.
    EXPECT_EQ(form->codeButtonState(), 1);
    ASSERT_NE(form->codeCountDown(), nullptr);
    EXPECT_EQ(form->codeCountDown()->text(), "（60）重新发送");
    ASSERT_TRUE(settled());
    const QUrlQuery asked = sent(kSendSmsPath);
    EXPECT_EQ(asked.queryItemValue("type"), "0");
    EXPECT_EQ(asked.queryItemValue("phoneNumber"), kPhone);
    EXPECT_EQ(toasts_, QStringList{"已发送验证码"});
    // 60 less 3 seconds gives the 57 expected next, read from the child TextView, so the check
    // covers the label and not just the count.
    delays_->advance(seconds(3));
    EXPECT_EQ(shownText(form->codeCountDown()), "（57）重新发送");
    EXPECT_TRUE(saveControlGrab(*page_, "change_password_page_count_down"));

    // 3 and 57 make 60 seconds, which shows 0 but is still state 1. The resend comes one second
    // later, at 61.
    delays_->advance(seconds(57));
    ASSERT_NE(form->codeCountDown(), nullptr);
    EXPECT_EQ(form->codeCountDown()->text(), "（0）重新发送");
    EXPECT_EQ(form->codeButtonState(), 1);
    delays_->advance(seconds(1));
    EXPECT_EQ(form->codeButtonState(), 2);
    ASSERT_NE(form->codeButton(), nullptr);
    EXPECT_EQ(shownText(form->codeButton()), "重新发送");

    form->codeButton()->tap();
    EXPECT_EQ(form->codeButtonState(), 1);
    ASSERT_NE(form->codeCountDown(), nullptr);
    EXPECT_EQ(form->codeCountDown()->text(), "（60）重新发送");
    ASSERT_TRUE(settled());
    EXPECT_EQ(server().requests(kSendSmsPath).size(), 2);
}

// The reply decides just the toast: 500 shows none, and in all four cases the button stays in
// state 1, so a failed send does not bring the button back early.
TEST_F(ChangePasswordPageTest, TheCodeRepliesToastByTheirCodeAndTheCountDownRunsOnAnyway) {
    const struct {
        int code;
        QStringList toasts;
    } cases[] = {
        {200, {"已发送验证码"}},
        {409, {"已发送验证码，请勿重复操作"}},
        {404, {"该手机未被注册"}},
        {500, {}},
    };
    for (const auto& c : cases) {
        toasts_.clear();
        myPhonePage* form = open();
        ASSERT_NE(form, nullptr);
        scriptReply(kSendSmsPath, c.code);
        form->codeButton()->tap();
        ASSERT_TRUE(settled());
        EXPECT_EQ(toasts_, c.toasts) << c.code;
        EXPECT_EQ(form->codeButtonState(), 1) << c.code;
        form->closeButton()->tap();
        EXPECT_TRUE(onPageBelow()) << c.code;
        // The closed route is released before time moves on. The 61 seconds that follow cover a
        // whole count-down, 60 down to 0 and one more, so a timer left behind would fire here.
        releaseClosedRoutes();
        delays_->advance(seconds(61));  // the count-down of a closed page is gone with it
    }
}

TEST_F(ChangePasswordPageTest, AForgottenPasswordIsChangedAndOnlyAnAcceptedChangeCloses) {
    const struct {
        const char* name;
        int status;
        int code;
        QStringList toasts;
        bool closes;
    } cases[] = {
        {"accepted", 200, 200, {"修改密码成功"}, true},
        {"expired code", 200, 407, {"验证码失效"}, false},
        {"wrong code", 200, 408, {"验证码错误"}, false},
        {"refused", 200, 500, {"修改失败"}, false},
        // What the request layer shows of a failed request is its own; the page adds nothing.
        {"no reply", 502, 0, {}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        toasts_.clear();
        toastEntries_.clear();
        myPhonePage* form = open();
        ASSERT_NE(form, nullptr);
        if (c.status == 200) {
            scriptReply(kPasswordChangePath, c.code);
        } else {
            // The 502 is scripted for three requests, so a repeated send meets the same failure
            // and not a default answer.
            server().script(StandinServer::Script(kPasswordChangePath).status(c.status).times(3));
        }
        fill(form, "246810", "newpass1");
        ASSERT_TRUE(form->canSubmit());
        if (c.closes) {
            EXPECT_TRUE(saveControlGrab(*page_, "change_password_page_both_valid"));
        }
        form->submitButton()->tap();
        ASSERT_TRUE(settled());
        EXPECT_EQ(toasts_, c.toasts);
        if (c.status == 200) {
            ASSERT_EQ(toastEntries_.size(), 1);
            // Toasts from the page's own handling of a reply carry this vertical offset. The 502
            // case is left out because its toast does not come from the page.
            EXPECT_DOUBLE_EQ(toastEntries_.first().yOffset, -0.3);
        }
        const QUrlQuery change = sent(kPasswordChangePath);
        EXPECT_EQ(change.queryItemValue("type"), "1");
        EXPECT_EQ(change.queryItemValue("phoneNumber"), kPhone);
        EXPECT_EQ(change.queryItemValue("password"), UserUtils::generateMd5("newpass1"));
        // queryItemValue gives an empty string for a missing item too, so presence is checked
        // apart from the empty value.
        EXPECT_TRUE(change.hasQueryItem("oldPassword"));
        EXPECT_EQ(change.queryItemValue("oldPassword"), "");
        EXPECT_EQ(change.queryItemValue("verificationCode"), "246810");
        EXPECT_EQ(onPageBelow(), c.closes);
        // The form is used again only if its page stayed open. Both inputs must survive a refusal,
        // so that the user can correct one and retry.
        if (!c.closes) {
            EXPECT_EQ(form->codeField()->text(), "246810");
            EXPECT_EQ(form->passwordField()->text(), "newpass1");
            EXPECT_FALSE(form->isChanging());
            form->closeButton()->tap();
            ASSERT_TRUE(onPageBelow());
        }
        ASSERT_TRUE(server().reset());
    }
}

TEST_F(ChangePasswordPageTest, ADoubleTapOnDoneSendsOneChange) {
    myPhonePage* form = open();
    ASSERT_NE(form, nullptr);
    // The 150 ms delay keeps the first change under way while the second tap arrives. Code 407 is
    // a refusal, so the page stays open for the third tap further down.
    scriptReply(kPasswordChangePath, 407, 150);
    fill(form, "246810", "newpass1");
    form->submitButton()->tap();
    EXPECT_TRUE(form->isChanging());
    form->submitButton()->tap();
    ASSERT_TRUE(settled());
    EXPECT_EQ(server().requests(kPasswordChangePath).size(), 1);
    EXPECT_EQ(toasts_, QStringList{"验证码失效"});

    // Once the answer is in, "完成" sends again.
    form->submitButton()->tap();
    ASSERT_TRUE(settled());
    EXPECT_EQ(server().requests(kPasswordChangePath).size(), 2);
}

TEST_F(ChangePasswordPageTest, NoPasswordCodeOrDigestReachesTheLog) {
    // Created before the page opens, so that it covers the whole flow: asking for a code, a
    // refused change and an accepted one.
    ClogTail log;
    myPhonePage* form = open();
    ASSERT_NE(form, nullptr);
    form->codeButton()->tap();
    ASSERT_TRUE(settled());
    scriptReply(kPasswordChangePath, 408);
    fill(form, "975310", "Secret-Pass9");
    form->submitButton()->tap();
    ASSERT_TRUE(settled());
    scriptReply(kPasswordChangePath, 200);
    form->submitButton()->tap();
    ASSERT_TRUE(settled());
    ASSERT_TRUE(onPageBelow());

    // Shows that the tail does catch log lines; with an empty log the checks below would pass
    // without proving anything.
    EXPECT_FALSE(log.linesWith("getVerifyCode start").isEmpty());
    for (const QString& secret : {QStringLiteral("975310"), QStringLiteral("Secret-Pass9"),
                                  UserUtils::generateMd5(QStringLiteral("Secret-Pass9"))}) {
        EXPECT_EQ(log.linesWith(secret), QStringList()) << secret.toStdString();
    }
}

}  // namespace
