#pragma once

#include <vector>

#include "common/provider/global_providers.h"
#include "common/provider/state_notifier.h"
#include "entity/exam_score_total_info_entity.h"
#include "utils/clock.h"

// The home dashboard's state: the learner's mock-exam averages and this week's best scores.
struct HomeModel {
    ExamScoreTotalInfoEntity examScoreTotalInfoEntity;
    // The best mock-exam score of each day of this week, Monday first; 0 for a day without one.
    std::vector<double> currentWeekMachineScores;
    // The number of the learner's frequent wrong words; 0 until loaded.
    int totalNumber = 0;
};

class HomeProvider : public StateNotifier<HomeModel> {
public:
    HomeProvider() : StateNotifier(HomeModel{}) {}

    // Reads this week's mock exams from the local database and publishes each day's best
    // score; a failed read (logged by the database) keeps the scores shown.
    void getCurrentWeekMachineRecords(const Clock& clock = Clock::system());
    // Takes over the frequent-word store's totals.
    void updateFrequentWordData();
};

extern const Provider<HomeProvider> homeProvider;
