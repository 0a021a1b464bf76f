/*
 * Turns readings of a basic training into scores, counts them into the run's paper and moves
 * paper, marks and totals between memory and the database. An attempt goes through scoreAttempt,
 * and the item it returns feeds countPassedGroup once the group passes. The group's marks are then
 * stored, and the wrong words are looked up from what was stored. closeRun works out the
 * deductions and the weakest sub-types before the paper is written and its gain goes into the
 * totals. The paper's overCount ties the steps together: it bounds the groups that are scored,
 * exported, restored and totalled.
 */
#include "utils/test/basic_train_run_store.h"

#include <algorithm>
#include <exception>
#include <map>
#include <utility>

#include <nlohmann/json.hpp>

#include "database/app_database.h"
#include "database/db_helper.h"
#include "database/dye_word_pin_dao.h"
#include "database/entity_registry.h"
#include "database/test_word_dao.h"
#include "database/train_ai_paper_dao.h"
#include "database/train_data_dao.h"
#include "entity/train_data.h"
#include "utils/clog.h"
#include "utils/scoring_context.h"
#include "utils/test/basic_train_sub_type_score.h"

namespace {

// The scoring item of one attempt at a group: the group's words scored as word groups.
TestSubject basicTrainScoringItem(const DyeWordPinList& pins) {
    TestSubjectSetup setup;
    setup.encode = 5;
    setup.type = 1;
    setup.time = 20;
    setup.subTime = 10;
    setup.count = 1;
    setup.amountPerPar = 20;
    setup.dwps = pins;
    setup.zebra = 4;
    setup.auName = QStringLiteral("1");
    setup.auFormat = QStringLiteral("mp3");
    TestSubject item(setup);
    item.setCalculateWordGroupScore();
    return item;
}

// True when the last three characters carry no score at all, a missing part counting as 0. Two
// characters or fewer never count as silent, which also keeps `size() - 3` from wrapping below
// zero. With five characters the loop looks at indexes 2, 3 and 4, and one tone score of 10 among
// them is enough to return false.
bool basicTrainEndIsSilent(const std::vector<TestChar>& chars) {
    if (chars.size() <= 2) {
        return false;
    }
    for (size_t i = chars.size() - 3; i < chars.size(); ++i) {
        const TestChar& c = chars[i];
        if (c.consonantScore.value_or(0.0) + c.rhymeScore.value_or(0.0) +
                c.toneScore.value_or(0.0) >
            0.0) {
            return false;
        }
    }
    return true;
}

// A mark and a word are the same entry when both text and pinyin agree, so a polyphone read
// differently does not match. A missing field compares as an empty string.
bool basicTrainPinIsOf(const DyeWordPin& pin, const TestWord& word) {
    return pin.word.value_or(QString()) == word.word &&
           pin.pinyin.value_or(QString()) == word.pinyin;
}

// Rebuilds the words from their marks, one for one and in the same order. Fields absent from a
// mark fall back to an empty text or 0, and fields not set here, such as wrongExtent, keep the
// defaults of TestWord.
std::vector<TestWord> testWordsOfStoredPins(const DyeWordPinList& pins) {
    std::vector<TestWord> words;
    words.reserve(pins.size());
    for (const auto& pin : pins) {
        TestWord word;
        word.word = pin->word.value_or(QString());
        word.pinyin = pin->pinyin.value_or(QString());
        word.type = pin->type;
        word.score = pin->score.value_or(0.0);
        word.collect = pin->collect.value_or(0);
        words.push_back(std::move(word));
    }
    return words;
}

}  // namespace

// Keeps references to all three arguments, so they must outlive the store.
BasicTrainRunStore::BasicTrainRunStore(AppDatabase& database, const ModelReflector& registry,
                                       const SpUtil& preferences)
    : database_(database), registry_(registry), preferences_(preferences) {}

BasicTrainScoredAttempt BasicTrainRunStore::scoreAttempt(const DyeWordPinList& pins,
                                                         const std::vector<TestChar>& chars) const {
    BasicTrainScoredAttempt attempt;
    // Each attempt gets an item of its own, so a repeated reading does not inherit figures from
    // the one before. The item is handed back along with the score because countPassedGroup reads
    // its score and phoneme figures.
    attempt.item = std::make_shared<TestSubject>(basicTrainScoringItem(pins));
    attempt.score = ScoringContext::current(preferences_).scoreChars(*attempt.item, chars);
    attempt.silentEnd = basicTrainEndIsSilent(chars);
    return attempt;
}

void BasicTrainRunStore::countPassedGroup(TrainAiPaper& paper, const TestSubject& item,
                                          size_t pinCount, BasicTrainType type, int spendSeconds) {
    paper.overCount += 1;
    paper.trainType = 1;
    // Set before getWordTypeStr is called, which takes no argument and so has just the paper to go
    // by.
    paper.wordType = static_cast<int64_t>(type);
    paper.scoreType = paper.getWordTypeStr();
    paper.calculateScore(static_cast<int64_t>(pinCount), item.score);
    // The index into phonemeCounts and phonemeScores picks the category: 0 zcs, 1 nasal, 2 nlhf, 3
    // jqx, 4 other, 5 tone. Count and score must use the same index, and the calls here are not in
    // index order.
    paper.calculateZcsScore(item.phonemeCounts[0], item.phonemeScores[0]);
    paper.calculateNasalScore(item.phonemeCounts[1], item.phonemeScores[1]);
    paper.calculateToneScore(item.phonemeCounts[5], item.phonemeScores[5]);
    paper.calculateNlhfScore(item.phonemeCounts[2], item.phonemeScores[2]);
    paper.calculateJqxScore(item.phonemeCounts[3], item.phonemeScores[3]);
    paper.calculateOtherScore(item.phonemeCounts[4], item.phonemeScores[4]);
    // State 1 stands while groups are being passed; closeRun replaces it with 2.
    paper.localState = 1;
    paper.duration += spendSeconds;
}

void BasicTrainRunStore::closeRun(TrainAiPaper& paper,
                                  const std::vector<std::vector<TestChar>>& attempts,
                                  const std::vector<DyeWordPinList>& groups, int subType,
                                  const QString& combinePy,
                                  const std::shared_ptr<TrainTypeModelEntity>& entity) const {
    paper.localState = 2;
    // The deductions look at the characters of all the attempts given, while the sub-types below
    // use the marks of the passed groups alone.
    std::vector<TestChar> allChars;
    for (const std::vector<TestChar>& attempt : attempts) {
        allChars.insert(allChars.end(), attempt.begin(), attempt.end());
    }
    const ScoringContext scoring = ScoringContext::current(preferences_);
    // Must run before processSubTypeScore, which for word type 0 picks from the paper's category
    // scores and expects them already reduced.
    paper.reduceScores(*scoring.core, *scoring.engine, scoring.user, allChars);
    std::vector<DyeWordPin> pins;
    // Groups are passed in order, so the first overCount of them are the passed ones: with
    // overCount 3 and five groups, indexes 0 to 2 are taken. The second bound protects against a
    // count larger than the list.
    for (int64_t g = 0; g < paper.overCount && g < static_cast<int64_t>(groups.size()); ++g) {
        for (const auto& pin : groups[static_cast<size_t>(g)]) {
            pins.push_back(*pin);
        }
    }
    // A null entity becomes an empty optional, which the sub-type scoring accepts.
    std::optional<TrainTypeModelEntity> given;
    if (entity) {
        given = *entity;
    }
    paper.ev = processSubTypeScore(paper, pins, subType, combinePy, given);
}

QString BasicTrainRunStore::wordsFileOf(const std::vector<DyeWordPinList>& groups,
                                        int64_t overCount) {
    DyeWordPin::OssOptions options;
    options.needCollect = true;
    options.needScore = false;
    // The outer array holds one inner array per group, so the group borders survive in the file.
    // With no passed group the text is still an object, with an empty wordsList.
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (int64_t g = 0; g < overCount && g < static_cast<int64_t>(groups.size()); ++g) {
        nlohmann::ordered_json group = nlohmann::ordered_json::array();
        for (const auto& pin : groups[static_cast<size_t>(g)]) {
            group.push_back(pin->toJsonOss(options));
        }
        list.push_back(std::move(group));
    }
    return QString::fromStdString(nlohmann::ordered_json{{"wordsList", list}}.dump());
}

std::optional<BasicTrainStoredRun> BasicTrainRunStore::unfinishedRun(BasicTrainType type) const {
    std::optional<TrainAiPaper> stored =
        TrainAiPaperDao(database_, registry_)
            .getUnfinishedBasicTrainAiPaper(static_cast<int64_t>(type));
    if (!stored || stored->id.isEmpty()) {
        return std::nullopt;
    }
    // The marks come back as one flat list and are sorted into groups by their zero-based `sub`; a
    // mark without one goes to group 0.
    std::map<int64_t, DyeWordPinList> groups;
    for (DyeWordPin& pin :
         DyeWordPinDao(database_, registry_).getDyeWordPinListByAiPaper(stored->id)) {
        const int64_t sub = pin.sub.value_or(0);
        groups[sub].push_back(std::make_shared<DyeWordPin>(std::move(pin)));
    }
    BasicTrainStoredRun run;
    // Walks the group numbers rather than the map, so that position g in both lists is group g.
    // With overCount 2 and marks under 0 and 2, the result is group 0, then an empty group 1, and
    // the marks under 2 are left out.
    for (int64_t g = 0; g < stored->overCount; ++g) {
        DyeWordPinList group = groups.count(g) ? groups[g] : DyeWordPinList();
        run.words.push_back(testWordsOfStoredPins(group));
        run.groups.push_back(std::move(group));
    }
    // Moved last, because the steps above still read the paper's id and overCount.
    run.paper = std::move(*stored);
    return run;
}

int BasicTrainRunStore::updateScoreList(const DyeWordPinList& pins) const {
    int correct = 0;
    TestWordDao words(database_, registry_);
    for (const auto& pin : pins) {
        words.updateScore(*pin);
        if (pin->correct.value_or(0) == 1) {
            ++correct;
        }
    }
    return correct;
}

void BasicTrainRunStore::storeGroup(TrainAiPaper& paper, const DyeWordPinList& pins) const {
    updateScoreList(pins);
    // The marks have to be in the database before the count that follows, since getTrainWrongOut
    // queries by paper id. correctCount is replaced by the figure for the whole paper, not
    // increased per group.
    DBHelper::insertAll(database_, pins, true, registry_);
    paper.correctCount =
        static_cast<int64_t>(DyeWordPinDao(database_, registry_).getTrainWrongOut(paper.id).size());
}

std::vector<TestWord> BasicTrainRunStore::raisedWords(TrainAiPaper& paper,
                                                      const DyeWordPinList& pins,
                                                      std::vector<TestWord>& words) const {
    // Covers the whole paper, not just this group, so the group's marks must be stored before this
    // call for them to be found. The loop narrows the result to the given words, while wrongCount
    // below takes the full number.
    const std::vector<DyeWordPin> inaccurate =
        DyeWordPinDao(database_, registry_).getTrainInaccuracyWords(paper.id);
    std::vector<TestWord> raised;
    for (TestWord& word : words) {
        const bool wrong =
            std::any_of(inaccurate.begin(), inaccurate.end(),
                        [&word](const DyeWordPin& pin) { return basicTrainPinIsOf(pin, word); });
        if (!wrong) {
            continue;
        }
        // A wrong word is raised to at least 2 and by one from there: 0 and 1 become 2, 2 becomes
        // 3. The change is made in the caller's list as well as in the returned copy.
        word.wrongExtent = word.wrongExtent < 2 ? 2 : word.wrongExtent + 1;
        // The word was chosen with its score before this reading; the store holds the
        // reading's score now, and the raised word is written back over it.
        const auto reading = std::find_if(pins.begin(), pins.end(), [&word](const auto& pin) {
            return basicTrainPinIsOf(*pin, word);
        });
        // A word without a mark in this group keeps the score it had.
        if (reading != pins.end()) {
            word.score = (*reading)->score.value_or(0.0);
        }
        raised.push_back(word);
    }
    paper.wrongCount = static_cast<int64_t>(inaccurate.size());
    return raised;
}

void BasicTrainRunStore::storePaper(const TrainAiPaper& paper) const {
    DBHelper::insertAll(database_, std::vector<TrainAiPaper>{paper}, false, registry_);
}

bool BasicTrainRunStore::addToTotals(const TrainAiPaper& paper,
                                     const BasicTrainCountedFigures& counted) const {
    // Only what this run added: nothing for a run in which no group passed, and a resumed
    // paper is not counted as a second training.
    if (paper.overCount <= counted.overCount) {
        return false;
    }
    TrainAiPaper added = paper;
    // Leaves the difference to what was counted earlier: a paper at 420 seconds with 300 already
    // counted adds 120. For a run not counted before the figures are zero, and the paper goes in
    // whole.
    added.duration -= counted.duration;
    added.wordCount -= counted.wordCount;
    added.correctCount -= counted.correctCount;
    TrainDataDao dao(database_, registry_);
    TrainData data = dao.query().value_or(TrainData());
    if (counted.counted) {
        // The training itself was counted when its earlier run closed.
        data.totalDuration += added.duration;
        data.totalWordCount += added.wordCount;
        data.totalCorrectCount += added.correctCount;
    } else {
        data.updateData(added);
    }
    dao.update(data);
    return true;
}
