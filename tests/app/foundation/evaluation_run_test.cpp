/*
 * Runs EvaluationRun::finish with a fake engine and with steps that write a journal, then compares
 * the journal with the expected order. A full attempt goes through stopped, answered, fit, keep,
 * store, settled and sent; each test changes one condition and shows where that chain ends or what
 * joins it. The helper finished starts the run in the task set of the app context and waits for
 * it, so a TestAppContext has to exist first.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <stdexcept>
#include <utility>

#include <QStringList>
#include <QTest>

#include "entity/kt_online_param_model.h"
#include "framework/app_context.h"
#include "framework/task_set.h"
#include "support/engine_result_fixture.h"
#include "support/test_app_context.h"
#include "utils/test/evaluation_run.h"

namespace {

// Answers every stop with the same text, or fails the stop.
class AnsweringEngine : public TrainEngine {
public:
    // With throws set the answer is never read, because stopRecord throws before it gets to it.
    explicit AnsweringEngine(QString answer, bool throws = false)
        : answer_(std::move(answer)), throws_(throws) {}

    void startRecord(const QString&, const QString&, int) override {}
    QCoro::Task<EngineReply> stopRecord() override {
        // Counted before the throw, so a stop that fails counts too. As this is a coroutine, the
        // exception is kept in the task and comes out where the task is awaited.
        ++stops;
        if (throws_) {
            throw std::runtime_error("the recorder is gone");
        }
        co_return EngineReply::read(answer_);
    }
    QString getAudioOnlineUrl() const override { return QString(); }

    int stops = 0;

private:
    QString answer_;
    bool throws_;
};

// Writes down the steps in the order they run; a step may be told to fail.
class JournalSteps : public EvaluationSteps {
public:
    QCoro::Task<EngineReply> answer(TrainEngine& engine) override {
        // With an answer of its own the base class is bypassed, so the engine is not asked to
        // stop. Otherwise the base decides how the engine is used, and nothing is written here.
        if (!ownAnswer) {
            return EvaluationSteps::answer(engine);
        }
        journal.append(QStringLiteral("evaluated"));
        return answering(*ownAnswer);
    }
    // An empty pointer means that the stop succeeded.
    void stopped(std::exception_ptr failure) override {
        journal.append(failure ? QStringLiteral("stop failed") : QStringLiteral("stopped"));
    }
    // Not written to the journal, so the expected lists do not depend on how often the run asks.
    bool wanted() const override { return stillWanted; }
    bool answered(const EngineReply&) override {
        journal.append(QStringLiteral("answered"));
        return takesAnswer;
    }
    void fit(std::vector<TestChar>& chars, const KtOnlineParamModel&) override {
        journal.append(QStringLiteral("fit %1").arg(chars.size()));
    }
    Send keepUpload(const EvaluatedRecording&) override {
        journal.append(QStringLiteral("keep"));
        // A pointer into this object, so the steps must outlive the send. The tests hold a
        // shared_ptr of their own until they have read the journal.
        QStringList* written = &journal;
        // Only hands over the send: "keep" is written now, "sent" when the run calls this
        // function. The lambda is no coroutine itself; it passes the pointer as an argument, which
        // the frame of sent copies, so nothing needs the lambda afterwards.
        return [written]() -> QCoro::Task<void> { return sent(written); };
    }
    std::vector<TestChar> scoredChars(const EngineReply& reply,
                                      const KtOnlineParamModel& engine) override {
        // "read" is written only for characters the flow supplies; scoring by the base class
        // leaves no entry.
        if (!ownChars) {
            return EvaluationSteps::scoredChars(reply, engine);
        }
        journal.append(QStringLiteral("read"));
        return *ownChars;
    }
    QCoro::Task<void> storeAttempt(EvaluatedRecording evaluation) override {
        // Written before the failure, so a store that fails still shows up in the journal.
        journal.append(QStringLiteral("store %1").arg(evaluation.chars.size()));
        if (storeFails) {
            throw std::runtime_error("the database is full");
        }
        co_return;
    }
    void settled(std::exception_ptr failure) override {
        QString why;
        // Rethrowing is the way to get at the message behind an exception_ptr. A failure gives
        // "settled the database is full", and no failure a bare "settled".
        try {
            if (failure) {
                std::rethrow_exception(failure);
            }
        } catch (const std::exception& error) {
            why = QStringLiteral(" ") + QString::fromUtf8(error.what());
        }
        journal.append(QStringLiteral("settled") + why);
    }

    // Takes the reply by value, so the coroutine frame owns it for as long as the task lives.
    static QCoro::Task<EngineReply> answering(EngineReply reply) { co_return reply; }
    static QCoro::Task<void> sent(QStringList* journal) {
        journal->append(QStringLiteral("sent"));
        co_return;
    }

    // The defaults describe an attempt that succeeds; a test changes just the field it is about.
    bool stillWanted = true;
    bool takesAnswer = true;
    bool storeFails = false;
    // The answer of a recording the flow had evaluated itself, in place of the engine's stop.
    std::optional<EngineReply> ownAnswer;
    // The characters the flow reads itself in place of the run's.
    std::optional<std::vector<TestChar>> ownChars;
    QStringList journal;
};

EvaluationRun runOver(std::shared_ptr<TrainEngine> engine) {
    return EvaluationRun(std::move(engine),
                         [] { return std::make_shared<const KtOnlineParamModel>(); });
}

std::optional<EvaluatedRecording> finished(const EvaluationRun& run,
                                           std::shared_ptr<EvaluationSteps> steps) {
    // The outer optional tells whether the task has ended, the inner one is what the run gave. The
    // slot is shared, so a task that ends after the wait has timed out still writes to living
    // memory.
    auto result = std::make_shared<std::optional<std::optional<EvaluatedRecording>>>();
    // The lambda is a coroutine and captures nothing: captures would die with the temporary
    // lambda, while parameters live in the coroutine frame. qWaitFor below keeps the event loop
    // turning so that the task can go on.
    appContext().tasks().start(
        [](QCoro::Task<std::optional<EvaluatedRecording>> task,
           std::shared_ptr<std::optional<std::optional<EvaluatedRecording>>> out)
            -> QCoro::Task<void> { *out = co_await std::move(task); }(run.finish(steps), result));
    EXPECT_TRUE(QTest::qWaitFor([result] { return result->has_value(); }, 15000));
    // After a time-out this gives nullopt as well, but the expectation above has then already
    // failed the test.
    return result->value_or(std::nullopt);
}

TEST(EvaluationRunTest, AScoredAttemptIsFittedKeptStoredAndSettledBeforeItsRecordingIsSent) {
    TestAppContext context;
    const QString answer = engineResultFixture("result_words.json");
    const auto steps = std::make_shared<JournalSteps>();
    const std::optional<EvaluatedRecording> evaluation =
        finished(runOver(std::make_shared<AnsweringEngine>(answer)), steps);
    ASSERT_TRUE(evaluation.has_value());
    EXPECT_EQ(evaluation->reply.json(), answer);
    ASSERT_FALSE(evaluation->chars.empty());
    // Taken from the result, so the test does not fix the number of characters in the fixture. It
    // still demands that fit and store see the same number as the caller.
    const QString count = QString::number(evaluation->chars.size());
    // The upload is kept before the store but sent only after the attempt has settled.
    EXPECT_EQ(steps->journal, (QStringList{"stopped", "answered", "fit " + count, "keep",
                                           "store " + count, "settled", "sent"}));
}

// Just the end of each journal is compared. A stop that throws leaves nothing kept, so "sent" is
// missing; a store that fails comes after "keep", so "sent" still follows "settled".
TEST(EvaluationRunTest, EveryFailureAfterTheStopSettlesTheAttemptAndStillSendsWhatWasKept) {
    TestAppContext context;
    const QString answer = engineResultFixture("result_words.json");
    const struct {
        const char* name;
        QString answer;
        bool stopThrows;
        bool storeFails;
        QStringList tail;
    } cases[] = {
        {"the stop throws", answer, true, false, {"stop failed", "settled the recorder is gone"}},
        {"the engine failed",
         QStringLiteral("Error: evaluation timeout"),
         false,
         false,
         {"settled the engine failed: Error: evaluation timeout"}},
        {"the store fails", answer, false, true, {"settled the database is full", "sent"}},
    };
    for (const auto& c : cases) {
        const auto steps = std::make_shared<JournalSteps>();
        steps->storeFails = c.storeFails;
        const std::optional<EvaluatedRecording> evaluation =
            finished(runOver(std::make_shared<AnsweringEngine>(c.answer, c.stopThrows)), steps);
        EXPECT_FALSE(evaluation.has_value()) << c.name;
        ASSERT_FALSE(steps->journal.isEmpty()) << c.name;
        EXPECT_EQ(steps->journal.mid(steps->journal.size() - c.tail.size()), c.tail) << c.name;
    }
}

TEST(EvaluationRunTest, AFlowThatNoLongerWaitsGetsNothingFromTheAnswer) {
    TestAppContext context;
    const auto engine = std::make_shared<AnsweringEngine>(engineResultFixture("result_words.json"));
    const auto steps = std::make_shared<JournalSteps>();
    steps->stillWanted = false;
    EXPECT_FALSE(finished(runOver(engine), steps).has_value());
    // The engine is stopped all the same, but afterwards there is neither "answered" nor
    // "settled".
    EXPECT_EQ(engine->stops, 1);
    EXPECT_EQ(steps->journal, QStringList{"stopped"});
}

TEST(EvaluationRunTest, ADeclinedAnswerIsNeitherScoredNorKeptAndSettlesWithoutAFailure) {
    TestAppContext context;
    const auto steps = std::make_shared<JournalSteps>();
    steps->takesAnswer = false;
    // An answer that would throw when scored: declining it must keep it from the scoring.
    EXPECT_FALSE(finished(runOver(std::make_shared<AnsweringEngine>(
                              QStringLiteral("Error: evaluation timeout"))),
                          steps)
                     .has_value());
    // Unlike a flow that no longer waits, a declined answer does settle. The bare "settled" shows
    // that no failure was passed on.
    EXPECT_EQ(steps->journal, (QStringList{"stopped", "answered", "settled"}));
}

TEST(EvaluationRunTest, AFlowThatReadsTheCharactersItselfHasThemFittedAndStored) {
    TestAppContext context;
    const auto steps = std::make_shared<JournalSteps>();
    // Two default characters are enough: their number is what "fit 2" and "store 2" show.
    steps->ownChars = std::vector<TestChar>(2);
    // An answer the run itself could not score: only the flow's reading counts.
    const std::optional<EvaluatedRecording> evaluation =
        finished(runOver(std::make_shared<AnsweringEngine>(QStringLiteral("[1, 2]"))), steps);
    ASSERT_TRUE(evaluation.has_value());
    EXPECT_EQ(evaluation->chars.size(), 2u);
    EXPECT_EQ(steps->journal, (QStringList{"stopped", "answered", "read", "fit 2", "keep",
                                           "store 2", "settled", "sent"}));
}

TEST(EvaluationRunTest, AFlowThatHasItsOwnRecordingEvaluatedIsAnsweredWithoutTheEnginesStop) {
    TestAppContext context;
    // The engine records nothing here: its stop would fail the attempt.
    const auto engine = std::make_shared<AnsweringEngine>(QString(), true);
    const auto steps = std::make_shared<JournalSteps>();
    const QString answer = engineResultFixture("result_words.json");
    steps->ownAnswer = EngineReply::read(answer);
    const std::optional<EvaluatedRecording> evaluation = finished(runOver(engine), steps);
    ASSERT_TRUE(evaluation.has_value());
    EXPECT_EQ(engine->stops, 0);
    EXPECT_EQ(evaluation->reply.json(), answer);
    ASSERT_FALSE(evaluation->chars.empty());
    const QString count = QString::number(evaluation->chars.size());
    // "stopped" is reported although the engine's stop was never called, because the step follows
    // the answer, whatever its source.
    EXPECT_EQ(steps->journal, (QStringList{"evaluated", "stopped", "answered", "fit " + count,
                                           "keep", "store " + count, "settled", "sent"}));
}

// Tells four outcomes apart: a result gives characters, no answer or null gives an empty list, an
// error text from the engine throws runtime_error, and JSON of another shape throws
// invalid_argument.
TEST(EvaluationRunTest, AnAnswerBecomesCharactersOnlyWhenTheEngineGaveAResult) {
    TestAppContext context;
    const KtOnlineParamModel engine;
    EXPECT_FALSE(EvaluationRun::scoredChars(
                     EngineReply::read(engineResultFixture("result_words.json")), engine)
                     .empty());
    // Nothing said: the learner is asked to read again, nothing is thrown.
    EXPECT_TRUE(EvaluationRun::scoredChars(EngineReply(), engine).empty());
    EXPECT_TRUE(
        EvaluationRun::scoredChars(EngineReply::read(QStringLiteral("null")), engine).empty());
    EXPECT_THROW(
        EvaluationRun::scoredChars(EngineReply::read(QStringLiteral("Error: busy")), engine),
        std::runtime_error);
    EXPECT_THROW(EvaluationRun::scoredChars(EngineReply::read(QStringLiteral("[1, 2]")), engine),
                 std::invalid_argument);
}

}  // namespace
