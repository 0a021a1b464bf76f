#pragma once

#include "common/provider/global_providers.h"
#include "common/provider/state_notifier.h"

// Whether the intensive training runs or is paused.
struct IntensiveTrainModel {
    bool training = true;
};

// The intensive training's notifier as the training dialogs reach it; the training pages add
// the timing, recording and audio on top of the toggle kept here.
class IntensiveTrainTestProvider : public StateNotifier<IntensiveTrainModel> {
public:
    IntensiveTrainTestProvider() : StateNotifier(IntensiveTrainModel{}) {}

    // Pauses a running training or resumes a paused one.
    virtual void changeExamStatus(bool showPauseDialog = true);
};

extern const Provider<IntensiveTrainTestProvider> intensiveTrainTestProvider;
