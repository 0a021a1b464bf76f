#include "common/provider/mine_home_trigger.h"

#include <memory>

const Provider<MineHomeTrigger> triggerMineHomeProvider{
    [](ProviderContainer&) { return std::make_unique<MineHomeTrigger>(); }};
