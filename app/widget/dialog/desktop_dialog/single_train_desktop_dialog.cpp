#include "widget/dialog/desktop_dialog/single_train_desktop_dialog.h"

#include "utils/clog.h"

void showSingleTrainDesktopDialog(SingleTrainConfirm, std::vector<SelectSingleContent>) {
    clog(QStringLiteral("the single-training picker is not built yet"));
}
