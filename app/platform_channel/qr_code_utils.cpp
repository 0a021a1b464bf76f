/*
 * Keeps the waiting practice chapter, the waiting H5 address and the page routes in one state
 * object of the application context. Opening a practice uses up its chapter. An H5 address passes
 * the whitelist first, then its title is fetched, and only then does the login state decide
 * between the page and the login dialog.
 */
#include "platform_channel/qr_code_utils.h"

#include "entity/online_param_model.h"
#include "framework/app_context.h"
#include "framework/service_locator.h"
#include "new/utils/user_util.h"
#include "utils/clog.h"
#include "utils/scan_qr_code_utils.h"
#include "utils/toast_utils.h"
#include "widget/web_view/web_view_utils.h"

namespace {

struct QrCodeState {
    int practiceIndex = QrCodeUtils::kNoPractice;
    QString pendingH5Address;
    QrCodeRoutes routes;
};

QrCodeState& qrCodeState() {
    return appContext().state<QrCodeState>();
}

}  // namespace

int QrCodeUtils::practiceIndex() {
    return qrCodeState().practiceIndex;
}

void QrCodeUtils::setPracticeIndex(int chapterIndex) {
    qrCodeState().practiceIndex = chapterIndex;
}

QString QrCodeUtils::pendingH5Address() {
    return qrCodeState().pendingH5Address;
}

void QrCodeUtils::setPendingH5Address(const QString& address) {
    qrCodeState().pendingH5Address = address;
}

QrCodeRoutes& QrCodeUtils::routes() {
    return qrCodeState().routes;
}

void QrCodeUtils::goPracticePage() {
    QrCodeState& state = qrCodeState();
    // The slot is emptied before the route runs, so a route that throws cannot leave the chapter
    // waiting: with 7 waiting, the route gets 7 and the slot holds -1.
    const int chapterIndex = std::exchange(state.practiceIndex, kNoPractice);
    try {
        if (!state.routes.openChapterPractice) {
            throw std::logic_error("no chapter practice page");
        }
        state.routes.openChapterPractice(chapterIndex);
    } catch (const std::exception& error) {
        toastUtils().show(QStringLiteral("未知异常"));
        clog(QStringLiteral("goPracticePage error: ") + QString::fromUtf8(error.what()));
    }
}

QCoro::Task<> QrCodeUtils::goH5Page(QString address) {
    const QString whitelist =
        getIt().get<OnlineParamModel>().qrcode_h5_whitelist.value_or(QStringLiteral("[]"));
    if (!QrCodeWhitelist::isAllowed(address, whitelist)) {
        // A refused address must not stay behind for a later login.
        qrCodeState().pendingH5Address.clear();
        if (const auto& show = routes().showUnsupportedQrcodeDialog) {
            show();
        } else {
            clog(QStringLiteral("goH5Page: unsupported code ") + address);
        }
        co_return;
    }
    const std::optional<QString> title = co_await WebViewUtils::getWebPageTitle(address);
    // Checked after the title fetch, so a login completed during that wait already counts.
    if (!UserUtil::user().userId.isEmpty()) {
        qrCodeState().pendingH5Address.clear();
        WebViewUtils::directToH5Page(address, title);
        co_return;
    }
    // The address parameter is not stored here: it waits only if setPendingH5Address was called
    // with it.
    const QString text = QStringLiteral("登录后跳转学习");
    if (const auto& show = routes().showLoginDialog) {
        show(text);
    } else {
        clog(QStringLiteral("goH5Page: ") + text);
    }
}
