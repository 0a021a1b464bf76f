#pragma once

#include <functional>
#include <vector>

#include <QCoroTask>

#include "entity/test_word.h"
#include "entity/train_type_model_entity.h"
#include "framework/state_notifier.h"
#include "new/base/practice_model.h"

class QWidget;

// What the controls and the features reach of the practice notifier. The notifier lives with
// the shell; the composition root hands it in.
class PracticeStore : public StateNotifier<PracticeModel> {
public:
    using StateNotifier::StateNotifier;

    // Publishes the learner's stored totals when there are any.
    virtual void refreshTrainData() = 0;
    // The practice tab's base courses, loaded until one load succeeded.
    virtual QCoro::Task<void> getAllNormalExamBaseCourse() = 0;
    virtual void initTabBarController(QWidget* tabBar) = 0;
};

// The practice state as the composition root hands it in: the notifier, built at its first
// read, and its operations that need none.
struct PracticeCalls {
    std::function<PracticeStore&()> store;
    // The remembered single-training choice: stored, and given to an entity.
    std::function<void(const TrainTypeModelEntity&)> saveLastSingleTrainRecord;
    std::function<void(TrainTypeModelEntity&, bool defaultValue)> getLastSingleTrainRecord;
    // Opens the setup of a new run.
    std::function<void(TrainTypeModelEntity, std::vector<TestWord>)> goTrainExecute;
};
