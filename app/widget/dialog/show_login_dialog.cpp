#include "widget/dialog/show_login_dialog.h"

#include <chrono>

#include "config/font_config.h"
#include "framework/delay_scheduler.h"
#include "framework/task_set.h"
#include "lib_base/controls_services.h"
#include "lib_base/dialog/base_dialog.h"
#include "lib_base/dialog_builder/base_dialog_builder.h"
#include "new/enums/login_entry_type.h"
#include "theme/kx_theme.h"
#include "utils/user_utils.h"
#include "widget/text/custom_text.h"

namespace {

constexpr qreal kLoginDialogWidth = 280;
// The card's own height; the frame adds the room above it.
constexpr qreal kLoginDialogHeight = 175;
constexpr std::chrono::milliseconds kLoginPageDelay{200};

// The small card both notices share: a title, one line and one rounded button.
void showQrNotice(const QString& title, const QString& text, const QString& button,
                  std::function<void()> onConfirm) {
    CustomText::Options look;
    look.alignment = Qt::AlignHCenter;
    look.softWrap = true;
    look.ellipsis = false;
    look.color = QColor::fromRgba(KXTheme::kBaseTextColor);
    auto* content = new CustomText(text, font_config::normal14(), look);
    BaseDialogOptions options;
    options.title = title;
    options.width = kLoginDialogWidth;
    options.positiveLabel = button;
    options.onConfirm = std::move(onConfirm);
    DialogOptions dialog;
    dialog.clickMaskDismiss = true;
    dialog.useAnimation = true;
    showDialogKX(
        new BaseDialogBuilder(content, DialogActionType::bottomSingleRoundAction,
                              kLoginDialogHeight + CardDialogMetrics::kCardTop, std::move(options)),
        std::move(dialog));
}

}  // namespace

void showLoginDialog(const QString& message, const ControlsServices& services) {
    DelayScheduler* delays = &services.delays;
    TaskSet* tasks = &services.tasks;
    showQrNotice(QStringLiteral("请先登录"), message, QStringLiteral("立即登录"), [delays, tasks] {
        dismissDialog();
        delays->schedule(kLoginPageDelay, nullptr,
                         [tasks] { tasks->start(UserUtils::goLoginPage(LoginEntryType::qrcode)); });
    });
}

void showUnsupportedQrcodeDialog() {
    showQrNotice(QStringLiteral("温馨提示"), QStringLiteral("请扫描正确的二维码"),
                 QStringLiteral("知道了"), {});
}
