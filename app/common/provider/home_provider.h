#pragma once

#include "common/provider/global_providers.h"
#include "common/provider/state_notifier.h"
#include "entity/exam_score_total_info_entity.h"

// The home dashboard's state: the learner's mock-exam averages.
struct HomeModel {
    ExamScoreTotalInfoEntity examScoreTotalInfoEntity;
};

class HomeProvider : public StateNotifier<HomeModel> {
public:
    HomeProvider() : StateNotifier(HomeModel{}) {}
};

extern const Provider<HomeProvider> homeProvider;
