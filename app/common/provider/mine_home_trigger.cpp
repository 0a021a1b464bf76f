/*
 * Connects the reload counter to the shared event bus: construction subscribes, and each refresh
 * event handled publishes the next number.
 */
#include "common/provider/mine_home_trigger.h"

#include <memory>

MineHomeTrigger::MineHomeTrigger(EventBus& bus)
    : StateNotifier(0),
      refreshRequests_(
          bus.on<EventRefreshMineHome>([this](const EventRefreshMineHome&) { raise(); })) {}

const Provider<MineHomeTrigger> triggerMineHomeProvider{[](ProviderContainer&) {
    return std::make_unique<MineHomeTrigger>(EventBusUtil::getInstance());
}};
