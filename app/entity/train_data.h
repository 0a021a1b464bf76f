#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include <QString>

#include <nlohmann/json_fwd.hpp>

#include "annotations/db_annotations.h"
#include "entity/train_type_model_entity.h"
#include "generated/json/base/record_api.h"

struct SingleTrainParamsEntity;
struct TrainAiPaper;
struct TrainSettingEntity;

// The learner's training totals: server figures, per-kind counts and averages, and what the
// finished runs of this session added. One row per user.
struct TrainData {
    RECORD_JSON_API(TrainData)

    std::optional<QString> userId;
    int64_t totalDuration = 0;  // seconds
    int64_t currentMonthDuration = 0;
    int64_t totalWordCount = 0;
    int64_t totalExamCount = 0;
    int64_t badgeType = 0;
    double levelProcess = 0.0;
    int64_t totalWrongCount = 0;
    int64_t totalCorrectCount = 0;
    QString wordsScoreUrl;
    int64_t trainCount1 = 0;  // basic trainings
    int64_t trainCount2 = 0;  // intensive trainings
    double avgScore1 = 0.0;
    double avgScore2 = 0.0;
    int64_t wordCount1 = 0;
    int64_t wordCount2 = 0;
    double avgScore = 0.0;
    double avgZcsScore = 0.0;
    double avgNasalScore = 0.0;
    double avgToneScore = 0.0;
    double avgNlhfScore = 0.0;
    double avgJqxScore = 0.0;
    double avgOtherScore = 0.0;
    int64_t aiPaperCount = 0;
    double weekAvgScore = 0.0;
    int64_t feedbackTimes = 0;
    int64_t dataLoaded = 0;

    bool isDataLoaded() const { return dataLoaded == 1; }
    void setDataLoaded(bool loaded) { dataLoaded = loaded ? 1 : 0; }

    nlohmann::ordered_json toRow() const;
    RECORD_TABLE_API(TrainData)

    // The regular-training cards: overall, single-item (when the single-training switch is
    // on), then the six groups, sorted by score when any group but tones has one. Absent
    // remote settings mean no tags and no single-item card.
    std::vector<TrainTypeModelEntity> getTrainTypes(
        const TrainSettingEntity* trainSetting,
        const SingleTrainParamsEntity* singleTrainParams) const;
    // Marks the weakest of the first and the strongest of the last cards of the list.
    static void setWeekStrongTag(std::vector<TrainTypeModelEntity>& cards,
                                 const TrainSettingEntity* trainSetting);
    // Adds a finished training run to the totals.
    void updateData(const TrainAiPaper& paper);
    // 1 to 5: the weakest of the five sound groups, the earlier one on ties.
    int64_t getLowestPhonemeIndex() const;
    static int64_t getBadgeImgId(int64_t badgeType);
    // The total training time in whole minutes, rounded.
    int64_t getDurationSec() const;
};
