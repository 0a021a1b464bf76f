#pragma once

#include <functional>
#include <vector>

#include <QString>

#include "entity/select_single_content.h"
#include "widget/dialog/desktop_dialog/single_train_picker_view.h"

// What a confirmed single-training choice hands back: its kind (1 initials and finals, 2 a
// syllable under an initial, 3 a syllable under a final), the chosen items and the syllable
// (empty for a set of initials and finals).
using SingleTrainConfirm =
    std::function<void(int selectType, std::vector<SelectSingleContent> list, QString combinePy)>;

// The desktop picker's body: both pages at the dialog's sizes. A confirmation closes the dialog
// and hands the choice on 300 ms later.
class SingleTrainDialogContent : public SingleTrainPickerView {
    Q_OBJECT
public:
    static inline const QString tag = QStringLiteral("single_train_dialog");

    SingleTrainDialogContent(const ControlsServices& services, SingleTrainConfirm onConfirm,
                             std::vector<SelectSingleContent> selectSingleContentList,
                             QString alphabetPath = QString(), QWidget* parent = nullptr);

    static SingleTrainPickerLook dialogLook();

protected:
    void deliver(SingleTrainChoice choice) override;

private:
    SingleTrainConfirm onConfirm_;
};

// The desktop single-training picker under the tag "single_train_dialog".
void showSingleTrainDesktopDialog(const ControlsServices& services, SingleTrainConfirm onConfirm,
                                  std::vector<SelectSingleContent> selectSingleContentList = {});
