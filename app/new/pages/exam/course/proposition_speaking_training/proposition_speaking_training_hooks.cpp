/*
 * Fetches the hooks from the current application context, so its callers share one changeable set.
 */
#include "new/pages/exam/course/proposition_speaking_training/proposition_speaking_training_hooks.h"

#include "framework/app_context.h"

PropositionSpeakingTrainingHooks& propositionSpeakingTrainingHooks() {
    return AppContext::current("The proposition-speaking training's hooks")
        .state<PropositionSpeakingTrainingHooks>();
}
