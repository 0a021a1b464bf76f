/*
 * Ends a recording, either to evaluate it or to throw it away. stopAndRead runs the evaluation
 * through RecordingSteps and passes on its failure, while type -1 goes to stopAndClean, which
 * resets the last figures and returns no characters on each of its paths.
 */
#include "page/exam/normal_exam/article_reading_test_page/article_reading_test_provider.h"

#include <exception>
#include <memory>
#include <optional>
#include <utility>

#include <QPointer>

#include "page/exam/normal_exam/article_reading_test_page/article_reading_test_recording_steps.h"
#include "page/exam/normal_exam/normal_exam_services.h"
#include "utils/clog.h"
#include "utils/test/evaluation_run.h"
#include "utils/test/train_engine.h"

QCoro::Task<std::vector<TestChar>> ArticleReadingTestProvider::stopAndRead(int type) {
    if (type == -1) {
        auto discarding = stopAndClean();
        co_return co_await std::move(discarding);
    }
    // Shared with the run but also held here, because settled() only keeps a failure and
    // rethrowFailure() must throw it once the run is over.
    auto steps = std::make_shared<RecordingSteps>(*this, type);
    const EvaluationRun run = services_.evaluationRun().withEngine(engine_);
    auto finishing = run.finish(steps);
    std::optional<EvaluatedRecording> evaluated = co_await std::move(finishing);
    steps->rethrowFailure();
    co_return evaluated ? std::move(evaluated->chars) : std::vector<TestChar>();
}

QCoro::Task<std::vector<TestChar>> ArticleReadingTestProvider::stopAndClean() {
    const QPointer<QObject> alive(alive_.get());
    // Both are copied before the first await: the engine stays alive and the same one, and the
    // number shows later whether the test has moved on.
    const uint64_t generation = generation_;
    const std::shared_ptr<TrainEngine> engine = engine_;
    auto stopping = stopEngine();
    const EngineStop stop = co_await std::move(stopping);
    if (!alive || stop.failure) {
        co_return std::vector<TestChar>();
    }
    if (!stop.current) {
        clog(QStringLiteral("article reading stop dropped: the test was cleared"));
        co_return std::vector<TestChar>();
    }
    lastPauseTimes_ = 0;
    lastSnr_.reset();
    lastFluency_.reset();
    try {
        co_await engine->stopWindows();
    } catch (const std::exception& error) {
        clog(QStringLiteral("article reading recorder cleanup error: ") +
             QString::fromUtf8(error.what()));
    }
    // A cleanup error does not stop the reset, but a changed generation does: testChars and
    // timeSpent_ are then left as they are.
    if (!alive || generation != generation_) {
        co_return std::vector<TestChar>();
    }
    mutableState().testChars.clear();
    timeSpent_ = 0;
    co_return std::vector<TestChar>();
}
