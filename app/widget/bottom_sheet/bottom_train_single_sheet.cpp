/*
 * Adapts the shared single-item training picker to a bottom sheet and opens it.
 * showTrainSingleBottomSheet measures the root window, sets up the modal sheet and builds a
 * SingleContent inside it. The base view calls the overrides here for a reached limit, a clear, an
 * empty confirm or a finished choice, and deliver passes that choice to the caller's callback.
 */
#include "widget/bottom_sheet/bottom_train_single_sheet.h"

#include <utility>

#include "config/size_extension.h"
#include "lib_base/controls_services.h"
#include "lib_base/route/app_navigation.h"
#include "lib_base/sheet/base_bottom_modal_sheet.h"
#include "utils/console_print.h"
#include "utils/toast_utils.h"

namespace {

constexpr qreal kSingleSheetShare = 0.8;
constexpr qreal kSingleSheetPageShare = 0.7;

}  // namespace

SingleContent::SingleContent(const ControlsServices& services, int selectType,
                             std::vector<SelectSingleContent> selectSingleContentList,
                             SingleTrainConfirm onConfirm, qreal screenHeight, QString alphabetPath,
                             QWidget* parent)
    : SingleTrainPickerView(
          services,
          SingleTrainPickerArgs{SingleTrainPickerForm::sheet, std::move(selectSingleContentList),
                                selectType, std::move(alphabetPath)},
          sheetLook(screenHeight), parent),
      onConfirm_(std::move(onConfirm)) {}

// Static because the constructor calls it to build an argument for the base class, before this
// object exists. The page area is a share of the same height as the sheet: a window 800 high gives
// a sheet of 640 and pages of 560.
SingleTrainPickerLook SingleContent::sheetLook(qreal screenHeight) {
    SingleTrainPickerLook look;
    look.chipWidth = 56;
    look.chipHeight = 36;
    look.chipFontSize = 14;
    look.tabFontSize = 14;
    look.tabFontWeight = 600;
    look.confirmFontSize = 16;
    look.checkImage = QStringLiteral("assets/image/train/trainpopup_ic_singleselect.png");
    look.pageHeight = screenHeight * kSingleSheetPageShare;
    look.barsOverlayPages = true;
    look.multiSelectEndSpace = 110;
    look.groupEndSpace = 80;
    return look;
}

void SingleContent::limitReached() {
    toastUtils().show(QStringLiteral("已超过勾选上限"));
}

// The flag is ignored, so the toast is the same whatever it holds.
void SingleContent::afterClear(bool) {
    toastUtils().show(QStringLiteral("已清除"));
}

void SingleContent::nothingToConfirm(bool combinationPage) {
    toastUtils().show(combinationPage ? QStringLiteral("请先选择需要练习的拼音")
                                      : QStringLiteral("请勾选需要练习的单项"));
}

void SingleContent::confirmTapped(bool combinationPage) {
    printToConsole(QStringLiteral("confirm ") + QString::number(combinationPage ? 1 : 0));
}

void SingleContent::deliver(SingleTrainChoice choice) {
    // An empty callback drops the choice. The list and the combination are moved out, so the
    // choice must not be read after the call.
    if (onConfirm_) {
        onConfirm_(choice.selectType, std::move(choice.list), std::move(choice.combinePy));
    }
}

void showTrainSingleBottomSheet(const ControlsServices& services, SingleTrainConfirm onConfirm,
                                std::vector<SelectSingleContent> selectSingleContentList,
                                int selectType) {
    Navigator* root = services.navigation.rootNavigator();
    if (!root) {
        printToConsole(QStringLiteral("showTrainSingleBottomSheet: no root navigator"));
        return;
    }
    const qreal screenHeight = root->window()->height();
    BottomModalSheetOptions options;
    options.headTitle = QStringLiteral("单项训练");
    options.height = screenHeight * kSingleSheetShare;
    options.scrollable = false;
    options.enableDrag = false;
    // The sheet is built once: it keeps its own state and never asks for a rebuild.
    showBottomModalSheet(
        root,
        [services, onConfirm = std::move(onConfirm), list = std::move(selectSingleContentList),
         selectType, screenHeight](QWidget*, const SheetStateSetter&) {
            // The captures of this lambda are constant, so the list and the callback are copied
            // here, not moved.
            return new SingleContent(services, selectType, list, onConfirm, screenHeight);
        },
        std::move(options));
}
