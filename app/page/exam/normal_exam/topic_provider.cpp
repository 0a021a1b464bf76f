/*
 * Records a spoken topic, joins its recognized segments into one transcript, scores the answer and
 * saves the paper. startRecordAudio launches the stream, whose segments reach appendSegment
 * through segmentHandler; stopRecordAudio then either drops the recording or evaluates it, and
 * updateSubject and directToResultPage carry the outcome on through the shared aiPaper_ and
 * testSubject_. An await can outlast the provider or the recording, so continuations test a
 * guarded pointer to alive_, and the recording ones also compare recordingGeneration_, before they
 * touch members. Whatever abandons a recording has to raise that counter.
 */
#include "page/exam/normal_exam/topic_provider.h"

#include <chrono>
#include <exception>
#include <memory>
#include <stdexcept>
#include <utility>

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QUuid>

#include "framework/app_context.h"
#include "framework/delay_scheduler.h"
#include "framework/task_set.h"
#include "framework/vodu_vodez.h"
#include "http/network_session.h"
#include "lib_audio_record/record_utils.h"
#include "lib_base/dialog/base_dialog.h"
#include "lib_base/widgets/tab_bar_widget.h"
#include "page/exam/normal_exam/article_reading_test_page/article_reading_test_provider.h"
#include "page/exam/normal_exam/normal_exam_services.h"
#include "page/windows/practice/exam_testing.h"
#include "utils/clog.h"
#include "utils/core_algorithm_util.h"
#include "utils/file_utils.h"
#include "utils/fix_number.h"
#include "utils/path_guard.h"
#include "utils/scoring_context.h"
#include "utils/test/test_utils.h"
#include "utils/test/topic_deduction_setup.h"
#include "utils/test/topic_speech_figures.h"
#include "utils/xf_topic_speech_recognition_utils.h"
#include "widget/dialog/desktop_dialog/test_interrupt_dialog.h"

// The provider keeps only a reference to the services, so they must outlive it.
const Provider<TopicProvider> topicProvider{[](ProviderContainer&) {
    return std::make_unique<TopicProvider>(normalExamProviderServices(), TopicModel{});
}};

const Provider<TopicArticleProvider> topicArticleProvider{
    [](ProviderContainer&) { return std::make_unique<TopicArticleProvider>(); }};

namespace {

// Stored as the paper's estimateType when a stopped recording has left an empty transcript.
constexpr int64_t kEstimateNone = 1;
const QString kSegmentMarker = QStringLiteral("_segment_");

QString topicError(const std::exception& error) {
    return QString::fromUtf8(error.what());
}

// The id set here from the user and the current millisecond later names both the .pcm recording
// and its .mp3 copy.
std::shared_ptr<AiPaper> newTopicPaper() {
    auto paper = std::make_shared<AiPaper>();
    paper->setId(networkSession().userId(), QDateTime::currentMSecsSinceEpoch());
    return paper;
}

std::shared_ptr<TestSubject> newTopicSubject() {
    TestSubjectSetup setup;
    setup.encode = TopicProvider::kTopicEncode;
    setup.type = TopicProvider::kTopicType;
    setup.count = 1;
    setup.amountPerPar = 0;
    setup.auFormat = QStringLiteral("mp3");
    return std::make_shared<TestSubject>(std::move(setup));
}

// The running number in "<stem>_segment_<n>.<ext>"; none for another name.
std::optional<int> segmentNumber(const QString& segmentPath) {
    // Example: "ab_segment_12.pcm" has the stem "ab_segment_12"; the marker starts at 2 and is 9
    // long, so the number is read from position 11 and is 12. Only the last suffix is cut, so a
    // dot inside the stem does no harm.
    const QString stem = QFileInfo(segmentPath).completeBaseName();
    const qsizetype marker = stem.lastIndexOf(kSegmentMarker);
    if (marker < 0) {
        return std::nullopt;
    }
    bool ok = false;
    const int number = stem.mid(marker + kSegmentMarker.size()).toInt(&ok);
    // An empty or non-numeric tail, as in "ab_segment_x", counts as no number, and appendSegment
    // then chooses the slot itself.
    return ok ? std::optional<int>(number) : std::nullopt;
}

// The handler has to return something awaitable even when the provider is gone; this task is
// already finished and touches nothing.
QCoro::Task<> noSegment() {
    co_return;
}

}  // namespace

// The deductions get a callback instead of the essay texts, because those are loaded after
// construction and change with the content.
TopicProvider::TopicProvider(const NormalExamServices& services, TopicModel initial)
    : StateNotifier(std::move(initial)),
      services_(services),
      speechErrorDialog_(applicationArticleReadingTestSteps().showSpeechError),
      audioPlayerKey_(QUuid::createUuid().toString(QUuid::WithoutBraces)),
      deductionSources_(std::make_unique<ServiceTopicDeductionSources>(
          [this] { return state().articleString; })) {
    // Makes aiPaper_ and testSubject_ non-null. resetTest only ever replaces them, and the other
    // methods dereference them without a check.
    resetTest();
}

TopicProvider::~TopicProvider() {
    // The controller may be a child of the page instead of alive_, so destroying the members alone
    // would leave it behind.
    disposeTabController();
}

// An empty function is accepted: failEvaluation then returns to the study view without a dialog.
void TopicProvider::setSpeechErrorDialog(SpeechErrorDialog dialog) {
    speechErrorDialog_ = std::move(dialog);
}

void TopicProvider::resetTest() {
    aiPaper_ = newTopicPaper();
    testSubject_ = newTopicSubject();
}

void TopicProvider::later(int delayMs, std::function<void()> step) {
    services_.delays.schedule(std::chrono::milliseconds(delayMs), alive_.get(), std::move(step));
}

void TopicProvider::startTesting() {
    TopicModel next = state();
    next.isStarTesting = true;
    next.isLeaveAsked = false;
    setState(std::move(next));
}

// Without notify the flag is written into the current state in place and no new state is published
// through setState.
void TopicProvider::stopTesting(bool notify) {
    if (!notify) {
        mutableState().isStarTesting = false;
        return;
    }
    TopicModel next = state();
    next.isStarTesting = false;
    setState(std::move(next));
}

// Binds the handler to the recording that is current when it is made, so the counter must be
// raised before a new recording asks for its handler. The alive pointer is tested before anything
// is reached through `this`.
std::function<QCoro::Task<>(QString, QString)> TopicProvider::segmentHandler() {
    const QPointer<QObject> alive(alive_.get());
    const uint64_t recording = recordingGeneration_;
    return [this, alive, recording](QString text, QString segmentPath) {
        return alive ? appendSegment(recording, std::move(text), std::move(segmentPath))
                     : noSegment();
    };
}

// The path is built before any member changes, so a refused name leaves the previous path,
// transcript and counter as they were.
void TopicProvider::startRecordAudio() {
    QString path;
    try {
        path = FileUtils::buildAudioFilePath(aiPaper_->id + QStringLiteral(".pcm"),
                                             QStringLiteral("ne"), false, true);
    } catch (const std::exception& error) {
        // Nothing is recorded under a name that would leave its folder.
        clog(QStringLiteral("startRecordAudio refused: ") + topicError(error));
        return;
    }
    recordingPath_ = path;
    // Raised before the texts are emptied and the stream starts; otherwise a late segment of the
    // previous recording would pass the check in appendSegment and end up in the new transcript.
    ++recordingGeneration_;
    segmentTexts_.clear();
    aiPaper_->topicOsrText.clear();
    services_.tasks.start(recordStream(path));
}

// Runs as a background task with no caller to catch an error, so a failure ends in the log. The
// path is taken by value because the caller's local is gone once this task is suspended.
QCoro::Task<> TopicProvider::recordStream(QString path) {
    try {
        auto recording = appContext().recordUtils().startRecordStream(path, segmentHandler());
        co_await std::move(recording);
    } catch (const std::exception& error) {
        clog(QStringLiteral("topic recording error: ") + topicError(error));
    }
}

QCoro::Task<> TopicProvider::appendSegment(uint64_t recording, QString text, QString segmentPath) {
    const QPointer<QObject> alive(alive_.get());
    // The text delivered with the segment is the fallback: if recognition throws, the segment
    // still contributes this text.
    QString recognized = text;
    try {
        auto recognizing = XfTopicSpeechRecognitionUtils::recognizeSegmentText(text, segmentPath);
        recognized = co_await std::move(recognizing);
    } catch (const std::exception& error) {
        clog(QStringLiteral("topic segment recognition error: ") + topicError(error));
    }
    // A cancel, clear or new recording may have raised the counter during the await. A segment
    // made under 3 that resumes when the counter is 4 is dropped here, before it can change the
    // map.
    if (!alive || recording != recordingGeneration_) {
        co_return;
    }
    // A slow transcription may end after a later segment's: the transcript keeps segment order.
    const std::optional<int> number = segmentNumber(segmentPath);
    // A segment without a number goes behind the highest slot so far: with 0, 1 and 4 filled it
    // takes 5, and in an empty map it takes 0.
    const int slot =
        number ? *number : (segmentTexts_.empty() ? 0 : segmentTexts_.rbegin()->first + 1);
    // A repeated number replaces its earlier text. The map iterates in ascending key order, so if
    // segment 2 arrives before segment 1, the rebuilt transcript still puts 1 first.
    segmentTexts_[slot] = recognized;
    QString transcript;
    for (const auto& [index, segment] : segmentTexts_) {
        transcript += segment;
    }
    aiPaper_->topicOsrText = transcript;
}

// An empty list is returned for a cancel, for a recording overtaken while it was stopping, and for
// an empty transcript. A failed copy throws to the caller instead.
QCoro::Task<std::vector<TestChar>> TopicProvider::stopRecordAudio(int type) {
    if (type == -1) {
        // Segments still out belong to no test any more.
        ++recordingGeneration_;
        // The cancel does not wait for the recorder: the stop runs as its own task, without a
        // segment handler, and the caller gets its empty list directly.
        services_.tasks.start(appContext().recordUtils().stopRecord());
        co_return std::vector<TestChar>{};
    }
    const QPointer<QObject> alive(alive_.get());
    const uint64_t recording = recordingGeneration_;
    // The stop is given a handler too, so a segment delivered while the recorder winds down still
    // joins the transcript, which is read only after this await.
    auto stopping = appContext().recordUtils().stopRecord(segmentHandler());
    const std::optional<QString> recorded = co_await std::move(stopping);
    if (!alive || recording != recordingGeneration_) {
        co_return std::vector<TestChar>{};
    }
    const QString path = recorded.value_or(QString());
    const std::shared_ptr<AiPaper> paper = aiPaper_;
    // The transcript is the learner's answer: only its length is logged.
    clog(QStringLiteral("命题说话osr结果 ") + QString::number(paper->topicOsrText.size()) +
         QStringLiteral(" characters"));
    clog(QStringLiteral("本地音频路径 ") + path);
    if (!path.isEmpty() && QFileInfo::exists(path)) {
        // The id becomes a file name below the local root, so it is checked before the path is put
        // together.
        if (!PathGuard::isSafeComponent(paper->id)) {
            throw std::invalid_argument("the paper id is no file name");
        }
        const QString target = FileUtils::localRootPath() + paper->id + QStringLiteral(".mp3");
        // QFile::copy does not overwrite, so an earlier copy under this name has to go first. If
        // there is none, the failed remove changes nothing.
        QFile::remove(target);
        if (!QFile::copy(path, target)) {
            throw std::runtime_error("the recording could not be copied to " +
                                     target.toStdString());
        }
        clog(QStringLiteral("音频文件已复制到: ") + target);
    }
    // Without a transcript there is nothing to evaluate the speech against. The audio copy has
    // already been made by this point, so the recording is kept even so.
    if (paper->topicOsrText.isEmpty()) {
        paper->estimateType = kEstimateNone;
        co_return std::vector<TestChar>{};
    }
    auto evaluating = evaluateRecording(path);
    co_return co_await std::move(evaluating);
}

void TopicProvider::failEvaluation(const QString& message) {
    clog(QStringLiteral("topic evaluation failed: ") + message);
    stopTesting(true);
    if (speechErrorDialog_) {
        const QPointer<QObject> alive(alive_.get());
        // Exit only navigates and needs no guard. Retry uses the provider, which may be gone by
        // the time the learner answers, so it tests alive first.
        speechErrorDialog_([] { ones().back(); },
                           [this, alive] {
                               if (alive) {
                                   startTesting();
                               }
                           });
    }
}

QCoro::Task<QStringList> TopicProvider::updateSubject(std::vector<TestChar> chars) {
    const QPointer<QObject> alive(alive_.get());
    // Held locally because clear may replace both members during the await below; the score then
    // still goes to the paper and subject it was started for.
    const std::shared_ptr<AiPaper> paper = aiPaper_;
    const std::shared_ptr<TestSubject> subject = testSubject_;
    QStringList tips;
    try {
        subject->realReadCountSub = TestUtils::calReadCount(chars);
        subject->realReadTimeSub = topicSpeakingSeconds(chars, subject->realReadTimeSub);
        subject->dyeWordPins.clear();
        const ScoringContext scoring = ScoringContext::current(services_.preferences);
        double score = subject->overSub(chars, scoring.inputs(), std::nullopt, scoring.switches());
        tips.append(QStringLiteral("小题得分:") + QString::number(score));
        const std::optional<NormalExamCourseContentEntity>& content = state().content;
        // Set before calTopicReducedScore runs on this paper. The title is empty when there is no
        // content or the content has no name.
        paper->topicTitle = content ? content->contentName.value_or(QString()) : QString();
        TopicDeductionContext deductions = remoteTopicDeductionContext(deductionSources_.get());
        auto reducing =
            paper->calTopicReducedScore(*subject, score, tips, std::move(deductions), false);
        score = co_await std::move(reducing);
        if (!alive) {
            co_return tips;
        }
        // Item and paper receive the same final value. An exception earlier in the block skips
        // both writes.
        const double final =
            FixNumber::fixNumber(CoreAlgorithmUtil::getOrgUserReduce(score, scoring.user), 1);
        subject->score = final;
        paper->topicScore = final;
    } catch (const std::exception& error) {
        clog(QStringLiteral("Error in updateSubject: ") + topicError(error));
    }
    // The catch falls through to here, so the transcript is cleared after a failed scoring as
    // well. Only the early return for a destroyed provider leaves it in place.
    paper->topicOsrText.clear();
    co_return tips;
}

QCoro::Task<void> TopicProvider::directToResultPage(QString contentId, QString courseId) {
    try {
        const std::optional<NormalExamCourseContentEntity>& content = state().content;
        // Empty without content or without an index. Two empty optionals compare equal below, in
        // which case taskId is passed on as it stands.
        const std::optional<int64_t> contentIndex =
            content ? content->contentIndex : std::optional<int64_t>();
        NormalExamResultTarget target;
        target.contentId = contentId;
        target.courseId = courseId;
        target.normalCourseId = courseId;
        // Only the content the task asked for counts towards the task.
        if (contentIndex == state().taskChapterIndex) {
            target.taskId = state().taskId;
        }
        ArticleReadingTestProvider& saver =
            globalProvider().readNotifier(articleReadingTestProvider);
        auto saving = saver.saveNormalExamResultToLocal(aiPaper_, testSubject_, std::move(target),
                                                        state().currentArticleIndex, true);
        co_await std::move(saving);
    } catch (const std::exception& error) {
        clog(QStringLiteral("machine test get directToResultPage error: ") + topicError(error));
    }
}

// The cancel comes first so that segments of the old attempt are already stale when the page
// reacts. resetTestStatus is a counter, not a flag: going from 2 to 3 is a visible change however
// many restarts came before.
void TopicProvider::restartTest() {
    services_.tasks.start(stopRecordAudio(-1));
    TopicModel next = state();
    next.resetTestStatus += 1;
    next.isLeaveAsked = false;
    setState(std::move(next));
}

void TopicProvider::showDeskTopInterruptDialog() {
    const QPointer<QObject> alive(alive_.get());
    // Wraps an action so that the prompt closes first and the action follows 200 ms later. The
    // alive test covers the click itself; the delayed step is scheduled with alive_ as its
    // context.
    const auto answer = [this, alive](std::function<void()> action) {
        return [this, alive, action = std::move(action)] {
            if (!alive) {
                return;
            }
            dismissDialog(kInterruptDialogTag);
            later(kInterruptActionDelayMs, action);
        };
    };
    const auto leave = [this] {
        setExamTesting(false);
        // Leaving has two levels: a running test returns to the study view, while without one the
        // page itself is left.
        if (!state().isStarTesting) {
            ones().back();
            return;
        }
        services_.tasks.start(stopRecordAudio(-1));
        stopTesting(true);
    };
    showTestInterruptDialog(kInterruptDialogTag, answer([this] { restartTest(); }), answer(leave));
    // Either answer drops the recording: nothing may run on, or time out, behind the prompt.
    services_.tasks.start(stopRecordAudio(-1));
    TopicModel next = state();
    next.isLeaveAsked = true;
    setState(std::move(next));
}

// Resets the model in place, without publishing a state through setState.
void TopicProvider::clear() {
    TopicModel& model = mutableState();
    model.title.clear();
    model.tg.clear();
    model.zyyd.clear();
    model.sltz.clear();
    model.mp3Urls.clear();
    model.tabs.clear();
    model.tags.clear();
    model.titles.clear();
    disposeTabController();
    model.currentArticleIndex = 0;
    model.currentTabIndex = 0;
    model.isLeaveAsked = false;
    model.isStarTesting = false;
    // Both counters go up before the new paper is made, so segments and loads still under way for
    // the old topic are stale and cannot write into the fresh test.
    ++recordingGeneration_;
    ++loadGeneration_;
    segmentTexts_.clear();
    resetTest();
}
