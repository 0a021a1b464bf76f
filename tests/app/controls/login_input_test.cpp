#include <gtest/gtest.h>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>
#include <memory>

#include "lib_base/widgets/text_editing_controller.h"
#include "support/controls_grab.h"
#include "support/controls_tap.h"
#include "support/http_test_fixture.h"
#include "support/user_session_fakes.h"
#include "widget/desktop/login_input.h"
#include "widget/desktop/safe_input_formatter.h"

using Script = StandinServer::Script;

namespace {

TEST(SafeInputFormatterTest, KeepsAllowedUnitsUpToTheLimitWithTheCursorAtTheEnd) {
    struct Case {
        const char* name;
        InputType type;
        QString typed;
        QString kept;
    };
    const QString chinese = QStringLiteral("密码");
    const Case cases[] = {
        {"letters in a phone number", InputType::phone, "a1b2", "12"},
        {"15 digits pasted into a phone number", InputType::phone, "138001380001234",
         "13800138000"},
        {"a seventh code digit", InputType::captcha, "1234567", "123456"},
        {"a space and hanzi in a password", InputType::password, "ab c" + chinese + "!~", "abc!~"},
        {"a 21st password character", InputType::setPassword, QString(21, 'x'), QString(20, 'x')},
        {"a 31st name character", InputType::realName, QString(31, QChar(0x738B)),
         QString(30, QChar(0x738B))},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto formatter = LoginInput::formatterOf(c.type, 30);
        ASSERT_TRUE(formatter.has_value());
        const TextEditingValue kept = formatter->formatEditUpdate({}, {c.typed, 1, 1});
        EXPECT_EQ(kept.text, c.kept);
        EXPECT_EQ(kept.selectionBase, kept.text.size());
        EXPECT_EQ(kept.selectionExtent, kept.text.size());
        EXPECT_FALSE(kept.isComposing());
    }
    EXPECT_FALSE(LoginInput::formatterOf(InputType::studentNumber, 30).has_value());
}

TEST(SafeInputFormatterTest, TextBeingComposedPassesUntouched) {
    const auto formatter = LoginInput::formatterOf(InputType::phone, 30);
    const TextEditingValue composing{"1a", 2, 2, 1, 2};
    EXPECT_EQ(formatter->formatEditUpdate({}, composing), composing);
}

// A field of one type on hand-ticked timers, with the stand-in for the code request.
class LoginInputTest : public HttpStandinTest {
protected:
    std::unique_ptr<LoginInput> field(InputType type, std::optional<QString> tips = std::nullopt) {
        LoginInput::Options options;
        options.type = type;
        options.tips = std::move(tips);
        options.phoneNumber = [this] { return phone_; };
        options.timerFactory = ManualTimer::factory(&timer_);
        options.choices = {"北京", "上海"};
        auto made = std::make_unique<LoginInput>(options, &controller_);
        made->resize(300, 80);
        return made;
    }

    TextEditingController controller_;
    ManualTimer* timer_ = nullptr;
    QString phone_ = QStringLiteral("13800000000");
    ControlsTapper tapper_;
};

TEST_F(LoginInputTest, EachTypeHasItsHintKeyboardAndMasking) {
    struct Case {
        InputType type;
        QString hint;
        bool masked;
        bool reveal;
        bool code;
    };
    const Case cases[] = {
        {InputType::username, "请输入用户名", false, false, false},
        {InputType::phone, "请输入手机号", false, false, false},
        {InputType::studentNumber, "请输入学号", false, false, false},
        {InputType::password, "请输入登录密码", true, true, false},
        {InputType::captcha, "请输入验证码", false, false, true},
        {InputType::realName, "请输入您的真实姓名", false, false, false},
        {InputType::setPassword, "请设置登录密码", true, true, false},
        {InputType::confirmPassword, "再次输入密码", true, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hint.toStdString());
        auto input = field(c.type);
        ASSERT_NE(input->field(), nullptr);
        EXPECT_EQ(input->field()->placeholderText(), c.hint);
        EXPECT_EQ(input->field()->echoMode() == QLineEdit::Password, c.masked);
        EXPECT_EQ(input->revealButton() != nullptr, c.reveal);
        EXPECT_EQ(input->codeButton() != nullptr, c.code);
        if (c.reveal) {
            tapper_.tap(input->revealButton());
            EXPECT_EQ(input->field()->echoMode(), QLineEdit::Normal);
        }
    }
    EXPECT_TRUE(field(InputType::phone)->field()->inputMethodHints() &
                Qt::ImhDialableCharactersOnly);
    EXPECT_TRUE(field(InputType::captcha)->field()->inputMethodHints() & Qt::ImhDigitsOnly);
    auto dropdown = field(InputType::dropdown);
    EXPECT_EQ(dropdown->field(), nullptr);
    ASSERT_NE(dropdown->dropdown(), nullptr);
    EXPECT_EQ(dropdown->dropdown()->placeholderText(), "请选择");
}

TEST_F(LoginInputTest, TypingIsFilteredIntoTheController) {
    auto phone = field(InputType::phone);
    QTest::keyClicks(phone->field(), "a1b2");
    EXPECT_EQ(controller_.text(), "12");
    EXPECT_EQ(phone->field()->text(), "12");
    EXPECT_EQ(phone->field()->cursorPosition(), 2);
    controller_.clear();
    auto student = field(InputType::studentNumber);
    QTest::keyClicks(student->field(), "S-01 x");
    EXPECT_EQ(controller_.text(), "S-01 x");
}

TEST_F(LoginInputTest, ClearButtonShowsWithTextAndClears) {
    auto phone = field(InputType::phone);
    phone->show();
    EXPECT_FALSE(phone->clearButton()->isVisible());
    QTest::keyClicks(phone->field(), "138");
    EXPECT_TRUE(phone->clearButton()->isVisible());
    tapper_.tap(phone->clearButton());
    EXPECT_TRUE(controller_.text().isEmpty());
    EXPECT_FALSE(phone->clearButton()->isVisible());
}

TEST_F(LoginInputTest, ANameTooLongTurnsTheBoxRedAndSaysTheLimitUnlessThereAreTips) {
    auto name = field(InputType::realName);
    controller_.setText(QString(31, QChar(0x738B)));
    EXPECT_TRUE(name->showsError());
    EXPECT_EQ(name->message(), "最多输入30个字符");
    controller_.setText(QStringLiteral("王小明"));
    EXPECT_FALSE(name->showsError());
    EXPECT_TRUE(name->message().isEmpty());
    auto withTips = field(InputType::realName, QStringLiteral("请填写真实姓名"));
    controller_.setText(QString(31, QChar(0x738B)));
    EXPECT_TRUE(withTips->showsError());
    EXPECT_EQ(withTips->message(), "请填写真实姓名");
}

TEST_F(LoginInputTest, CodeButtonNeedsAMobileNumber) {
    for (const QString& bad : {QString(), QStringLiteral("1380000000"),
                               QStringLiteral("12800000000"), QStringLiteral("138000000001")}) {
        SCOPED_TRACE(bad.toStdString());
        phone_ = bad;
        toasts_.clear();
        auto code = field(InputType::captcha);
        tapper_.tap(code->codeButton());
        EXPECT_EQ(toasts_, QStringList{"请输入正确的手机号"});
        EXPECT_EQ(code->countdown(), 0);
    }
    QCoreApplication::processEvents();
    EXPECT_TRUE(server().requests("/nuvoPay/Login/zelTest/v2/sendSms.do").isEmpty());
}

TEST_F(LoginInputTest, CountDownRunsOneHundredTwentyTicksAndReEnablesTheButton) {
    auto code = field(InputType::captcha, QStringLiteral("请输入短信验证码"));
    EXPECT_EQ(code->codeButtonText(), "获取验证码");
    tapper_.tap(code->codeButton());
    EXPECT_EQ(code->countdown(), 120);
    EXPECT_EQ(code->codeButtonText(), "（120）重新发送");
    EXPECT_TRUE(code->message().startsWith("验证码已发送至 "));
    EXPECT_TRUE(code->message().endsWith("，请注意查收"));
    ASSERT_NE(timer_, nullptr);
    EXPECT_EQ(timer_->interval(), std::chrono::seconds(1));
    tapper_.tap(code->codeButton());  // during the count-down: nothing
    for (int i = 0; i < 119; ++i) {
        timer_->fire();
    }
    EXPECT_EQ(code->codeButtonText(), "（1）重新发送");
    timer_->fire();
    EXPECT_EQ(code->countdown(), 0);
    EXPECT_FALSE(timer_->isActive());
    EXPECT_EQ(code->codeButtonText(), "获取验证码");
    EXPECT_EQ(code->message(), "请获取验证码进行验证");
    ASSERT_TRUE(QTest::qWaitFor(
        [] { return server().requests("/nuvoPay/Login/zelTest/v2/sendSms.do").size() >= 1; },
        3000));
    EXPECT_EQ(server().requests("/nuvoPay/Login/zelTest/v2/sendSms.do").size(), 1)
        << "one request per count-down";
    const QUrlQuery query = queryOf(lastRequest("/nuvoPay/Login/zelTest/v2/sendSms.do"));
    EXPECT_EQ(query.queryItemValue("phoneNumber"), "13800000000");
    EXPECT_EQ(query.queryItemValue("type"), "1");
    tapper_.tap(code->codeButton());
    EXPECT_EQ(code->countdown(), 120) << "the button works again";
}

TEST_F(LoginInputTest, TheCodeRequestReportsTheServersAnswer) {
    ASSERT_TRUE(server().script(
        Script("/nuvoPay/Login/zelTest/v2/sendSms.do").body(R"({"code":409,"msg":"重复"})")));
    auto code = field(InputType::captcha);
    tapper_.tap(code->codeButton());
    ASSERT_TRUE(QTest::qWaitFor([this] { return !toasts_.isEmpty(); }, 3000));
    EXPECT_EQ(toasts_, QStringList{"已发送验证码，请勿重复操作"});
    EXPECT_EQ(code->countdown(), 120) << "the count-down runs whatever the answer";
    EXPECT_TRUE(code->message().isEmpty());
}

TEST_F(LoginInputTest, EveryVariantIsGrabbed) {
    QWidget page;
    page.setAutoFillBackground(true);
    QPalette white = page.palette();
    white.setColor(QPalette::Window, Qt::white);
    page.setPalette(white);
    auto* column = new QVBoxLayout(&page);
    std::vector<std::unique_ptr<TextEditingController>> controllers;
    auto add = [&](InputType type, const QString& text, bool error, std::optional<QString> tips) {
        controllers.push_back(std::make_unique<TextEditingController>());
        LoginInput::Options options;
        options.type = type;
        options.isError = error;
        options.tips = std::move(tips);
        options.width = 260;
        options.phoneNumber = [] { return QStringLiteral("13800000000"); };
        options.timerFactory = ManualTimer::factory(&timer_);
        options.choices = {"北京", "上海"};
        auto* input = new LoginInput(options, controllers.back().get());
        controllers.back()->setText(text);
        column->addWidget(input);
        return input;
    };
    for (InputType type :
         {InputType::username, InputType::phone, InputType::studentNumber, InputType::password,
          InputType::captcha, InputType::dropdown, InputType::realName, InputType::setPassword,
          InputType::confirmPassword}) {
        add(type, QString(), false, std::nullopt);
    }
    add(InputType::phone, QStringLiteral("1380000"), true, QStringLiteral("请输入正确的手机号"));
    add(InputType::realName, QString(31, QChar(0x738B)), false, std::nullopt);
    LoginInput* counting =
        add(InputType::captcha, QStringLiteral("1234"), false, QStringLiteral("请输入短信验证码"));
    page.resize(340, 900);
    page.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&page));
    tapper_.tap(counting->codeButton());
    ASSERT_TRUE(saveControlGrab(page, QStringLiteral("login_inputs")));
}

}  // namespace
