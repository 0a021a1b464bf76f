#pragma once

#include <vector>

#include "common/provider/global_providers.h"
#include "common/provider/state_notifier.h"
#include "entity/ai_paper.h"

// The personal centre's state: every stored paper of the learner.
struct MineDesktopModel {
    std::vector<AiPaper> basicResultAllList;
};

class MineDesktopProvider : public StateNotifier<MineDesktopModel> {
public:
    using StateNotifier::StateNotifier;
};

extern const Provider<MineDesktopProvider> mineDesktopProvider;
