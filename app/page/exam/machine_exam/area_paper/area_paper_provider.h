#pragma once

#include <memory>
#include <utility>
#include <vector>

#include <QCoroTask>
#include <QString>

#include "entity/region_data.h"
#include "framework/global_providers.h"
#include "framework/state_notifier.h"

// The regional paper sets, the one selected for the learner's province and the learner's
// average score per paper key (a regional label, or a default paper's `testIndex`).
struct AreaPaperModel {
    RegionData currentRegionData;
    // Shared by every copy of the state.
    std::shared_ptr<std::vector<RegionData>> regionList =
        std::make_shared<std::vector<RegionData>>();
    int currentTabIndex = 0;
    std::vector<std::pair<QString, double>> cachedScores;
    bool isLoading = false;
    bool loadError = false;
};

class AreaPaperProvider : public StateNotifier<AreaPaperModel> {
public:
    AreaPaperProvider() : StateNotifier(AreaPaperModel{}) {}

    // Selects the set of the province (the first set when none names it) and refreshes the
    // scores; the list is fetched once. Failures end in `loadError`.
    QCoro::Task<void> initData(QString province);
    // Fetches the list of sets; a failed request throws.
    QCoro::Task<void> initAreaPaper();
    // Shows the set of the province (the first set when none names it) and refreshes the
    // scores; the tab stays. Ignored while another change runs; failures end in `loadError`.
    QCoro::Task<void> changeRegion(QString region);
    void changeTabIndex(int index);

private:
    QCoro::Task<void> _precomputeScores();

    bool isChangingRegion_ = false;
};

extern const Provider<AreaPaperProvider> areaPaperProvider;
