#include <gtest/gtest.h>

#include <QJsonDocument>
#include <QTest>
#include <QUrlQuery>

#include "common/provider/app_providers.h"
#include "framework/event_bus_util.h"
#include "lib_base/dialog/base_dialog.h"
#include "lib_base/widgets/text_editing_controller.h"
#include "lib_base/widgets/text_view.h"
#include "new/utils/user_util.h"
#include "page/mine/setting/setting_provider.h"
#include "page/windows/app_desktop/bind_phone_dialog.h"
#include "page/windows/app_desktop/change_name_dialog.h"
#include "page/windows/app_desktop/change_password_dialog.h"
#include "page/windows/app_desktop/set_password_dialog.h"
#include "service/online_args/online_param_provider.h"
#include "support/controls_grab.h"
#include "support/main_shell_fixture.h"
#include "utils/user_utils.h"

namespace {

const QString kEditPasswordPath = QStringLiteral("/nuvoPay/Login/zelTest/v2/editPassword.do");
const QString kChangeNamePath = QStringLiteral("/nuvoPay/Login/zelTest/v2/changeName.do");

// Errors end here so that waitFor returns normally. The tests judge a confirm by its toasts and
// requests, not by what it throws.
QCoro::Task<void> confirmed(AccountDialogContent* dialog) {
    try {
        co_await dialog->confirm();
    } catch (...) {
    }
}

// Only this one field is replaced in a copy of the state, so the other parameters keep their
// values. Call it before making a dialog whose mode matters.
void useRemotePasswordType(const QString& type) {
    OnlineParamProvider& remote = globalProvider().readNotifier(onlineParamProvider);
    OnlineParamModel model = remote.state();
    model.change_password_type = type;
    remote.setState(model);
}

class AccountDialogsTest : public MainShellTest {
protected:
    // What a request sent to `path` carried, query and form together.
    static QUrlQuery sentTo(const QString& path) {
        const QJsonObject request = lastRequest(path);
        // Pairs from the query come before those of the form, and queryItemValue returns the first
        // match, so the query wins when both have a key.
        QUrlQuery query(request.value("query").toString());
        for (const auto& item : QUrlQuery(request.value("body").toString()).queryItems()) {
            query.addQueryItem(item.first, item.second);
        }
        return query;
    }
};

TEST_F(AccountDialogsTest, TheChangePasswordChecksRunBeforeAnythingIsSent) {
    struct Case {
        const char* old;
        const char* fresh;
        const char* confirmation;
        const char* toast;
        bool oldMarked;
    };
    // The rows follow the order of the checks, and an earlier rule wins. "abcde" with "x" breaks
    // both the length and the match rule, but only the length is told. Only a short old password
    // marks its field.
    const Case cases[] = {
        {"12345", "abcdef", "abcdef", "原密码不能少于6位", true},
        {" 123456 ", "", "", "请输入新密码", false},
        {"123456", "abcde", "x", "新密码不能少于6位", false},
        {"123456", "abcdef", "abcdeg", "两次输入的新密码不一致", false},
        {"abcdef", "abcdef", "abcdef", "新密码与旧密码重复", false},
    };
    useRemotePasswordType("0");
    for (const Case& c : cases) {
        toasts_.clear();
        // A new dialog for each row keeps an error mark from carrying over to the next.
        ChangePasswordDialog dialog;
        ASSERT_EQ(dialog.mode(), "0");
        dialog.inputController()->setText(c.old);
        dialog.newPwdController()->setText(c.fresh);
        dialog.confirmPwdController()->setText(c.confirmation);
        QCoro::waitFor(confirmed(&dialog));
        // Comparing the whole list also proves that a confirm shows one toast and not several.
        EXPECT_EQ(toasts_, QStringList{c.toast}) << c.old << '/' << c.fresh;
        EXPECT_EQ(dialog.oldPasswordError(), c.oldMarked) << c.old;
        EXPECT_EQ(dialog.inputField()->showsError(), c.oldMarked) << c.old;
    }
    EXPECT_TRUE(server().requests(kEditPasswordPath).isEmpty());
}

// The edit itself clears the mark, without another confirm.
TEST_F(AccountDialogsTest, TheOldPasswordMarkGoesWithTheNextEdit) {
    useRemotePasswordType("0");
    ChangePasswordDialog dialog;
    dialog.inputController()->setText("12345");
    QCoro::waitFor(confirmed(&dialog));
    ASSERT_TRUE(dialog.oldPasswordError());
    dialog.inputController()->setText("123456");
    EXPECT_FALSE(dialog.oldPasswordError());
    EXPECT_FALSE(dialog.inputField()->showsError());
}

TEST_F(AccountDialogsTest, AChangeSendsOnlyDigestsAndARejectedOldPasswordIsMarked) {
    useRemotePasswordType("0");
    ChangePasswordDialog dialog;
    dialog.inputController()->setText("oldpass1");
    dialog.newPwdController()->setText("newpass1");
    dialog.confirmPwdController()->setText("newpass1");
    QCoro::waitFor(confirmed(&dialog));
    const QUrlQuery sent = sentTo(kEditPasswordPath);
    EXPECT_EQ(sent.queryItemValue("type"), "0");
    EXPECT_EQ(sent.queryItemValue("phoneNumber"), "13800000000");
    // The expected value comes from the app's own digest helper, so this fixes which text is
    // hashed, not how.
    EXPECT_EQ(sent.queryItemValue("password"), UserUtils::generateMd5("newpass1"));
    EXPECT_EQ(sent.queryItemValue("oldPassword"), UserUtils::generateMd5("oldpass1"));
    EXPECT_EQ(toasts_, QStringList{"密码已修改"});

    toasts_.clear();
    // The dialog still holds valid input, so the second confirm passes the checks and sends again.
    // The scripted code 405 is what marks the old password.
    scriptCode(kEditPasswordPath, 405);
    QCoro::waitFor(confirmed(&dialog));
    EXPECT_EQ(toasts_, QStringList{"原密码错误"});
    EXPECT_TRUE(dialog.oldPasswordError());
}

TEST_F(AccountDialogsTest, TheCodeModeNeedsAPhoneAndSixCharacters) {
    useRemotePasswordType("1");
    {
        ChangePasswordDialog dialog;
        EXPECT_EQ(dialog.mode(), "1");
        // In this mode the first field holds the code, so a short entry gets the code's message
        // and no old password mark.
        dialog.inputController()->setText("12345");
        dialog.newPwdController()->setText("abcdef");
        dialog.confirmPwdController()->setText("abcdef");
        QCoro::waitFor(confirmed(&dialog));
        EXPECT_EQ(toasts_, QStringList{"验证码为6位数字"});
        EXPECT_FALSE(dialog.oldPasswordError());
    }
    // The remote setting still says "1". Without a phone to receive a code, the mode falls back to
    // "0".
    UserInfo noPhone = signedInUser();
    noPhone.havePhone = false;
    noPhone.phone.clear();
    signIn(noPhone);
    EXPECT_EQ(ChangePasswordDialog::passwordMode(), "0");
}

TEST_F(AccountDialogsTest, TheSetPasswordChecksAndTheStoredPhone) {
    struct Case {
        const char* code;
        const char* password;
        const char* confirmation;
        const char* toast;
    };
    // The code is checked first, then the length of the password, then whether the two entries
    // match.
    const Case cases[] = {
        {"12345", "abcdef", "abcdef", "验证码为6位数字"},
        {"123456", "abcde", "abcde", "密码不能少于6位"},
        {"123456", "abcdef", "abcdeg", "两次输入的新密码不一致"},
    };
    for (const Case& c : cases) {
        toasts_.clear();
        SetPasswordDialog dialog;
        dialog.inputController()->setText(c.code);
        dialog.newPwdController()->setText(c.password);
        dialog.confirmPwdController()->setText(c.confirmation);
        QCoro::waitFor(confirmed(&dialog));
        EXPECT_EQ(toasts_, QStringList{c.toast}) << c.code << '/' << c.password;
    }
    EXPECT_TRUE(server().requests(kEditPasswordPath).isEmpty());

    toasts_.clear();
    SetPasswordDialog dialog;
    dialog.inputController()->setText("654321");
    dialog.newPwdController()->setText("abcdef");
    dialog.confirmPwdController()->setText("abcdef");
    QCoro::waitFor(confirmed(&dialog));
    // No phone was typed: the number comes from the signed-in user.
    EXPECT_EQ(sentTo(kEditPasswordPath).queryItemValue("phoneNumber"), "13800000000");
    EXPECT_EQ(sentTo(kEditPasswordPath).queryItemValue("password"),
              UserUtils::generateMd5("abcdef"));
    EXPECT_EQ(toasts_, QStringList{"设置密码成功"});
    EXPECT_FALSE(UserUtils::getHavePassword());

    UserInfo noPhone = signedInUser();
    noPhone.havePhone = false;
    noPhone.phone.clear();
    signIn(noPhone, true);
    toasts_.clear();
    // The dialog was filled while the user still had a phone. It must look the phone up on
    // confirm, or it would send the old number.
    QCoro::waitFor(confirmed(&dialog));
    EXPECT_EQ(toasts_, QStringList{"请先绑定手机号"});
    // The one request is the successful one from above.
    EXPECT_EQ(server().requests(kEditPasswordPath).size(), 1) << "nothing sent without a phone";
}

TEST_F(AccountDialogsTest, TheBindButtonFollowsTheTwoFields) {
    struct Case {
        const char* phone;
        const char* code;
        bool valid;
    };
    // Spaces around the phone and the code don't count against them. A number starting with 128,
    // one of ten digits and a code of five characters are each refused.
    const Case cases[] = {
        {"13800000000", "123456", true},  {" 13800000000 ", " 123456 ", true},
        {"12800000000", "123456", false}, {"13800000000", "12345", false},
        {"1380000000", "123456", false},
    };
    for (const Case& c : cases) {
        BindPhoneDialog dialog;
        QList<bool> published;
        QObject::connect(&dialog, &AccountDialogContent::confirmEnabledChanged,
                         [&published](bool enabled) { published << enabled; });
        dialog.phoneController()->setText(c.phone);
        dialog.verifyCodeController()->setText(c.code);
        EXPECT_EQ(dialog.formValid(), c.valid) << c.phone << '/' << c.code;
        // A dialog that has published nothing counts as disabled, so a row that never becomes
        // valid need not emit the signal.
        EXPECT_EQ(published.isEmpty() ? false : published.last(), c.valid) << c.phone;
        // codePhone() returns the text as typed, spaces included, though the validity check
        // ignores them.
        EXPECT_EQ(dialog.codePhone(), c.phone);
    }
}

TEST_F(AccountDialogsTest, ANameIsCheckedThenRenamedAndTheHeaderHears) {
    ChangeNameDialog dialog;
    EXPECT_EQ(dialog.textController()->text(), "李同学");
    // Eleven characters, one over the limit.
    dialog.textController()->setText("一二三四五六七八九十壹");
    QCoro::waitFor(confirmed(&dialog));
    EXPECT_EQ(toasts_, QStringList{"用户名长度不能大于10"});
    EXPECT_TRUE(server().requests(kChangeNamePath).isEmpty());

    int heard = 0;
    EventSubscription subscription = EventBusUtil::getInstance().on<EventUpUserSuccess>(
        [&heard](const EventUpUserSuccess&) { ++heard; });
    toasts_.clear();
    // With its spaces this is twelve characters, yet it passes: the name is trimmed to ten before
    // the check, and the trimmed form is sent.
    dialog.textController()->setText(" 一二三四五六七八九十 ");
    QCoro::waitFor(confirmed(&dialog));
    EXPECT_EQ(QUrlQuery(lastRequest(kChangeNamePath).value("query").toString())
                  .queryItemValue("nickName"),
              "一二三四五六七八九十");
    EXPECT_EQ(toasts_, QStringList{"修改成功"});
    // The event may arrive after confirm() has returned, so the test lets the event loop run until
    // it is heard.
    EXPECT_TRUE(QTest::qWaitFor([&heard] { return heard >= 1; }));

    toasts_.clear();
    scriptCode(kChangeNamePath, 501);
    QCoro::waitFor(confirmed(&dialog));
    EXPECT_EQ(toasts_, QStringList{"该用户名已经被使用"});
}

TEST_F(AccountDialogsTest, OnlyAnAcceptedRenameChangesTheNameAndEachRefusalIsTold) {
    SettingProvider& setting = globalProvider().readNotifier(settingProvider);
    // The accepted row must stay last. Once the name is 小明, the stored name would equal it in a
    // later refused row too, and the check that it did not change would fail.
    const struct {
        const char* name;
        int status;
        const char* body;
        bool renamed;
        const char* toast;
    } cases[] = {
        {"taken", 200, R"({"code":501,"msg":"taken"})", false, "该用户名已经被使用"},
        {"refused", 200, R"({"code":500,"msg":"no"})", false, "修改失败，请重试"},
        {"no code", 200, R"({"msg":"ok"})", false, "修改失败，请重试"},
        {"not JSON", 200, "<html>", false, "修改失败，请重试"},
        {"no reply", 500, "", false, "修改失败，请重试"},
        {"accepted", 200, R"({"code":200,"msg":"ok"})", true, "修改成功"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        toasts_.clear();
        const QString before = setting.state().userName;
        // Success needs code 200 in the body: an HTTP 200 without a code, or with a body that is
        // not JSON, counts as a refusal.
        server().script(
            StandinServer::Script(kChangeNamePath).status(c.status).body(QByteArray(c.body)));
        const bool accepted = QCoro::waitFor(setting.updateUserProfile(QStringLiteral("小明")));
        EXPECT_EQ(accepted, c.renamed);
        EXPECT_EQ(toasts_, QStringList{QString::fromUtf8(c.toast)});
        EXPECT_EQ(setting.state().userName, c.renamed ? QStringLiteral("小明") : before);
        // The stored user and the provider's state must agree: both take the new name, or neither
        // does.
        EXPECT_EQ(UserUtil::userName() == QStringLiteral("小明"), c.renamed);
    }
    // The rename must leave the phone and the portrait in the state matching the stored user.
    EXPECT_EQ(setting.state().userPhone, UserUtils::getUserPhone());
    EXPECT_EQ(setting.state().userPortrait, UserUtils::getUserPortrait());
}

TEST_F(AccountDialogsTest, EachDialogShowsUnderItsTag) {
    struct Case {
        std::function<void()> show;
        const char* tag;
        const char* grab;
    };
    useRemotePasswordType("0");
    // Both password dialogs use the tag "changePwd", so the tag alone can't tell them apart, and
    // each must be closed before the next is shown.
    const Case cases[] = {
        {&ChangeNameDialog::show, "changeName", "change_name_dialog"},
        {&BindPhoneDialog::show, "bindPhone", "bind_phone_dialog"},
        {&SetPasswordDialog::show, "changePwd", "set_password_dialog"},
        {&ChangePasswordDialog::show, "changePwd", "change_password_dialog"},
    };
    for (const Case& c : cases) {
        c.show();
        // Dialogs open and close through the event loop, so both changes are waited for. A dialog
        // left open would spoil the count of one in the next round.
        ASSERT_TRUE(QTest::qWaitFor([this] { return overlay.openTags().size() == 1; })) << c.tag;
        EXPECT_EQ(overlay.openTags(), QStringList{c.tag});
        overlay.settle();
        EXPECT_TRUE(saveControlGrab(overlay.window, c.grab));
        dismissDialog(c.tag);
        overlay.settle();
        ASSERT_TRUE(QTest::qWaitFor([this] { return overlay.openTags().isEmpty(); })) << c.tag;
    }
}

}  // namespace
