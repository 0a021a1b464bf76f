#pragma once

#include <QVariant>

#include "lib_base/base/base_getx_controller.h"
#include "new/pages/login/login_state.h"

// The controller of the login window: the fields of its phone login form, grouped once it is
// ready.
class LoginLogic : public BaseGetXController {
    Q_OBJECT
public:
    explicit LoginLogic(QObject* parent = nullptr);

    LoginState& state() { return state_; }

    // The fields of the form of `type`: the number, with the code (1) or the password (others).
    void upSubmitController();

protected:
    void onArguments(const QVariant& arguments) override;
    void onReady() override;

private:
    LoginState state_;
};
