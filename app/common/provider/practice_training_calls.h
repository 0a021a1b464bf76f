#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include <QCoroTask>
#include <QString>

#include "entity/dye_word_pin.h"
#include "entity/test_word.h"
#include "entity/train_ai_paper.h"

// What the practice state reaches of the trainings, which own the runs' resume caches and their
// upload queue. The training composition fills it; each upload, for the teacher task given if
// any, is true once the service took the run.
struct PracticeTrainingCalls {
    // The word queue an intensive run kept when it was left; none without one.
    std::function<std::optional<std::vector<TestWord>>(const QString& paperId)>
        cachedIntensiveWords;
    // A basic run whose score and words address are set.
    std::function<QCoro::Task<bool>(const TrainAiPaper& paper, std::vector<DyeWordPin> words,
                                    std::optional<int64_t> taskId)>
        sendBasicRun;
    // An intensive run whose words address is set, with the marks of the words read; the paper
    // names its joined recording.
    std::function<QCoro::Task<bool>(TrainAiPaper& paper, std::vector<DyeWordPin> testedWords,
                                    std::optional<int64_t> taskId)>
        sendIntensiveRun;
};
