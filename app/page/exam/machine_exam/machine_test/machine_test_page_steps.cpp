/*
 * Decides what leaving, backgrounding, skipping a topic and submitting a part do, and leaves all
 * drawing to the page. A submitted part goes through stopRecording(): stop, check the reading,
 * update the subject, show the result, pause, then start the next part. Each wait may outlast this
 * object, so a QPointer is tested before members are used again. The page is reached through two
 * callbacks, which may be empty.
 */
#include "page/exam/machine_exam/machine_test/machine_test_page_steps.h"

#include <chrono>
#include <utility>

#include <QPointer>
#include <QStringList>

#include <nlohmann/json.hpp>

#include "framework/app_context.h"
#include "framework/machine_test_delay.h"
#include "framework/task_set.h"
#include "page/exam/machine_exam/machine_test/machine_test_provider.h"
#include "utils/clog.h"

namespace {

// How long the result stays on view before the next part starts.
constexpr std::chrono::milliseconds kPageNextPartPause{1500};

// The topic titles of the page's content: its fourth item when that is a list of texts.
std::optional<QStringList> pageTopicTitles(const std::vector<JsonValue>& content) {
    // Four items are needed for index 3 to exist. One entry that is not text rejects the whole
    // list, so a partial list is never returned; an empty array gives an empty list, not nullopt.
    if (content.size() <= 3 || !content[3].json().is_array()) {
        return std::nullopt;
    }
    QStringList titles;
    for (const auto& title : content[3].json()) {
        if (!title.is_string()) {
            return std::nullopt;
        }
        titles.append(QString::fromStdString(title.get<std::string>()));
    }
    return titles;
}

}  // namespace

// The provider and the task set are kept by reference and must outlive this object; the arguments
// are taken over.
MachineTestPageSteps::MachineTestPageSteps(MachineTestProvider& provider, TaskSet& tasks,
                                           MachineTestPageArgs args,
                                           std::function<void()> pauseAudio,
                                           std::function<void()> showResult,
                                           bool openTestGuidedTalk, QObject* parent)
    : QObject(parent),
      provider_(provider),
      tasks_(tasks),
      args_(std::move(args)),
      pauseAudio_(std::move(pauseAudio)),
      showResult_(std::move(showResult)),
      openTestGuidedTalk_(openTestGuidedTalk) {}

void MachineTestPageSteps::onBack() {
    if (pauseAudio_) {
        pauseAudio_();
    }
    provider_.quitExam();
}

void MachineTestPageSteps::didPageLifecycleChanged(AppLifecycleState state) {
    clog(QStringLiteral("didPageLifecycleChanged: ") + toString(state));
    // Acts on the change into paused, so a second paused report does not quit the exam twice. The
    // last state is stored at the end, after this comparison.
    if (state == AppLifecycleState::paused && lifecycleState_ != AppLifecycleState::paused) {
        if (pauseAudio_) {
            pauseAudio_();
        }
        provider_.quitExam();
    }
    lifecycleState_ = state;
}

std::vector<MachineTestActionButton> MachineTestPageSteps::action() {
    const MachineTestModel& model = provider_.state();
    std::vector<MachineTestActionButton> buttons;
    buttons.push_back({model.isShowChangeTextSize
                           ? QStringLiteral("assets/image/exam/actionbar_ic_fontsize_selected.png")
                           : QStringLiteral("assets/image/exam/actionbar_ic_fontsize.png"),
                       [this] { provider_.switchChangeTextSize(); }});
    // Skipping needs the remote switch, the topic part and a full exam; a single test has no next
    // part to go to.
    if (openTestGuidedTalk_ && model.currentTestIndex == 3 && !model.isSingleTest) {
        buttons.push_back({QStringLiteral("assets/image/machine_exam/actionbar_ic_skip.png"),
                           [this] { tapSkip(); }});
    }
    return buttons;
}

void MachineTestPageSteps::tapSkip() {
    QPointer<MachineTestPageSteps> self(this);
    provider_.showSkipTopicDialog(
        [self] {
            if (self) {
                self->saveSkippedTopic();
            }
        },
        args_.taskId);
    // Stops without a result, so nothing is evaluated yet. The submission happens in
    // saveSkippedTopic(), when the dialog calls back.
    tasks_.start(stopRecording(false));
    provider_.setReadySpeech(false);
    if (pauseAudio_) {
        pauseAudio_();
    }
    provider_.setInterruptExam(true);
}

void MachineTestPageSteps::saveSkippedTopic() {
    // Without a usable topic list the provider's titles stay as they are, and the skip is still
    // submitted.
    if (const auto titles = pageTopicTitles(args_.machineTestContent)) {
        provider_.setSkipTopicTitles(*titles);
    }
    tasks_.start(stopRecording(true, true, args_.taskId));
}

QCoro::Task<void> MachineTestPageSteps::stopRecording(bool getResult, bool skip,
                                                      std::optional<int64_t> taskId) {
    clog(QStringLiteral("stopRecording : start ----- taskId:") +
         (taskId ? QString::number(*taskId) : QStringLiteral("null")));
    QPointer<MachineTestPageSteps> self(this);
    MachineTestRunSteps& steps = provider_.runSteps();
    // A stop without a result is the interruption stop, never an evaluation.
    MachineTestStopOptions stop;
    // The part index is read before the first wait, so it names the part being stopped: 3 for the
    // topic, -1 when no result is wanted.
    stop.type = getResult ? provider_.state().currentTestIndex : -1;
    stop.skip = skip;
    co_await steps.stopRecording(stop);
    if (!self || !getResult) {
        co_return;
    }
    // A skipped topic has no reading to check. For the others, a failed check ends here, with no
    // result shown and no next part.
    if (!skip) {
        const bool ok = co_await steps.checkReadOk();
        clog(QStringLiteral("stopRecording isOk ") +
             (ok ? QStringLiteral("true") : QStringLiteral("false")));
        if (!ok || !self) {
            co_return;
        }
    }
    auto subject = steps.updateSubject(args_.machineDyeWordPinData, args_.machineChapterIndex);
    QStringList tips = co_await std::move(subject);
    if (!self) {
        co_return;
    }
    // Called after the subject update, because the page looks the score up as soon as it is told,
    // and before the pause, which gives time to read it.
    if (showResult_) {
        showResult_();
    }
    co_await machineTestDelay(kPageNextPartPause, this);
    if (!self) {
        co_return;
    }
    // The provider may have been cleared during the pause; the exam is then over and no next part
    // is started.
    if (!provider_.state().isCleared) {
        MachineTestNextOptions next;
        next.tips = std::move(tips);
        next.testContent = args_.machineTestContent;
        next.dyeWordPinData = args_.machineDyeWordPinData;
        next.articleTitle = args_.articleTitle;
        tasks_.start(steps.next(taskId, std::move(next)));
    }
    clog(QStringLiteral("stopRecording end"));
}
