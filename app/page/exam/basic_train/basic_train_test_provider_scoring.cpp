#include <algorithm>
#include <exception>
#include <memory>
#include <utility>

#include <QDateTime>

#include <nlohmann/json.hpp>

#include "database/db_helper.h"
#include "database/dye_word_pin_dao.h"
#include "database/test_word_dao.h"
#include "database/train_data_dao.h"
#include "entity/train_data.h"
#include "framework/app_context.h"
#include "framework/task_set.h"
#include "page/exam/basic_train/basic_train_pending_uploads.h"
#include "page/exam/basic_train/basic_train_sub_type_score.h"
#include "page/exam/basic_train/basic_train_test_provider.h"
#include "utils/clog.h"
#include "utils/oss_utils.h"
#include "utils/scoring_context.h"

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

// A missed reading leaves the end of the group without any score.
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

bool basicTrainPinIsOf(const DyeWordPin& pin, const TestWord& word) {
    return pin.word.value_or(QString()) == word.word &&
           pin.pinyin.value_or(QString()) == word.pinyin;
}

}  // namespace

QString BasicTrainTestProvider::wordsFileOf(const BasicTrainTestModel::PinGroups& groups,
                                            int64_t overCount) {
    DyeWordPin::OssOptions options;
    options.needCollect = true;
    options.needScore = false;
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

QCoro::Task<void> BasicTrainTestProvider::overSub(std::vector<TestChar> chars) {
    const uint64_t run = runGeneration_;
    const QPointer<QObject> alive(timerContext_.get());
    const int subIndex = state().currentSubIndex;
    if (chars.empty() || !state().trainAiPaper || subIndex < 0 ||
        subIndex >= static_cast<int>(state().dyeWornPinList->size())) {
        co_return;
    }
    const DyeWordPinList pins = (*state().dyeWornPinList)[static_cast<size_t>(subIndex)];
    BasicTrainTestModelChanges cleared;
    cleared.wrongState = 0;
    publish(std::move(cleared));
    state().testCharsList->push_back(chars);
    TrainAiPaper& paper = *state().trainAiPaper;
    paper.auFormat = QStringLiteral("mp3");

    auto item = std::make_shared<TestSubject>(basicTrainScoringItem(pins));
    const double score = ScoringContext::current().scoreChars(*item, chars);
    for (const auto& pin : pins) {
        pin->paperId = paper.id;
        pin->sub = subIndex;
    }
    mutableState().currentSubScore = score;

    if (basicTrainEndIsSilent(chars) && !retriedGroups_.contains(subIndex)) {
        retriedGroups_.insert(subIndex);
        BasicTrainTestModelChanges changes;
        changes.wrongState = 1;
        changes.currentTrainState = TrainStatus::notStart;
        publish(std::move(changes));
        co_return;
    }
    clog(QStringLiteral("overSub lowestScore ") + QString::number(lowestScore_) +
         QStringLiteral(" ,currentSubScore ") + QString::number(score));
    if (score < lowestScore_) {
        BasicTrainTestModelChanges changes;
        changes.wrongState = 2;
        changes.currentTrainState = TrainStatus::notStart;
        publish(std::move(changes));
        lowestScore_ = 30.0;
        co_return;
    }
    // A pass that cannot be stored leaves the paper as it was, so the group is read again
    // without counting twice.
    const TrainAiPaper before = paper;
    const std::shared_ptr<TrainAiPaper> paperHolder = state().trainAiPaper;
    try {
        co_await finishPassedGroup(subIndex, pins, std::move(item), run);
    } catch (...) {
        *paperHolder = before;
        throw;
    }
}

QCoro::Task<void> BasicTrainTestProvider::finishPassedGroup(int subIndex, DyeWordPinList pins,
                                                            std::shared_ptr<TestSubject> item,
                                                            uint64_t run) {
    const QPointer<QObject> alive(timerContext_.get());
    const std::shared_ptr<TrainAiPaper> paperHolder = state().trainAiPaper;
    TrainAiPaper& paper = *paperHolder;
    lowestScore_ = 60.0;
    paper.overCount += 1;
    paper.trainType = 1;
    paper.wordType = static_cast<int64_t>(state().basicTrainType);
    paper.scoreType = paper.getWordTypeStr();
    paper.calculateScore(static_cast<int64_t>(pins.size()), item->score);
    paper.calculateZcsScore(item->phonemeCounts[0], item->phonemeScores[0]);
    paper.calculateNasalScore(item->phonemeCounts[1], item->phonemeScores[1]);
    paper.calculateToneScore(item->phonemeCounts[5], item->phonemeScores[5]);
    paper.calculateNlhfScore(item->phonemeCounts[2], item->phonemeScores[2]);
    paper.calculateJqxScore(item->phonemeCounts[3], item->phonemeScores[3]);
    paper.calculateOtherScore(item->phonemeCounts[4], item->phonemeScores[4]);
    paper.localState = 1;
    const bool done = paper.overCount >= paper.subCount;
    paper.duration += state().currentTestSpendTime;
    if (done) {
        paper.localState = 2;
        std::vector<TestChar> allChars;
        for (const std::vector<TestChar>& attempt : *state().testCharsList) {
            allChars.insert(allChars.end(), attempt.begin(), attempt.end());
        }
        const ScoringContext scoring = ScoringContext::current();
        paper.reduceScores(*scoring.core, *scoring.engine, scoring.user, allChars);
        processSubTypeScoreOfRun();
    }

    co_await updateScoreList(pins);
    if (!sameRun(alive, run)) {
        co_return;
    }
    DBHelper::insertAll(pins, true);
    paper.correctCount = static_cast<int64_t>(
        DyeWordPinDao(appContext().database()).getTrainWrongOut(paper.id).size());

    if (subIndex >= static_cast<int>(state().testWordList->size())) {
        co_return;
    }
    const std::vector<DyeWordPin> inaccurate =
        DyeWordPinDao(appContext().database()).getTrainInaccuracyWords(paper.id);
    std::vector<TestWord> raised;
    for (TestWord& word : (*state().testWordList)[static_cast<size_t>(subIndex)]) {
        const bool wrong =
            std::any_of(inaccurate.begin(), inaccurate.end(),
                        [&word](const DyeWordPin& pin) { return basicTrainPinIsOf(pin, word); });
        if (wrong) {
            word.wrongExtent = word.wrongExtent < 2 ? 2 : word.wrongExtent + 1;
            // The word was chosen with its score before this reading; the store holds the
            // reading's score now, and the raised word is written back over it.
            const auto reading = std::find_if(pins.begin(), pins.end(), [&word](const auto& pin) {
                return basicTrainPinIsOf(*pin, word);
            });
            if (reading != pins.end()) {
                word.score = (*reading)->score.value_or(0.0);
            }
            raised.push_back(word);
        }
    }
    if (finishSteps_.updateTrainWords) {
        finishSteps_.updateTrainWords(std::move(raised));
    }
    paper.wrongCount = static_cast<int64_t>(inaccurate.size());
    paper.timeStamp = nowMs();
    if (state().taskId) {
        paper.duxueStudentTaskDetailId = *state().taskId;
    }
    DBHelper::insertAll(std::vector<TrainAiPaper>{paper});
    if (finishSteps_.refreshLatestTrain) {
        finishSteps_.refreshLatestTrain();
    }

    if (done) {
        co_await uploadTrainResult();
        if (!sameRun(alive, run)) {
            co_return;
        }
        if (finishSteps_.showResult) {
            finishSteps_.showResult(paperHolder);
        }
        co_return;
    }
    BasicTrainTestModelChanges changes;
    changes.currentTrainState = TrainStatus::finished;
    publish(std::move(changes));
}

void BasicTrainTestProvider::processSubTypeScoreOfRun() {
    TrainAiPaper& paper = *state().trainAiPaper;
    std::vector<DyeWordPin> pins;
    const BasicTrainTestModel::PinGroups& groups = *state().dyeWornPinList;
    for (int64_t g = 0; g < paper.overCount && g < static_cast<int64_t>(groups.size()); ++g) {
        for (const auto& pin : groups[static_cast<size_t>(g)]) {
            pins.push_back(*pin);
        }
    }
    std::optional<TrainTypeModelEntity> entity;
    if (state().trainTypeModelEntity) {
        entity = *state().trainTypeModelEntity;
    }
    paper.ev = processSubTypeScore(paper, pins, state().subType, state().combinePy, entity);
}

QCoro::Task<int> BasicTrainTestProvider::updateScoreList(DyeWordPinList pins) {
    int correct = 0;
    TestWordDao words(appContext().database());
    for (const auto& pin : pins) {
        words.updateScore(*pin);
        if (pin->correct.value_or(0) == 1) {
            ++correct;
        }
    }
    co_return correct;
}

QCoro::Task<void> BasicTrainTestProvider::uploadTrainResult() {
    const std::shared_ptr<TrainAiPaper> paper = state().trainAiPaper;
    clog(QStringLiteral("task_logic uploadTrainResult ") + QString::number(paper->overCount));
    if (paper->overCount == 0) {
        co_return;
    }
    paper->setWordsUrl();
    BasicTrainPendingUpload upload;
    upload.paperId = paper->id;
    const QString wordsUrl = paper->wordsUrl.value_or(QString());
    upload.wordsKey = OssUtils::keyFromPublicUrl(wordsUrl).value_or(wordsUrl);
    upload.wordsJson = wordsFileOf(*state().dyeWornPinList, paper->overCount);
    upload.paperForm = paper->toJsonOss();
    const std::optional<int64_t> taskId = state().taskId;
    if (taskId) {
        upload.taskDetailId = QString::number(*taskId);
    }
    const uint64_t run = runGeneration_;
    const QPointer<QObject> alive(timerContext_.get());
    // A run closed meanwhile posts nothing now; its record waits in the store for the retry.
    std::function<bool()> sameRunStill = [this, alive, run] {
        return alive && sameRun(alive, run);
    };
    co_await BasicTrainPendingUploads::upload(std::move(upload), std::move(sameRunStill));
    if (!sameRun(alive, run)) {
        co_return;
    }
    if (taskId && finishSteps_.refreshTasks) {
        finishSteps_.refreshTasks();
    }
}

QCoro::Task<void> BasicTrainTestProvider::updateTrainData() {
    const std::shared_ptr<TrainAiPaper> paper = state().trainAiPaper;
    const CountedFigures counted = counted_;
    // Only what this run added: nothing for a run in which no group passed, and a resumed
    // paper is not counted as a second training.
    if (!paper || paper->overCount <= counted.overCount) {
        co_return;
    }
    try {
        TrainAiPaper added = *paper;
        added.duration -= counted.duration;
        added.wordCount -= counted.wordCount;
        added.correctCount -= counted.correctCount;
        TrainDataDao dao(appContext().database());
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
        if (finishSteps_.refreshTrainData) {
            finishSteps_.refreshTrainData();
        }
    } catch (const std::exception& error) {
        clog(QStringLiteral("updateTrainData error: ") + QString::fromUtf8(error.what()));
    }
    co_return;
}
