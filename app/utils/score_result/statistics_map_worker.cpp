/*
 * Moves the phoneme statistics call off the caller's thread: computeSpecialScore packs request and
 * user into a job, and specialScoreOnWorker runs it there with scoring sets looked up on the
 * worker, not sent along.
 */
#include "utils/score_result/statistics_map_worker.h"

#include <memory>
#include <utility>
#include <vector>

#include "entity/article_pause_model.h"
#include "utils/compute_manager.h"
#include "utils/core_algorithm_util.h"
#include "utils/score_result/phoneme_utils.h"

WorkerScoringSets workerScoringSets() {
    WorkerScoringSets sets{getIsolateEngineModel(), getIsolateCoreAlgorithmModel()};
    // Each set falls back on its own, so both pointers are non-null for the caller, which
    // dereferences them unchecked.
    if (!sets.engine) {
        sets.engine = std::make_shared<const KtOnlineParamModel>();
    }
    if (!sets.core) {
        sets.core = std::make_shared<const CoreAlgorithmModel>(CoreAlgorithmModel::builtIn());
    }
    return sets;
}

SpecialScoreResult specialScoreOnWorker(const SpecialScoreJob& job) {
    const WorkerScoringSets sets = workerScoringSets();
    const std::vector<ArticlePauseModelData> noPauses;
    const ScoringInputs inputs{*sets.core, *sets.engine, job.user, noPauses};
    return PhonemeUtils::getSpecialScoreAndAiPaperPhonemeSub(job.request, inputs);
}

QCoro::Task<SpecialScoreResult> computeSpecialScore(ComputeManager& compute,
                                                    SpecialScoreRequest request, UserInfo user) {
    SpecialScoreJob job{std::move(request), std::move(user)};
    // Copying the request copies only pointers, so each mark is cloned before the job is handed
    // over; null marks keep their place.
    for (auto& pin : job.request.dyeList) {
        if (pin) {
            pin = std::make_shared<DyeWordPin>(pin->copyWith());
        }
    }
    auto pending = compute.compute(&specialScoreOnWorker, std::move(job));
    co_return co_await std::move(pending);
}
