#pragma once

#include <optional>
#include <vector>

#include <QObject>
#include <QString>
#include <QStringList>

#include "entity/select_single_content.h"
#include "entity/sy_py_bean.h"
#include "framework/rx.h"
#include "utils/test/single_train_pinyin.h"

struct PracticeCalls;

// The desktop dialog or the mobile sheet: they log differently, find other ü spellings, and
// only the sheet restores a combination.
enum class SingleTrainPickerForm { dialog, sheet };

// What a picker opens with.
struct SingleTrainPickerArgs {
    SingleTrainPickerForm form = SingleTrainPickerForm::dialog;
    std::vector<SelectSingleContent> selectSingleContentList;
    // The kind of the given list (the sheet restores a combination for 2 and 3).
    int selectType = 0;
    // The alphabet to read; the packaged one when empty.
    QString alphabetPath;
};

// The state of one single-training picker: the remote switches and limit, the weak items, the
// multi-selection and the syllable groups with the chosen syllable. It opens from the remote
// parameters and the practice state, and reads the alphabet on the next turn of the event loop.
class SingleTrainPickerState : public QObject {
    Q_OBJECT
public:
    // The weak items come from `practice`'s per-sound averages.
    SingleTrainPickerState(SingleTrainPickerArgs args, const PracticeCalls& practice,
                           QObject* parent = nullptr);

    enum class ChipTap { added, removed, unchanged, atLimit };

    // A tap on an initial or final of the multi-select page.
    ChipTap tapSmYm(const QString& item);
    // Empties the multi-selection; false when nothing was chosen.
    bool clearSelected();
    // A tap on group row `group`: lists its syllables, makes it current and clears the chosen
    // syllable; nothing for the current row.
    void selectGroup(int group);
    // A tap on syllable `index` of the current group.
    void selectPy(int index);
    // The result a confirmation of the page hands back; none while nothing is chosen.
    std::optional<SingleTrainChoice> confirmation(bool combinationPage) const;

    // Fills the groups from the alphabet (and, for the sheet, restores a combination).
    void initPyGroupData();
    void updateGroupPyListBySy(int group);

    bool isWeak(const QString& item) const { return multiWeaknessPy.contains(item); }
    const SingleTrainPickerArgs& args() const { return args_; }

    bool pyGroupEnabled = false;
    int weaknessCount = 0;
    int multiSelectMaxCount = 4;
    Rx<int> tabIndex{0};
    QStringList multiWeaknessPy;
    Rx<QStringList> selectSmYmList;
    QStringList syList;
    std::vector<SyPyBean> allPyList;
    std::vector<SyPyBean> groupPyList;
    Rx<int> syIndex{0};
    Rx<int> pyIndex{-1};

signals:
    // groupPyList was replaced.
    void groupPyListChanged();

private:
    void readRemoteParams();
    void readWeakItems(const PracticeCalls& practice);
    void restoreCombination();
    void log(const QString& line) const;

    SingleTrainPickerArgs args_;
};
