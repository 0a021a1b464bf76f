#pragma once

#include <functional>
#include <memory>
#include <vector>

#include <QString>

#include "entity/test_word.h"
#include "entity/train_ai_paper.h"

struct TrainingServices;

// What a run does around its results: the result page of a finished run, the refreshes of the
// screens that show its words, tasks and totals, and the way out of a run left without words;
// an unset step is skipped.
struct BasicTrainFinishSteps {
    std::function<void(std::shared_ptr<TrainAiPaper> paper)> showResult;
    std::function<void(std::vector<TestWord> words)> updateTrainWords;
    std::function<void()> refreshTasks;
    std::function<void()> refreshTrainData;
    // Has the practice state read the newest paper again once a group is stored.
    std::function<void()> refreshLatestTrain;
    std::function<void(QString message)> leaveRun;
};

// The desktop's: the desktop result page, the frequent words, the task list and the practice
// totals; a run without words is left with a toast.
BasicTrainFinishSteps desktopBasicTrainFinishSteps(const TrainingServices& services);
