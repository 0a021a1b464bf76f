#include "new/pages/login/login_logic.h"

LoginLogic::LoginLogic(QObject* parent) : BaseGetXController(parent) {}

void LoginLogic::onArguments(const QVariant& arguments) {
    state_.canBack = arguments.toMap().value(QStringLiteral("canBack")).toBool();
}

void LoginLogic::onReady() {
    upSubmitController();
}

void LoginLogic::upSubmitController() {
    SubmitController form;
    form.controllers.append(state_.phoneController());
    if (state_.type == 1) {
        form.controllers.append(state_.codeController());
    } else if (state_.type != 0) {
        form.controllers.append(state_.pwdController());
    }
    state_.submitController = std::move(form);
}
