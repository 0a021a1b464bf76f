// The practice state's flows that open sheets, dialogs and pages: the setup of a new run and
// the continuation or upload of a run left unfinished.

#include <algorithm>
#include <exception>
#include <iterator>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "common/provider/practice_provider.h"
#include "database/db_helper.h"
#include "database/dye_word_pin_dao.h"
#include "framework/app_context.h"
#include "framework/task_set.h"
#include "framework/vodu_vodez.h"
#include "lib_base/controls_services.h"
#include "lib_base/dialog/dialog_util.h"
#include "new/base/page_builders/basic_train_test_page_builder.h"
#include "new/base/page_builders/intensive_train_test_page_builder.h"
#include "utils/clog.h"
#include "utils/scoring_context.h"
#include "utils/test/basic_train_sub_type_score.h"
#include "utils/test/train_utils.h"
#include "utils/toast_utils.h"
#include "widget/bottom_sheet/bottom_train_single_sheet.h"
#include "widget/bottom_sheet/show_train_bottom_sheet.h"
#include "widget/bottom_sheet/train_setup_state.h"
#include "widget/dialog/train/train_dialogs.h"

namespace {

// The word type that goTrainExecute sends to the single-training picker first, before a training
// sheet is opened.
constexpr int64_t kSingleWordType = 7;

// The kind of a stored paper's word type; one out of range is the first kind.
BasicTrainType basicKindOf(int64_t wordType) {
    // The range check has to come before the cast, so that a stored number can't become an enum
    // value without a name. 3 gives the kind numbered 3, while 8 or -1 gives all; goTrainExecute
    // clamps instead and turns 8 into 7.
    return wordType >= 0 && wordType <= 7 ? static_cast<BasicTrainType>(wordType)
                                          : BasicTrainType::all;
}

// Same rule as basicKindOf with a shorter range: 4 is kept, 5 becomes frequent.
IntensiveTrainType intensiveKindOf(int64_t wordType) {
    return wordType >= 0 && wordType <= 4 ? static_cast<IntensiveTrainType>(wordType)
                                          : IntensiveTrainType::frequent;
}

// The training an unfinished basic paper belongs to, with the sub types of its kind.
TrainTypeModelEntity unfinishedBasicEntity(const TrainAiPaper& paper) {
    // initData() takes no arguments, so the type and word type it may depend on are set before the
    // call.
    TrainTypeModelEntity entity;
    entity.type = 1;
    entity.wordType = paper.wordType;
    entity.wordTypeName = TrainUtils::getBasicTrainLabel(basicKindOf(paper.wordType));
    entity.score = 0.0;
    entity.initData();
    return entity;
}

// Where the paper's sub type stands in the entity's list; none when it is not there.
std::optional<int> subTypePosition(const TrainTypeModelEntity& entity, const QString& subType) {
    // A missing list is searched like an empty one and gives none. A match on the second of three
    // entries gives 1; both callers turn none into position 0.
    const std::vector<QString> list = entity.subTypeList.value_or(std::vector<QString>());
    const auto found = std::find(list.begin(), list.end(), subType);
    if (found == list.end()) {
        return std::nullopt;
    }
    return static_cast<int>(found - list.begin());
}

// The teacher task of a paper; none for 0.
std::optional<int64_t> taskOf(const TrainAiPaper& paper) {
    // Task ids start at 1, so a negative id counts as none too. uploadUnfinishedTrain zeroes the
    // id before sending, which makes this return none for both of its senders.
    if (paper.duxueStudentTaskDetailId >= 1) {
        return paper.duxueStudentTaskDetailId;
    }
    return std::nullopt;
}

// A word of an intensive run that was read already; -1 marks one still to come.
bool isTested(const DyeWordPin& mark) {
    // A mark without a sub counts as 0 and therefore as read; only a negative value means the word
    // is still to come.
    return mark.sub.value_or(0) >= 0;
}

// The queue of a run without a cached one: the words read, then the words still to come.
std::vector<TestWord> resumeQueueOf(const std::vector<DyeWordPin>& marks) {
    // Two passes over the same list keep the stored order inside each group. Marks with the subs
    // 0, -1, 2 give the queue first, third, second.
    std::vector<TestWord> queue;
    for (const bool tested : {true, false}) {
        for (const DyeWordPin& mark : marks) {
            if (isTested(mark) != tested) {
                continue;
            }
            TestWord word;
            word.word = mark.word.value_or(QString());
            word.pinyin = mark.pinyin.value_or(QString());
            word.type = mark.type;
            word.score = mark.score.value_or(0.0);
            word.collect = mark.collect.value_or(0);
            queue.push_back(std::move(word));
        }
    }
    return queue;
}

// Reads the message as UTF-8, for the log lines of the flows below.
QString flowErrorText(const std::exception& error) {
    return QString::fromUtf8(error.what());
}

// The entity and the words are taken by value, so the coroutine owns them across the wait; the
// practice state is only referenced and must outlive the task. uploadUnfinishedTrain deals with a
// refused or failed upload itself and returns nothing, so the new run's sheet opens in that case
// as well.
QCoro::Task<void> practiceStartNewTrain(Practice& practice, TrainTypeModelEntity entity,
                                        std::vector<TestWord> selectedWordList) {
    co_await practice.uploadUnfinishedTrain();
    practice.goToTrain1(std::move(entity), std::move(selectedWordList));
}

// The single-training picker's page for the entity's choice: 0 none made, 1 initials and
// finals, 2 a syllable under an initial, 3 a syllable under a final.
int singleSheetMode(const TrainTypeModelEntity& entity) {
    const std::vector<SelectSingleContent> list =
        entity.selectSingleContentList.value_or(std::vector<SelectSingleContent>());
    // Both parts of a choice are needed: an entity with items but no combinePy still opens on page
    // 0.
    if (list.empty() || !entity.combinePy) {
        return 0;
    }
    // Present but empty differs from absent here: empty is a choice made without a syllable,
    // absent is no choice at all.
    if (entity.combinePy->isEmpty()) {
        return 1;
    }
    // front() is valid because an empty list has returned above. Only the first item's title
    // decides, and each title other than 声母 gives 3.
    return list.front().title == u"声母" ? 2 : 3;
}

// Shows the picker with the entity's current choice and, once confirmed, opens the basic training
// sheet with the new one. The callback owns a copy of the entity but holds the sheet opener by
// reference, so the controls must outlive the picker.
void openSingleTrainSheet(const ControlsServices& controls, TrainTypeModelEntity entity) {
    const int mode = singleSheetMode(entity);
    std::vector<SelectSingleContent> list =
        entity.selectSingleContentList.value_or(std::vector<SelectSingleContent>());
    showTrainSingleBottomSheet(
        controls,
        [&sheet = controls.trainBottomSheet, entity](
            int kind, std::vector<SelectSingleContent> chosen, QString combinePy) mutable {
            // close() names no target, so it runs before the training sheet is opened; called
            // afterwards it could hit that sheet.
            DialogUtil::close();
            nlohmann::ordered_json items = nlohmann::ordered_json::array();
            for (const SelectSingleContent& item : chosen) {
                items.push_back(item.toJson());
            }
            clog(QStringLiteral("showTrainSingleBottomSheet onConfirm ") + QString::number(kind) +
                 QStringLiteral(" ,") + combinePy + QStringLiteral(" ,") +
                 QString::fromStdString(items.dump()));
            // The confirmed choice overwrites the one in the callback's own copy, hence the
            // mutable lambda. The items are moved only now because the log line above still reads
            // them.
            entity.combinePy = combinePy;
            entity.selectSingleContentList = std::move(chosen);
            TrainBottomSheetOptions options;
            options.basicTrainType = BasicTrainType::single;
            options.trainTypeModelEntity = entity;
            sheet(TrainType::basic, options);
        },
        std::move(list), mode);
}

}  // namespace

// Offers the two ways on from an unfinished run: continue it, or upload it and start the new one.
// The new run's data waits inside the second callback until that choice is made.
void Practice::showMyContinueNewTrainSelectDialog(TrainTypeModelEntity entity,
                                                  std::vector<TestWord> selectedWordList) {
    showContinueNewTrainSelectDialog(
        [this] { continueLastTrain(); },
        [this, entity = std::move(entity), words = std::move(selectedWordList)] {
            // The callback itself can't wait, so the coroutine is handed to the task set. The
            // captures are const in this lambda, so each call passes fresh copies to the task.
            appContext().tasks().start(practiceStartNewTrain(*this, entity, words));
        });
}

void Practice::goToTrain1(TrainTypeModelEntity entity, std::vector<TestWord> selectedWordList) {
    goTrainExecute(std::move(entity), std::move(selectedWordList));
}

// Picks the sheet for a new run. The word type is tested before the type, so 7 leads to the picker
// whatever the type is, and a missing word type counts as 0. Of the rest, type 1 opens the basic
// sheet and other types the intensive one, the only branch that uses the selected words.
void Practice::goTrainExecute(TrainTypeModelEntity entity, std::vector<TestWord> selectedWordList) {
    const TrainBottomSheetOpener& sheet = controls_.trainBottomSheet;
    const int64_t wordType = entity.wordType.value_or(0);
    if (wordType == kSingleWordType) {
        // The stored record is consulted only when the entity brings no items, so a choice made by
        // the caller is kept.
        if (!entity.selectSingleContentList || entity.selectSingleContentList->empty()) {
            getLastSingleTrainRecord(controls_.preferences, entity);
        }
        openSingleTrainSheet(controls_, std::move(entity));
        return;
    }
    if (entity.type == 1) {
        TrainBottomSheetOptions options;
        // Clamped to the nearest end: -3 becomes 0 and 9 becomes 7. The word type was read out
        // earlier, so the entity can be moved below.
        options.basicTrainType = static_cast<BasicTrainType>(std::clamp<int64_t>(wordType, 0, 7));
        options.trainTypeModelEntity = std::move(entity);
        sheet(TrainType::basic, options);
        return;
    }
    TrainBottomSheetOptions options;
    // Here 6 becomes 4, whereas intensiveKindOf would turn it into frequent.
    options.intensiveTrainType =
        static_cast<IntensiveTrainType>(std::clamp<int64_t>(wordType, 0, 4));
    options.intensiveTrainWords = std::move(selectedWordList);
    sheet(TrainType::intensity, options);
}

// Reopens the latest paper's test page. Train type 2 takes the intensive path and 1 the basic one;
// without a paper, or with another type, nothing happens.
void Practice::continueLastTrain() {
    const std::optional<TrainAiPaper>& latest = state().latestTrainAiPaper;
    if (!latest) {
        return;
    }
    if (latest->trainType == 2) {
        _continueIntensiveTrain(*latest);
        return;
    }
    if (latest->trainType != 1) {
        return;
    }
    const TrainAiPaper& paper = *latest;
    BasicTrainTestPageArgs args;
    args.basicTrainType = basicKindOf(paper.wordType);
    TrainTypeModelEntity entity = unfinishedBasicEntity(paper);
    // The single kind takes its choice from the preferences. The other kinds look up the paper's
    // sub type, and one that is not in the list falls back to the first position.
    if (args.basicTrainType == BasicTrainType::single) {
        getLastSingleTrainRecord(controls_.preferences, entity);
    } else if (!paper.scoreSubType.isEmpty()) {
        args.subTypeIndex = subTypePosition(entity, paper.scoreSubType).value_or(0);
    }
    // A paper without a positive word count gets 100.
    args.wordCount = paper.wordCount > 0 ? static_cast<int>(paper.wordCount) : 100;
    args.showPinyin = trainShowPyStartingValue(controls_.preferences);
    args.autoPlay = trainAutoPlayStartingValue(controls_.preferences);
    args.trainTypeModelEntity = std::move(entity);
    // The id goes over as it is, 0 included, unlike the optional that the intensive page gets from
    // taskOf.
    args.taskId = paper.duxueStudentTaskDetailId;
    ones().to(
        BasicTrainTestPageBuilder::pageOf(std::move(args), QStringLiteral("BasicTrainTestPage")));
}

void Practice::_continueIntensiveTrain(const TrainAiPaper& paper) {
    try {
        std::vector<DyeWordPin> marks =
            DyeWordPinDao(appContext().database()).getDyeWordPinListByAiPaper(paper.id);
        // The page resumes from these marks, and a queue can't be rebuilt without them, so the
        // flow ends before the cache is asked.
        if (marks.empty()) {
            clog(QStringLiteral("_continueIntensiveTrain: 没有字词数据，无法继续"));
            return;
        }
        // The queue kept by the training wins; an empty one counts as missing and is rebuilt from
        // the marks. The rebuild reads the marks, so they may be moved into the arguments only
        // afterwards.
        std::optional<std::vector<TestWord>> queue = training_.cachedIntensiveWords(paper.id);
        if (!queue || queue->empty()) {
            queue = resumeQueueOf(marks);
        }
        IntensiveTrainTestPageArgs args;
        args.intensiveTrainType = intensiveKindOf(paper.wordType);
        args.wordsList = std::make_shared<std::vector<TestWord>>(std::move(*queue));
        args.showPinyin = trainShowPyStartingValue(controls_.preferences);
        args.taskId = taskOf(paper);
        args.resumeTrainAiPaper = paper;
        args.resumeDyeWordPins = std::move(marks);
        ones().to(IntensiveTrainTestPageBuilder::pageOf(std::move(args),
                                                        QStringLiteral("IntensiveTrainTestPage")));
    } catch (const std::exception& error) {
        clog(QStringLiteral("_continueIntensiveTrain error: ") + flowErrorText(error));
    }
}

// Sends the unfinished run and settles its local state: 1 before, 2 while sending, then 0 on
// success or back to 1 on failure. The paper is stored at each change, and the state shown follows
// it.
QCoro::Task<void> Practice::uploadUnfinishedTrain() {
    // A copy, not a reference: the state's paper is replaced during the flow, and the untouched
    // original is needed to undo a failed upload.
    const std::optional<TrainAiPaper> latest = state().latestTrainAiPaper;
    // Only a paper in local state 1 with some progress goes up: overCount 12 continues, overCount
    // 0 ends here.
    if (!latest || latest->localState != 1 || latest->overCount == 0) {
        // The state is replaced only if the flag was set, so repeated calls with nothing to send
        // leave it alone.
        if (state().isNeedContinueLastTrain) {
            PracticeModel next = state();
            next.isNeedContinueLastTrain = false;
            setState(std::move(next));
        }
        co_return;
    }
    clog(QStringLiteral("uploadUnfinishedTrain: 上传未完成训练 ") + latest->id +
         QStringLiteral(" overCount=") + QString::number(latest->overCount) +
         QStringLiteral(" trainType=") + QString::number(latest->trainType));
    TrainAiPaper paper = *latest;
    // An interrupted run goes up without its teacher task.
    if (paper.duxueStudentTaskDetailId > 0) {
        // taskOf(paper) gives none from here on. The original keeps its id, so a failed upload
        // brings it back.
        paper.duxueStudentTaskDetailId = 0;
    }
    // Stays false when something below throws, so an exception and a refusal by the service share
    // one way back.
    bool sent = false;
    try {
        // Once this reaches the state below, a second call made during the wait finds local state
        // 2 and returns at the check above.
        paper.localState = 2;
        const ScoringContext scoring = ScoringContext::current(controls_.preferences);
        paper.reduceScores(*scoring.core, *scoring.engine, scoring.user);
        DBHelper::insertAll(appContext().database(), std::vector<TrainAiPaper>{paper});
        mutableState().latestTrainAiPaper = paper;
        std::vector<DyeWordPin> words =
            DyeWordPinDao(appContext().database()).getDyeWordPinListByAiPaper(paper.id);
        // Both senders get the paper by reference, so what they set in it, such as the words
        // address, is part of the paper stored after success.
        if (paper.trainType == 2) {
            sent = co_await _uploadUnfinishedIntensiveTrain(paper, std::move(words));
        } else {
            sent = co_await _uploadUnfinishedBasicTrain(paper, std::move(words));
        }
    } catch (const std::exception& error) {
        clog(QStringLiteral("uploadUnfinishedTrain error: ") + flowErrorText(error));
    }
    if (!sent) {
        // Unfinished again, as it was: neither lost nor counted as sent.
        try {
            // Writes back the original with its local state, task id and scores from before the
            // reduction. The separate try lets the display and the message follow even if the
            // database fails.
            DBHelper::insertAll(appContext().database(), std::vector<TrainAiPaper>{*latest});
        } catch (const std::exception& error) {
            clog(QStringLiteral("uploadUnfinishedTrain error: ") + flowErrorText(error));
        }
        showLatest(*latest);
        toastUtils().show(kUploadFailedMessage);
        co_return;
    }
    paper.localState = 0;
    try {
        // The service has the run by now, so a failed save is only logged and the state still
        // moves on.
        DBHelper::insertAll(appContext().database(), std::vector<TrainAiPaper>{paper});
    } catch (const std::exception& error) {
        clog(QStringLiteral("uploadUnfinishedTrain error: ") + flowErrorText(error));
    }
    // Read anew after the wait, since other fields may have changed meanwhile; only the paper and
    // the flag are replaced.
    PracticeModel next = state();
    next.latestTrainAiPaper = paper;
    next.isNeedContinueLastTrain = false;
    setState(std::move(next));
    refreshTrainData();
    clog(QStringLiteral("uploadUnfinishedTrain: 上传成功"));
}

// Scores the run from its marks, then sends it. Score and words address must be set first, because
// sendBasicRun takes the paper as const.
QCoro::Task<bool> Practice::_uploadUnfinishedBasicTrain(TrainAiPaper& paper,
                                                        std::vector<DyeWordPin> words) {
    TrainTypeModelEntity entity = unfinishedBasicEntity(paper);
    int subTypeIndex = 0;
    QString subTypeName;
    if (basicKindOf(paper.wordType) == BasicTrainType::single) {
        getLastSingleTrainRecord(controls_.preferences, entity);
        subTypeName = entity.combinePy.value_or(QString());
    } else if (!paper.scoreSubType.isEmpty()) {
        // A sub type missing from the list is scored at position 0 but keeps its own name.
        subTypeIndex = subTypePosition(entity, paper.scoreSubType).value_or(0);
        subTypeName = paper.scoreSubType;
    }
    paper.ev = processSubTypeScore(paper, words, subTypeIndex, subTypeName, entity);
    paper.setWordsUrl();
    // The task refers to the paper, which lives in the frame of uploadUnfinishedTrain; that
    // coroutine waits for this one, so the reference holds.
    auto sent = training_.sendBasicRun(paper, std::move(words), taskOf(paper));
    co_return co_await std::move(sent);
}

// Sends only the words read: marks with the subs 0, -1, 2 go up as two. The paper is passed on as
// mutable, so the joined recording named in it by the sender is stored afterwards too.
QCoro::Task<bool> Practice::_uploadUnfinishedIntensiveTrain(TrainAiPaper& paper,
                                                            std::vector<DyeWordPin> words) {
    paper.setWordsUrl();
    std::vector<DyeWordPin> tested;
    std::copy_if(words.begin(), words.end(), std::back_inserter(tested), isTested);
    auto sent = training_.sendIntensiveRun(paper, std::move(tested), taskOf(paper));
    co_return co_await std::move(sent);
}
