/*
 * Shows the single-training picker in a desktop dialog and passes the result to the caller.
 * showSingleTrainDesktopDialog puts a SingleTrainDialogContent into the dialog builder; the
 * inherited view then gathers the choice and ends in deliver, which dismisses the dialog and
 * schedules the stored callback. Opening and dismissing both use SingleTrainDialogContent::tag,
 * and the two must stay the same for deliver to close this dialog.
 */
#include "widget/dialog/desktop_dialog/single_train_desktop_dialog.h"

#include <chrono>
#include <utility>

#include <QCoreApplication>

#include "config/size_extension.h"
#include "framework/delay_scheduler.h"
#include "lib_base/dialog/base_dialog.h"
#include "lib_base/dialog_builder/base_dialog_desktop_builder.h"

namespace {

constexpr std::chrono::milliseconds kSingleTrainHandOverDelay{300};

}  // namespace

SingleTrainDialogContent::SingleTrainDialogContent(
    const ControlsServices& services, SingleTrainConfirm onConfirm,
    std::vector<SelectSingleContent> selectSingleContentList, QString alphabetPath, QWidget* parent)
    : SingleTrainPickerView(
          services,
          SingleTrainPickerArgs{SingleTrainPickerForm::dialog, std::move(selectSingleContentList),
                                0, std::move(alphabetPath)},
          dialogLook(), parent),
      onConfirm_(std::move(onConfirm)) {}

// Static because the constructor calls it while its base class is still being set up, before any
// member of this class exists.
SingleTrainPickerLook SingleTrainDialogContent::dialogLook() {
    SingleTrainPickerLook look;
    look.checkImage = QStringLiteral("assets/image/windows/trainpopup_ic_singleselect.png");
    look.columnHeight = SizeExtension::setWidth(480);
    return look;
}

void SingleTrainDialogContent::deliver(SingleTrainChoice choice) {
    dismissDialog(tag);
    // The dialog is gone by then: the hand-over belongs to the application.
    DelayScheduler::system().schedule(
        kSingleTrainHandOverDelay, QCoreApplication::instance(),
        [onConfirm = onConfirm_, choice = std::move(choice)]() mutable {
            // Calling an empty std::function would throw, so a caller may pass none.
            if (onConfirm) {
                onConfirm(choice.selectType, std::move(choice.list), std::move(choice.combinePy));
            }
        });
}

void showSingleTrainDesktopDialog(const ControlsServices& services, SingleTrainConfirm onConfirm,
                                  std::vector<SelectSingleContent> selectSingleContentList) {
    BaseDialogDesktopOptions options;
    options.title = QStringLiteral("单项训练");
    options.width = SizeExtension::setWidth(580);
    options.constrainsHeight = true;
    // The pages set their own margins, and the divider above the button bar can run from edge to
    // edge.
    options.horPadding = 0;
    options.bottomPadding = 0;
    DialogOptions dialog;
    dialog.tag = SingleTrainDialogContent::tag;
    showDialogKX(new BaseDialogDesktopBuilder(
                     new SingleTrainDialogContent(services, std::move(onConfirm),
                                                  std::move(selectSingleContentList)),
                     std::move(options)),
                 std::move(dialog));
}
