#pragma once

#include <vector>

#include <QCoroTask>
#include <QString>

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

    // Deletes a basic-course record on the service; true only when it answered code 200.
    QCoro::Task<bool> deleteBasicTestRecord(QString id);
};

extern const Provider<MineDesktopProvider> mineDesktopProvider;
