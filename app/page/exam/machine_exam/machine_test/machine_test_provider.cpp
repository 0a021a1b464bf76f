/*
 * Drives a mock test from set-up to clearing: it resets the state for a run, fills the paper's
 * record, and turns interruptions into dialogs whose answers leave or restart the test. initData
 * comes first, since methods such as setTopicTitle dereference the paper it creates. State changes
 * in two ways: mutableState() edits the model in place, while copyWith() with setState() publishes
 * a new one. initData and clear both raise runGeneration_, and coroutines that waited compare it
 * to learn whether their run is still current.
 */
#include "page/exam/machine_exam/machine_test/machine_test_provider.h"

#include <chrono>
#include <exception>
#include <utility>

#include <QCoroFuture>
#include <QDateTime>
#include <QFuture>
#include <QPromise>
#include <QRegularExpression>

#include <nlohmann/json.hpp>

#include "entity/article_pause_model.h"
#include "entity/online_param_model.h"
#include "framework/app_context.h"
#include "framework/delay_scheduler.h"
#include "framework/machine_test_delay.h"
#include "framework/service_locator.h"
#include "http/network_session.h"
#include "http/qv_http_manager.h"
#include "lib_base/utils/preference_keys.h"
#include "lib_base/utils/sp_util.h"
#include "new/utils/session_services.h"
#include "new/utils/user_util.h"
#include "page/exam/machine_exam/machine_exam_provider.h"
#include "page/exam/machine_exam/machine_exam_upload_path_utils.h"
#include "page/exam/machine_exam/mock_exam_services.h"
#include "utils/clog.h"
#include "utils/core_algorithm_util.h"
#include "utils/user_utils.h"

const Provider<MachineTestProvider> machineTestProvider{[](ProviderContainer&) {
    ServiceLocator& locator = getIt();
    locator.registerLazySingleton<MachineTestModel>();
    return std::make_unique<MachineTestProvider>(locator.get<MachineTestModel>(),
                                                 installedMockExamServices());
}};

// Named rather than anonymous: coroutine frames of external functions hold these types.
namespace machine_test_provider_detail {

using Flow = MachineExamFlowLog;

constexpr std::chrono::milliseconds kRestartSettle{500};
// Upper bound on how long the speech retry log waits for the device code before it is written
// without one.
constexpr int kDeviceCodeLimitMs = 5000;
constexpr qsizetype kSupportResultLimit = 500;
// Compared with `>`, so a second switch 499 ms after the first is ignored and one after 500 ms
// counts.
constexpr int64_t kTextSizeSwitchGapMs = 499;

QString machineTestOptionalText(const std::optional<int64_t>& value) {
    return value ? QString::number(*value) : QStringLiteral("null");
}

QString machineTestOptionalText(const std::optional<int>& value) {
    return value ? QString::number(*value) : QStringLiteral("null");
}

// Lets the two buttons of one dialog act once between them: a double tap answers once.
std::pair<std::function<void()>, std::function<void()>> answeredOnce(
    std::function<void()> negative, std::function<void()> positive) {
    // Both wrappers share this one flag, and it is set before the action runs. An action that
    // triggers the other button again therefore finds the dialog already answered.
    auto answered = std::make_shared<bool>(false);
    const auto once = [answered](std::function<void()> action) {
        return [answered, action = std::move(action)] {
            if (*answered) {
                return;
            }
            *answered = true;
            if (action) {
                action();
            }
        };
    };
    return {once(std::move(negative)), once(std::move(positive))};
}

// The device code, or "获取失败:" and why, whichever of the lookup and the limit comes first.
struct MachineTestDeviceCodeWait {
    QPromise<QString> promise;
    bool settled = false;
    bool isCode = false;

    // The first caller wins and later ones are ignored, which keeps a second result out of a
    // finished promise. isCode is set before finish() because the waiter reads it as soon as it
    // resumes.
    void settle(const QString& value, bool code) {
        if (settled) {
            return;
        }
        settled = true;
        isCode = code;
        promise.addResult(value);
        promise.finish();
    }
};

QCoro::Task<void> machineTestFetchDeviceCode(
    std::function<QCoro::Task<std::optional<QString>>()> fetch,
    std::shared_ptr<MachineTestDeviceCodeWait> wait) {
    // fetch() is called inside the try, so a throw before its first suspension settles the wait as
    // well. A lookup that ends without a code settles with an empty text and isCode false.
    try {
        auto pending = fetch();
        const std::optional<QString> code = co_await std::move(pending);
        wait->settle(code.value_or(QString()), code.has_value());
    } catch (const std::exception& error) {
        wait->settle(QStringLiteral("获取失败:") + QString::fromUtf8(error.what()), false);
    }
}

// The run steps of the provider itself.
class MachineTestOwnRunSteps : public MachineTestRunSteps {
public:
    // Forwards each step to the provider by reference, so the steps must not outlive it. Going
    // through this interface lets setRunSteps replace the steps that quitExam and the skip dialog
    // start.
    explicit MachineTestOwnRunSteps(MachineTestProvider& provider) : provider_(provider) {}

    QCoro::Task<std::vector<TestChar>> stopRecording(MachineTestStopOptions options) override {
        return provider_.stopRecording(options);
    }
    QCoro::Task<bool> checkReadOk() override { return provider_.checkReadOk(); }
    QCoro::Task<QStringList> updateSubject(std::vector<DyeWordPinList> marks,
                                           int chapterIndex) override {
        return provider_.updateSubject(std::move(marks), chapterIndex);
    }
    QCoro::Task<void> next(std::optional<int64_t> taskId, MachineTestNextOptions options) override {
        return provider_.next(taskId, std::move(options));
    }

private:
    MachineTestProvider& provider_;
};

MachineTestSupportUser machineTestSignedInUser() {
    MachineTestSupportUser user;
    // The id is filled in before the try, so it survives when reading the name or the phone
    // throws.
    user.userId = networkSession().userId();
    try {
        user.userName = UserUtil::userName();
        user.phone = UserUtil::phone();
    } catch (const std::exception&) {
        // Without a profile the line names the id only.
    }
    return user;
}

bool machineTestOnlineFlag() {
    ServiceLocator& locator = getIt();
    // The registration check must come first, as get() is only reached for a registered model. An
    // unregistered model and an unset flag both read as false.
    return locator.isRegistered<OnlineParamModel>() &&
           locator.get<OnlineParamModel>().KT_test_online.value_or(false);
}

}  // namespace machine_test_provider_detail
using namespace machine_test_provider_detail;

MachineTestProvider::MachineTestProvider(MachineTestModel initial, const MockExamServices& services)
    : StateNotifier(std::move(initial)),
      services_(services),
      nowMs_([] { return QDateTime::currentMSecsSinceEpoch(); }),
      flowLog_([this] { return nowMs(); }),
      shell_(desktopMachineTestShell()),
      supportUser_(machineTestSignedInUser),
      deviceCode_([] { return UserUtils::getDeviceCode(); }),
      uploadRefresh_(desktopMachineTestUploadRefresh()) {
    // Null installs the provider's own steps, so runSteps_ is set before quitExam or the skip
    // dialog can use it.
    setRunSteps(nullptr);
    finishSteps_.uploadResult = [this](std::optional<int64_t> taskId) {
        return uploadResult(taskId);
    };
}

// Passing null brings the provider's own steps back, which undoes an earlier replacement.
void MachineTestProvider::setRunSteps(std::shared_ptr<MachineTestRunSteps> steps) {
    runSteps_ = steps ? std::move(steps) : std::make_shared<MachineTestOwnRunSteps>(*this);
}

// Null restores the desktop shell, so shell_ can be used after this call without a check.
void MachineTestProvider::setShell(std::shared_ptr<MachineTestShell> shell) {
    shell_ = shell ? std::move(shell) : desktopMachineTestShell();
}

void MachineTestProvider::setClock(std::function<int64_t()> nowMs) {
    nowMs_ = std::move(nowMs);
}

void MachineTestProvider::setSupportSources(
    std::function<MachineTestSupportUser()> user,
    std::function<QCoro::Task<std::optional<QString>>()> deviceCode) {
    supportUser_ = std::move(user);
    deviceCode_ = std::move(deviceCode);
}

void MachineTestProvider::machineExamFlowClog(const QString& tag, const QString& detail) {
    flowLog_.write(tag, detail);
}

// Set-up and reset.

void MachineTestProvider::setDefaultTestIndex(int index) {
    machineExamFlowClog(QStringLiteral("00-setDefaultTestIndex"), Flow::pair("index", index));
    defaultTestIndex_ = index;
    // Written in place without setState. The copy that initData makes later takes this index over
    // unless its options name another one.
    mutableState().currentTestIndex = index;
}

void MachineTestProvider::initAiPaper() {
    machineExamFlowClog(QStringLiteral("00-initAiPaper-start"));
    // The clock is read once, so the id and the time stamp of the paper come from the same moment.
    const int64_t now = nowMs();
    auto paper = std::make_shared<AiPaper>();
    paper->setId(networkSession().userId(), now);
    paper->timeStamp = now;
    paper->auFormat = QStringLiteral("mp3");
    mutableState().aiPaper = paper;
    machineExamFlowClog(QStringLiteral("00-initAiPaper-end"),
                        Flow::pair("id", paper->id) + Flow::pair("timeStamp", now));
}

// Starts a new run on a new paper. The order matters: the paper is created and keyed first, then
// the state is copied, the copy is filled from that paper, and the result is published in one
// setState.
void MachineTestProvider::initData(int chapterIndex, bool isFastExam,
                                   std::optional<QString> articleTitle,
                                   std::optional<int64_t> taskId, MachineTestInitOptions options) {
    machineExamFlowClog(
        QStringLiteral("01-initData-start"),
        Flow::pair("chapterIndex", chapterIndex) + Flow::pair("isFastExam", isFastExam) +
            Flow::pair("articleTitle", articleTitle.value_or(QString())) +
            Flow::pair("taskId", machineTestOptionalText(taskId)) +
            Flow::pair("isSingleTest", options.isSingleTest) +
            Flow::pair("singleTestIndex", machineTestOptionalText(options.singleTestIndex)) +
            Flow::pair("currentTestIndex", machineTestOptionalText(options.currentTestIndex)));
    flowLog_.startNewTest();
    // Makes what still waits from the previous run stale: a pending restartExam or a part
    // evaluation then sees a different generation and drops out.
    ++runGeneration_;
    desktopSpeechRetryCount_ = 0;
    machineExamFlowClog(QStringLiteral("01-initData-resetDesktopSpeechRetryCount"));
    CoreAlgorithmUtil::calculationLog.clear();
    machineExamFlowClog(QStringLiteral("01-initData-clearCalculationLog"));

    // Set before storePaperKey, because paperKey() derives the key from this index.
    chapterIndex_ = chapterIndex;
    initAiPaper();
    storePaperKey(*state().aiPaper);
    machineExamFlowClog(QStringLiteral("01-initData-aiPaperReady"));

    // Copied only now, after initAiPaper, so `next` refers to the new paper and the audio paths
    // below are built from it.
    MachineTestModel next = state().copyWith();
    next.submitDuration = isFastExam ? next.fastSubmitDurations : next.fullSubmitDurations;
    machineExamFlowClog(QStringLiteral("01-initData-submitDurationReady"),
                        Flow::pair("count", static_cast<int64_t>(next.submitDuration.size())));
    machineExamFlowClog(QStringLiteral("01-initData-onlineModeReady"),
                        Flow::pair("KT_test_online", machineTestOnlineFlag()));
    // Without a stored preference the size at position 1 is used.
    next.selectedTextSize =
        changeTextSizeAt(services_.preferences.getInt(PreferenceKeys::testSelectedTextSize, 1));
    machineExamFlowClog(QStringLiteral("01-initData-textSizeReady"));

    const QString title = articleTitle.value_or(QString());
    AiPaper& paper = *next.aiPaper;
    paper.updateArticleTitle(title);
    clog(QStringLiteral("initData articleTitle=") + title + QStringLiteral(" ep=") +
         paper.ep.value_or(QString()));
    machineExamFlowClog(QStringLiteral("01-initData-articleTitleReady"));
    mutableState().taskId = taskId;
    machineExamFlowClog(QStringLiteral("01-initData-taskReady"));

    next.wordAudioLocalFilePath = MachineExamUploadPathUtils::getAudioPath(paper, 0);
    next.termAudioLocalFilePath = MachineExamUploadPathUtils::getAudioPath(paper, 1);
    next.articleAudioLocalFilePath = MachineExamUploadPathUtils::getAudioPath(paper, 2);
    next.topicAudioLocalFilePath = MachineExamUploadPathUtils::getTopicAudioPath(paper);
    next.isFastExam = isFastExam;
    next.isRealModeExam = options.isRealModeExam;
    next.taskId = taskId;
    next.isSingleTest = options.isSingleTest;
    next.singleTestIndex = options.singleTestIndex;
    // Without an index in the options the one already in the state stays, for example the one from
    // setDefaultTestIndex.
    if (options.currentTestIndex) {
        next.currentTestIndex = *options.currentTestIndex;
    }
    if (options.testData) {
        next.testData = std::move(options.testData);
    }
    // The text is put together before the move below, since `next` must not be read once it has
    // been handed to setState.
    const QString detail = Flow::pair("currentTestIndex", next.currentTestIndex) +
                           Flow::pair("wordAudioLocalFilePath", next.wordAudioLocalFilePath) +
                           Flow::pair("termAudioLocalFilePath", next.termAudioLocalFilePath) +
                           Flow::pair("articleAudioLocalFilePath", next.articleAudioLocalFilePath) +
                           Flow::pair("topicAudioLocalFilePath", next.topicAudioLocalFilePath);
    setState(std::move(next));
    machineExamFlowClog(QStringLiteral("01-initData-stateReady"), detail);

    state().articleTest->articleTitle = title;
    machineExamFlowClog(QStringLiteral("01-initData-articleTestTitleReady"));
    CoreAlgorithmUtil::clearSubjectScore();
    machineExamFlowClog(QStringLiteral("01-initData-end"));
}

// Picks the key by precedence: a region index wins over the isDuXuePaper flag, and the flag wins
// over the plain chapter index. A chapter index not yet set counts as 0.
MachineExamPaperKey MachineTestProvider::paperKey() const {
    const MachineExamModel& entry = globalProvider().read(machineExamProvider);
    if (!entry.regionTestIndex.isEmpty()) {
        return MachineExamPaperKey::regionalPaper(entry.regionTestIndex);
    }
    const int index = chapterIndex_.value_or(0);
    if (entry.isDuXuePaper) {
        return MachineExamPaperKey::organisationPaper(index);
    }
    // Only indexes from kDefaultOffset up to, but not including, kRegionalTestIndex are shifted
    // back. kDefaultOffset + 3 gives paper 3, while a small index such as 3 is already the paper's
    // number and passes unchanged.
    const bool offset = index >= MachineExamPaperKey::kDefaultOffset &&
                        index < MachineExamPaperKey::kRegionalTestIndex;
    return MachineExamPaperKey::defaultPaper(
        offset ? index - static_cast<int>(MachineExamPaperKey::kDefaultOffset) : index);
}

// Copies the key's three fields onto the paper, so it has to run after chapterIndex_ is set and
// again for each new paper.
void MachineTestProvider::storePaperKey(AiPaper& paper) const {
    const MachineExamPaperKey key = paperKey();
    paper.testIndex = key.testIndex;
    paper.type1 = key.type1;
    paper.regionTestIndex = key.regionTestIndex;
}

QCoro::Task<void> MachineTestProvider::getArticleParams() {
    QVSuccess<ArticlePauseModel> success;
    // The callback captures the preferences instead of the provider, so storing the entries needs
    // nothing of the provider itself.
    success.onSuccess = [&preferences = services_.preferences](const ArticlePauseModel& model) {
        std::vector<nlohmann::ordered_json> entries;
        for (const ArticlePauseModelData& entry : *model.data) {
            entries.push_back(entry.toJson());
        }
        preferences.putObjectList(entries);
    };
    auto pending = sessionHttp().getRequest<ArticlePauseModel>(
        QStringLiteral("nuvoPay/scores/getArticleParams.do"), QVRequestOptions{},
        std::move(success));
    co_await std::move(pending);
}

// In "machine_exam" mode one title is chosen; in other modes the paper takes both and remembers
// the selected one. With titles A and B and index 1, the first gives topicChoose 2, topicTitle B
// and an empty topicTitle2; the second gives topicChoose 3, A and B, with B selected.
void MachineTestProvider::setTopicTitle(const QStringList& titles, int index, const QString& mode) {
    machineExamFlowClog(QStringLiteral("03-setTopicTitle-start"),
                        Flow::pair("index", index) + Flow::pair("mode", mode) +
                            Flow::pair("topicCount", static_cast<int64_t>(titles.size())));
    AiPaper& paper = *state().aiPaper;
    // value(0) gives an empty string for an empty list, but last() requires an element, hence the
    // check on the next line.
    const QString first = titles.value(0);
    const QString last = titles.isEmpty() ? QString() : titles.last();
    if (mode == u"machine_exam") {
        paper.topicChoose = index + 1;
        // Index 0 takes the first title and other indexes take the last one, so a list of more
        // than two never yields a middle title here.
        paper.topicTitle = paper.topicChoose == 1 ? first : last;
        paper.topicTitle2 = QString();
    } else {
        paper.topicChoose = 3;
        paper.topicTitle = first;
        paper.topicTitle2 = last;
        // An index outside the list falls back to the first title, which is empty when the list
        // is.
        paper.topicSelectedTitle = index >= 0 && index < titles.size() ? titles[index] : first;
    }
    MachineTestModel next = state().copyWith();
    next.topicTitles = titles;
    setState(std::move(next));
    machineExamFlowClog(QStringLiteral("03-setTopicTitle-end"),
                        Flow::pair("topicChoose", paper.topicChoose) +
                            Flow::pair("topicTitle", paper.topicTitle.value_or(QString())));
}

void MachineTestProvider::updateSubTestTime(int seconds) {
    const int index = state().currentTestIndex;
    machineExamFlowClog(QStringLiteral("03-updateSubTestTime"),
                        Flow::pair("currentTestIndex", index) + Flow::pair("subTestTime", seconds));
    // Writes into the subject the state points to, with no new state published. An index without a
    // subject is ignored.
    if (const auto test = state().testSubject(index)) {
        test->time = seconds;
    }
}

void MachineTestProvider::changeTextSize(ChangeTextSize size) {
    MachineTestModel next = state().copyWith();
    next.selectedTextSize = size;
    setState(std::move(next));
    // Stored as the enum's integer, which initData reads back through changeTextSizeAt. The order
    // of the enum's values is therefore part of the saved format.
    services_.preferences.putInt(PreferenceKeys::testSelectedTextSize, static_cast<int>(size));
}

// Resets the model in place and doesn't call setState. Afterwards the state is marked cleared and
// the index is back at 0, and initData is needed to start another run.
void MachineTestProvider::clear() {
    machineExamFlowClog(QStringLiteral("10-clear-start"));
    // Raised so that a restart still in its delay, or an engine answer still on its way, doesn't
    // act on the cleared test.
    ++runGeneration_;
    MachineTestModel& model = mutableState();
    model.currentTestIndex = 0;
    model.isCleared = true;
    model.wordAudioOnlineUrl.clear();
    model.termAudioOnlineUrl.clear();
    model.articleAudioOnlineUrl.clear();
    model.wordAudioLocalFilePath.clear();
    model.termAudioLocalFilePath.clear();
    model.articleAudioLocalFilePath.clear();
    model.isInterrupt = false;
    model.isShowChangeTextSize = false;
    model.isReadySpeech = false;
    // The subjects are replaced, not emptied: a pointer obtained earlier from getTestSubject still
    // refers to the old subject, and writes through it no longer reach the state.
    model.wordTest = MachineTestModel::newTestSubject(0, QStringLiteral("mp3"));
    model.termTest = MachineTestModel::newTestSubject(1, QStringLiteral("mp3"));
    model.articleTest = MachineTestModel::newTestSubject(2, QStringLiteral("mp3"));
    model.topicTest = MachineTestModel::newTestSubject(3, QStringLiteral("wav"));
    machineExamFlowClog(QStringLiteral("10-clear-end"));
}

// The part bookkeeping.

void MachineTestProvider::setReadySpeech(bool ready) {
    machineExamFlowClog(QStringLiteral("00-setReadySpeech"), Flow::pair("isReadySpeech", ready));
    MachineTestModel next = state().copyWith();
    next.isReadySpeech = ready;
    setState(std::move(next));
}

void MachineTestProvider::setInterruptExam(bool interrupt) {
    machineExamFlowClog(QStringLiteral("00-setInterruptExam"),
                        Flow::pair("isInterrupt", interrupt));
    MachineTestModel next = state().copyWith();
    next.isInterrupt = interrupt;
    setState(std::move(next));
}

// Flips the text size panel unless the previous call was less than 500 ms ago.
void MachineTestProvider::switchChangeTextSize() {
    const int64_t now = nowMs();
    if (now - lastTextSizeSwitchTime_ > kTextSizeSwitchGapMs) {
        MachineTestModel next = state().copyWith();
        next.isShowChangeTextSize = !next.isShowChangeTextSize;
        setState(std::move(next));
    }
    // The time is noted for ignored calls too, so quick repeated taps keep extending the pause.
    // After a switch at 1000 ms, taps at 1400 and 1800 ms are both ignored, and one at 2300 ms
    // switches again.
    lastTextSizeSwitchTime_ = now;
}

std::shared_ptr<TestSubject> MachineTestProvider::getTestSubject(int partIndex) const {
    return state().testSubject(partIndex);
}

// Parts 0 to 3 map to word, term, article and topic. An empty result means either another index or
// a score not yet set on the paper.
std::optional<double> MachineTestProvider::getSubjectScore(int partIndex) const {
    const AiPaper& paper = *state().aiPaper;
    switch (partIndex) {
        case 0:
            return paper.wordScore;
        case 1:
            return paper.termScore;
        case 2:
            return paper.articleScore;
        case 3:
            return paper.topicScore;
        default:
            return std::nullopt;
    }
}

// Interruption.

void MachineTestProvider::quitExam() {
    machineExamFlowClog(QStringLiteral("08-quitExam-start"));
    shell_->setExamHomeTestStarted(false);
    shell_->showDesktopTabBar();
    // The flag goes up before the stop is started, so the stop already finds the test interrupted.
    setInterruptExam(true);
    // Started but not awaited: the dialog below is opened without waiting for the recording to
    // finish stopping.
    services_.tasks.start(runSteps_->stopRecording(MachineTestStopOptions{}));
    showInterruptDialog();
    machineExamFlowClog(QStringLiteral("08-quitExam-end"));
}

// Closes the top dialog, waits 500 ms and only then lifts the interruption. The speech error,
// incomplete reading and interruption dialogs all lead here from their restart button.
QCoro::Task<void> MachineTestProvider::restartExam() {
    machineExamFlowClog(QStringLiteral("08-restartExam-start"));
    shell_->dismissTop();
    // Both marks are taken before the wait; read afterwards, they would match even if the test had
    // been cleared in between.
    QPointer<QObject> alive(timerContext_.get());
    const uint64_t run = runGeneration_;
    co_await machineTestDelay(kRestartSettle, timerContext_.get());
    // A closed test stays cleared.
    if (!sameRun(alive, run)) {
        co_return;
    }
    setInterruptExam(false);
    machineExamFlowClog(QStringLiteral("08-restartExam-end"));
}

void MachineTestProvider::showInterruptDialog() {
    machineExamFlowClog(QStringLiteral("08-showInterruptDialog-start"));
    // Withdrawn before the dialog opens, and neither of its two answers sets it again here.
    setReadySpeech(false);
    auto [leave, restart] = answeredOnce([this] { shell_->leaveTestPage(); },
                                         [this] { services_.tasks.start(restartExam()); });
    shell_->showDialog(MachineTestDialog::leaveTest, std::move(leave), std::move(restart));
    machineExamFlowClog(QStringLiteral("08-showInterruptDialog-end"));
}

// Raises the interruption itself, unlike showInterruptDialog, whose caller quitExam has already
// done so. isReadySpeech is left as it is.
void MachineTestProvider::showStopDialog() {
    setInterruptExam(true);
    auto [leave, restart] = answeredOnce([this] { shell_->leaveTestPage(); },
                                         [this] { services_.tasks.start(restartExam()); });
    shell_->showDialog(MachineTestDialog::incompleteReading, std::move(leave), std::move(restart));
}

// Reports the choice through onAnswer: false for going on, true for the report. An empty callback
// is allowed, and the dialog then still closes or restarts the test.
void MachineTestProvider::showTopicNotEnoughDialog(std::function<void(bool)> onAnswer) {
    auto [goOn, report] = answeredOnce(
        [this, onAnswer] {
            setInterruptExam(true);
            if (onAnswer) {
                onAnswer(false);
            }
            // Scheduled with no delay instead of started here, so the restart runs apart from the
            // button's callback. It also closes this dialog, through the dismissTop() in
            // restartExam, whereas the report branch dismisses it by name.
            services_.delays.schedule(std::chrono::milliseconds(0), timerContext_.get(),
                                      [this] { services_.tasks.start(restartExam()); });
        },
        [this, onAnswer] {
            shell_->dismiss(MachineTestDialog::topicTooShort);
            if (onAnswer) {
                onAnswer(true);
            }
        });
    shell_->showDialog(MachineTestDialog::topicTooShort, std::move(goOn), std::move(report));
}

// Turns the dialog's callback into a value to await. The promise is shared with the dialog's
// closures, so it exists as long as a button can still answer, and the flag keeps a second answer
// from being added to it.
QCoro::Task<bool> MachineTestProvider::_showTimeNotEnoughDialog() {
    auto promise = std::make_shared<QPromise<bool>>();
    promise->start();
    QFuture<bool> answer = promise->future();
    auto answered = std::make_shared<bool>(false);
    showTopicNotEnoughDialog([promise, answered](bool value) {
        if (*answered) {
            return;
        }
        *answered = true;
        promise->addResult(value);
        promise->finish();
    });
    co_return co_await answer;
}

// A given onSkip takes over entirely: confirming calls it and next() is not started here, so
// moving on is then up to the callback. Without it, confirming goes straight to the next part.
void MachineTestProvider::showSkipTopicDialog(std::function<void()> onSkip,
                                              std::optional<int64_t> taskId) {
    machineExamFlowClog(QStringLiteral("08-showSkipTopicDialog-start"),
                        Flow::pair("taskId", machineTestOptionalText(taskId)) +
                            Flow::pair("hasSaveResult", static_cast<bool>(onSkip)));
    auto [cancel, confirm] = answeredOnce(
        [this] {
            machineExamFlowClog(QStringLiteral("08-showSkipTopicDialog-cancel"));
            shell_->dismiss(MachineTestDialog::skipTopic);
            // Cancelling lifts the interruption at once, with no settling delay as in restartExam.
            setInterruptExam(false);
        },
        [this, onSkip, taskId] {
            machineExamFlowClog(QStringLiteral("08-showSkipTopicDialog-confirm"));
            shell_->dismiss(MachineTestDialog::skipTopic);
            // The loading display is raised before the skip starts, and this method doesn't take
            // it down again.
            shell_->showLoading();
            if (onSkip) {
                onSkip();
            } else {
                services_.tasks.start(runSteps_->next(taskId, MachineTestNextOptions{}));
            }
        });
    shell_->showDialog(MachineTestDialog::skipTopic, std::move(cancel), std::move(confirm));
    machineExamFlowClog(QStringLiteral("08-showSkipTopicDialog-end"));
}

void MachineTestProvider::setSkipTopicTitles(const QStringList& titles) {
    machineExamFlowClog(QStringLiteral("03-setSkipTopicTitles-start"),
                        Flow::pair("topicCount", static_cast<int64_t>(titles.size())));
    // Exactly two titles are accepted; with another count the paper stays untouched and the case
    // is only logged. With A and B both titles are stored, as setTopicTitle does outside
    // "machine_exam" mode, but topicSelectedTitle isn't set.
    if (titles.size() != 2) {
        machineExamFlowClog(QStringLiteral("03-setSkipTopicTitles-invalidCount"));
        return;
    }
    AiPaper& paper = *state().aiPaper;
    paper.topicChoose = 3;
    paper.topicTitle = titles.first();
    paper.topicTitle2 = titles.last();
    machineExamFlowClog(QStringLiteral("03-setSkipTopicTitles-end"));
}

void MachineTestProvider::showSpeechErrorDialog() {
    auto [leave, retry] = answeredOnce([this] { leaveAfterSpeechError(); },
                                       [this] {
                                           // The interruption is held during the restart's delay
                                           // and lifted at its end, provided the run is still the
                                           // same.
                                           setInterruptExam(true);
                                           services_.tasks.start(restartExam());
                                       });
    shell_->showDialog(MachineTestDialog::speechError, std::move(leave), std::move(retry));
}

// Restores the shell as quitExam does, but leaves the page directly, without stopping a recording
// or asking again.
void MachineTestProvider::leaveAfterSpeechError() {
    shell_->setExamHomeTestStarted(false);
    shell_->showDesktopTabBar();
    setInterruptExam(true);
    shell_->leaveTestPage();
}

// Writes one support line for a failed evaluation. The count starts again at 0 with initData, so
// the first failure of a run is logged as 1.
QCoro::Task<void> MachineTestProvider::_clogDesktopSpeechRetry(QString result) {
    const int count = ++desktopSpeechRetryCount_;
    // Index, paper id and user are read before the wait, so the line describes the moment of
    // failure even if the test moves on or is cleared meanwhile.
    const int currentTestIndex = state().currentTestIndex;
    const QString paperId = state().aiPaper->id.trimmed();
    const MachineTestSupportUser user = supportUser_ ? supportUser_() : MachineTestSupportUser{};

    // Shared by the lookup and the timer, because the slower of the two still holds it after this
    // coroutine has gone on; its settle() then does nothing.
    auto wait = std::make_shared<MachineTestDeviceCodeWait>();
    wait->promise.start();
    QFuture<QString> code = wait->promise.future();
    services_.tasks.start(machineTestFetchDeviceCode(deviceCode_, wait));
    services_.delays.schedule(std::chrono::milliseconds(kDeviceCodeLimitMs), timerContext_.get(),
                              [wait] { wait->settle(QStringLiteral("获取失败:超时"), false); });
    const QString deviceCode = co_await code;
    // Only a real code is hashed. A failure text is shown as it is, so the reason stays readable
    // in the log.
    const QString shownDeviceCode = wait->isCode ? Flow::deviceCodeHash(deviceCode) : deviceCode;

    static const QRegularExpression blanks(QStringLiteral("\\s+"));
    // Runs of whitespace become one space, so a multi-line reply stays on one log line. This
    // happens before the cut, so the 500 characters count the shortened text: a reply of 620
    // characters after collapsing keeps its first 500.
    QString shownResult = result.replace(blanks, QStringLiteral(" "));
    if (shownResult.size() > kSupportResultLimit) {
        shownResult.truncate(kSupportResultLimit);
    }
    clog(Flow::kFlowLogTag + QStringLiteral("[desktop-speech-retry] retryCount=") +
         QString::number(count) + QStringLiteral(" userId=") + user.userId +
         QStringLiteral(" userName=") + user.userName + QStringLiteral(" phone=") +
         Flow::maskedPhone(user.phone) + QStringLiteral(" deviceCode=") + shownDeviceCode +
         QStringLiteral(" currentTestIndex=") + QString::number(currentTestIndex) +
         QStringLiteral(" aiPaperId=") + paperId + QStringLiteral(" result=") + shownResult);
}
