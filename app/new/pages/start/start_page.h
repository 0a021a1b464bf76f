#pragma once

#include "new/base/base_page.h"

// The page of "/start": the launch picture over the home background while the start
// controller initialises the application. It reads nothing from the controller's state.
class StartPage : public BasePage {
    Q_OBJECT
public:
    using BasePage::BasePage;

protected:
    QWidget* onBuild() override;
    bool onFullScreen() override { return true; }
};
