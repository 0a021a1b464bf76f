/*
 * Sets up, resets and times the intensive run, and supplies the application's default steps for
 * what surrounds it. initData first clears the state through resetState, then fills it for a new
 * run or from an unfinished one, using resume caches that live in the application context rather
 * than in the provider. Delayed work goes through later and is not cancelled here; session and
 * generation counters make an outdated step return without effect. State is changed either in
 * place through mutableState or by publish, which hands a changed copy to setState.
 */
#include "page/exam/intensive_train/intensive_train_test/intensive_train_test_provider.h"

#include <chrono>
#include <utility>

#include <QDateTime>

#include "framework/app_context.h"
#include "framework/delay_scheduler.h"
#include "framework/desktop_shell_calls.h"
#include "framework/service_locator.h"
#include "framework/task_set.h"
#include "framework/vodu_vodez.h"
#include "http/network_session.h"
#include "lib_audio_record/audio_utils.h"
#include "lib_base/dialog/dialog_overlay.h"
#include "new/base/page_builders/basic_train_result_desktop_page_builder.h"
#include "new/model/frequent_word_store.h"
#include "page/exam/basic_train/training_services.h"
#include "service/online_args/online_param_provider.h"
#include "utils/clog.h"
#include "utils/core_algorithm_util.h"
#include "utils/test/context_train_engine.h"
#include "utils/test/test_engine_utils.h"
#include "utils/toast_utils.h"
#include "widget/dialog/train/train_dialogs.h"

const Provider<IntensiveTrainTestProvider> intensiveTrainTestProvider{[](ProviderContainer&) {
    ServiceLocator& locator = getIt();
    locator.registerLazySingleton<IntensiveTrainTestModel>();
    const TrainingServices& services = trainingServices();
    return std::make_unique<IntensiveTrainTestProvider>(
        services, locator.get<IntensiveTrainTestModel>(), services.evaluationRun());
}};

namespace {

// Joins word and pinyin so that a polyphone has one entry per reading: 好 with hǎo gives 好_hǎo,
// with hào 好_hào. A missing part counts as empty, and two marks with the same word and pinyin
// share one entry.
QString wordPinyinKey(const DyeWordPin& mark) {
    return mark.word.value_or(QString()) + u'_' + mark.pinyin.value_or(QString());
}

}  // namespace

IntensiveTrainTestProvider::ResumeCaches& IntensiveTrainTestProvider::resumeCaches() {
    return AppContext::current("The intensive training's resume caches").state<ResumeCaches>();
}

IntensiveTrainSteps applicationIntensiveTrainSteps(const TrainingServices& services) {
    IntensiveTrainSteps steps;
    steps.playCue = [] { AudioUtils::playDu(); };
    steps.showPauseDialog = [](std::function<void()> onResume) {
        showIntensiveTrainPauseDialog(std::move(onResume));
    };
    steps.showLoading = [](const QString& status) {
        if (DialogOverlay* overlay = DialogOverlay::current()) {
            overlay->showLoading(status, false);
        }
    };
    steps.dismissLoading = [] {
        if (DialogOverlay* overlay = DialogOverlay::current()) {
            overlay->dismissLoading();
        }
    };
    steps.toast = [](const QString& message) { toastUtils().show(message); };
    steps.showResult = [](std::shared_ptr<TrainAiPaper> paper, std::optional<int64_t> taskId) {
        BasicTrainResultDesktopPageArgs args{std::move(paper), taskId};
        ones().replace(BasicTrainResultDesktopPageBuilder::pageOf(
            std::move(args), QStringLiteral("BasicTrainResultDesktopPage")));
    };
    steps.leavePage = [] { ones().back(); };
    TaskSet& tasks = services.tasks;
    steps.updateTrainWords = [&tasks](std::vector<TestWord> words) {
        tasks.start(frequentWordStore().updateTrainWords(std::move(words)));
    };
    steps.refreshTrainWords = [&tasks] {
        FrequentWordStore& words = frequentWordStore();
        tasks.start(words.refreshTrainWords());
        tasks.start(words.uploadLocalTrainWordsToOnline());
    };
    steps.refreshTasks = [] { desktopShellCalls().refreshTasks(); };
    steps.refreshLatestTrain = services.practice.refreshLatestTrain;
    return steps;
}

IntensiveTrainTestProvider::IntensiveTrainTestProvider(const TrainingServices& services,
                                                       IntensiveTrainTestModel initial,
                                                       EvaluationRun evaluation)
    : StateNotifier(std::move(initial)), services_(services), evaluation_(std::move(evaluation)) {}

IntensiveTrainTestProvider::~IntensiveTrainTestProvider() = default;

void IntensiveTrainTestProvider::setEngine(std::shared_ptr<TrainEngine> engine) {
    evaluation_ = evaluation_.withEngine(engine ? std::move(engine) : contextTrainEngine());
}

void IntensiveTrainTestProvider::setScheduler(DelayScheduler* scheduler) {
    scheduler_ = scheduler;
}

void IntensiveTrainTestProvider::setClock(std::function<int64_t()> nowMs) {
    nowMs_ = std::move(nowMs);
}

void IntensiveTrainTestProvider::setSteps(IntensiveTrainSteps steps) {
    steps_ = std::move(steps);
}

int64_t IntensiveTrainTestProvider::nowMs() const {
    return nowMs_ ? nowMs_() : QDateTime::currentMSecsSinceEpoch();
}

DelayScheduler& IntensiveTrainTestProvider::scheduler() const {
    return scheduler_ ? *scheduler_ : DelayScheduler::system();
}

// The timer context belongs to the provider and goes with it. No handle is returned, so a step
// that may become outdated has to check its own session or generation when it fires.
void IntensiveTrainTestProvider::later(int delayMs, std::function<void()> step) {
    scheduler().schedule(std::chrono::milliseconds(delayMs), timerContext_.get(), std::move(step));
}

void IntensiveTrainTestProvider::publish(IntensiveTrainTestModelChanges changes) {
    setState(state().copyWith(std::move(changes)));
}

void IntensiveTrainTestProvider::publishStatus(TrainStatus status) {
    IntensiveTrainTestModelChanges changes;
    changes.currentTrainStatus = status;
    publish(std::move(changes));
}

void IntensiveTrainTestProvider::publishError(const QString& message) {
    IntensiveTrainTestModelChanges changes;
    changes.currentTrainStatus = TrainStatus::errorResult;
    changes.trainErrorMessage = message;
    publish(std::move(changes));
}

bool IntensiveTrainTestProvider::online() const {
    return globalProvider().read(onlineParamProvider).KT_test_online.value_or(false);
}

QCoro::Task<void> IntensiveTrainTestProvider::initData(IntensiveTrainType type,
                                                       std::optional<int64_t> taskId,
                                                       IntensiveTrainResume resume) {
    resetState();
    IntensiveTrainTestModel& model = mutableState();
    if (!resume.resumeTrainAiPaper) {
        if (model.trainAiPaper) {
            // A new run is named by user and start time, so user u7 at 5000 ms gives u7_5000. A
            // continued run keeps the id of its paper, which is its key in the caches.
            model.trainAiPaper->id = networkSession().userId() + u'_' + QString::number(nowMs());
        }
    } else {
        model.trainAiPaper = std::make_shared<TrainAiPaper>(std::move(*resume.resumeTrainAiPaper));
        const QString id = model.trainAiPaper->id;
        for (const DyeWordPin& mark :
             resume.resumeDyeWordPins.value_or(std::vector<DyeWordPin>())) {
            // A mark below 0 stands for a word that was never read.
            if (mark.sub.value_or(0) >= 0) {
                // A mark without a sub counts as 0 and is kept, so subs 0, 1 and -1 leave two
                // marks.
                model.dyeWordPinList->push_back(std::make_shared<DyeWordPin>(mark));
            }
        }
        // The cached queue and recordings are moved out and erased, so they serve one
        // continuation; the same id finds nothing here afterwards unless they are stored again.
        ResumeCaches& caches = resumeCaches();
        const auto cachedWords = caches.fullWordsLists.find(id);
        std::vector<TestWord> fullQueue;
        if (cachedWords != caches.fullWordsLists.end()) {
            fullQueue = std::move(cachedWords->second);
            caches.fullWordsLists.erase(cachedWords);
        }
        // The full queue is entered at the paper's overCount, which commit raises once per
        // reading: after 5 readings the run goes on at index 5. An empty cached queue counts as
        // none.
        if (!fullQueue.empty()) {
            model.wordsList = std::make_shared<std::vector<TestWord>>(std::move(fullQueue));
            model.currentWordIndex = static_cast<int>(model.trainAiPaper->overCount);
        } else {
            // Without a cached queue the caller's list is shared, not copied, so words queued
            // again later are inserted into it too. The kept marks then give the start: 3 marks
            // begin at index 3.
            model.wordsList = resume.resumeWordsList ? resume.resumeWordsList
                                                     : std::make_shared<std::vector<TestWord>>();
            model.currentWordIndex = static_cast<int>(model.dyeWordPinList->size());
        }
        const auto cachedAudio = caches.audioUrls.find(id);
        std::map<QString, QString> audio;
        if (cachedAudio != caches.audioUrls.end()) {
            audio = std::move(cachedAudio->second);
            caches.audioUrls.erase(cachedAudio);
        }
        // Recordings run parallel to the marks by position, so a mark without a cached recording
        // still adds an empty entry.
        for (const auto& mark : *model.dyeWordPinList) {
            const auto found = audio.find(wordPinyinKey(*mark));
            model.allAudioUrls->append(found != audio.end() ? found->second : QString());
        }
        clog(QStringLiteral("initData: 继续上次强化训练 id=") + id + QStringLiteral(" marks=") +
             QString::number(model.dyeWordPinList->size()) + QStringLiteral(" index=") +
             QString::number(model.currentWordIndex));
    }
    if (model.trainAiPaper) {
        model.trainAiPaper->wordType = static_cast<int64_t>(type);
    }
    model.taskId = taskId;
    services_.tasks.start(TestEngineUtils::initEngine());
    trainSeconds_ = 0;
    CoreAlgorithmUtil::calculationLog.clear();
    // When a tick chain is already running this call leaves it alone, and it goes on counting from
    // the zero set above.
    startTiming();
    co_return;
}

// Puts the run back to the first word of an empty queue without publishing, as the state is
// written in place. The counters are raised first so that count-in and auto-stop steps still
// scheduled find a foreign session. The timer and a stop in flight are left as they are.
void IntensiveTrainTestProvider::resetState() {
    ++prepareSession_;
    ++recordSession_;
    recordingActive_ = false;
    quitWaiting_ = false;
    IntensiveTrainTestModel& model = mutableState();
    model.training = true;
    model.currentTrainStatus = TrainStatus::playingSampleAudio;
    model.currentWordIndex = 0;
    model.refText.clear();
    model.trainErrorMessage.clear();
    model.myAudioUrl.clear();
    model.wordsList = std::make_shared<IntensiveTrainTestModel::Words>();
    model.dyeList.clear();
    model.allAudioUrls = std::make_shared<QStringList>();
    model.allTestChars = std::make_shared<IntensiveTrainTestModel::CharLists>();
    model.dyeWordPinList = std::make_shared<DyeWordPinList>();
    model.trainAiPaper = newIntensiveTrainPaper();
    model.playMyAudio = false;
    finished_ = false;
}

// Takes a word back to its model audio from the count-in up to the evaluation; in the other
// statuses, such as a shown result, it changes nothing.
void IntensiveTrainTestProvider::resetTrainState() {
    const TrainStatus status = state().currentTrainStatus;
    if (status == TrainStatus::preparing || status == TrainStatus::preRecording ||
        status == TrainStatus::recording || status == TrainStatus::analyzing) {
        // The word starts over: its count-in must not fire and its reading has no result.
        ++prepareSession_;
        startStop(true);
        publishStatus(TrainStatus::playingSampleAudio);
    }
}

// Gives a copy and leaves the entry in place, so asking does not use up what initData takes out.
// No entry gives nullopt, which differs from a stored empty list.
std::optional<std::vector<TestWord>> IntensiveTrainTestProvider::getCachedWordsList(
    const QString& paperId) {
    const ResumeCaches& caches = resumeCaches();
    const auto found = caches.fullWordsLists.find(paperId);
    if (found == caches.fullWordsLists.end()) {
        return std::nullopt;
    }
    return found->second;
}

std::optional<std::map<QString, QString>> IntensiveTrainTestProvider::getCachedAudioUrls(
    const QString& paperId) {
    const ResumeCaches& caches = resumeCaches();
    const auto found = caches.audioUrls.find(paperId);
    if (found == caches.audioUrls.end()) {
        return std::nullopt;
    }
    return found->second;
}

void IntensiveTrainTestProvider::clearCachedData(const QString& paperId) {
    ResumeCaches& caches = resumeCaches();
    caches.fullWordsLists.erase(paperId);
    caches.audioUrls.erase(paperId);
}

void IntensiveTrainTestProvider::startTiming() {
    // A second chain of ticks would count every second twice.
    if (timing_) {
        return;
    }
    timingPaused_ = false;
    timing_ = true;
    scheduleTick(++timerGeneration_);
}

// Each tick schedules the next, and a tick from before a stop or pause fails the generation check.
// A pause at 3.4 s keeps 3 seconds, and after the resume a full second passes before the count
// becomes 4.
void IntensiveTrainTestProvider::scheduleTick(uint64_t generation) {
    later(1000, [this, generation] {
        if (!timing_ || generation != timerGeneration_) {
            return;
        }
        ++trainSeconds_;
        scheduleTick(generation);
    });
}

// Clears the paused flag too, so a later resumeTiming does nothing and only startTiming sets the
// timer going again. The seconds counted so far stay.
void IntensiveTrainTestProvider::stopTiming() {
    timing_ = false;
    ++timerGeneration_;
    timingPaused_ = false;
}

void IntensiveTrainTestProvider::pauseTiming() {
    timing_ = false;
    ++timerGeneration_;
    timingPaused_ = true;
}

void IntensiveTrainTestProvider::resumeTiming() {
    if (timingPaused_) {
        startTiming();
    }
}
