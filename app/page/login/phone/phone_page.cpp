#include "page/login/phone/phone_page.h"

#include "lib_base/custom_scroll/kx_scroll_view.h"
#include "page/login/phone/phone_form.h"
#include "platform_channel/privacy_utils.h"

PhonePage::PhonePage(bool showOneTap, LoginEntryType entryType, LoginPageTiming timing,
                     QWidget* parent)
    : BasePageStateFit(parent),
      showOneTap_(showOneTap),
      entryType_(entryType),
      timing_(std::move(timing)) {
    privacy_utils::turnOnPrivacyWindow();
}

PhonePage::~PhonePage() {
    privacy_utils::turnOffPrivacyWindow();
}

QWidget* PhonePage::buildUI() {
    form_ = new phone_form::myPhonePage(showOneTap_, entryType_, timing_);
    return new KXScrollView(form_);
}

QString PhonePage::backgroundImage() const {
    return QStringLiteral("assets/image/login/login_bg_colour@3x.png");
}
