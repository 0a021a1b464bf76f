#include "page/login/phone/phone_page.h"

#include <utility>

#include <QCoroFuture>
#include <QFuture>

#include "framework/vodu_vodez.h"
#include "lib_base/custom_scroll/kx_scroll_view.h"
#include "page/home/home_services.h"
#include "page/login/phone/phone_form.h"
#include "platform_channel/privacy_utils.h"
#include "utils/user_utils.h"

PhonePage::PhonePage(const HomeServices& services, bool showOneTap, LoginEntryType entryType,
                     LoginPageTiming timing, QWidget* parent)
    : BasePageStateFit(parent),
      services_(services),
      showOneTap_(showOneTap),
      entryType_(entryType),
      timing_(std::move(timing)) {
    privacy_utils::turnOnPrivacyWindow();
}

PhonePage::~PhonePage() {
    privacy_utils::turnOffPrivacyWindow();
}

QWidget* PhonePage::buildUI() {
    form_ = new phone_form::myPhonePage(services_, showOneTap_, entryType_, timing_);
    return new KXScrollView(form_);
}

QString PhonePage::backgroundImage() const {
    return QStringLiteral("assets/image/login/login_bg_colour@3x.png");
}

void registerPhonePage(const HomeServices& services) {
    UserUtils::setLoginPageOpener([&services](LoginEntryType entryType) -> QCoro::Task<void> {
        auto pushed =
            ones().to([&services, entryType] { return new PhonePage(services, false, entryType); });
        if (pushed) {
            QFuture<QVariant> result = std::move(*pushed);
            co_await result;
        }
    });
}
