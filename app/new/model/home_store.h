#pragma once

#include <functional>

#include "framework/state_notifier.h"
#include "new/model/home_model.h"

// What the screens outside the home screens reach of the learner's dashboard figures. The
// store lives with the home screens; the composition root hands it in.
class HomeStore : public StateNotifier<HomeModel> {
public:
    using StateNotifier::StateNotifier;

    // Writes each day's best mock-exam score of this week into the day list, then publishes.
    virtual void getCurrentWeekMachineRecords() = 0;
};

// How the running application finds its store; empty until the composition root fills it.
struct HomeStoreSource {
    std::function<HomeStore&()> store;
};

HomeStoreSource& homeStoreSource();
// The running application's store. Throws std::logic_error while none is handed in.
HomeStore& homeStore();
