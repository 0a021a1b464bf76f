#pragma once

#include "base/base_page_state_fit.h"
#include "new/enums/login_entry_type.h"
#include "page/login/login_page_timing.h"

struct HomeServices;

namespace phone_form {
class myPhonePage;
}  // namespace phone_form

// The first step of the phone login: the number and the consent, then the registration check,
// after which the login page replaces this one. The window's capture protection is on while
// the page exists.
class PhonePage : public BasePageStateFit {
    Q_OBJECT

public:
    explicit PhonePage(const HomeServices& services, bool showOneTap = false,
                       LoginEntryType entryType = LoginEntryType::normal,
                       LoginPageTiming timing = {}, QWidget* parent = nullptr);
    ~PhonePage() override;

    bool showOneTap() const { return showOneTap_; }
    LoginEntryType entryType() const { return entryType_; }
    // Null until the page is built.
    phone_form::myPhonePage* form() const { return form_; }

protected:
    QWidget* buildUI() override;
    QString backgroundImage() const override;
    bool isShowBackgroundImage() const override { return true; }
    BoxFit backgroundImageFit() const override { return BoxFit::fitWidth; }

private:
    const HomeServices& services_;
    bool showOneTap_;
    LoginEntryType entryType_;
    LoginPageTiming timing_;
    phone_form::myPhonePage* form_ = nullptr;
};

// Installs the phone login page as the one the account helpers open.
void registerPhonePage(const HomeServices& services);
