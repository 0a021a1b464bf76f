#pragma once

#include <functional>
#include <vector>

#include <QCoroTask>

#include "entity/select_single_content.h"
#include "entity/test_word.h"
#include "widget/dialog/desktop_dialog/single_train_desktop_dialog.h"

struct TrainTypeModelEntity;

// The practice tab's helpers that the training pages use.
class Practice {
public:
    // The phone-layout single-training picker: the items chosen before, the page it starts on
    // (`selectType`) and what a confirmation does.
    using SingleTrainSheetOpener = std::function<void(
        std::vector<SelectSingleContent> list, int selectType, SingleTrainConfirm onConfirm)>;
    // What the practice tab does with its unfinished training: reopen it, or upload it before a
    // new one starts.
    struct UnfinishedTrainActions {
        std::function<void()> continueLastTrain;
        std::function<QCoro::Task<void>()> uploadUnfinishedTrain;
    };

    // Remembers the card's single-training choice (its items and its combination) for the
    // next single training.
    static void saveLastSingleTrainRecord(const TrainTypeModelEntity& card);
    // Gives the card the remembered choice; without one, the initial b alone when
    // `defaultValue`, else the card stays as it is.
    static void getLastSingleTrainRecord(TrainTypeModelEntity& card, bool defaultValue = false);
    // Opens the training a practice card stands for: the single-training picker first for a
    // single training, then the setup sheet.
    static void goTrainExecute(TrainTypeModelEntity card,
                               std::vector<TestWord> selectedWordList = {});
    // The picker installs itself here; until then a single training only logs.
    static void setSingleTrainSheetOpener(SingleTrainSheetOpener opener);

    // Asks whether to finish the unfinished training or to start the one of `card` with the
    // given words: "完成上次训练" reopens the unfinished one, "开始新训练" uploads it and then
    // opens the new one's setup.
    static void showMyContinueNewTrainSelectDialog(TrainTypeModelEntity card,
                                                   std::vector<TestWord> selectedWordList = {});
    // The training records install these; until then continuing only logs and a new training
    // starts without an upload.
    static void setUnfinishedTrainActions(UnfinishedTrainActions actions);
};
