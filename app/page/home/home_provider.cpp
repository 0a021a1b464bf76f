/*
 * Builds the store from the model it is handed; a refresh publishes a copy of the state whose
 * counter is one higher.
 */
#include "page/home/home_provider.h"

#include <utility>

HomeProvider::HomeProvider(const HomeServices& services, HomeModel initial,
                           const StateNotifier<MachineExamResultRecordModel>& records,
                           const Clock& clock)
    : HomeStore(std::move(initial)), services_(services), records_(records), clock_(clock) {}

void HomeProvider::refreshPage() {
    HomeModel next = state();
    ++next.triggerRefresh;
    setState(std::move(next));
}
