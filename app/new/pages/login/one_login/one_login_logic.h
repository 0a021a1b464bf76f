#pragma once

#include <QCoroTask>
#include <QVariant>

#include "lib_base/base/base_getx_controller.h"
#include "new/pages/login/one_login/one_login_state.h"

struct HomeServices;

// The controller of the one-tap login screen: the consent and the login attempt. The desktop
// host has no one-tap service, so an attempt ends with a toast and the other ways to log in.
class OneLoginLogic : public BaseGetXController {
    Q_OBJECT
public:
    static inline const QString kUnavailableMessage =
        QStringLiteral("一键登录暂不可用，请使用其他方式登录");

    explicit OneLoginLogic(const HomeServices& services, QObject* parent = nullptr);

    OneLoginState& state() { return state_; }

    // Logs in when consent was given, else asks for it first.
    void canLogin();
    // Shows the busy indicator and asks the one-tap service; nothing while an attempt runs.
    void login();

protected:
    void onArguments(const QVariant& arguments) override;

private:
    QCoro::Task<void> tryOneTapLogin();

    const HomeServices& services_;
    OneLoginState state_;
};
