#pragma once

#include <QCoroTask>
#include <QPointer>
#include <QString>
#include <QWidget>

#include "lib_base/widgets/tap_target.h"
#include "page/login/change_password/count_down.h"

struct HomeServices;

class DecoratedBox;
class ImageItem;
class QHBoxLayout;
class QLineEdit;

namespace change_password {

// The change-password form: the number it changes, the SMS code with its resend count-down,
// the new password and "完成", which sends the change once both fields are valid. A change in
// flight takes no second one; an accepted change closes the page.
class myPhonePage : public QWidget {
    Q_OBJECT
public:
    myPhonePage(const HomeServices& services, QString phoneNumber, QWidget* parent = nullptr);

    // "+86 " and the number with a space before its 4th and its 8th character.
    static QString insertPhone(const QString& phoneNumber);
    // The toast of "完成" for fields that are not both valid (never asked with both valid).
    static QString submitMessage(bool codeValid, bool passwordValid);

    bool codeValid() const { return codeValid_; }
    bool passwordValid() const { return passwordValid_; }
    bool canSubmit() const { return canSubmit_; }
    // 0 "获取验证码" offered, 1 the count-down runs, 2 "重新发送" offered.
    int codeButtonState() const { return codeButtonState_; }
    bool showClear() const { return showClear_; }
    bool passwordVisible() const { return passwordVisible_; }
    bool isChanging() const { return changing_; }

    // The views, for tests and grabs.
    QLineEdit* codeField() const { return codeField_; }
    QLineEdit* passwordField() const { return passwordField_; }
    // The tappable "获取验证码" / "重新发送"; none while the count-down runs.
    TapTarget* codeButton() const { return codeButton_; }
    countDown* codeCountDown() const { return countDown_; }
    TapTarget* clearButton() const { return clearButton_; }
    TapTarget* eyeButton() const { return eyeButton_; }
    TapTarget* submitButton() const { return submitButton_; }
    TapTarget* closeButton() const { return closeButton_; }

    // What a tap on "完成" runs.
    void submit();
    void receiveValueFromChild(int value);

private:
    QWidget* buildCodeRow();
    QWidget* buildPasswordRow();
    QWidget* buildSubmitButton();
    void tapCodeButton();
    void setCodeButtonState(int state);
    void clearPassword();
    void togglePasswordVisible();
    void rebuild();
    void close();

    QCoro::Task<void> getVerifyCode();
    void _checkVerifyCode(const QString& text);
    void _checkPassword(const QString& text);
    void _unfocus();
    QCoro::Task<void> _changePassword(QString phoneNumber, QString password, QString code);

    const HomeServices& services_;
    QString phoneNumber_;
    bool codeValid_ = false;
    bool passwordValid_ = false;
    bool canSubmit_ = false;
    QString code_;
    int codeButtonState_ = 0;
    QString password_;
    bool showClear_ = false;
    bool passwordVisible_ = false;
    bool changing_ = false;

    QLineEdit* codeField_ = nullptr;
    QLineEdit* passwordField_ = nullptr;
    QHBoxLayout* codeButtonSlot_ = nullptr;
    QPointer<TapTarget> codeButton_;
    QPointer<countDown> countDown_;
    TapTarget* clearButton_ = nullptr;
    TapTarget* eyeButton_ = nullptr;
    ImageItem* eyeImage_ = nullptr;
    TapTarget* submitButton_ = nullptr;
    DecoratedBox* submitFill_ = nullptr;
    TapTarget* closeButton_ = nullptr;
};

}  // namespace change_password
