/*
 * Passes the values it was constructed with to the login form and wraps that form in a scroll
 * view. loginMode_ keeps the starting mode; a later switch of panels is known only to the form.
 */
#include "page/login/login/login_page.h"

#include "lib_base/custom_scroll/kx_scroll_view.h"
#include "page/login/login/login_form.h"

LoginPage::LoginPage(const HomeServices& services, QString phoneNumber, bool isRegistered,
                     int loginMode, LoginEntryType entryType, LoginPageTiming timing,
                     QWidget* parent)
    : BasePageStateFit(parent),
      services_(services),
      phoneNumber_(std::move(phoneNumber)),
      isRegistered_(isRegistered),
      loginMode_(loginMode),
      entryType_(entryType),
      timing_(std::move(timing)) {}

QWidget* LoginPage::buildUI() {
    form_ = new login_form::myPhonePage(services_, phoneNumber_, isRegistered_, loginMode_,
                                        entryType_, timing_);
    return new KXScrollView(form_);
}
