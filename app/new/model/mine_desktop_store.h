#pragma once

#include <functional>
#include <optional>

#include <QCoroTask>
#include <QString>

#include "framework/state_notifier.h"
#include "new/model/mine_desktop_model.h"

// What the screens outside the personal centre reach of its notifier: the learner's
// base-course records. The notifier lives with the shell; the composition root hands it in.
class MineDesktopStore : public StateNotifier<MineDesktopModel> {
public:
    using StateNotifier::StateNotifier;

    // Also stores the records in the local tables and fetches their result files in the
    // background.
    virtual QCoro::Task<void> getBasicTestRecord(std::optional<QString> courseIdPrefix) = 0;
    // True only when the service confirmed the delete; the state is not changed.
    virtual QCoro::Task<bool> deleteBasicTestRecord(QString id) = 0;
};

// How the running application finds its store; empty until the composition root fills it.
struct MineDesktopStoreSource {
    std::function<MineDesktopStore&()> store;
};

MineDesktopStoreSource& mineDesktopStoreSource();
// The running application's store. Throws std::logic_error while none is handed in.
MineDesktopStore& mineDesktopStore();
