#include "page/home/home_provider.h"

#include <utility>

HomeProvider::HomeProvider(HomeModel initial, StudyProvider& study,
                           const StateNotifier<MachineExamResultRecordModel>& records,
                           const Clock& clock)
    : HomeStore(std::move(initial)), study_(study), records_(records), clock_(clock) {}

void HomeProvider::refreshPage() {
    HomeModel next = state();
    ++next.triggerRefresh;
    setState(std::move(next));
}
