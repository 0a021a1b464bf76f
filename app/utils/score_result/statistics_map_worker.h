#pragma once

#include <memory>

#include <QCoroTask>

#include "entity/core_algorithm_model.h"
#include "entity/kt_online_param_model.h"
#include "new/model/get_info_model.h"
#include "utils/score_result/phoneme_statistics.h"

class ComputeManager;

// What the compute worker is handed for one statistics call: the request and the learner
// whose organisation deduction the scores take.
struct SpecialScoreJob {
    SpecialScoreRequest request;
    UserInfo user;
};

// The scoring sets a work item reads on the worker: the worker's own copies, the built-in ones
// until the first update has reached it.
struct WorkerScoringSets {
    std::shared_ptr<const KtOnlineParamModel> engine;
    std::shared_ptr<const CoreAlgorithmModel> core;
};
WorkerScoringSets workerScoringSets();

// The statistics call as the worker runs it, with the worker's own copies of the scoring
// sets (the built-in ones until the first update has reached it).
SpecialScoreResult specialScoreOnWorker(const SpecialScoreJob& job);

// Runs the statistics call on the worker, within its time limits, on copies of the marks so
// that the worker shares nothing with the caller. Throws what ComputeManager::compute throws.
QCoro::Task<SpecialScoreResult> computeSpecialScore(ComputeManager& compute,
                                                    SpecialScoreRequest request, UserInfo user);
