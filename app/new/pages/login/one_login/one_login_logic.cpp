#include "new/pages/login/one_login/one_login_logic.h"

#include <exception>

#include <QPointer>

#include "framework/task_set.h"
#include "lib_base/dialog/dialog_util.h"
#include "new/dialog/dialog_login_privacy.h"
#include "page/home/home_services.h"
#include "utils/clog.h"
#include "utils/toast_utils.h"

OneLoginLogic::OneLoginLogic(const HomeServices& services, QObject* parent)
    : BaseGetXController(parent), services_(services) {}

void OneLoginLogic::onArguments(const QVariant& arguments) {
    state_.phone = arguments.toMap().value(QStringLiteral("phone")).toString();
}

void OneLoginLogic::canLogin() {
    if (state_.agreed.value()) {
        login();
        return;
    }
    QPointer<OneLoginLogic> self(this);
    (void)DialogUtil::showDialogBottom(new DialogLoginPrivacy([self] {
        if (self) {
            self->login();
        }
    }));
}

void OneLoginLogic::login() {
    if (state_.loading.value()) {
        return;
    }
    state_.loading.set(true);
    services_.tasks.start(tryOneTapLogin());
}

QCoro::Task<void> OneLoginLogic::tryOneTapLogin() {
    QPointer<OneLoginLogic> self(this);
    const HomeOneTapLoginCalls& oneTap = services_.oneTapLogin;
    QString phone;
    if (oneTap.getQuickLoginAnonymousPhone) {
        try {
            auto pending = oneTap.getQuickLoginAnonymousPhone();
            phone = co_await std::move(pending);
        } catch (const std::exception& error) {
            clog(QStringLiteral("one-tap login unavailable: ") + QString::fromUtf8(error.what()));
        }
    }
    if (!self) {
        co_return;
    }
    if (phone.isEmpty()) {
        toastUtils().show(kUnavailableMessage);
        state_.loading.set(false);
        co_return;
    }
    // The service finishes the login from here; the indicator stays until it does.
    oneTap.pushHuaweiLogin(phone);
}
