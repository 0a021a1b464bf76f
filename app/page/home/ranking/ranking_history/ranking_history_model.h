#pragma once

#include <vector>

#include "entity/ranking_test_podium_entity.h"

// The past ranking periods, each with its podium.
struct RankingHistoryModel {
    std::vector<RankingTestPodiumEntity> rankingHistory;
};
