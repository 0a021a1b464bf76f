#include "new/pages/login/login_win_view.h"

#include "framework/controller_registry.h"
#include "lib_base/route/route_controller_start.h"
#include "new/pages/login/login_logic.h"

LoginWinPage::LoginWinPage(QWidget* parent)
    : QVBasePage(parent),
      logic_(ControllerRegistry::instance().putOwned(std::make_shared<LoginLogic>())) {}

LoginWinPage::~LoginWinPage() {
    logic_->close();
    ControllerRegistry::instance().removeOwned(logic_);
}

QWidget* LoginWinPage::onBuild() {
    return new QWidget;
}

void LoginWinPage::showEvent(QShowEvent* event) {
    startOnRoute(logic_, this);
    QVBasePage::showEvent(event);
}
