#pragma once

#include "new/base/base_page.h"
#include "new/enums/login_entry_type.h"

// The phone login page. For now it only names itself; the login form comes with the mobile
// login.
class PhonePage : public BasePage {
    Q_OBJECT

public:
    explicit PhonePage(bool showOneTap = false, LoginEntryType entryType = LoginEntryType::normal,
                       QWidget* parent = nullptr);

    bool showOneTap() const { return showOneTap_; }
    LoginEntryType entryType() const { return entryType_; }

protected:
    QWidget* onBuild() override;

private:
    bool showOneTap_;
    LoginEntryType entryType_;
};
