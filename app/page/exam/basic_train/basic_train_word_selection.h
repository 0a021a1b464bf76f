#pragma once

#include <optional>
#include <vector>

#include <QString>

#include <QCoroTask>

#include "database/train_types.h"
#include "entity/dye_word_pin.h"
#include "entity/test_word.h"
#include "entity/train_type_model_entity.h"

struct TrainingServices;

// What the run knows when it asks for the words of one group.
struct BasicTrainGroupQuery {
    int groupIndex = 0;
    int ruleTimes = 1;
    bool plus = false;
    BasicTrainType type = BasicTrainType::all;
    int subType = 0;
    QString subTypeName;
    QString combinePy;
    std::optional<TrainTypeModelEntity> entity;
    QString paperId;
};

// One group: its words, the marks the engine scores and the engine's reference text.
struct BasicTrainGroup {
    std::vector<TestWord> words;
    std::vector<DyeWordPin> pins;
    QString testText;
};

// The selection rule (0..4) of a group.
int basicTrainRuleIndex(int groupIndex, int ruleTimes, bool plus);
QCoro::Task<BasicTrainGroup> selectBasicTrainGroup(const TrainingServices& services,
                                                   BasicTrainGroupQuery query);
// The group's model readings merged into one file; throws when a download or merge fails.
QCoro::Task<QString> mergeBasicTrainGroupAudio(std::vector<TestWord> words, int groupIndex);
