#pragma once

#include <QString>

#include "base/base_page_state_fit.h"
#include "new/enums/login_entry_type.h"
#include "page/login/login_page_timing.h"

struct HomeServices;

namespace login_form {
class myPhonePage;
}  // namespace login_form

// The second step of the phone login: the number masked, then the password panel (a
// `loginMode` other than 0) or the code panel (0), in its registration form for a new number.
class LoginPage : public BasePageStateFit {
    Q_OBJECT
public:
    LoginPage(const HomeServices& services, QString phoneNumber, bool isRegistered, int loginMode,
              LoginEntryType entryType, LoginPageTiming timing = {}, QWidget* parent = nullptr);

    const QString& phoneNumber() const { return phoneNumber_; }
    bool isRegistered() const { return isRegistered_; }
    int loginMode() const { return loginMode_; }
    LoginEntryType entryType() const { return entryType_; }
    // Null until the page is built.
    login_form::myPhonePage* form() const { return form_; }

protected:
    QWidget* buildUI() override;

private:
    const HomeServices& services_;
    QString phoneNumber_;
    bool isRegistered_;
    int loginMode_;
    LoginEntryType entryType_;
    LoginPageTiming timing_;
    login_form::myPhonePage* form_ = nullptr;
};
