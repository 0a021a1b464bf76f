#include "widget/dialog/shared_dialog_routes.h"

#include "widget/bottom_sheet/basic_train_word_sheet.h"
#include "widget/dialog/desktop_dialog/word_dialog.h"
#include "widget/text/term_services.h"

void installSharedDialogRoutes(const ControlsServices& services) {
    termServices().showWordDialog = [&services](WordDialogRequest request) {
        showWordDialog(std::move(request), services.compare);
    };
    termServices().showBasicTrainWordSheet = [&services](std::shared_ptr<DyeWordPin> pin,
                                                         QStringList otherPinyins,
                                                         std::function<void()> onDismiss) {
        showBasicTrainWordSheet(services, std::move(pin), std::move(otherPinyins),
                                std::move(onDismiss));
    };
}
