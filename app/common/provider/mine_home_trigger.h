#pragma once

#include "framework/event_bus_util.h"
#include "framework/global_providers.h"
#include "framework/state_notifier.h"

// A counter raised to ask the personal centre for a reload, by each EventRefreshMineHome of
// the bus; 0 at the start.
class MineHomeTrigger : public StateNotifier<int> {
public:
    explicit MineHomeTrigger(EventBus& bus);
    void raise() { setState(state() + 1); }

private:
    EventSubscription refreshRequests_;
};

extern const Provider<MineHomeTrigger> triggerMineHomeProvider;
