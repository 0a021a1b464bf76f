#include "widget/dialog/shared_dialog_routes.h"

#include "platform_channel/qr_code_utils.h"
#include "widget/bottom_sheet/basic_train_word_sheet.h"
#include "widget/dialog/desktop_dialog/word_dialog.h"
#include "widget/dialog/show_login_dialog.h"
#include "widget/text/term_services.h"

void installSharedDialogRoutes() {
    termServices().showWordDialog = [](WordDialogRequest request) {
        showWordDialog(std::move(request));
    };
    termServices().showBasicTrainWordSheet = [](std::shared_ptr<DyeWordPin> pin,
                                                QStringList otherPinyins,
                                                std::function<void()> onDismiss) {
        showBasicTrainWordSheet(std::move(pin), std::move(otherPinyins), std::move(onDismiss));
    };
    QrCodeRoutes& routes = QrCodeUtils::routes();
    routes.showLoginDialog = [](const QString& message) { showLoginDialog(message); };
    routes.showUnsupportedQrcodeDialog = [] { showUnsupportedQrcodeDialog(); };
}
