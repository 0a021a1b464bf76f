#pragma once

#include "common/provider/global_providers.h"
#include "common/provider/state_notifier.h"

// A counter raised to ask the personal centre for a reload; 0 at the start.
class MineHomeTrigger : public StateNotifier<int> {
public:
    MineHomeTrigger() : StateNotifier(0) {}
    void raise() { setState(state() + 1); }
};

extern const Provider<MineHomeTrigger> triggerMineHomeProvider;
