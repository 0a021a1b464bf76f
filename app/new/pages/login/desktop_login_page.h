#pragma once

#include <functional>

#include <QCoroTask>
#include <QString>
#include <QWidget>

#include "new/pages/login/login_type.h"

struct HomeServices;

class Clock;
class ImageItem;

// Which way in the login window shows.
enum class DesktopLoginMode { phone, qrCode };

// What the login window runs when it opens: the framework's set-up again, then the logout of
// whatever session is still stored. Tests give their own.
struct DesktopLoginSteps {
    std::function<void()> initApp;
    std::function<QCoro::Task<void>()> logOut;
    // Gives the window the login window's own size again after the main window filled the
    // screen; none leaves the window as it is.
    std::function<void()> restoreWindowSize;
    // The registration's time stamp; the system clock when none.
    const Clock* clock = nullptr;

    static DesktopLoginSteps production();
};

// What the running application installs for the login window: the framework's set-up and the
// title bar's drag area and window buttons, installed by the app's composition, and how the
// window gets the login window's size, installed by the window's set-up at start.
struct DesktopLoginHooks {
    std::function<void()> initApp;
    std::function<void()> restoreWindowSize;
    // Each builds one new view; until installed, an empty one.
    std::function<QWidget*()> dragArea = [] { return new QWidget; };
    std::function<QWidget*()> windowButtons = [] { return new QWidget; };
};

// The hooks of the running application.
DesktopLoginHooks& desktopLoginHooks();

// The screen of "/main": logs out whatever session is stored, then offers the phone forms
// (number, then login or registration; the password reset) or the QR code. It never navigates;
// a login that succeeds replaces it with the main window.
class DesktopLoginPage : public QWidget {
    Q_OBJECT
public:
    explicit DesktopLoginPage(const HomeServices& services, QWidget* parent = nullptr);
    DesktopLoginPage(const HomeServices& services, DesktopLoginSteps steps,
                     QWidget* parent = nullptr);

    static constexpr int kLoadingStep = -1;
    static constexpr int kPhoneStep = 1;
    static constexpr int kAccountStep = 2;

    DesktopLoginMode loginMode() const { return _loginMode; }
    int formStep() const { return _formStep; }
    // The panel on the right half of the card.
    QWidget* panel() const { return panel_; }
    QWidget* modeSwitch() const { return modeSwitch_; }
    // The strip at the top where the window's drag area and buttons go.
    QWidget* titleBar() const { return titleBar_; }

    void toggleMode();
    void _setStep(int step);
    void onPhoneChecked(const QString& phone, bool isRegistered, LoginType loginType);
    void onBackToAccount();

private:
    QCoro::Task<void> _initialize();
    void _buildForm();
    QWidget* newPanel();
    QWidget* buildCard();
    QWidget* buildVisionPanel();
    QWidget* buildFooter();
    void updateModeSwitch();

    const HomeServices& services_;
    DesktopLoginSteps steps_;
    DesktopLoginMode _loginMode = DesktopLoginMode::phone;
    int _formStep = kLoadingStep;
    QString _phone;
    bool _isRegistered = false;
    LoginType _suggestedLoginType = LoginType::password;

    QWidget* titleBar_ = nullptr;
    QWidget* panelHolder_ = nullptr;
    QWidget* panel_ = nullptr;
    QString panelKey_;
    QWidget* modeSwitch_ = nullptr;
    ImageItem* modeIcon_ = nullptr;
};
