#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "entity/ad_train_add_teacher_entity.h"
#include "entity/test_word.h"
#include "entity/train_type_model_entity.h"
#include "page/exam/wrong_word_retest/wrong_word_result_refreshers.h"

class AppDatabase;
class DelayScheduler;
class EvaluationRun;
class ModelReflector;
class TaskSet;
struct ControlsServices;
class SpUtil;
struct TrainData;

// What the trainings reach of the practice tab's state, which the shell holds.
struct TrainingPracticeCalls {
    // The learner's totals per category.
    std::function<const TrainData&()> trainData;
    // Whether a training left unfinished waits to be continued.
    std::function<bool()> needsContinueLastTrain;
    // Asks whether to continue the unfinished training or start this one on the words.
    std::function<void(TrainTypeModelEntity card, std::vector<TestWord> words)> askContinueOrStart;
    std::function<void(const TrainTypeModelEntity& entity)> saveLastSingleTrain;
    std::function<void()> refreshTrainData;
    // Has the practice state read the newest paper again.
    std::function<void()> refreshLatestTrain;
};

// What the training screens and providers work with. The composition root fills it from the
// application context's services; a screen gets it from the builder that makes it and hands it
// to the widgets it makes.
struct TrainingServices {
    // Owns the coroutines a screen or provider starts without waiting for them.
    TaskSet& tasks;
    AppDatabase& database;
    SpUtil& preferences;
    ModelReflector& entityRegistry;
    DelayScheduler& delays;
    // The evaluation is built after the trainings are registered: the providers reach it when
    // they are made.
    std::function<const EvaluationRun&()> evaluationRun;
    TrainingPracticeCalls practice;
    // The sheet that offers a teacher's consultation, which the mock exam's results show too.
    std::function<void(AdTrainAddTeacherEntity entry, std::function<void()> onClose)>
        showConsultTeacher;
    // How the result page of a wrong-word set reads it again.
    WrongWordResultRefreshers refreshers;
    // What the shared controls the screens make are handed.
    const ControlsServices& controls;
};

// The provider container builds the training providers at their first read, past the
// composition: they are handed the services the composition root installed in the context.
// Gives the installed ones back.
const TrainingServices& installTrainingServices(std::unique_ptr<const TrainingServices> services);
// Stops the program when none were installed.
const TrainingServices& trainingServices();
