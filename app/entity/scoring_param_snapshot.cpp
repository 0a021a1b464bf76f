/*
 * Replaces the engine and core parameter sets as one immutable pair behind an atomic pointer.
 */
#include "entity/scoring_param_snapshot.h"

#include <utility>

#include "framework/app_context.h"

// Both sets are filled here because current() dereferences the pair without a null check.
ScoringParamSnapshot::ScoringParamSnapshot()
    : sets_(std::make_shared<const Sets>(
          Sets{std::make_shared<const KtOnlineParamModel>(),
               std::make_shared<const CoreAlgorithmModel>(CoreAlgorithmModel::builtIn())})) {}

void ScoringParamSnapshot::publish(Sets sets) {
    const Sets inForce = current();
    if (!sets.engine) {
        sets.engine = inForce.engine;
    }
    if (!sets.core) {
        sets.core = inForce.core;
    }
    // Gaps are filled before this store; readers holding the previous pair keep its sets alive
    // through their shared pointers.
    sets_.store(std::make_shared<const Sets>(std::move(sets)));
}

ScoringParamSnapshot& scoringParamSnapshot() {
    return AppContext::current("The scoring parameters").state<ScoringParamSnapshot>();
}
