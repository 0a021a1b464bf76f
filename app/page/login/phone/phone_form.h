#pragma once

#include <functional>

#include <QCoroTask>
#include <QPointer>
#include <QString>
#include <QWidget>

#include "new/enums/login_entry_type.h"
#include "page/login/login_page_timing.h"

struct HomeServices;

class ImageItem;
class LoginPanelButton;
class QLineEdit;

namespace phone_form {

// The number input of the phone form: "+86", the field (digits only, at most 11, shown grouped
// 3-4-4) and a clear button while it holds text. `onValue` hears the bare digits.
class _phoneInput : public QWidget {
    Q_OBJECT
public:
    explicit _phoneInput(std::function<void(const QString&)> onValue, QWidget* parent = nullptr);

    QLineEdit* field() const { return field_; }
    QWidget* clearButton() const { return clearButton_; }
    QWidget* areaLabel() const { return areaLabel_; }
    bool showClear() const { return showClear_; }

    void sendValueToParent(const QString& text);
    void _unfocus();
    // The field with the digits of `text`, as if typed (tests and pastes).
    void _splitPhoneNumber(const QString& value);

private:
    QWidget* selectPhoneArea();
    void edited(const QString& text);
    void clear();

    std::function<void(const QString&)> onValue_;
    QLineEdit* field_;
    QWidget* clearButton_;
    QWidget* areaLabel_;
    bool showClear_ = false;
};

// The phone form: the logo, the number, "登录/注册", the one-tap button when asked for and the
// consent row. A valid number the learner consented for is checked with the service; the
// answer opens the login page in its password or code panel.
class myPhonePage : public QWidget {
    Q_OBJECT
public:
    myPhonePage(const HomeServices& services, bool showOneTap, LoginEntryType entryType,
                LoginPageTiming timing = {}, QWidget* parent = nullptr);

    // Eleven digits, a 1, then 3 to 9.
    static bool validatePhoneNumber(const QString& text);
    // The login mode the registration check's answer gives (1 the password panel, 0 the code
    // panel), none when the answer tells neither "registered" (406) nor "not registered" (200).
    struct CheckAnswer {
        bool isRegistered = false;
        int loginMode = 0;
    };
    static std::optional<CheckAnswer> readCheckAnswer(const std::optional<QString>& answer);

    bool agreed() const { return agreed_; }
    const QString& phoneNumber() const { return phoneNumber_; }
    bool isChecking() const { return checking_; }
    _phoneInput* input() const { return input_; }
    LoginPanelButton* submitButton() const { return submitButton_; }
    LoginPanelButton* oneTapButton() const { return oneTapButton_; }
    QWidget* consentCheck() const { return consentCheck_; }

    void receiveValueFromInput(const QString& text);
    void setAgreed(bool agreed);
    // The main button: the checks, then the registration check or the consent sheet.
    void submit();
    // Starts the registration check of `number` unless one runs.
    void checkPhone(const QString& number);
    void tapOneTap();

private:
    QCoro::Task<void> runCheck(QString number);
    QCoro::Task<void> oneClickLoginMethod();
    bool _ableToClick();
    QWidget* buildConsentRow();

    const HomeServices& services_;
    bool showOneTap_;
    LoginEntryType entryType_;
    LoginPageTiming timing_;
    bool agreed_ = false;
    bool checking_ = false;
    QString phoneNumber_;
    _phoneInput* input_;
    LoginPanelButton* submitButton_;
    LoginPanelButton* oneTapButton_ = nullptr;
    QWidget* consentCheck_ = nullptr;
    ImageItem* consentTick_ = nullptr;
};

}  // namespace phone_form
