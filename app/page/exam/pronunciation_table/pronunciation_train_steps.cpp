/*
 * Looks the trainer's steps up by type in the current application context on each call.
 */
#include "page/exam/pronunciation_table/pronunciation_train_steps.h"

#include "framework/app_context.h"

PronunciationTrainSteps& pronunciationTrainSteps() {
    return AppContext::current("The sound trainer's steps").state<PronunciationTrainSteps>();
}
