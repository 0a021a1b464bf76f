#include "widget/dialog/shared_dialog_routes.h"

#include "new/route/qr_code_utils.h"
#include "widget/dialog/desktop_dialog/word_dialog.h"
#include "widget/dialog/show_login_dialog.h"
#include "widget/text/term_services.h"

void installSharedDialogRoutes() {
    termServices().showWordDialog = [](WordDialogRequest request) {
        showWordDialog(std::move(request));
    };
    QrCodeRoutes& routes = QrCodeUtils::routes();
    routes.showLoginDialog = [](const QString& message) { showLoginDialog(message); };
    routes.showUnsupportedQrcodeDialog = [] { showUnsupportedQrcodeDialog(); };
}
