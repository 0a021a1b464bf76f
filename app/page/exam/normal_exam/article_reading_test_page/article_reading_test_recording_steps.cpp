/*
 * Carries one stopped recording from the engine's reply to the provider's state. The steps pass
 * data on through members: answer fills stop_, which wanted and settled read, and answered fills
 * result_, which storeAttempt reads. A failure is kept in settled and thrown later by
 * rethrowFailure.
 */
#include "page/exam/normal_exam/article_reading_test_page/article_reading_test_recording_steps.h"

#include <cmath>
#include <stdexcept>
#include <utility>

#include <QJsonDocument>

#include <nlohmann/json.hpp>

#include "entity/score_log.h"
#include "lib_base/dialog/base_dialog.h"
#include "utils/clog.h"
#include "utils/fix_number.h"
#include "utils/score_result/exam_score_log.h"

namespace {

// A missing section or key reads as 0, and 17.5 becomes 18.
int64_t roundedResultFigure(const QJsonObject& result, const QString& section, const QString& key) {
    return std::llround(result.value(section).toObject().value(key).toDouble());
}

}  // namespace

ArticleReadingTestProvider::RecordingSteps::RecordingSteps(ArticleReadingTestProvider& test,
                                                           int type)
    : test_(test), type_(type), alive_(test.alive_.get()) {}

QCoro::Task<EngineReply> ArticleReadingTestProvider::RecordingSteps::answer(TrainEngine&) {
    auto stopping = test_.stopEngine();
    // Kept before the failure test, because settled needs both `failure` and `current` after the
    // throw.
    stop_ = co_await std::move(stopping);
    if (stop_.failure) {
        throw std::runtime_error(stop_.failure->toStdString());
    }
    co_return stop_.reply;
}

void ArticleReadingTestProvider::RecordingSteps::stopped(std::exception_ptr failure) {
    // Only logs: a failure is left to settled, and wanted does the actual dropping.
    if (!failure && alive_ && !stop_.current) {
        clog(QStringLiteral("article reading stop dropped: the test was cleared"));
    }
}

bool ArticleReadingTestProvider::RecordingSteps::wanted() const {
    return alive_ && stop_.current;
}

bool ArticleReadingTestProvider::RecordingSteps::answered(const EngineReply& reply) {
    if (reply.failed()) {
        clog(QStringLiteral("article reading engine result unusable, length ") +
             QString::number(reply.text().size()));
        // This relies on failEvaluation leaving by an exception, as nothing here returns false
        // after it; the parsing below must not see a failed reply.
        test_.failEvaluation(reply.error());
    }
    const QString result = reply.json();
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(result.toUtf8(), &parseError);
    if (!document.isObject()) {
        clog(QStringLiteral("article reading engine result is no JSON object: ") +
             parseError.errorString());
        test_.failEvaluation(QStringLiteral("the engine result is no JSON object: ") +
                             parseError.errorString());
    }
    // The raw text is logged as a single JSON string, not as a parsed tree, and only after it
    // proved to be an object.
    addMachineExamScoreLog(ScoreLog(QStringLiteral("korvel返回的结果:"), std::nullopt,
                                    JsonValue(nlohmann::ordered_json(result.toStdString()))));
    result_ = document.object();
    return true;
}

std::vector<TestChar> ArticleReadingTestProvider::RecordingSteps::scoredChars(
    const EngineReply& reply, const KtOnlineParamModel& engine) {
    try {
        return EvaluationRun::scoredChars(reply, engine);
    } catch (const std::exception& error) {
        const QString message = QString::fromUtf8(error.what());
        clog(QStringLiteral("article reading engine result unreadable: ") + message);
        // No value is returned after this call, so failEvaluation must not come back.
        test_.failEvaluation(message);
    }
}

QCoro::Task<void> ArticleReadingTestProvider::RecordingSteps::storeAttempt(
    EvaluatedRecording evaluation) {
    // Counts UTF-16 units of the recognised text; a missing text gives 0.
    const int64_t readCount = result_.value(QStringLiteral("hypothesis")).toString().size();
    // The figure is divided by 1000 first, so a waveTime of 12345 reaches fixNumber as 12.345.
    const double readSeconds =
        FixNumber::fixNumber(result_.value(QStringLiteral("waveTime")).toDouble() / 1000, 1);
    test_.lastPauseTimes_ = static_cast<int>(
        roundedResultFigure(result_, QStringLiteral("fluency"), QStringLiteral("pause")));
    // Stored as a double but already rounded, so 23.6 is kept as 24.
    test_.lastSnr_ = static_cast<double>(
        roundedResultFigure(result_, QStringLiteral("audioInfo"), QStringLiteral("snr")));
    test_.lastFluency_ =
        roundedResultFigure(result_, QStringLiteral("fluency"), QStringLiteral("overall"));
    test_.setupReadCountAndReadTime(readCount, type_, readSeconds);
    test_.mutableState().testChars = std::move(evaluation.chars);
    test_.timeSpent_ = 0;
    co_return;
}

void ArticleReadingTestProvider::RecordingSteps::settled(std::exception_ptr failure) {
    if (!failure || !alive_) {
        return;
    }
    // Set only when the engine's stop itself failed. Failures raised through failEvaluation leave
    // it empty and so skip the closeFinishLoading call here.
    if (stop_.failure) {
        // A stop of a test cleared meanwhile fails nothing.
        if (!stop_.current) {
            return;
        }
        test_.closeFinishLoading();
    }
    // Kept, not thrown, so that stopAndRead can throw it after the run has finished.
    failure_ = std::move(failure);
}

void ArticleReadingTestProvider::RecordingSteps::rethrowFailure() const {
    if (failure_) {
        std::rethrow_exception(failure_);
    }
}
