#include "page/exam/basic_train/basic_train_test_provider.h"

#include <algorithm>
#include <chrono>
#include <exception>
#include <map>
#include <utility>

#include <QDateTime>
#include <QDebug>
#include <QTimer>

#include <nlohmann/json.hpp>

#include "common/provider/frequent_word_provider.h"
#include "common/provider/practice_provider.h"
#include "database/dye_word_pin_dao.h"
#include "database/train_ai_paper_dao.h"
#include "entity/train_data.h"
#include "framework/app_context.h"
#include "framework/service_locator.h"
#include "framework/task_set.h"
#include "http/network_session.h"
#include "new/route/vodu_vodez.h"
#include "page/exam/basic_train/basic_train_pending_uploads.h"
#include "page/exam/basic_train/basic_train_result_desktop_page_builder.h"
#include "page/exam/machine_exam/machine_exam_upload_path_utils.h"
#include "page/exam/machine_exam/machine_test/machine_test_delay.h"
#include "page/windows/task/task_desktop_provider.h"
#include "utils/clog.h"
#include "utils/core_algorithm_util.h"
#include "utils/file_utils.h"
#include "utils/oss_object_keys.h"
#include "utils/oss_utils.h"
#include "utils/score_result/result_format_utils.h"
#include "utils/test/test_engine_utils.h"
#include "utils/test/test_utils.h"
#include "utils/test/train_utils.h"
#include "utils/toast_utils.h"

const Provider<BasicTrainTestProvider> basicTrainTestProvider{[](ProviderContainer&) {
    ServiceLocator& locator = getIt();
    locator.registerLazySingleton<BasicTrainTestModel>();
    return std::make_unique<BasicTrainTestProvider>(locator.get<BasicTrainTestModel>());
}};

namespace {

constexpr auto kBasicTrainPrepareDelay = std::chrono::milliseconds(1500);
constexpr int64_t kBasicTrainMinRecordMs = 15001;

// A paper belongs to its learner; while nobody is logged in there is none.
std::shared_ptr<TrainAiPaper> newBasicTrainPaper() {
    try {
        return std::make_shared<TrainAiPaper>();
    } catch (const NoLoggedInUserError&) {
        return nullptr;
    }
}

QString basicTrainBool(bool value) {
    return value ? QStringLiteral("true") : QStringLiteral("false");
}

QString basicTrainError(const std::exception& error) {
    return QString::fromUtf8(error.what());
}

BasicTrainGroupSources wordStoreGroupSources() {
    return {&selectBasicTrainGroup, &mergeBasicTrainGroupAudio};
}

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

BasicTrainFinishSteps desktopBasicTrainFinishSteps() {
    BasicTrainFinishSteps steps;
    steps.showResult = [](std::shared_ptr<TrainAiPaper> paper) {
        // A task run's paper carries its task, which the result page reports and reminds of.
        std::optional<int64_t> taskId;
        if (paper && paper->duxueStudentTaskDetailId != 0) {
            taskId = paper->duxueStudentTaskDetailId;
        }
        BasicTrainResultDesktopPageArgs args{std::move(paper), taskId};
        ones().replace(BasicTrainResultDesktopPageBuilder::pageOf(
            std::move(args), QStringLiteral("BasicTrainResultDesktopPage")));
    };
    steps.updateTrainWords = [](std::vector<TestWord> words) {
        appContext().tasks().start(
            globalProvider().readNotifier(frequentWordProvider).updateTrainWords(std::move(words)));
    };
    steps.refreshTasks = [] { globalProvider().readNotifier(taskDesktopProvider).refresh(); };
    steps.refreshTrainData = [] {
        globalProvider().readNotifier(practiceProvider).refreshTrainData();
    };
    steps.refreshLatestTrain = [] {
        globalProvider().readNotifier(practiceProvider).getLatestTrainAiPaper();
    };
    steps.leaveRun = [](QString message) {
        toastUtils().show(message);
        // After the current step: the page may still be opening.
        QTimer::singleShot(0, &toastUtils(), [] { ones().back(); });
    };
    return steps;
}

BasicTrainTestModel::BasicTrainTestModel() : trainAiPaper(newBasicTrainPaper()) {}

BasicTrainTestModel BasicTrainTestModel::copyWith(BasicTrainTestModelChanges changes) const {
    BasicTrainTestModel copy = *this;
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

BasicTrainTestProvider::BasicTrainTestProvider(BasicTrainTestModel initial)
    : StateNotifier(std::move(initial)),
      engine_(contextTrainEngine()),
      groupSources_(wordStoreGroupSources()) {}

BasicTrainTestProvider::~BasicTrainTestProvider() = default;

BasicTrainGroupCounts BasicTrainTestProvider::groupCounts(int wordCount) {
    if (wordCount == 240) {
        return {12, 2, true};
    }
    if (wordCount >= 100) {
        const int ruleTimes = wordCount / 100;
        const int rest = wordCount % 100;
        return {5 * ruleTimes + (rest != 0 ? (rest - 1) / 20 + 1 : 0), ruleTimes, false};
    }
    return {(wordCount - 1) / 20 + 1, 1, false};
}

void BasicTrainTestProvider::setEngine(std::shared_ptr<TrainEngine> engine) {
    engine_ = engine ? std::move(engine) : contextTrainEngine();
}

void BasicTrainTestProvider::setGroupSources(BasicTrainGroupSources sources) {
    groupSources_ =
        sources.selectGroup && sources.mergeAudio ? std::move(sources) : wordStoreGroupSources();
}

void BasicTrainTestProvider::setClock(std::function<int64_t()> nowMs) {
    nowMs_ = std::move(nowMs);
}

void BasicTrainTestProvider::setFinishSteps(BasicTrainFinishSteps steps) {
    finishSteps_ = std::move(steps);
}

int64_t BasicTrainTestProvider::nowMs() const {
    return nowMs_ ? nowMs_() : QDateTime::currentMSecsSinceEpoch();
}

void BasicTrainTestProvider::publish(BasicTrainTestModelChanges changes) {
    setState(state().copyWith(std::move(changes)));
}

QCoro::Task<void> BasicTrainTestProvider::initData(BasicTrainType type, int subType,
                                                   std::optional<int64_t> taskId,
                                                   std::optional<TrainTypeModelEntity> entity,
                                                   int wordCount) {
    const uint64_t run = ++runGeneration_;
    const QPointer<QObject> alive(timerContext_.get());
    // Every run starts at the full pass mark, whatever the last one ended on.
    lowestScore_ = 60.0;
    retriedGroups_.clear();
    isLoadingNext_ = false;
    counted_ = {};
    co_await TrainUtils::getAllOurLineTestWords();
    if (!sameRun(alive, run)) {
        co_return;
    }
    appContext().tasks().start(initTestEngine());

    const BasicTrainGroupCounts counts = groupCounts(wordCount);
    BasicTrainTestModel& model = mutableState();
    model.ruleTimes = counts.ruleTimes;
    model.subCount = counts.subCount;
    model.plus = counts.plus;
    model.wordCount = wordCount;
    model.basicTrainType = type;
    model.taskId = taskId;
    model.subType = subType;
    model.trainTypeModelEntity =
        entity ? std::make_shared<TrainTypeModelEntity>(std::move(*entity)) : nullptr;
    model.combinePy = model.trainTypeModelEntity
                          ? model.trainTypeModelEntity->combinePy.value_or(QString())
                          : QString();
    model.wrongState = 0;
    deriveSubTypeNames();

    const bool resumed = co_await tryResumeTraining(type, run);
    if (!sameRun(alive, run)) {
        co_return;
    }
    if (resumed) {
        const TrainAiPaper& paper = *state().trainAiPaper;
        clog(QStringLiteral("initData: 继续上次训练 overCount=") +
             QString::number(paper.overCount) + QStringLiteral(" subCount=") +
             QString::number(paper.subCount));
    } else {
        startNewRun(wordCount);
        co_await getTestDyeWordPins(0);
        if (!sameRun(alive, run)) {
            co_return;
        }
    }
    CoreAlgorithmUtil::calculationLog.clear();
}

void BasicTrainTestProvider::deriveSubTypeNames() {
    BasicTrainTestModel& model = mutableState();
    const TrainTypeModelEntity* entity = model.trainTypeModelEntity.get();
    if (model.basicTrainType != BasicTrainType::single || !entity) {
        if (entity && entity->subTypeList && model.subType > 0 &&
            model.subType < static_cast<int>(entity->subTypeList->size())) {
            model.subTypeName = (*entity->subTypeList)[static_cast<size_t>(model.subType)];
        }
        return;
    }
    const std::vector<SelectSingleContent> items =
        entity->selectSingleContentList.value_or(std::vector<SelectSingleContent>());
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

void BasicTrainTestProvider::startNewRun(int wordCount) {
    BasicTrainTestModel& model = mutableState();
    model.testWordList = std::make_shared<BasicTrainTestModel::WordGroups>();
    model.dyeWornPinList = std::make_shared<BasicTrainTestModel::PinGroups>();
    model.testCharsList = std::make_shared<BasicTrainTestModel::CharGroups>();
    model.currentSubIndex = 0;
    model.currentTrainState = TrainStatus::notStart;
    model.wrongState = 0;
    model.progress = 0.0;
    // Always a record of its own: neither a stored paper a failed resume took up nor a
    // finished one the result page still shows is written again.
    model.trainAiPaper = std::make_shared<TrainAiPaper>();
    TrainAiPaper& paper = *model.trainAiPaper;
    paper.id = networkSession().userId() + QLatin1Char('_') + QString::number(nowMs());
    paper.subCount = model.subCount;
    paper.wordType = static_cast<int64_t>(model.basicTrainType);
    paper.wordCount = 0;
    paper.scoreSubType = model.subTypeName;
    paper.scoreMultiSubType = model.multiSubTypeName;
    clog(QStringLiteral("initData: 新训练 wordCount=") + QString::number(wordCount) +
         QStringLiteral(" ruleTimes=") + QString::number(model.ruleTimes) +
         QStringLiteral(" subCount=") + QString::number(model.subCount) + QStringLiteral(" plus=") +
         basicTrainBool(model.plus) + QStringLiteral(" subType=") + QString::number(model.subType) +
         QStringLiteral(" combinePy=") + model.combinePy);
}

QCoro::Task<bool> BasicTrainTestProvider::tryResumeTraining(BasicTrainType type, uint64_t run) {
    const QPointer<QObject> alive(timerContext_.get());
    try {
        std::optional<TrainAiPaper> stored =
            TrainAiPaperDao(appContext().database())
                .getUnfinishedBasicTrainAiPaper(static_cast<int64_t>(type));
        if (!stored || stored->id.isEmpty()) {
            co_return false;
        }
        BasicTrainTestModel& model = mutableState();
        if (stored->scoreSubType != model.subTypeName) {
            clog(QStringLiteral("_tryResumeTraining: subType 不匹配 (db=") + stored->scoreSubType +
                 QStringLiteral(" current=") + model.subTypeName + QStringLiteral(")，创建新训练"));
            co_return false;
        }
        // The picked items and the syllable of a single training belong to the run too.
        if (stored->scoreMultiSubType != model.multiSubTypeName) {
            clog(QStringLiteral("_tryResumeTraining: multiSubType 不匹配 (db=") +
                 stored->scoreMultiSubType + QStringLiteral(" current=") + model.multiSubTypeName +
                 QStringLiteral(")，创建新训练"));
            co_return false;
        }
        if (!model.combinePy.isEmpty() && stored->scoreSubType != model.combinePy) {
            clog(QStringLiteral("_tryResumeTraining: combinePy 不匹配 (db=") +
                 stored->scoreSubType + QStringLiteral(" current=") + model.combinePy +
                 QStringLiteral(")，创建新训练"));
            co_return false;
        }
        if (stored->wordCount > 0 && stored->wordCount != model.wordCount) {
            clog(QStringLiteral("_tryResumeTraining: wordCount 不匹配 (db=") +
                 QString::number(stored->wordCount) + QStringLiteral(" current=") +
                 QString::number(model.wordCount) + QStringLiteral(")，创建新训练"));
            co_return false;
        }

        std::map<int64_t, DyeWordPinList> groups;
        for (DyeWordPin& pin :
             DyeWordPinDao(appContext().database()).getDyeWordPinListByAiPaper(stored->id)) {
            const int64_t sub = pin.sub.value_or(0);
            groups[sub].push_back(std::make_shared<DyeWordPin>(std::move(pin)));
        }
        auto words = std::make_shared<BasicTrainTestModel::WordGroups>();
        auto pins = std::make_shared<BasicTrainTestModel::PinGroups>();
        for (int64_t g = 0; g < stored->overCount; ++g) {
            DyeWordPinList group = groups.count(g) ? groups[g] : DyeWordPinList();
            words->push_back(testWordsOfStoredPins(group));
            pins->push_back(std::move(group));
        }

        model.trainAiPaper = std::make_shared<TrainAiPaper>(std::move(*stored));
        const TrainAiPaper& paper = *model.trainAiPaper;
        model.subCount = static_cast<int>(paper.subCount);
        model.ruleTimes = std::max(1, model.subCount / 5);
        model.plus = model.subCount == 12;
        if (paper.wordCount > 0) {
            model.wordCount = static_cast<int>(paper.wordCount);
        }
        model.testWordList = std::move(words);
        model.dyeWornPinList = std::move(pins);
        model.testCharsList = std::make_shared<BasicTrainTestModel::CharGroups>();
        model.currentSubIndex = static_cast<int>(paper.overCount);
        counted_ = {true, paper.overCount, paper.duration, paper.wordCount, paper.correctCount};
        updateProgress();
        co_await getTestDyeWordPins(state().currentSubIndex);
        if (!sameRun(alive, run)) {
            co_return true;
        }
        BasicTrainTestModelChanges changes;
        changes.currentTrainState = TrainStatus::notStart;
        publish(std::move(changes));
        co_return true;
    } catch (const std::exception& error) {
        clog(QStringLiteral("_tryResumeTraining error: ") + basicTrainError(error));
    }
    counted_ = {};
    co_return false;
}

QCoro::Task<void> BasicTrainTestProvider::clickActionButton() {
    if (onActionClick) {
        onActionClick();
    }
    const uint64_t run = runGeneration_;
    const QPointer<QObject> alive(timerContext_.get());
    switch (state().currentTrainState) {
        case TrainStatus::notStart: {
            if (state().testText.isEmpty()) {
                toastUtils().show(QStringLiteral("准备中请稍后"));
                co_return;
            }
            BasicTrainTestModelChanges changes;
            changes.currentTrainState = TrainStatus::preparing;
            changes.wrongState = 0;
            publish(std::move(changes));
            co_await machineTestDelay(kBasicTrainPrepareDelay, timerContext_.get());
            if (sameRun(alive, run) && state().currentTrainState == TrainStatus::preparing) {
                startRecording();
            }
            co_return;
        }
        case TrainStatus::processing:
            if (nowMs() - state().startRecordTime < kBasicTrainMinRecordMs) {
                toastUtils().show(QStringLiteral("录音超过15秒后方可提交"));
                co_return;
            }
            co_await submitRecording(run);
            co_return;
        default:
            co_return;
    }
}

QCoro::Task<void> BasicTrainTestProvider::submitRecording(uint64_t run) {
    const QPointer<QObject> alive(timerContext_.get());
    std::optional<BasicTrainRecording> recording;
    QString paperId;
    try {
        std::optional<std::vector<TestChar>> chars = co_await stopRecording();
        if (!sameRun(alive, run)) {
            co_return;
        }
        // Kept in the run's queue entry before the attempt is scored, so that the finished
        // run's hand-in carries it and a program closed meanwhile leaves it for the retry.
        if (chars && state().trainAiPaper) {
            paperId = state().trainAiPaper->id;
            recording = keepGroupRecording();
        }
        co_await overSub(chars.value_or(std::vector<TestChar>()));
    } catch (const std::exception& error) {
        clog(QStringLiteral("basic train submit error: ") + basicTrainError(error));
        if (sameRun(alive, run)) {
            toastUtils().show(QStringLiteral("评测失败，请重试"));
        }
    }
    // An attempt that gave nothing to score is read again.
    if (sameRun(alive, run) && state().currentTrainState == TrainStatus::analyzing) {
        BasicTrainTestModelChanges changes;
        changes.currentTrainState = TrainStatus::notStart;
        publish(std::move(changes));
    }
    if (recording) {
        co_await BasicTrainPendingUploads::sendRecording(paperId, std::move(*recording));
    }
}

std::optional<BasicTrainRecording> BasicTrainTestProvider::keepGroupRecording() const {
    const int subIndex = state().currentSubIndex;
    if (subIndex < 0 || subIndex >= static_cast<int>(state().dyeWornPinList->size())) {
        return std::nullopt;
    }
    const TrainAiPaper& paper = *state().trainAiPaper;
    const std::optional<QString> key = OssObjectKeys::trainingRecording(paper.getAuName(subIndex));
    if (!key) {
        return std::nullopt;
    }
    return BasicTrainPendingUploads::keepRecording(paper.id, *key, recordingPath());
}

QString BasicTrainTestProvider::recordingPath() const {
    const TrainAiPaper* paper = state().trainAiPaper.get();
    if (!paper || !MachineExamUploadPathUtils::isSafePaperId(paper->id)) {
        throw std::invalid_argument("the training paper id is not a safe path component");
    }
    return FileUtils::localRootPath() + paper->getAuName(state().currentSubIndex) +
           QStringLiteral(".mp3");
}

void BasicTrainTestProvider::startRecording() {
    BasicTrainTestModel& model = mutableState();
    model.startRecordTime = nowMs();
    model.currentAudioPath.clear();
    if (onRecordStart) {
        onRecordStart();
    }
    BasicTrainTestModelChanges changes;
    changes.currentTrainState = TrainStatus::processing;
    publish(std::move(changes));
    try {
        engine_->startRecord(state().testText, recordingPath(), 1);
    } catch (const std::exception& error) {
        clog(QStringLiteral("basic train startRecording error: ") + basicTrainError(error));
    }
}

QCoro::Task<std::optional<std::vector<TestChar>>> BasicTrainTestProvider::stopRecording(
    bool noResult) {
    const uint64_t run = runGeneration_;
    const QPointer<QObject> alive(timerContext_.get());
    BasicTrainTestModelChanges analyzing;
    analyzing.currentTrainState = TrainStatus::analyzing;
    publish(std::move(analyzing));
    const QString result = co_await engine_->stopRecord();
    if (!sameRun(alive, run)) {
        co_return std::nullopt;
    }
    if (noResult) {
        BasicTrainTestModelChanges changes;
        changes.currentTrainState = TrainStatus::notStart;
        publish(std::move(changes));
        co_return std::nullopt;
    }
    const std::shared_ptr<const KtOnlineParamModel> engine = TestEngineUtils::engineModel();
    std::vector<TestChar> chars = ResultFormatUtils::getTestCharListFromResult(result, *engine);
    const int subIndex = state().currentSubIndex;
    if (subIndex < 0 || subIndex >= static_cast<int>(state().dyeWornPinList->size())) {
        co_return std::vector<TestChar>();
    }
    TestUtils::processPolyphoneResult((*state().dyeWornPinList)[static_cast<size_t>(subIndex)],
                                      chars, *engine);
    mutableState().audioOnlineUrl = engine_->getAudioOnlineUrl();
    co_return chars;
}

void BasicTrainTestProvider::setupCurrentTestSpendTime(int seconds) {
    mutableState().currentTestSpendTime = seconds;
}

void BasicTrainTestProvider::nextTest() {
    if (isLoadingNext_) {
        return;
    }
    isLoadingNext_ = true;
    const int next = state().currentSubIndex + 1;
    qDebug().noquote() << QStringLiteral("[AudioDebug] nextTest called: currentSubIndex=") +
                              QString::number(state().currentSubIndex) +
                              QStringLiteral(" -> nextSubIndex=") + QString::number(next);
    appContext().tasks().start(loadNextGroup(next, runGeneration_));
}

QCoro::Task<void> BasicTrainTestProvider::loadNextGroup(int next, uint64_t run) {
    const QPointer<QObject> alive(timerContext_.get());
    try {
        co_await getTestDyeWordPins(next);
    } catch (const std::exception& error) {
        qDebug().noquote() << QStringLiteral("[AudioDebug] nextTest error: ") +
                                  basicTrainError(error);
        if (sameRun(alive, run)) {
            isLoadingNext_ = false;
        }
        co_return;
    }
    if (!sameRun(alive, run)) {
        co_return;
    }
    isLoadingNext_ = false;
    qDebug().noquote() << QStringLiteral("[AudioDebug] nextTest .then: nextSubIndex=") +
                              QString::number(next) + QStringLiteral(", audioPath=") +
                              state().currentAudioPath + QStringLiteral(", audioKey=") +
                              QString::number(state().audioPlayerKey);
    if (state().testWordList->empty() || next >= static_cast<int>(state().testWordList->size())) {
        co_return;
    }
    mutableState().currentSubIndex = next;
    BasicTrainTestModelChanges changes;
    changes.currentTrainState = TrainStatus::notStart;
    changes.wrongState = 0;
    publish(std::move(changes));
    updateProgress();
    qDebug().noquote() << QStringLiteral("[AudioDebug] nextTest after update: currentSubIndex=") +
                              QString::number(state().currentSubIndex) +
                              QStringLiteral(", audioPath=") + state().currentAudioPath;
}

void BasicTrainTestProvider::updateProgress() {
    BasicTrainTestModel& model = mutableState();
    const int64_t overCount = model.trainAiPaper ? model.trainAiPaper->overCount : 0;
    model.progress =
        model.subCount > 0 ? std::min(1.0, double(overCount + 1) / double(model.subCount)) : 1.0;
    publish({});
}

void BasicTrainTestProvider::resetTrainState() {
    if (state().currentTrainState == TrainStatus::analyzing) {
        BasicTrainTestModelChanges changes;
        changes.currentTrainState = TrainStatus::notStart;
        publish(std::move(changes));
    }
}

QCoro::Task<void> BasicTrainTestProvider::initTestEngine() {
    co_await TestEngineUtils::initEngine();
}

void BasicTrainTestProvider::clear() {
    appContext().tasks().start(updateTrainData());
    ++runGeneration_;
    BasicTrainTestModel& model = mutableState();
    model.testWordList->clear();
    model.dyeWornPinList->clear();
    model.currentTrainState = TrainStatus::notStart;
    model.currentSubIndex = 0;
    model.trainAiPaper = newBasicTrainPaper();
    model.testCharsList = std::make_shared<BasicTrainTestModel::CharGroups>();
    model.testText.clear();
    model.currentAudioPath.clear();
    model.combinePy.clear();
    model.subTypeName.clear();
    model.multiSubTypeName.clear();
    model.audioPlayerKey = 0;
    retriedGroups_.clear();
    isLoadingNext_ = false;
    counted_ = {};
    model.ruleTimes = 1;
    model.subType = 0;
    model.trainTypeModelEntity.reset();
    model.plus = false;
    model.wordCount = 100;
    model.wrongState = 0;
}

QCoro::Task<std::vector<TestWord>> BasicTrainTestProvider::getTestDyeWordPins(int subIndex) {
    const uint64_t run = runGeneration_;
    const QPointer<QObject> alive(timerContext_.get());
    mutableState().audioPrepared = false;
    const BasicTrainTestModel& model = state();
    BasicTrainGroupQuery query;
    query.groupIndex = subIndex;
    query.ruleTimes = model.ruleTimes;
    query.plus = model.plus;
    query.type = model.basicTrainType;
    query.subType = model.subType;
    query.subTypeName = model.subTypeName;
    query.combinePy = model.combinePy;
    if (model.trainTypeModelEntity) {
        query.entity = *model.trainTypeModelEntity;
    }
    query.paperId = model.trainAiPaper ? model.trainAiPaper->id : QString();
    const QString paperId = query.paperId;
    BasicTrainGroup group = co_await groupSources_.selectGroup(std::move(query));
    if (!sameRun(alive, run)) {
        co_return group.words;
    }

    DyeWordPinList pins;
    pins.reserve(group.pins.size());
    for (DyeWordPin& pin : group.pins) {
        // A pin knows its run and group from the start, so its recording and row do too.
        pin.paperId = paperId;
        pin.sub = subIndex;
        pins.push_back(std::make_shared<DyeWordPin>(std::move(pin)));
    }
    mutableState().testText = group.testText;
    BasicTrainTestModel::WordGroups words = *state().testWordList;
    words.push_back(group.words);
    BasicTrainTestModel::PinGroups pinGroups = *state().dyeWornPinList;
    pinGroups.push_back(std::move(pins));
    clog(QStringLiteral("getTestDyeWordPins: 更新 state, testWordList=") +
         QString::number(words.size()) + QStringLiteral(" dyeWornPinList=") +
         QString::number(pinGroups.size()) + QStringLiteral(" testWords=") +
         QString::number(group.words.size()));
    BasicTrainTestModelChanges changes;
    changes.testWordList = std::move(words);
    changes.dyeWornPinList = std::move(pinGroups);
    publish(std::move(changes));

    if (group.words.empty()) {
        // Nothing to read would leave the learner waiting for ever.
        clog(QStringLiteral("getTestDyeWordPins: no words for group ") + QString::number(subIndex));
        if (finishSteps_.leaveRun) {
            finishSteps_.leaveRun(QStringLiteral("没有可训练的字词，训练已结束"));
        }
        co_return group.words;
    }
    try {
        co_await setAudioPath(group.words, subIndex);
    } catch (const std::exception& error) {
        // The model audio is a help, not a condition: the group stays readable without it.
        clog(QStringLiteral("setAudioPath error: ") + basicTrainError(error));
    }
    co_return group.words;
}

QCoro::Task<void> BasicTrainTestProvider::setAudioPath(std::vector<TestWord> words, int subIndex) {
    const uint64_t run = runGeneration_;
    const QPointer<QObject> alive(timerContext_.get());
    qDebug().noquote() << QStringLiteral("[AudioDebug] setAudioPath START: subIndex=") +
                              QString::number(subIndex) + QStringLiteral(", words=") +
                              QString::number(words.size()) + QStringLiteral(", currentKey=") +
                              QString::number(state().audioPlayerKey);
    const QString oldPath = state().currentAudioPath;
    const QString path = co_await groupSources_.mergeAudio(std::move(words), subIndex);
    if (!sameRun(alive, run)) {
        co_return;
    }
    BasicTrainTestModelChanges changes;
    changes.currentAudioPath = path;
    changes.audioPrepared = true;
    changes.audioPlayerKey = state().audioPlayerKey + 1;
    publish(std::move(changes));
    qDebug().noquote() << QStringLiteral("[AudioDebug] setAudioPath DONE: subIndex=") +
                              QString::number(subIndex) + QStringLiteral(", audioPath=") + path +
                              QStringLiteral(", oldPath=") + oldPath;
}
