#pragma once

#include <memory>

#include "lib_base/base/qv_base_page.h"

class LoginLogic;

// The login window of the route "/login": it shows nothing of its own; its controller, which
// prepares the phone login form, is registered while the page lives.
class LoginWinPage : public QVBasePage {
    Q_OBJECT
public:
    explicit LoginWinPage(QWidget* parent = nullptr);
    ~LoginWinPage() override;

    LoginLogic& logic() const { return *logic_; }

protected:
    QWidget* onBuild() override;
    void showEvent(QShowEvent* event) override;

private:
    std::shared_ptr<LoginLogic> logic_;
};
