/*
 * Runs a basic-training session: it resumes a stored run or starts a new one, then takes each
 * group from notStart through preparing, processing and analyzing, publishing a copy of the state
 * at each step. Loading groups is left to groups_, judging a recording to evaluation_ and finding
 * a stored run to store_. initData() and clear() raise runGeneration_. Coroutines note it, with a
 * QPointer to timerContext_, before they wait and check both through sameRun() afterwards, so work
 * left over from an earlier run does not touch the present one.
 */
#include "page/exam/basic_train/basic_train_test_provider.h"

#include <chrono>
#include <exception>
#include <utility>

#include <QDateTime>

#include "framework/machine_test_delay.h"
#include "framework/service_locator.h"
#include "framework/task_set.h"
#include "http/network_session.h"
#include "page/exam/basic_train/basic_train_recording_steps.h"
#include "page/exam/basic_train/training_services.h"
#include "utils/clog.h"
#include "utils/core_algorithm_util.h"
#include "utils/test/context_train_engine.h"
#include "utils/test/test_engine_utils.h"
#include "utils/test/train_utils.h"
#include "utils/toast_utils.h"

// The model has to be registered before get() asks for it; what the locator returns becomes the
// notifier's first state.
const Provider<BasicTrainTestProvider> basicTrainTestProvider{[](ProviderContainer&) {
    ServiceLocator& locator = getIt();
    locator.registerLazySingleton<BasicTrainTestModel>();
    const TrainingServices& services = trainingServices();
    return std::make_unique<BasicTrainTestProvider>(
        services, locator.get<BasicTrainTestModel>(), services.evaluationRun(),
        BasicTrainRunStore(services.database, services.entityRegistry, services.preferences));
}};

namespace {

// The pause between the tap and the start of recording, during which the status is preparing.
constexpr auto kBasicTrainPrepareDelay = std::chrono::milliseconds(1500);
// One above 15000 because the test is "less than": exactly 15 seconds is still refused, as the
// message says more than 15.
constexpr int64_t kBasicTrainMinRecordMs = 15001;

QString basicTrainError(const std::exception& error) {
    return QString::fromUtf8(error.what());
}

}  // namespace

BasicTrainTestProvider::BasicTrainTestProvider(const TrainingServices& services,
                                               BasicTrainTestModel initial,
                                               EvaluationRun evaluation, BasicTrainRunStore store)
    : StateNotifier(std::move(initial)),
      services_(services),
      evaluation_(std::move(evaluation)),
      store_(std::move(store)) {}

BasicTrainTestProvider::~BasicTrainTestProvider() = default;

// A null engine selects the default one from contextTrainEngine().
void BasicTrainTestProvider::setEngine(std::shared_ptr<TrainEngine> engine) {
    evaluation_ = evaluation_.withEngine(engine ? std::move(engine) : contextTrainEngine());
}

void BasicTrainTestProvider::setGroupSources(BasicTrainGroupSources sources) {
    groups_.setSources(std::move(sources));
}

void BasicTrainTestProvider::setClock(std::function<int64_t()> nowMs) {
    nowMs_ = std::move(nowMs);
}

void BasicTrainTestProvider::setFinishSteps(BasicTrainFinishSteps steps) {
    finishSteps_ = std::move(steps);
}

// Without a clock of its own it uses the system's. A replacement must also count milliseconds,
// since recording times are compared in them.
int64_t BasicTrainTestProvider::nowMs() const {
    return nowMs_ ? nowMs_() : QDateTime::currentMSecsSinceEpoch();
}

// Values absent from `changes` are kept, so publish({}) sends out the state as it stands,
// including fields set in place just before.
void BasicTrainTestProvider::publish(BasicTrainTestModelChanges changes) {
    setState(state().copyWith(std::move(changes)));
}

void BasicTrainTestProvider::publishState(TrainStatus status, std::optional<int> wrongState) {
    hooks().publishState(status, wrongState);
}

// The lambdas capture `this` and read the state, generation and finish steps when called, not when
// made. They are usable only while the notifier lives; `lifetime` lets their holder watch for its
// end.
BasicTrainRunHooks BasicTrainTestProvider::hooks() {
    BasicTrainRunHooks hooks;
    hooks.state = [this]() -> const BasicTrainTestModel& { return state(); };
    hooks.mutableState = [this]() -> BasicTrainTestModel& { return mutableState(); };
    hooks.publish = [this](BasicTrainTestModelChanges changes) { publish(std::move(changes)); };
    hooks.runGeneration = [this] { return runGeneration_; };
    hooks.updateProgress = [this] { updateProgress(); };
    hooks.leaveRun = [this](QString message) {
        // Without a leaveRun step the message is dropped.
        if (finishSteps_.leaveRun) {
            finishSteps_.leaveRun(std::move(message));
        }
    };
    hooks.lifetime = timerContext_.get();
    return hooks;
}

QCoro::Task<void> BasicTrainTestProvider::initData(BasicTrainType type, int subType,
                                                   std::optional<int64_t> taskId,
                                                   std::optional<TrainTypeModelEntity> entity,
                                                   int wordCount) {
    // Raised before anything else, so that coroutines of the previous run find themselves outdated
    // at their next check.
    const uint64_t run = ++runGeneration_;
    const QPointer<QObject> alive(timerContext_.get());
    // Every run starts at the full pass mark, whatever the last one ended on.
    lowestScore_ = 60.0;
    retriedGroups_.clear();
    groups_.reset();
    counted_ = {};
    co_await TrainUtils::getAllOurLineTestWords();
    // A further initData() or a clear() may have come during the wait; its run owns the state now.
    if (!sameRun(alive, run)) {
        co_return;
    }
    // Started in the background and not waited for.
    services_.tasks.start(TestEngineUtils::initEngine());
    // Has to come before the attempt to resume, which compares the stored paper with the sub-type,
    // items and word count set here.
    mutableState().setUpRun(type, subType, taskId, std::move(entity), wordCount);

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
        // The id joins user and time, as in "42_1700000000000", so two runs of one learner differ
        // unless they start in the same millisecond.
        mutableState().startNewRun(
            networkSession().userId() + QLatin1Char('_') + QString::number(nowMs()), wordCount);
        co_await getTestDyeWordPins(0);
        if (!sameRun(alive, run)) {
            co_return;
        }
    }
    CoreAlgorithmUtil::calculationLog.clear();
}

// True means the stored run was taken up. False, also after an exception, tells initData() to
// start a new one. If the run became outdated meanwhile the result may still be true, so the
// caller checks sameRun() before using it.
QCoro::Task<bool> BasicTrainTestProvider::tryResumeTraining(BasicTrainType type, uint64_t run) {
    const QPointer<QObject> alive(timerContext_.get());
    try {
        std::optional<BasicTrainStoredRun> stored = store_.unfinishedRun(type);
        if (!stored) {
            co_return false;
        }
        const TrainAiPaper& found = stored->paper;
        if (!state().resumes(found)) {
            co_return false;
        }
        // `found` refers into `stored`, so its figures are copied before the next line moves the
        // stored run away.
        counted_ = {true, found.overCount, found.duration, found.wordCount, found.correctCount};
        mutableState().resumeRun(std::move(*stored));
        updateProgress();
        co_await getTestDyeWordPins(state().currentSubIndex);
        if (sameRun(alive, run)) {
            publishState(TrainStatus::notStart);
        }
        co_return true;
    } catch (const std::exception& error) {
        clog(QStringLiteral("_tryResumeTraining error: ") + basicTrainError(error));
    }
    counted_ = {};
    co_return false;
}

// One button serves two states: it starts an attempt in notStart and submits it in processing. In
// other states the tap only reaches onActionClick.
QCoro::Task<void> BasicTrainTestProvider::clickActionButton() {
    if (onActionClick) {
        onActionClick();
    }
    const uint64_t run = runGeneration_;
    const QPointer<QObject> alive(timerContext_.get());
    switch (state().currentTrainState) {
        case TrainStatus::notStart:
            // The text is empty until a group has been loaded.
            if (state().testText.isEmpty()) {
                toastUtils().show(QStringLiteral("准备中请稍后"));
                co_return;
            }
            // The 0 clears the reason left by a failed attempt, which also hides the page's
            // legend.
            publishState(TrainStatus::preparing, 0);
            co_await machineTestDelay(kBasicTrainPrepareDelay, timerContext_.get());
            // Going back or to the background during the delay takes the status out of preparing,
            // and the recording must then not start.
            if (sameRun(alive, run) && state().currentTrainState == TrainStatus::preparing) {
                startRecording();
            }
            co_return;
        case TrainStatus::processing:
            // Started at 10000, a tap at 25000 gives 15000 and is refused; at 25001 it is
            // accepted.
            if (nowMs() - state().startRecordTime < kBasicTrainMinRecordMs) {
                toastUtils().show(QStringLiteral("录音超过15秒后方可提交"));
                co_return;
            }
            co_await stopRecording();
            co_return;
        default:
            co_return;
    }
}

void BasicTrainTestProvider::startRecording() {
    BasicTrainTestModel& model = mutableState();
    // Start time and path are set before processing is published, so whoever sees that status sees
    // the new attempt's values.
    model.startRecordTime = nowMs();
    model.currentAudioPath.clear();
    if (onRecordStart) {
        onRecordStart();
    }
    publishState(TrainStatus::processing);
    // recordingPath() throws for an unsuitable paper id; the exception is logged and does not
    // reach the caller.
    try {
        evaluation_.engine()->startRecord(state().testText, state().recordingPath(), 1);
    } catch (const std::exception& error) {
        clog(QStringLiteral("basic train startRecording error: ") + basicTrainError(error));
    }
}

// With a result, the recording goes to the evaluation steps, whose judge ends in overSub(). With
// `noResult` the engine is just stopped and the group returns to notStart unscored.
QCoro::Task<void> BasicTrainTestProvider::stopRecording(bool noResult) {
    const uint64_t run = runGeneration_;
    const QPointer<QObject> alive(timerContext_.get());
    publishState(TrainStatus::analyzing);
    if (!noResult) {
        BasicTrainRecordingSteps::Judge judge = [this](std::vector<TestChar> chars) {
            return overSub(std::move(chars));
        };
        auto finishing = evaluation_.finish(std::make_shared<BasicTrainRecordingSteps>(
            hooks(), evaluation_.engine(), std::move(judge)));
        co_await std::move(finishing);
        co_return;
    }
    // The local pointer keeps this engine alive through the wait even if setEngine() replaces it.
    const std::shared_ptr<TrainEngine> engine = evaluation_.engine();
    co_await engine->stopRecord();
    if (sameRun(alive, run)) {
        publishState(TrainStatus::notStart);
    }
}

void BasicTrainTestProvider::setupCurrentTestSpendTime(int seconds) {
    mutableState().currentTestSpendTime = seconds;
}

// Counts the current group as well: 2 of 5 finished gives 3/5 = 0.6. After the last group 6/5 is
// capped at 1.0. Without a paper none count as finished, and a run without groups shows as full.
void BasicTrainTestProvider::updateProgress() {
    BasicTrainTestModel& model = mutableState();
    const int64_t overCount = model.trainAiPaper ? model.trainAiPaper->overCount : 0;
    model.progress =
        model.subCount > 0 ? std::min(1.0, double(overCount + 1) / double(model.subCount)) : 1.0;
    publish({});
}

void BasicTrainTestProvider::resetTrainState() {
    // Only a pending analysis is undone; a finished group keeps its status.
    if (state().currentTrainState == TrainStatus::analyzing) {
        publishState(TrainStatus::notStart);
    }
}

// updateTrainData() comes first because clearRun() empties the groups and replaces the paper.
// Raising the generation outdates coroutines still waiting.
void BasicTrainTestProvider::clear() {
    updateTrainData();
    ++runGeneration_;
    mutableState().clearRun();
    retriedGroups_.clear();
    groups_.reset();
    counted_ = {};
}

void BasicTrainTestProvider::nextTest() {
    groups_.next();
}

// Groups count from 0: a new run loads 0, a resumed one its currentSubIndex.
QCoro::Task<std::vector<TestWord>> BasicTrainTestProvider::getTestDyeWordPins(int subIndex) {
    return groups_.load(subIndex);
}

QCoro::Task<void> BasicTrainTestProvider::setAudioPath(std::vector<TestWord> words, int subIndex) {
    return groups_.prepareAudio(std::move(words), subIndex);
}
