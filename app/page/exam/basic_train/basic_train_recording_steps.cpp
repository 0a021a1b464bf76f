#include "page/exam/basic_train/basic_train_recording_steps.h"

#include <optional>
#include <utility>

#include "page/exam/basic_train/basic_train_pending_uploads.h"
#include "utils/clog.h"
#include "utils/oss_object_keys.h"
#include "utils/test/test_utils.h"
#include "utils/toast_utils.h"

namespace {

QCoro::Task<void> sendKeptRecording(QString paperId, BasicTrainRecording recording) {
    auto sending =
        BasicTrainPendingUploads::sendRecording(std::move(paperId), std::move(recording));
    co_await std::move(sending);
}

}  // namespace

BasicTrainRecordingSteps::BasicTrainRecordingSteps(BasicTrainRunHooks hooks,
                                                   std::shared_ptr<TrainEngine> engine, Judge judge)
    : hooks_(std::move(hooks)),
      engine_(std::move(engine)),
      judge_(std::move(judge)),
      alive_(hooks_.lifetime),
      run_(hooks_.runGeneration()) {}

bool BasicTrainRecordingSteps::wanted() const {
    return hooks_.sameRun(alive_, run_);
}

void BasicTrainRecordingSteps::fit(std::vector<TestChar>& chars, const KtOnlineParamModel& engine) {
    const DyeWordPinList* pins = hooks_.state().currentGroupPins();
    if (!pins) {
        chars.clear();
        return;
    }
    TestUtils::processPolyphoneResult(*pins, chars, engine);
    hooks_.mutableState().audioOnlineUrl = engine_->getAudioOnlineUrl();
}

EvaluationSteps::Send BasicTrainRecordingSteps::keepUpload(const EvaluatedRecording&) {
    const BasicTrainTestModel& model = hooks_.state();
    if (!model.trainAiPaper || !model.currentGroupPins()) {
        return {};
    }
    const TrainAiPaper& paper = *model.trainAiPaper;
    const std::optional<QString> key =
        OssObjectKeys::trainingRecording(paper.getAuName(model.currentSubIndex));
    if (!key) {
        return {};
    }
    const QString paperId = paper.id;
    const BasicTrainRecording kept =
        BasicTrainPendingUploads::keepRecording(paperId, *key, model.recordingPath());
    return [paperId, kept] { return sendKeptRecording(paperId, kept); };
}

QCoro::Task<void> BasicTrainRecordingSteps::storeAttempt(EvaluatedRecording evaluation) {
    return judge_(std::move(evaluation.chars));
}

void BasicTrainRecordingSteps::settled(std::exception_ptr failure) {
    try {
        if (failure) {
            std::rethrow_exception(failure);
        }
    } catch (const std::exception& error) {
        clog(QStringLiteral("basic train submit error: ") + QString::fromUtf8(error.what()));
        if (wanted()) {
            toastUtils().show(QStringLiteral("评测失败，请重试"));
        }
    }
    // An attempt that gave nothing to score is read again.
    if (wanted() && hooks_.state().currentTrainState == TrainStatus::analyzing) {
        hooks_.publishState(TrainStatus::notStart);
    }
}
