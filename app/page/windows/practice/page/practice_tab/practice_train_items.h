#pragma once

#include <vector>

#include <QString>

#include "database/train_types.h"

struct TrainData;
struct TrainSettingEntity;

// One tile of the practice tab's basic-training card, made anew on every build.
struct PracticeTrainItem {
    BasicTrainType type = BasicTrainType::all;
    QString name;
    QString icon;
    // The learner's average for the type; 0 when never trained.
    double score = 0;
    // -1 weak, 0 none, 1 good.
    int tag = 0;
    // Empty when untagged.
    QString tagText;

    friend bool operator==(const PracticeTrainItem&, const PracticeTrainItem&) = default;
};

// The eight tiles: "综合训练" and "单项训练" first, then the six sound groups, weakest first once
// any of them has a score, the first and last ones tagged by the remote settings (none without
// settings).
std::vector<PracticeTrainItem> practiceTrainItems(const TrainData& data,
                                                  const TrainSettingEntity* setting);
