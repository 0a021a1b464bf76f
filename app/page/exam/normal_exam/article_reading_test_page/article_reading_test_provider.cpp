/*
 * Runs one reading test at a time: it starts the engine's recording, stops it, offers retry or
 * exit when evaluation fails, and hands the scored paper on to be saved. Much of this is
 * asynchronous, so three members guard the state. alive_ tells a resumed coroutine or a dialog
 * answer whether the provider still exists, generation_ whether clear() has ended the test it
 * belonged to, and pendingStop_ lets overlapping stops share one result. initData() prepares an
 * item, a start precedes its stop, and clear() swaps in a fresh paper and subject.
 */
#include "page/exam/normal_exam/article_reading_test_page/article_reading_test_provider.h"

#include <chrono>
#include <memory>
#include <optional>
#include <stdexcept>
#include <utility>

#include <QCoroFuture>
#include <QDateTime>
#include <QDir>
#include <QPointer>

#include "config/size_extension.h"
#include "framework/app_context.h"
#include "framework/controller_registry.h"
#include "framework/delay_scheduler.h"
#include "framework/desktop_shell_calls.h"
#include "framework/global_providers.h"
#include "framework/service_locator.h"
#include "framework/task_set.h"
#include "framework/vodu_vodez.h"
#include "http/api.h"
#include "http/network_session.h"
#include "lib_base/dialog/base_dialog.h"
#include "lib_base/dialog/dialog_util.h"
#include "lib_base/utils/preference_keys.h"
#include "lib_base/utils/sp_util.h"
#include "new/model/frequent_word_store.h"
#include "new/model/home_store.h"
#include "page/exam/normal_exam/normal_exam_services.h"
#include "utils/clog.h"
#include "utils/core_algorithm_util.h"
#include "utils/file_utils.h"
#include "utils/score_result/result_format_utils.h"
#include "utils/test/context_train_engine.h"
#include "utils/test/train_utils.h"
#include "utils/toast_utils.h"
#include "widget/dialog/desktop_dialog/test_interrupt_dialog.h"

const Provider<ArticleReadingTestProvider> articleReadingTestProvider{[](ProviderContainer&) {
    ServiceLocator& locator = getIt();
    locator.registerLazySingleton<ArticleReadingTestModel>();
    return std::make_unique<ArticleReadingTestProvider>(normalExamProviderServices(),
                                                        locator.get<ArticleReadingTestModel>());
}};

namespace {

// The speech-error dialog is 220 design units high.
constexpr qreal kSpeechErrorDialogHeight = 220;
const QString kFinishTestLoadingTag = QStringLiteral("finish_test_loading");

QString testError(const std::exception& error) {
    return QString::fromUtf8(error.what());
}

}  // namespace

ArticleReadingTestSteps applicationArticleReadingTestSteps() {
    ArticleReadingTestSteps steps;
    steps.showSpeechError = [](std::function<void()> onExit, std::function<void()> onRetry) {
        // The height goes through setWidth, so it scales with the width factor.
        DialogUtil::windowsDialog(std::move(onExit), std::move(onRetry),
                                  SizeExtension::setWidth(kSpeechErrorDialogHeight));
    };
    steps.updateTrainWords = [](std::vector<TestWord> words) {
        // Started in the application's task set, not in the provider's services, so the update is
        // not tied to this test.
        appContext().tasks().start(frequentWordStore().updateTrainWords(std::move(words)));
    };
    steps.refreshTasks = [] { desktopShellCalls().refreshTasks(); };
    steps.refreshWeekRecords = [] { homeStore().getCurrentWeekMachineRecords(); };
    steps.refreshBasicTestRecords = [] { desktopShellCalls().refreshBasicTestRecords(); };
    steps.refreshToneAverages = [] { desktopShellCalls().refreshToneAverages(); };
    return steps;
}

// Only a reference to the services is kept, so they must outlive the provider.
ArticleReadingTestProvider::ArticleReadingTestProvider(const NormalExamServices& services,
                                                       ArticleReadingTestModel initial)
    : StateNotifier(std::move(initial)), services_(services), engine_(contextTrainEngine()) {}

ArticleReadingTestProvider::~ArticleReadingTestProvider() = default;

void ArticleReadingTestProvider::setEngine(std::shared_ptr<TrainEngine> engine) {
    // Coroutines already waiting on the engine hold their own pointer to the old one, so a swap
    // does not pull it from under them.
    engine_ = engine ? std::move(engine) : contextTrainEngine();
}

void ArticleReadingTestProvider::setSteps(ArticleReadingTestSteps steps) {
    steps_ = std::move(steps);
}

QString ArticleReadingTestProvider::recordingPathOf(const QString& paperId) {
    std::optional<QString> path = FileUtils::recordingPath(paperId);
    // The missing path becomes an exception here; beginRecording() turns it into the speech-error
    // dialog.
    if (!path) {
        throw std::invalid_argument("the paper id \"" + paperId.toStdString() +
                                    "\" is no file name");
    }
    return *path;
}

QString ArticleReadingTestProvider::stopResultPath() {
    return FileUtils::localRootPath() + kStopResultFile;
}

void ArticleReadingTestProvider::publish(const ArticleReadingTestModelChanges& changes) {
    // Even an empty change has an effect, because copyWith reads the timing parameters again.
    setState(copyWith(state(), changes));
}

void ArticleReadingTestProvider::later(int delayMs, std::function<void()> step) {
    // alive_ is the context of the step, which ties it to this provider's lifetime.
    services_.delays.schedule(std::chrono::milliseconds(delayMs), alive_.get(), std::move(step));
}

void ArticleReadingTestProvider::initData(int64_t textType, std::optional<QString> title,
                                          std::optional<int64_t> taskId,
                                          std::optional<int64_t> chapterIndex) {
    ArticleReadingTestModelChanges changes;
    changes.textType = textType;
    changes.taskId = taskId;
    publish(changes);
    // From here on the published state is written in place, with no second setState.
    ArticleReadingTestModel& model = mutableState();
    // Milliseconds scaled to microseconds: 1700000000000 becomes 1700000000000000, so the last
    // three digits are always 0.
    const int64_t nowMicros = QDateTime::currentMSecsSinceEpoch() * 1000;
    model.testSubject->setupTestId(networkSession().userId(), nowMicros);
    model.testSubject->courseTitle = std::move(title);
    model.chapterIndex = chapterIndex.value_or(0);
    model.selectedTextSize =
        changeTextSizeAt(services_.preferences.getInt(PreferenceKeys::testSelectedTextSize, 1));
    // The log is shared, not held per test, so it is emptied for the new item.
    CoreAlgorithmUtil::calculationLog.clear();
}

// Common first half of both starts. isRecording_ is set only once the path is settled, so a
// refused paper id leaves nothing for a later stop to end.
std::optional<QString> ArticleReadingTestProvider::beginRecording(const QString& testString) {
    clog(QStringLiteral("startRecording testString ") + testString);
    // Nothing changes but the timing parameters, which the copy reads afresh for this recording.
    publish({});
    timeSpent_ = 0;
    QString path;
    try {
        path = FileUtils::ensureDirectoryExists(recordingPathOf(state().aiPaper->id));
    } catch (const std::exception& error) {
        // Nothing is recorded under a name from outside that would leave its folder.
        clog(QStringLiteral("startRecording refused: ") + testError(error));
        showSpeechError();
        return std::nullopt;
    }
    isRecording_ = true;
    return path;
}

// Does not wait for the engine: isRecording_ is already true when the engine is called, so a stop
// may follow at once.
void ArticleReadingTestProvider::startRecording(QString testString, int type) {
    if (const std::optional<QString> path = beginRecording(testString)) {
        engine_->startRecord(testString, *path, type);
    }
}

// The text is taken by value because the coroutine still needs it after its caller has moved on.
QCoro::Task<bool> ArticleReadingTestProvider::startReadingRecording(QString testString, int type) {
    const std::optional<QString> path = beginRecording(testString);
    if (!path) {
        co_return false;
    }
    // Taken before the wait, to be compared after it; the local engine pointer keeps the engine
    // alive even if setEngine() replaces it meanwhile.
    const QPointer<QObject> alive(alive_.get());
    const uint64_t generation = generation_;
    const std::shared_ptr<TrainEngine> engine = engine_;
    const bool started = co_await engine->startRecordChecked(testString, *path, type);
    // After clear() isRecording_ may already belong to the next test, so it is left untouched.
    if (!alive || generation != generation_) {
        co_return false;
    }
    if (!started) {
        // No stop follows a start that recorded nothing.
        isRecording_ = false;
    }
    co_return started;
}

// The first caller does the work and later ones wait for it. A sharer's own `type` is ignored:
// when restartTest() asks for -1 while a scored stop runs, it receives that stop's scored list or
// its exception.
QCoro::Task<std::vector<TestChar>> ArticleReadingTestProvider::stopRecording(int type) {
    if (pendingStop_) {
        // A local pointer keeps the shared result alive after the first caller or clear() has
        // reset pendingStop_. Past the wait only this object is used, no member of the provider.
        const std::shared_ptr<PendingStop> running = pendingStop_;
        QFuture<void> finished = running->done.future();
        co_await finished;
        if (running->failure) {
            std::rethrow_exception(running->failure);
        }
        // A copy: the task takes what it returns, and every sharer gets the list.
        std::vector<TestChar> shared = running->chars;
        co_return shared;
    }
    // A stop with nothing recording is harmless and answers an empty list without calling the
    // engine.
    if (!isRecording_) {
        co_return std::vector<TestChar>();
    }
    const auto stop = std::make_shared<PendingStop>();
    stop->done.start();
    // Set before the first suspension, so a stop arriving while the engine works finds it and does
    // not stop the engine twice.
    pendingStop_ = stop;
    const QPointer<QObject> alive(alive_.get());
    try {
        auto stopping = stopAndRead(type);
        stop->chars = co_await std::move(stopping);
    } catch (...) {
        // Kept instead of thrown at once, so that the sharers are released first and get the same
        // exception.
        stop->failure = std::current_exception();
    }
    // clear() may have dropped this stop and a later test may have begun its own, so only this
    // very stop is removed.
    if (alive && pendingStop_ == stop) {
        pendingStop_.reset();
    }
    // Finished on failure as well; otherwise the sharers would wait forever.
    stop->done.finish();
    if (stop->failure) {
        std::rethrow_exception(stop->failure);
    }
    // Copied, not moved: sharers resume later and still read the list from `stop`.
    std::vector<TestChar> chars = stop->chars;
    co_return chars;
}

QCoro::Task<EngineReply> ArticleReadingTestProvider::stopRecordingResult() {
    if (!isRecording_) {
        co_return EngineReply();
    }
    auto stopping = stopEngine();
    const EngineStop stop = co_await std::move(stopping);
    // The failure comes first, so it is thrown even when the test was cleared meanwhile; a good
    // reply of a cleared test is replaced by an empty one.
    if (stop.failure) {
        throw std::runtime_error(stop.failure->toStdString());
    }
    co_return stop.current ? stop.reply : EngineReply();
}

QCoro::Task<void> ArticleReadingTestProvider::discardRecording() {
    auto stopping = stopEngine();
    // The outcome is dropped on purpose: stopEngine() has logged an engine failure, and no test is
    // left to tell.
    co_await std::move(stopping);
}

QString ArticleReadingTestProvider::audioOnlineUrl() const {
    return engine_->getAudioOnlineUrl();
}

// Reports an engine failure in the returned value instead of throwing, so the recording flag is
// reset on both paths and each caller decides what a failure means.
QCoro::Task<ArticleReadingTestProvider::EngineStop> ArticleReadingTestProvider::stopEngine() {
    const QPointer<QObject> alive(alive_.get());
    const uint64_t generation = generation_;
    const std::shared_ptr<TrainEngine> engine = engine_;
    EngineStop stop;
    try {
        stop.reply = co_await engine->stopRecord();
    } catch (const std::exception& error) {
        stop.failure = testError(error);
    }
    // With the provider gone no member may be read; `current` keeps its default of false.
    if (!alive) {
        co_return stop;
    }
    // If clear() raised the generation from 4 to 5 during the wait, this stop still holds 4, is
    // not current and leaves the new test's flag alone.
    stop.current = generation == generation_;
    if (stop.current) {
        isRecording_ = false;
    }
    // A failed stop returns before the save, so the result file keeps the answer of an earlier
    // stop.
    if (stop.failure) {
        clog(QStringLiteral("article reading stop record error: ") + *stop.failure);
        co_return stop;
    }
    // The file is only a side product: a failed write is logged and the reply still reaches the
    // caller.
    try {
        ResultFormatUtils::saveEngineResultToLocalFile(
            stop.reply.text(), stopResultPath(),
            QStringLiteral("article reading engine result saved"),
            QStringLiteral("article reading engine result save failed"));
    } catch (const std::exception& error) {
        clog(QStringLiteral("article reading engine result save failed: ") + testError(error));
    }
    co_return stop;
}

// The scoring overlay is closed before the dialog opens, and the exception comes last so that the
// caller gets no list to score.
void ArticleReadingTestProvider::failEvaluation(const QString& message) {
    closeFinishLoading();
    showSpeechError();
    throw SpeechEvaluationError(message.toStdString());
}

void ArticleReadingTestProvider::closeFinishLoading() {
    dismissDialog(kFinishTestLoadingTag);
}

void ArticleReadingTestProvider::showSpeechError() {
    if (steps_.showSpeechError) {
        // The answers arrive later and capture a bare `this`, so each one checks `alive` before it
        // touches a member.
        const QPointer<QObject> alive(alive_.get());
        steps_.showSpeechError(
            [this, alive] {
                if (!alive) {
                    return;
                }
                desktopShellCalls().hindTab(false);
                // Marked before navigating back, so the state already says "interrupted" when the
                // page is left.
                setInterruptExam();
                ones().back();
            },
            [this, alive] {
                if (!alive) {
                    return;
                }
                setInterruptExam();
                services_.tasks.start(restartTest());
            });
    }
}

// Adds to the subject and writes the paper in place, without publishing a state. The type picks
// the speed field one number higher: 1 fills speed2, 3 fills speed4, and 0 or any unlisted type
// fills speed1.
void ArticleReadingTestProvider::setupReadCountAndReadTime(int64_t readCount, int type,
                                                           double readSeconds) {
    TestSubject& subject = *state().testSubject;
    subject.addRealReadCount(readCount);
    subject.addRealReadTime(readSeconds);
    // Read after both additions, so that this reading counts towards the speed.
    const int64_t speed = subject.getReadSpeed();
    AiPaper& paper = *state().aiPaper;
    switch (type) {
        case 1:
            paper.speed2 = speed;
            break;
        case 2:
            paper.speed3 = speed;
            break;
        case 3:
            paper.speed4 = speed;
            break;
        default:
            paper.speed1 = speed;
            break;
    }
}

// A null subject changes nothing, since copyWith takes it as "keep".
void ArticleReadingTestProvider::updateTestSubject(std::shared_ptr<TestSubject> subject) {
    ArticleReadingTestModelChanges changes;
    changes.testSubject = std::move(subject);
    publish(changes);
}

void ArticleReadingTestProvider::setInterruptExam() {
    ArticleReadingTestModelChanges changes;
    // restartTest() leaves this mark set; clear() takes it back.
    changes.isInterrupt = true;
    publish(changes);
}

// Drops the recording, or waits for a stop already under way, and then starts the item over by
// raising a counter.
QCoro::Task<void> ArticleReadingTestProvider::restartTest() {
    const QPointer<QObject> alive(alive_.get());
    API::initLoading();
    try {
        co_await stopRecording();
    } catch (const std::exception& error) {
        // The stop shared with an evaluation failed; the item starts over all the same.
        clog(QStringLiteral("restartTest stop error: ") + testError(error));
    }
    // The overlay does not belong to the provider, so it is closed before the lifetime check;
    // returning first would leave it on screen.
    API::dismissLoading();
    if (!alive) {
        co_return;
    }
    timeSpent_ = 0;
    ArticleReadingTestModelChanges changes;
    // Counted up rather than set to a flag, so a second restart is again a change: 1, then 2. The
    // state is read after the wait and so includes whatever changed during it.
    changes.resetTestStatus = state().resetTestStatus + 1;
    changes.isLeaveAsked = false;
    publish(changes);
}

void ArticleReadingTestProvider::showDeskTopInterruptDialog(const QString& text) {
    // With the limit of 3, an item at 2 seconds only shows the toast, while one at 3 seconds opens
    // the dialog.
    if (timeSpent_ < kInterruptDialogSeconds) {
        toastUtils().show(text);
        return;
    }
    // The first of the three answers acts, after the dialog has gone; the others do nothing.
    const auto done = std::make_shared<bool>(false);
    // Wraps an action so that it runs at most once. All wrapped answers share the `done` flag, so
    // a double click, or a click on the other button while the dialog closes, is ignored.
    const QPointer<QObject> alive(alive_.get());
    const auto answer = [this, done, alive](std::function<void()> action) {
        return [this, done, alive, action = std::move(action)] {
            if (*done || !alive) {
                return;
            }
            *done = true;
            dismissDialog(kInterruptDialogTag);
            // The action waits 200 ms so that it does not restart the item or leave the page while
            // the dialog is still closing.
            later(kInterruptActionDelayMs, action);
        };
    };
    const auto restart = [this] { services_.tasks.start(restartTest()); };
    showTestInterruptDialog(kInterruptDialogTag, answer(restart), answer([] { ones().back(); }));
    // Either answer drops the recording: nothing may run on, or time out, behind the prompt.
    services_.tasks.start(stopRecording());
    ArticleReadingTestModelChanges changes;
    // restartTest() sets this back to false, which ends the hold on the count-down.
    changes.isLeaveAsked = true;
    publish(changes);
}

// Resets the item in place without publishing. textType, taskId, chapterIndex and resetTestStatus
// are not touched here; initData() sets the item's own values again.
void ArticleReadingTestProvider::clear() {
    // A recording under way ends at the engine too; its answer then belongs to no test.
    if (isRecording_ && !pendingStop_) {
        // A QCoro task runs up to its first suspension when called, so stopEngine() has noted the
        // old generation before the line below raises it. Raising it first would make the old
        // recording pass for the new test's.
        services_.tasks.start(discardRecording());
    }
    ++generation_;
    isRecording_ = false;
    // This does not cancel a stop under way: its coroutine and its sharers hold their own pointers
    // and still finish.
    pendingStop_.reset();
    timeSpent_ = 0;
    ArticleReadingTestModel& model = mutableState();
    // New objects replace the old ones instead of being emptied, so a save still holding the old
    // paper or subject keeps its data.
    model.testSubject = ArticleReadingTestModel::newSubject();
    model.aiPaper = ArticleReadingTestModel::newPaper();
    model.isShowChangeTextSize = false;
    model.isInterrupt = false;
    model.isLeaveAsked = false;
}

QCoro::Task<void> ArticleReadingTestProvider::next(NormalExamResultTarget target) {
    try {
        const std::shared_ptr<TestSubject> subject = state().testSubject;
        // A subject without a type is treated as type 0 and so also updates the practice words.
        const int64_t type = subject->type.value_or(0);
        if (type == 0 || type == 1) {
            clog(QStringLiteral("next getMachineNormalUpdateWords"));
            // Worked out now, from this subject's marks; a clear() during the delay below cannot
            // change the list.
            std::vector<TestWord> words =
                TrainUtils::getMachineNormalUpdateWords(subject->dyeWordPins);
            // The list is moved into the step, which is `mutable` so that it can move it on again
            // when it runs.
            later(kUpdateWordsDelayMs, [this, words = std::move(words)]() mutable {
                if (steps_.updateTrainWords) {
                    steps_.updateTrainWords(std::move(words));
                }
            });
        }
        // The paper pointer is passed at this moment, so the save keeps this test's paper even if
        // clear() puts a new one into the state. The task is started, not awaited, so next()
        // returns without waiting for the save.
        services_.tasks.start(directToResultPage(state().aiPaper, std::move(target)));
    } catch (const std::exception& error) {
        clog(QStringLiteral("machine test get result error: ") + testError(error));
    }
    co_return;
}
