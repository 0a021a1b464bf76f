#pragma once

#include <atomic>
#include <memory>

#include "entity/core_algorithm_model.h"
#include "entity/kt_online_param_model.h"

// The engine and core parameter sets in force for scoring. Loading publishes a new pair as a
// whole; a scoring run takes the current pair once and keeps it, on whichever thread it runs,
// so it never sees half of an update. Until the first publish both sets hold their built-in
// values.
class ScoringParamSnapshot {
public:
    struct Sets {
        std::shared_ptr<const KtOnlineParamModel> engine;
        std::shared_ptr<const CoreAlgorithmModel> core;
    };

    ScoringParamSnapshot();

    Sets current() const { return *sets_.load(); }
    // A null set keeps the one in force.
    void publish(Sets sets);

private:
    std::atomic<std::shared_ptr<const Sets>> sets_;
};

// The context's snapshot, which the remote-argument mapping publishes to.
ScoringParamSnapshot& scoringParamSnapshot();
