#pragma once

#include <memory>

#include <QLineEdit>

#include "lib_base/base/submit_controller.h"

// The state of the login window: the phone login form it prepares.
class LoginState {
public:
    // Whether the window may be left with the back action (route argument "canBack").
    bool canBack = false;
    // The form: 0 the phone number only, 1 with the SMS code, any other the password. Nothing
    // chooses another before the controller is ready, so the window starts with the number.
    int type = 0;
    // The fields the chosen form must have filled.
    SubmitController submitController;

    // Each field is made when first used.
    QLineEdit* phoneController() { return field(phone_); }
    QLineEdit* codeController() { return field(code_); }
    QLineEdit* pwdController() { return field(pwd_); }

private:
    static QLineEdit* field(std::unique_ptr<QLineEdit>& slot) {
        if (!slot) {
            slot = std::make_unique<QLineEdit>();
        }
        return slot.get();
    }

    std::unique_ptr<QLineEdit> phone_;
    std::unique_ptr<QLineEdit> code_;
    std::unique_ptr<QLineEdit> pwd_;
};
