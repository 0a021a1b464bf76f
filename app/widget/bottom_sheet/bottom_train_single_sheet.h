#pragma once

#include <vector>

#include <QString>

#include "entity/select_single_content.h"
#include "widget/dialog/desktop_dialog/single_train_desktop_dialog.h"
#include "widget/dialog/desktop_dialog/single_train_picker_view.h"

// The mobile picker's body: both pages at the sheet's sizes, under the head "单项训练". It
// names the taps that change nothing in a toast, restores a given combination on its page and
// hands a confirmed choice on at once; the caller closes the sheet.
class SingleContent : public SingleTrainPickerView {
    Q_OBJECT
public:
    // `screenHeight`: the window's logical height, of which the page area takes 0.7.
    SingleContent(const ControlsServices& services, int selectType,
                  std::vector<SelectSingleContent> selectSingleContentList,
                  SingleTrainConfirm onConfirm, qreal screenHeight,
                  QString alphabetPath = QString(), QWidget* parent = nullptr);

    static SingleTrainPickerLook sheetLook(qreal screenHeight);

protected:
    void limitReached() override;
    void afterClear(bool cleared) override;
    void nothingToConfirm(bool combinationPage) override;
    void confirmTapped(bool combinationPage) override;
    void deliver(SingleTrainChoice choice) override;

private:
    SingleTrainConfirm onConfirm_;
};

// Opens the picker as a bottom sheet on the root navigator, 0.8 of the screen high; a tap
// outside closes it without a result.
void showTrainSingleBottomSheet(const ControlsServices& services, SingleTrainConfirm onConfirm,
                                std::vector<SelectSingleContent> selectSingleContentList,
                                int selectType);
