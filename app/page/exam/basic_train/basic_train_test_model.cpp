/*
 * Holds the state of one basic-training run and the rules for changing it. setUpRun comes first
 * and turns the word count into groups and the choice into names; then startNewRun opens a fresh
 * paper, or resumes compares a stored one and resumeRun takes it up. Fetched groups come in
 * through withGroup, whose changes copyWith applies to a copy. The lists lie behind shared
 * pointers, so copies of the model share them until one gets a new list.
 */
#include "page/exam/basic_train/basic_train_test_model.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

#include "utils/clog.h"
#include "utils/file_utils.h"
#include "utils/path_guard.h"

std::shared_ptr<TrainAiPaper> BasicTrainTestModel::newPaper() {
    try {
        return std::make_shared<TrainAiPaper>();
    } catch (const NoLoggedInUserError&) {
        // Lets a model exist with nobody logged in, so code that reads `trainAiPaper` has to
        // expect null. startNewRun creates its paper without this guard, and there the error
        // reaches the caller.
        return nullptr;
    }
}

BasicTrainTestModel::BasicTrainTestModel() : trainAiPaper(newPaper()) {}

BasicTrainTestModel BasicTrainTestModel::copyWith(BasicTrainTestModelChanges changes) const {
    BasicTrainTestModel copy = *this;
    // A field that is not set in `changes` keeps its old value, so callers name only what changes.
    if (changes.audioPlayerKey) {
        copy.audioPlayerKey = *changes.audioPlayerKey;
    }
    if (changes.audioPrepared) {
        copy.audioPrepared = *changes.audioPrepared;
    }
    if (changes.currentAudioPath) {
        copy.currentAudioPath = std::move(*changes.currentAudioPath);
    }
    if (changes.currentTrainState) {
        copy.currentTrainState = *changes.currentTrainState;
    }
    if (changes.dyeWornPinList) {
        // A new list object instead of an assignment through the pointer, so the model copied from
        // keeps its own list.
        copy.dyeWornPinList = std::make_shared<PinGroups>(std::move(*changes.dyeWornPinList));
    }
    if (changes.testWordList) {
        copy.testWordList = std::make_shared<WordGroups>(std::move(*changes.testWordList));
    }
    if (changes.wrongState) {
        copy.wrongState = *changes.wrongState;
    }
    return copy;
}

void BasicTrainTestModel::deriveSubTypeNames() {
    BasicTrainTestModel& model = *this;
    const TrainTypeModelEntity* entity = model.trainTypeModelEntity.get();
    // Outside a single training the name comes from the sub-type list by index. Index 0 and
    // indexes past the end set no name.
    if (model.basicTrainType != BasicTrainType::single || !entity) {
        if (entity && entity->subTypeList && model.subType > 0 &&
            model.subType < static_cast<int>(entity->subTypeList->size())) {
            model.subTypeName = (*entity->subTypeList)[static_cast<size_t>(model.subType)];
        }
        return;
    }
    const std::vector<SelectSingleContent> items =
        entity->selectSingleContentList.value_or(std::vector<SelectSingleContent>());
    // The order decides: exactly one picked item gives the name, otherwise the syllable does, and
    // only without a syllable are several items joined. The items "a" and "b" then give "a/b" as
    // the multi name and leave `subTypeName` alone.
    if (items.size() == 1) {
        model.subTypeName = items.front().content;
    } else if (!model.combinePy.isEmpty()) {
        model.subTypeName = model.combinePy;
    } else if (!items.empty()) {
        QStringList contents;
        for (const SelectSingleContent& item : items) {
            contents.append(item.content);
        }
        model.multiSubTypeName = contents.join(QLatin1Char('/'));
    }
}

BasicTrainGroupCounts basicTrainGroupCounts(int wordCount) {
    // Has to come before the general rule, which would give 240 words the same 12 groups and 2
    // rounds but not the `plus` mark.
    if (wordCount == 240) {
        return {12, 2, true};
    }
    if (wordCount >= 100) {
        // Each full hundred is one round of five groups, and the rest is split into groups of
        // twenty, rounded up. 250 words give 2 rounds and a rest of 50, so 10 + (49 / 20 + 1) = 13
        // groups.
        const int ruleTimes = wordCount / 100;
        const int rest = wordCount % 100;
        return {5 * ruleTimes + (rest != 0 ? (rest - 1) / 20 + 1 : 0), ruleTimes, false};
    }
    // Twenty words to a group, rounded up: 20 give 1 group, 21 give 2 and 45 give 3. A count of 0
    // still gives 1, since -1 / 20 is 0 in integer division.
    return {(wordCount - 1) / 20 + 1, 1, false};
}

void BasicTrainTestModel::setUpRun(BasicTrainType type, int givenSubType,
                                   std::optional<int64_t> givenTaskId,
                                   std::optional<TrainTypeModelEntity> entity, int givenWordCount) {
    const BasicTrainGroupCounts counts = basicTrainGroupCounts(givenWordCount);
    ruleTimes = counts.ruleTimes;
    subCount = counts.subCount;
    plus = counts.plus;
    wordCount = givenWordCount;
    basicTrainType = type;
    taskId = givenTaskId;
    subType = givenSubType;
    trainTypeModelEntity =
        entity ? std::make_shared<TrainTypeModelEntity>(std::move(*entity)) : nullptr;
    combinePy =
        trainTypeModelEntity ? trainTypeModelEntity->combinePy.value_or(QString()) : QString();
    wrongState = 0;
    // Must stay last, because it reads the type, the sub-type, the entity and the syllable set
    // above.
    deriveSubTypeNames();
}

void BasicTrainTestModel::startNewRun(const QString& paperId, int givenWordCount) {
    // New lists rather than cleared ones, so copies of the model that still show the former run
    // keep their words.
    testWordList = std::make_shared<WordGroups>();
    dyeWornPinList = std::make_shared<PinGroups>();
    testCharsList = std::make_shared<CharGroups>();
    currentSubIndex = 0;
    currentTrainState = TrainStatus::notStart;
    wrongState = 0;
    progress = 0.0;
    // Always a record of its own: neither a stored paper a failed resume took up nor a
    // finished one the result page still shows is written again.
    trainAiPaper = std::make_shared<TrainAiPaper>();
    TrainAiPaper& paper = *trainAiPaper;
    paper.id = paperId;
    // The group count and the names come from setUpRun, which therefore has to run before this.
    paper.subCount = subCount;
    paper.wordType = static_cast<int64_t>(basicTrainType);
    // resumes and resumeRun both read 0 as "not recorded" and then rely on the count given to
    // setUpRun.
    paper.wordCount = 0;
    paper.scoreSubType = subTypeName;
    paper.scoreMultiSubType = multiSubTypeName;
    clog(QStringLiteral("initData: 新训练 wordCount=") + QString::number(givenWordCount) +
         QStringLiteral(" ruleTimes=") + QString::number(ruleTimes) + QStringLiteral(" subCount=") +
         QString::number(subCount) + QStringLiteral(" plus=") +
         (plus ? QStringLiteral("true") : QStringLiteral("false")) + QStringLiteral(" subType=") +
         QString::number(subType) + QStringLiteral(" combinePy=") + combinePy);
}

const DyeWordPinList* BasicTrainTestModel::currentGroupPins() const {
    // The index can equal the list size while the next group has not been added, so callers must
    // expect null. The returned pointer is good only as long as the list is not changed.
    if (currentSubIndex < 0 || currentSubIndex >= static_cast<int>(dyeWornPinList->size())) {
        return nullptr;
    }
    return &(*dyeWornPinList)[static_cast<size_t>(currentSubIndex)];
}

QString BasicTrainTestModel::recordingPath() const {
    // The id becomes part of a file path, so it is checked before the path is built; a missing
    // paper is refused with the same error.
    if (!trainAiPaper || !PathGuard::isSafePaperId(trainAiPaper->id)) {
        throw std::invalid_argument("the training paper id is not a safe path component");
    }
    return FileUtils::localRootPath() + trainAiPaper->getAuName(currentSubIndex) +
           QStringLiteral(".mp3");
}

bool BasicTrainTestModel::resumes(const TrainAiPaper& stored) const {
    // Logs the field that does not match and returns false, so each check below can return its
    // result directly.
    const auto differs = [](const char* field, const QString& db, const QString& current) {
        clog(QStringLiteral("_tryResumeTraining: ") + QLatin1String(field) +
             QStringLiteral(" 不匹配 (db=") + db + QStringLiteral(" current=") + current +
             QStringLiteral(")，创建新训练"));
        return false;
    };
    if (stored.scoreSubType != subTypeName) {
        return differs("subType", stored.scoreSubType, subTypeName);
    }
    // The picked items and the syllable of a single training belong to the run too.
    if (stored.scoreMultiSubType != multiSubTypeName) {
        return differs("multiSubType", stored.scoreMultiSubType, multiSubTypeName);
    }
    if (!combinePy.isEmpty() && stored.scoreSubType != combinePy) {
        return differs("combinePy", stored.scoreSubType, combinePy);
    }
    // A stored count of 0 fits any run, and only a recorded count has to match.
    if (stored.wordCount > 0 && stored.wordCount != wordCount) {
        return differs("wordCount", QString::number(stored.wordCount), QString::number(wordCount));
    }
    return true;
}

BasicTrainGroupQuery BasicTrainTestModel::groupQuery(int subIndex) const {
    BasicTrainGroupQuery query;
    query.groupIndex = subIndex;
    query.ruleTimes = ruleTimes;
    query.plus = plus;
    query.type = basicTrainType;
    query.subType = subType;
    query.subTypeName = subTypeName;
    query.combinePy = combinePy;
    if (trainTypeModelEntity) {
        // Copied by value, so the query stays usable after the model has moved on to another
        // entity.
        query.entity = *trainTypeModelEntity;
    }
    query.paperId = trainAiPaper ? trainAiPaper->id : QString();
    return query;
}

void BasicTrainTestModel::resumeRun(BasicTrainStoredRun stored) {
    trainAiPaper = std::make_shared<TrainAiPaper>(std::move(stored.paper));
    const TrainAiPaper& paper = *trainAiPaper;
    subCount = static_cast<int>(paper.subCount);
    // Works back from five groups to a round: 13 groups give 2, and 3 groups give 1 because the
    // lower bound replaces the 0.
    ruleTimes = std::max(1, subCount / 5);
    plus = subCount == 12;
    // Without a recorded count, the one given to setUpRun stays in force.
    if (paper.wordCount > 0) {
        wordCount = static_cast<int>(paper.wordCount);
    }
    testWordList = std::make_shared<WordGroups>(std::move(stored.words));
    dyeWornPinList = std::make_shared<PinGroups>(std::move(stored.groups));
    testCharsList = std::make_shared<CharGroups>();
    // Indexes start at 0, so an `overCount` of 3 makes the run go on with the fourth group.
    currentSubIndex = static_cast<int>(paper.overCount);
}

BasicTrainTestModelChanges BasicTrainTestModel::withGroup(int subIndex,
                                                          std::vector<DyeWordPin> pins,
                                                          std::vector<TestWord> words) const {
    const QString paperId = trainAiPaper ? trainAiPaper->id : QString();
    DyeWordPinList group;
    group.reserve(pins.size());
    for (DyeWordPin& pin : pins) {
        // A pin knows its run and group from the start, so its recording and row do too.
        pin.paperId = paperId;
        pin.sub = subIndex;
        group.push_back(std::make_shared<DyeWordPin>(std::move(pin)));
    }
    BasicTrainTestModelChanges changes;
    // Both outer lists are copied and grow by one entry, so words and pins of a group share an
    // index. The model itself stays unchanged until the changes are applied.
    changes.testWordList = *testWordList;
    changes.testWordList->push_back(std::move(words));
    changes.dyeWornPinList = *dyeWornPinList;
    changes.dyeWornPinList->push_back(std::move(group));
    return changes;
}

void BasicTrainTestModel::clearRun() {
    // Empties both lists in place, so copies of the model that share them see them empty as well.
    testWordList->clear();
    dyeWornPinList->clear();
    currentTrainState = TrainStatus::notStart;
    currentSubIndex = 0;
    // Uses the guarded creation, so a run can also be cleared after the user has logged out; the
    // paper is then null.
    trainAiPaper = newPaper();
    testCharsList = std::make_shared<CharGroups>();
    testText.clear();
    currentAudioPath.clear();
    combinePy.clear();
    subTypeName.clear();
    multiSubTypeName.clear();
    audioPlayerKey = 0;
    ruleTimes = 1;
    subType = 0;
    trainTypeModelEntity.reset();
    plus = false;
    wordCount = 100;
    wrongState = 0;
}
