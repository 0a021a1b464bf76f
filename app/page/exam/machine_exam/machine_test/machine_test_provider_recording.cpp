/*
 * Records, stops and scores the parts of a spoken mock exam, where parts 0 to 2 go through the
 * test engine and part 3, the free topic, through a segment recorder with speech recognition.
 * startRecording chooses the source, stopRecording evaluates it and keeps the characters in
 * lastTestChars_, checkReadOk judges from them whether enough was read, and updateSubject turns
 * them into a score on the shared AiPaper. The steps therefore have to run in that order.
 * Coroutines that go on to use the provider after a wait take runGeneration_ first and give up
 * when sameRun no longer holds.
 */
#include <algorithm>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <utility>

#include <QDir>
#include <QPointer>

#include "entity/kt_online_param_model.h"
#include "entity/online_param_model.h"
#include "entity/online_parameters_model.h"
#include "entity/topic_deduction_context.h"
#include "framework/app_context.h"
#include "framework/service_locator.h"
#include "lib_audio_record/record_utils.h"
#include "page/exam/machine_exam/machine_exam_upload_path_utils.h"
#include "page/exam/machine_exam/machine_test/machine_test_part_evaluation_steps.h"
#include "page/exam/machine_exam/machine_test/machine_test_provider.h"
#include "page/exam/machine_exam/mock_exam_services.h"
#include "platform_channel/nerio_engine_platform_channel.h"
#include "utils/clog.h"
#include "utils/core_algorithm_util.h"
#include "utils/file_utils.h"
#include "utils/fix_number.h"
#include "utils/path_guard.h"
#include "utils/scoring_context.h"
#include "utils/test/evaluation_run.h"
#include "utils/test/test_engine_utils.h"
#include "utils/test/test_utils.h"
#include "utils/test/topic_deduction_setup.h"
#include "utils/test/topic_speech_figures.h"
#include "utils/test/topic_utils.h"
#include "utils/xf_topic_speech_recognition_utils.h"

// Named rather than anonymous: coroutine frames of external functions hold these types.
namespace machine_test_recording_detail {

using RecordingFlow = MachineExamFlowLog;

// Part indexes run 0 word, 1 term, 2 passage, 3 topic, and the same numbers serve as the recording
// type. Comparisons such as partIndex < kRecordingTopicIndex rely on the topic being the last one.
constexpr int kRecordingTopicIndex = 3;
constexpr int kRecordingPassageIndex = 2;
// Both the spoken and the effective seconds must be strictly above this, so exactly 30 is still
// too short.
constexpr int kRecordingShortestTopicSeconds = 30;
constexpr int64_t kEstimateEvaluated = 4;
constexpr int64_t kEstimateNone = 1;

// Gives null while no parameters are registered, so callers must test the result. The object stays
// owned by the locator.
const OnlineParamModel* recordingRemoteParams() {
    ServiceLocator& locator = getIt();
    return locator.isRegistered<OnlineParamModel>() ? &locator.get<OnlineParamModel>() : nullptr;
}

// The remote engine switch of the mock exam; on until the parameters say otherwise.
bool recordingEngineSwitch() {
    ServiceLocator& locator = getIt();
    if (!locator.isRegistered<OnlineParams>()) {
        return true;
    }
    const OnlineParams& params = locator.get<OnlineParams>();
    // A registered model whose tesselEval is unset also counts as on; only an explicit openKt of
    // false switches the engine off.
    return !params.tesselEval.isSet() || params.tesselEval->openKt;
}

// Two numbers joined by "_".
bool recordingIsDyeThreshold(const QString& text) {
    // For example "0.6_0.8" passes, while "0.6", "a_0.8" and "0.6_0.8_1" do not: there must be
    // exactly two pieces and both must parse.
    const QStringList pieces = text.split(QLatin1Char('_'));
    bool first = false;
    bool second = false;
    if (pieces.size() == 2) {
        pieces[0].toDouble(&first);
        pieces[1].toDouble(&second);
    }
    return first && second;
}

}  // namespace machine_test_recording_detail
using namespace machine_test_recording_detail;

// Replaces the sources that topicDeductionContext hands out. Passing null brings back the default,
// which is then built on the next use.
void MachineTestProvider::setTopicSources(std::shared_ptr<TopicDeductionSources> sources) {
    topicSources_ = std::move(sources);
}

// Turns straight double quotes into curly ones, taken two at a time from the left: he said "a" and
// "b" gets two opening and two closing marks. With an odd count the last quote has no partner and
// stays straight. One character replaces one character, so the positions found stay valid while
// the text changes.
QString MachineTestProvider::pairArticleQuotes(const QString& text) {
    QString paired = text;
    qsizetype open = paired.indexOf(QLatin1Char('"'));
    while (open >= 0) {
        const qsizetype close = paired.indexOf(QLatin1Char('"'), open + 1);
        if (close < 0) {
            break;
        }
        paired[open] = QChar(0x201C);
        paired[close] = QChar(0x201D);
        // The search resumes behind the closing mark, so a quote is never used for two pairs.
        open = paired.indexOf(QLatin1Char('"'), close + 1);
    }
    return paired;
}

// Builds the file path of a part's engine result. Id "p7" with part 2 gives
// p7/test_engine_stop_record_result_2.json under the local root, and a blank id puts the file
// directly in the root. The id becomes a folder name, so one that PathGuard rejects throws
// std::invalid_argument instead of reaching the file system.
QString MachineTestProvider::engineResultPath(const QString& paperId, int partIndex) {
    const QString name = QStringLiteral("test_engine_stop_record_result_") +
                         QString::number(partIndex) + QStringLiteral(".json");
    const QString id = paperId.trimmed();
    if (id.isEmpty()) {
        return QDir(FileUtils::localRootPath()).filePath(name);
    }
    if (!PathGuard::isSafePaperId(id)) {
        throw std::invalid_argument("the paper id is no folder name");
    }
    return QDir(FileUtils::localRootPath()).filePath(id + QLatin1Char('/') + name);
}

// Recognizes one recorded topic segment and adds its text to the paper's transcript. The run is
// noted before the wait, so a result that arrives after the test was cleared or restarted is
// dropped and cannot leak into the next transcript. Segments are joined in the order their
// recognition finishes.
QCoro::Task<> MachineTestProvider::appendTopicSegment(QString text, QString segmentPath) {
    QPointer<QObject> alive(timerContext_.get());
    const uint64_t run = runGeneration_;
    auto recognizing =
        XfTopicSpeechRecognitionUtils::recognizeSegmentTextAndSaveContent(text, segmentPath);
    const QString recognized = co_await std::move(recognizing);
    if (!sameRun(alive, run)) {
        co_return;
    }
    // Read at the moment of appending, so overlapping segments all stay.
    state().aiPaper->topicOsrText += recognized;
}

// Starts recording for a part, with type -1 standing for the sound check. The topic returns from
// its own branch after the recorder stream has been started; the other types only need a file path
// and hand the text to the test engine.
QCoro::Task<void> MachineTestProvider::startRecording(QString text, int type) {
    machineExamFlowClog(QStringLiteral("03-startRecording-start"),
                        RecordingFlow::pair("type", type) +
                            RecordingFlow::pair("currentTestIndex", state().currentTestIndex) +
                            RecordingFlow::pair("textLength", static_cast<int64_t>(text.size())));
    // Only the passage text gets its quotes paired; word, term and topic texts go on as they came.
    if (type == kRecordingPassageIndex) {
        text = pairArticleQuotes(text);
        machineExamFlowClog(QStringLiteral("03-startRecording-articleQuoteReady"));
    }
    // appendTopicSegment only ever appends, so text left from an earlier attempt would end up in
    // front of the new transcript.
    state().aiPaper->topicOsrText.clear();
    machineExamFlowClog(QStringLiteral("03-startRecording-clearTopicOsrText"));
    if (type == kRecordingTopicIndex) {
        // The stored segment contents are what uploadResult later sends as the topic's recognition
        // file, so those of an earlier attempt have to go before new ones come in.
        XfTopicSpeechRecognitionUtils::clearTopicSpeechRecognitionContents();
        machineExamFlowClog(QStringLiteral("03-startRecording-topicBranch"));
        QPointer<QObject> alive(timerContext_.get());
        const uint64_t run = runGeneration_;
        machineExamFlowClog(QStringLiteral("03-startRecording-topicWindows-start"));
        // The engine's recorder is released before the topic recorder starts. The wait may outlast
        // the test, hence the check before the paper is touched again.
        co_await services_.nerioEngine().disposeWindowsRecorder();
        if (!sameRun(alive, run)) {
            co_return;
        }
        const QString path = MachineExamUploadPathUtils::getTopicAudioPath(*state().aiPaper, false);
        machineExamFlowClog(QStringLiteral("03-startRecording-topicWindows-pathReady"),
                            RecordingFlow::pair("path", path));
        // Each segment the recorder hands over during the recording runs through
        // appendTopicSegment, so the transcript grows while the student is still speaking.
        RecordUtils::SegmentHandler handler = [this](QString segmentText, QString segmentPath) {
            return appendTopicSegment(std::move(segmentText), std::move(segmentPath));
        };
        auto stream = services_.recorder().startRecordStream(path, std::move(handler));
        co_await std::move(stream);
        if (!sameRun(alive, run)) {
            co_return;
        }
        machineExamFlowClog(QStringLiteral("03-startRecording-topicWindows-end"));
        machineExamFlowClog(QStringLiteral("03-startRecording-end"));
        co_return;
    }
    QString path;
    switch (type) {
        case -1:
            path = FileUtils::buildAudioFilePath(QStringLiteral("sound_check.pcm"));
            break;
        case 0:
            path = state().wordAudioLocalFilePath;
            break;
        case 1:
            path = state().termAudioLocalFilePath;
            break;
        // Takes the passage, type 2, and also any other value not listed above.
        default:
            path = state().articleAudioLocalFilePath;
            break;
    }
    machineExamFlowClog(QStringLiteral("03-startRecording-engineBranch"),
                        RecordingFlow::pair("path", path));
    services_.testEngine().startRecord(text, path, type);
    machineExamFlowClog(QStringLiteral("03-startRecording-engineStartEnd"));
    machineExamFlowClog(QStringLiteral("03-startRecording-end"));
}

// Stops whichever recorder belongs to the part. The topic recorder is stopped as a background task
// with no segment handler, so this returns without waiting for it; for every other index the
// engine's stop is awaited.
QCoro::Task<void> MachineTestProvider::stopRunningRecorder(int partIndex) {
    if (partIndex == kRecordingTopicIndex) {
        services_.tasks.start(services_.recorder().stopRecord());
        co_return;
    }
    co_await services_.nerioEngine().stopWindows();
}

// Stops a recording and returns its evaluated characters. Type -1 only interrupts: nothing is
// evaluated and the result is empty. Any other type is the part to finish, where the topic first
// has to collect its last segments. The estimate type written to the paper records whether the
// part was really evaluated, and updateSubject reads it later.
QCoro::Task<std::vector<TestChar>> MachineTestProvider::stopRecording(
    MachineTestStopOptions options) {
    machineExamFlowClog(QStringLiteral("04-stopRecording-start"),
                        RecordingFlow::pair("type", options.type) +
                            RecordingFlow::pair("resetTestIndex", options.resetTestIndex) +
                            RecordingFlow::pair("skip", options.skip) +
                            RecordingFlow::pair("currentTestIndex", state().currentTestIndex));
    QPointer<QObject> alive(timerContext_.get());
    // A stop whose test was cleared or started anew while it waited stores nothing.
    const uint64_t run = runGeneration_;
    std::vector<TestChar> chars;
    if (options.type == -1) {
        // Read before the reset below, because stopRunningRecorder picks the recorder by this
        // index and the default index could name the wrong one.
        const int running = state().currentTestIndex;
        const QString branch = options.resetTestIndex
                                   ? QStringLiteral("04-stopRecording-resetTestIndex")
                                   : QStringLiteral("04-stopRecording-interruptBranch");
        machineExamFlowClog(branch + QStringLiteral("-start"),
                            RecordingFlow::pair("currentTestIndex", running));
        if (options.resetTestIndex) {
            mutableState().currentTestIndex = defaultTestIndex_;
        }
        co_await stopRunningRecorder(running);
        if (!sameRun(alive, run)) {
            // Leaving here skips the assignment at the end, so lastTestChars_ of the newer run is
            // not overwritten.
            co_return chars;
        }
        machineExamFlowClog(branch + QStringLiteral("-end"),
                            RecordingFlow::pair("currentTestIndex", state().currentTestIndex));
    } else {
        machineExamFlowClog(QStringLiteral("04-stopRecording-validType"),
                            RecordingFlow::pair("type", options.type));
        const bool isTopic = options.type == kRecordingTopicIndex;
        machineExamFlowClog(QStringLiteral("04-stopRecording-topicCheck"),
                            RecordingFlow::pair("isTopic", isTopic));
        // Holding the pointer across the waits keeps this stop writing to the paper it began with,
        // even if the state gets another one meanwhile.
        std::shared_ptr<AiPaper> paper = state().aiPaper;
        // A dropped topic stop also takes down the scoring view it showed.
        // A std::function, not a lambda's own type: the coroutine frame keeps it.
        const std::function<bool()> dropped = [&] {
            if (sameRun(alive, run)) {
                return false;
            }
            if (alive && isTopic) {
                shell_->dismissFinishLoading();
            }
            return true;
        };
        if (isTopic) {
            machineExamFlowClog(QStringLiteral("04-stopRecording-topicStop-start"));
            // Shown before the wait for the recorder, since finishing the last segments and
            // evaluating can take a while. In this method only a dropped stop takes it down again.
            shell_->showFinishLoading();
            machineExamFlowClog(QStringLiteral("04-stopRecording-topicWindows-loadingDialog"));
            machineExamFlowClog(QStringLiteral("04-stopRecording-topicWindows-stopRecord-start"));
            RecordUtils::SegmentHandler handler = [this](QString segmentText, QString segmentPath) {
                return appendTopicSegment(std::move(segmentText), std::move(segmentPath));
            };
            // The handler is passed again so that segments delivered while stopping still reach
            // the transcript, whose emptiness decides below whether there is anything to evaluate.
            auto stopping = services_.recorder().stopRecord(std::move(handler));
            const std::optional<QString> recorded = co_await std::move(stopping);
            if (dropped()) {
                co_return chars;
            }
            MachineTestModel next = state().copyWith();
            // A recorder that returns no path leaves an empty one in the state.
            next.topicAudioLocalPath = recorded.value_or(QString());
            setState(std::move(next));
            machineExamFlowClog(QStringLiteral("04-stopRecording-topicWindows-stopRecord-end"),
                                RecordingFlow::pair("path", state().topicAudioLocalPath));
            machineExamFlowClog(QStringLiteral("04-stopRecording-topicStop-end"));
        }
        // Parts 0 to 2 are always evaluated. A topic without any recognized text is not, and its
        // character list stays empty.
        if (!isTopic || !paper->topicOsrText.isEmpty()) {
            auto evaluating = evaluatePart(isTopic);
            auto evaluated = co_await std::move(evaluating);
            if (dropped()) {
                co_return chars;
            }
            chars = std::move(evaluated);
        }
        // A skipped topic counts as not evaluated even when it has a transcript and went through
        // evaluatePart. So a word part ends with kEstimateEvaluated, a topic with text and no skip
        // likewise, and a topic that was skipped or stayed silent with kEstimateNone.
        const bool evaluatedNormally =
            !isTopic || (!options.skip && !paper->topicOsrText.isEmpty());
        QString estimateStep = QStringLiteral("skip");
        if (evaluatedNormally) {
            // A topic already marked as estimated from the reading parts keeps that mark;
            // overwriting it would make the score look like a normal evaluation.
            const bool keepEstimate =
                isTopic && paper->estimateType == PartEvaluationSteps::kEstimateByReadingParts;
            paper->estimateType =
                keepEstimate ? PartEvaluationSteps::kEstimateByReadingParts : kEstimateEvaluated;
            estimateStep = keepEstimate ? QStringLiteral("engineError") : QStringLiteral("normal");
        } else {
            paper->estimateType = kEstimateNone;
        }
        machineExamFlowClog(QStringLiteral("04-stopRecording-estimateType-") + estimateStep,
                            RecordingFlow::pair("estimateType", paper->estimateType.value_or(0)));
    }
    // checkReadOk and updateSubject work from this copy, so they must follow the stop they belong
    // to. An interrupt stores the empty list here as well.
    lastTestChars_ = chars;
    machineExamFlowClog(QStringLiteral("04-stopRecording-end"),
                        RecordingFlow::pair("count", static_cast<int64_t>(chars.size())));
    co_return chars;
}

// Runs the evaluation of the stopped part through a PartEvaluationSteps object. The object is
// shared with the run and is still needed afterwards, because rethrowFailure is asked before the
// result is used. An exception from there passes through stopRecording and leaves lastTestChars_
// unchanged. A run without a result gives an empty list.
QCoro::Task<std::vector<TestChar>> MachineTestProvider::evaluatePart(bool isTopic) {
    auto steps = std::make_shared<PartEvaluationSteps>(*this, isTopic);
    auto finishing = services_.evaluationRun().finish(steps);
    std::optional<EvaluatedRecording> evaluated = co_await std::move(finishing);
    steps->rethrowFailure();
    co_return evaluated ? std::move(evaluated->chars) : std::vector<TestChar>{};
}

// Copies the figures parsed from an engine result to the part's record, then adds the read count
// and time. Without a record for the part it returns before parsing anything.
void MachineTestProvider::readEngineFigures(const QString& result, int partIndex) {
    const std::shared_ptr<TestSubject> subject = state().testSubject(partIndex);
    if (!subject) {
        return;
    }
    // The thresholds are only gathered for the log line below. The passage has its own parameter,
    // the topic logs none, and text that is not two joined numbers is left out.
    QString thresholdDetail;
    if (const OnlineParamModel* remote = recordingRemoteParams()) {
        const QString thresholds =
            partIndex == kRecordingPassageIndex ? remote->test_dye_kt_3 : remote->test_dye_kt;
        if (partIndex <= kRecordingPassageIndex && recordingIsDyeThreshold(thresholds)) {
            thresholdDetail = RecordingFlow::pair("thresholds", thresholds);
        }
    }
    machineExamFlowClog(QStringLiteral("04-stopRecording-parseEngineMetrics-start"),
                        thresholdDetail);
    const EngineResultFigures figures = EngineResultFigures::fromResult(result);
    subject->volumeFromEngineResult = figures.volume;
    subject->pauseTimes = figures.pauses;
    // A missing signal-to-noise figure becomes 0 here, while volume, pauses and fluency are handed
    // on as parsed.
    subject->snr = static_cast<double>(figures.snr.value_or(0));
    subject->fluency = figures.fluency;
    // Puts the counted and the standard pauses of the passage on the paper, where updateSubject
    // later passes both to updateReadArticleEP.
    if (partIndex == kRecordingPassageIndex) {
        AiPaper& paper = *state().aiPaper;
        paper.articlePauseCount = subject->pauseTimes.value_or(0);
        paper.articleStandardPause = CoreAlgorithmUtil::getArticleStandardPauseCount(
            paper.articleTitle, ScoringContext::current(services_.preferences).articlePauses);
    }
    machineExamFlowClog(QStringLiteral("04-stopRecording-parseEngineMetrics-end"));
    updateDyePins(subject, partIndex);
    machineExamFlowClog(QStringLiteral("04-stopRecording-updateDyePins-end"));
    machineExamFlowClog(
        QStringLiteral("04-stopRecording-readInfo-start"),
        RecordingFlow::pair("readCount", figures.readCount) +
            RecordingFlow::pair("readSeconds", QString::number(figures.readSeconds)));
    setupReadCountAndReadTime(figures.readCount, figures.readSeconds);
    machineExamFlowClog(QStringLiteral("04-stopRecording-readInfo-end"));
}

// Adds to the totals of the part that is current in the state instead of replacing them, so a
// second call for the same result would count it twice. Without a current record nothing changes.
void MachineTestProvider::setupReadCountAndReadTime(int64_t count, double seconds) {
    machineExamFlowClog(QStringLiteral("04-setupReadCountAndReadTime-start"));
    if (const std::shared_ptr<TestSubject> subject =
            state().testSubject(state().currentTestIndex)) {
        subject->addRealReadCount(count);
        subject->addRealReadTime(seconds);
        setState(state().copyWith());
    }
    machineExamFlowClog(QStringLiteral("04-setupReadCountAndReadTime-end"));
}

// Publishes the record of part 0, 1 or 2 by putting it in a copy of the model. The topic and
// indexes outside the range leave the state as it is.
void MachineTestProvider::updateDyePins(std::shared_ptr<TestSubject> subject, int partIndex) {
    machineExamFlowClog(QStringLiteral("04-updateDyePins-start"),
                        RecordingFlow::pair("partIndex", partIndex));
    if (partIndex >= 0 && partIndex < kRecordingTopicIndex) {
        MachineTestModel next = state().copyWith();
        (partIndex == 0   ? next.wordTest
         : partIndex == 1 ? next.termTest
                          : next.articleTest) = std::move(subject);
        setState(std::move(next));
    }
    machineExamFlowClog(QStringLiteral("04-updateDyePins-end"));
}

// Tells whether the current part was read well enough to go on. The index is taken once at the
// start, so the whole answer concerns the same part even if the state moves on.
QCoro::Task<bool> MachineTestProvider::checkReadOk() {
    const int partIndex = state().currentTestIndex;
    machineExamFlowClog(QStringLiteral("05-checkReadOk-start"),
                        RecordingFlow::pair("currentTestIndex", partIndex));
    auto answer = readOkAnswer(partIndex);
    const bool ok = co_await std::move(answer);
    machineExamFlowClog(QStringLiteral("05-checkReadOk-end"), RecordingFlow::pair("isOk", ok));
    co_return ok;
}

// Parts 0 to 2 are judged by their characters, the topic by its speaking time. An index or part
// without a record has nothing to check and passes.
QCoro::Task<bool> MachineTestProvider::readOkAnswer(int partIndex) {
    const std::shared_ptr<TestSubject> subject = state().testSubject(partIndex);
    if (partIndex >= 0 && partIndex < kRecordingTopicIndex && subject) {
        const std::shared_ptr<const KtOnlineParamModel> engine = TestEngineUtils::engineModel();
        // No characters at all is always incomplete. While errorDialogTimes is 0, any non-empty
        // result passes without isReadOk being asked; the stricter check applies only once that
        // counter has risen.
        const bool incomplete =
            lastTestChars_.empty() ||
            (subject->errorDialogTimes > 0 && !subject->isReadOk(lastTestChars_, *engine));
        if (incomplete) {
            machineExamFlowClog(QStringLiteral("05-checkReadOk-readNotComplete"));
            showStopDialog();
            co_return false;
        }
        co_return true;
    }
    if (partIndex != kRecordingTopicIndex || !subject) {
        co_return true;
    }
    // A topic whose time was never set counts as 0 seconds and so falls to the dialog.
    const int64_t spoken = subject->time.value_or(0);
    machineExamFlowClog(QStringLiteral("05-checkReadOk-topicTime"),
                        RecordingFlow::pair("spoken", spoken));
    if (spoken > kRecordingShortestTopicSeconds) {
        machineExamFlowClog(QStringLiteral("05-checkReadOk-topicEffectiveTime-start"));
        // An empty transcript or character list has nothing to analyse: no pause, the whole
        // spoken time counts.
        int64_t pauseMs = 0;
        const QString transcript = state().aiPaper->topicOsrText;
        if (!transcript.isEmpty() && !lastTestChars_.empty()) {
            const OnlineParamModel* remote = recordingRemoteParams();
            // calculateInfo leaves its result in TopicUtils, where pauseTime reads it, so the two
            // calls belong together in this order. Without remote parameters the list of invalid
            // words is empty.
            TopicUtils::calculateInfo(
                transcript, lastTestChars_, [] {},
                remote ? remote->topic_test_invalid_words : QString());
            pauseMs = TopicUtils::pauseTime();
        }
        // Milliseconds are cut to whole seconds in the student's favour: 45 seconds with 14999 ms
        // of pauses leaves 45 - 14 = 31 and passes, while 15000 ms leaves 30 and does not.
        const int64_t effective = spoken - pauseMs / 1000;
        machineExamFlowClog(
            QStringLiteral("05-checkReadOk-topicEffectiveTime-ready"),
            RecordingFlow::pair("pauseMs", pauseMs) + RecordingFlow::pair("effective", effective));
        if (effective > kRecordingShortestTopicSeconds) {
            machineExamFlowClog(QStringLiteral("05-checkReadOk-topicEffectiveTimeOk"));
            co_return true;
        }
        machineExamFlowClog(QStringLiteral("05-checkReadOk-topicEffectiveTimeNotEnough"));
    } else {
        machineExamFlowClog(QStringLiteral("05-checkReadOk-topicTimeNotEnough"));
    }
    // Both ways of being too short end here, and what the dialog returns becomes the answer.
    co_return co_await _showTimeNotEnoughDialog();
}

// Creates the default sources on first use and keeps them in the member, because the context is
// built from a raw pointer that does not own them.
TopicDeductionContext MachineTestProvider::topicDeductionContext() {
    // No model essays are loaded on the desktop.
    if (!topicSources_) {
        topicSources_ = std::make_shared<ServiceTopicDeductionSources>();
    }
    return remoteTopicDeductionContext(topicSources_.get());
}

// Scores the current part from lastTestChars_ and writes the result to the paper, returning tip
// texts that explain it. marks holds one pin list per part index. Errors are logged and not passed
// on, so the caller gets the tips gathered so far and the part's score on the paper may be
// unchanged.
QCoro::Task<QStringList> MachineTestProvider::updateSubject(std::vector<DyeWordPinList> marks,
                                                            int chapterIndex) {
    QPointer<QObject> alive(timerContext_.get());
    const uint64_t run = runGeneration_;
    std::shared_ptr<AiPaper> paper = state().aiPaper;
    const bool engineOn = recordingEngineSwitch();
    machineExamFlowClog(QStringLiteral("06-updateSubject-start"),
                        RecordingFlow::pair("currentTestIndex", state().currentTestIndex) +
                            RecordingFlow::pair("chapterIndex", chapterIndex));
    QStringList tips{QStringLiteral("引擎开关:") +
                     (engineOn ? QStringLiteral("true") : QStringLiteral("false"))};
    // A closed engine only changes the estimate type; the scoring below still runs.
    if (!engineOn) {
        paper->estimateType = kEstimateNone;
        machineExamFlowClog(QStringLiteral("06-updateSubject-engineClosed"));
    }
    try {
        const int partIndex = state().currentTestIndex;
        const std::shared_ptr<TestSubject> subject = state().testSubject(partIndex);
        if (!subject) {
            throw std::out_of_range("no part record for the running part");
        }
        machineExamFlowClog(QStringLiteral("06-updateSubject-testSubjectReady"));
        subject->realReadCountSub = TestUtils::calReadCount(lastTestChars_);
        machineExamFlowClog(QStringLiteral("06-updateSubject-realReadCountReady"),
                            RecordingFlow::pair("realReadCountSub", subject->realReadCountSub));
        subject->realReadTimeSub = topicSpeakingSeconds(lastTestChars_, subject->realReadTimeSub);
        machineExamFlowClog(
            QStringLiteral("06-updateSubject-realReadTimeReady"),
            RecordingFlow::pair("realReadTimeSub", QString::number(subject->realReadTimeSub)));
        // A part beyond the end of marks gets an empty list, which also removes pins from an
        // earlier attempt.
        subject->dyeWordPins = static_cast<size_t>(partIndex) < marks.size()
                                   ? marks[static_cast<size_t>(partIndex)]
                                   : DyeWordPinList{};
        machineExamFlowClog(
            QStringLiteral("06-updateSubject-dyeWordPinsReady"),
            RecordingFlow::pair("count", static_cast<int64_t>(subject->dyeWordPins.size())));
        const ScoringContext scoring = ScoringContext::current(services_.preferences);
        double score =
            subject->overSub(lastTestChars_, scoring.inputs(), chapterIndex, scoring.switches());
        // This tip shows the score before the topic and user reductions below, so it can differ
        // from the one stored.
        tips.append(QStringLiteral("小题得分:") + QString::number(score));
        machineExamFlowClog(QStringLiteral("06-updateSubject-scoreReady"),
                            RecordingFlow::pair("score", QString::number(score)));
        if (partIndex == kRecordingTopicIndex) {
            machineExamFlowClog(QStringLiteral("06-updateSubject-topicReduce-start"));
            // The speaking time is put on the paper before calTopicReducedScore is called on that
            // paper.
            paper->topicSpeakSec = subject->time;
            auto reducing =
                paper->calTopicReducedScore(*subject, score, tips, topicDeductionContext());
            score = co_await std::move(reducing);
            // The reduction waits, so the test may have been restarted. Leaving here keeps the old
            // score, and the transcript clearing at the end, away from the new run.
            if (!sameRun(alive, run)) {
                co_return tips;
            }
            machineExamFlowClog(QStringLiteral("06-updateSubject-topicReduce-end"),
                                RecordingFlow::pair("score", QString::number(score)));
        } else if (partIndex == kRecordingPassageIndex) {
            machineExamFlowClog(QStringLiteral("06-updateSubject-articleEP-start"));
            paper->updateReadArticleEP(paper->articlePauseCount, paper->articleStandardPause);
            machineExamFlowClog(QStringLiteral("06-updateSubject-articleEP-end"));
        }
        // The user's reduction comes last, on top of the already reduced topic score; parts 0 to 2
        // reach it with their plain score.
        const double final = CoreAlgorithmUtil::getOrgUserReduce(score, scoring.user);
        machineExamFlowClog(QStringLiteral("06-updateSubject-orgReduceReady"),
                            RecordingFlow::pair("final", QString::number(final)));
        // Applies to whichever part is being scored, as the estimate type belongs to the whole
        // paper. An unset type also differs from kEstimateEvaluated and clears the topic pins.
        if (paper->estimateType != kEstimateEvaluated) {
            state().topicTest->dyeWordPins.clear();
            machineExamFlowClog(QStringLiteral("06-updateSubject-clearTopicDyePins"));
        }
        updateAiPaper(partIndex, final);
        updateDyePins(subject, partIndex);
        machineExamFlowClog(QStringLiteral("06-updateSubject-updateStateReady"));
    } catch (const std::exception& error) {
        machineExamFlowClog(QStringLiteral("06-updateSubject-error"),
                            RecordingFlow::pair("error", QString::fromUtf8(error.what())));
        clog(QStringLiteral("Error in updateSubject: ") + QString::fromUtf8(error.what()));
    }
    // Reached after a caught error too, so the next scoring does not start with this transcript.
    // It must stay behind the topic reduction, which works on the same paper.
    paper->topicOsrText.clear();
    machineExamFlowClog(QStringLiteral("06-updateSubject-end"),
                        RecordingFlow::pair("tipCount", static_cast<int64_t>(tips.size())));
    co_return tips;
}

// Writes a part's score and signal-to-noise figure to the paper and publishes the state. Without
// an index it only publishes; with an index but no score it writes 0.
void MachineTestProvider::updateAiPaper(std::optional<int> currentTestIndex,
                                        std::optional<double> score) {
    machineExamFlowClog(QStringLiteral("06-updateAiPaper-start"),
                        RecordingFlow::pair("currentTestIndex", currentTestIndex.value_or(-1)));
    AiPaper& paper = *state().aiPaper;
    if (currentTestIndex) {
        const double written = FixNumber::fixNumber(score.value_or(0), 1);
        const int part = *currentTestIndex;
        if (const std::shared_ptr<TestSubject> subject = state().testSubject(part)) {
            paper.updateSnrByType(part, subject->snr);
        }
        switch (part) {
            case 0:
                paper.wordScore = written;
                break;
            case 1:
                paper.termScore = written;
                break;
            case 2:
                paper.articleScore = written;
                break;
            case 3:
                paper.topicScore = written;
                break;
            default:
                break;
        }
    }
    // The paper was changed in place behind its shared pointer, so a fresh copy of the model is
    // set to announce it.
    setState(state().copyWith());
    machineExamFlowClog(QStringLiteral("06-updateAiPaper-end"));
}
