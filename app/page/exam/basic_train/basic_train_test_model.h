#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include <QString>

#include "base/train_status.h"
#include "database/train_types.h"
#include "entity/dye_word_pin.h"
#include "entity/test_char.h"
#include "entity/test_word.h"
#include "entity/train_ai_paper.h"
#include "entity/train_type_model_entity.h"
#include "page/exam/basic_train/basic_train_word_selection.h"
#include "utils/test/basic_train_run_store.h"

// The groups, rule repetitions and rule shift of a run of `wordCount` words.
struct BasicTrainGroupCounts {
    int subCount = 1;
    int ruleTimes = 1;
    bool plus = false;
};

BasicTrainGroupCounts basicTrainGroupCounts(int wordCount);

// The values `copyWith` replaces; an absent one keeps the current value.
struct BasicTrainTestModelChanges {
    std::optional<int> audioPlayerKey;
    std::optional<bool> audioPrepared;
    std::optional<QString> currentAudioPath;
    std::optional<TrainStatus> currentTrainState;
    std::optional<std::vector<DyeWordPinList>> dyeWornPinList;
    std::optional<std::vector<std::vector<TestWord>>> testWordList;
    std::optional<int> wrongState;
};

// The state of one basic-training run. A copy shares with its origin the group lists it was
// not given, the characters of the scored attempts, the paper and the training-type card, so
// emptying one of them in place empties it for both. Fields in declaration order.
struct BasicTrainTestModel {
    using WordGroups = std::vector<std::vector<TestWord>>;
    using PinGroups = std::vector<DyeWordPinList>;
    using CharGroups = std::vector<std::vector<TestChar>>;

    BasicTrainTestModel();

    BasicTrainTestModel copyWith(BasicTrainTestModelChanges changes = {}) const;
    // A paper belongs to its learner; while nobody is logged in there is none.
    static std::shared_ptr<TrainAiPaper> newPaper();
    // The names of the trained sub-type or of the picked items, from the training-type card.
    void deriveSubTypeNames();
    // What a run of `wordCount` words of the type trains, before its groups are known.
    void setUpRun(BasicTrainType type, int subType, std::optional<int64_t> givenTaskId,
                  std::optional<TrainTypeModelEntity> entity, int givenWordCount);
    // A first group to come, on a paper of its own with the id given.
    void startNewRun(const QString& paperId, int givenWordCount);
    // The pins of the current group; none when it is not loaded.
    const DyeWordPinList* currentGroupPins() const;
    // Where the current group's recording goes; throws for a paper id that is not a safe path
    // component.
    QString recordingPath() const;
    // Whether a stored paper continues this run: the same sub-type, picked items, syllable and
    // word count. A difference is logged.
    bool resumes(const TrainAiPaper& stored) const;
    // The stored run's paper and groups, its next group to come.
    void resumeRun(BasicTrainStoredRun stored);
    // What group `subIndex` of the run is chosen by.
    BasicTrainGroupQuery groupQuery(int subIndex) const;
    // Group `subIndex`'s pins, knowing their run and group, and its words appended; the copy
    // published.
    BasicTrainTestModelChanges withGroup(int subIndex, std::vector<DyeWordPin> pins,
                                         std::vector<TestWord> words) const;
    // No run: the groups emptied in place, a new paper, the settings back to their defaults.
    void clearRun();

    std::optional<int64_t> taskId;
    int subCount = 5;
    BasicTrainType basicTrainType = BasicTrainType::all;
    int currentSubIndex = 0;
    double currentSubScore = 0.0;
    QString testText;
    QString audioOnlineUrl;
    bool audioPrepared = false;
    std::shared_ptr<WordGroups> testWordList = std::make_shared<WordGroups>();
    std::shared_ptr<PinGroups> dyeWornPinList = std::make_shared<PinGroups>();
    std::shared_ptr<CharGroups> testCharsList = std::make_shared<CharGroups>();
    QString currentAudioPath;
    int audioPlayerKey = 0;
    TrainStatus currentTrainState = TrainStatus::notStart;
    // Null only while nobody is logged in (a paper belongs to its learner).
    std::shared_ptr<TrainAiPaper> trainAiPaper;
    int currentTestSpendTime = 0;  // seconds
    double progress = 0.0;
    int64_t startRecordTime = 0;  // ms since the epoch
    int ruleTimes = 1;
    int subType = 0;
    std::shared_ptr<TrainTypeModelEntity> trainTypeModelEntity;  // null when absent
    QString combinePy;
    QString subTypeName;
    QString multiSubTypeName;
    bool plus = false;
    int wordCount = 100;
    // 0 no reason, 1 a missed reading, 2 below the pass mark.
    int wrongState = 0;
};
