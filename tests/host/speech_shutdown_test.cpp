#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <atomic>
#include <functional>
#include <future>
#include <string>
#include <vector>

#include "speech/evaluation_sessions.h"
#include "speech/worker_threads.h"
#include "speech_fake_quillon.h"

namespace {

using runtime::EncodableMap;

bool isLive(const void* record) {
    return host::EvaluationSessions::instance().find(record).has_value();
}

// Opens the held stops however a case ends, so that no worker is left waiting.
struct StopsReleasedOnExit {
    FakeQuillon& quillon;
    ~StopsReleasedOnExit() { quillon.releaseStops(); }
};

TEST(SpeechShutdown, InTheMiddleOfAnEvaluationFreesEveryRecordOnce) {
    struct Case {
        const char* name;
        bool startSuccessInsideStart;
        std::function<void(SpeechHarness&, FakeQuillon&)> begin;
    };
    const auto waitForStop = [](FakeQuillon& quillon) {
        ASSERT_TRUE(QTest::qWaitFor([&] { return quillon.stops().size() == 1; }, 5000));
    };
    const Case cases[] = {
        {"live audio stopping inside the wrapper", true,
         [&](SpeechHarness& speech, FakeQuillon& quillon) {
             speech.call("startRecord", EncodableMap{{"text", "你好"}});
             speech.feed(100, 1);
             speech.call("stopRecord");
             waitForStop(quillon);
         }},
        {"file evaluation stopping inside the wrapper", true,
         [&](SpeechHarness& speech, FakeQuillon& quillon) {
             const QString path = speech.temp.filePath(QStringLiteral("answer.pcm"));
             QFile file(path);
             ASSERT_TRUE(file.open(QIODevice::WriteOnly));
             file.write(QByteArray(7000, '\1'));
             file.close();
             speech.call("startPath",
                         EncodableMap{{"audioPath", path.toStdString()}, {"refText", "你"}});
             waitForStop(quillon);
         }},
        {"live audio the engine never answers", false,
         [](SpeechHarness& speech, FakeQuillon&) {
             speech.call("startRecord", EncodableMap{{"text", "你"}});
         }},
        {"an abandoned evaluation and its successor", false,
         [](SpeechHarness& speech, FakeQuillon&) {
             speech.call("startRecord", EncodableMap{{"text", "旧"}});
             speech.call("startRecord", EncodableMap{{"text", "新"}});
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FakeQuillon quillon;
        quillon.startSuccessInsideStart = c.startSuccessInsideStart;
        quillon.resultOnStop = R"({"overall":80})";
        quillon.holdStops = true;
        SpeechHarness speech(quillon.exports());
        const StopsReleasedOnExit release{quillon};
        c.begin(speech, quillon);
        ASSERT_FALSE(quillon.connections().empty());

        auto shutdown = std::async(std::launch::async, [&] { speech.evaluator->Shutdown(); });
        quillon.releaseStops();
        shutdown.get();
        for (const FakeQuillon::Connection& connection : quillon.connections()) {
            EXPECT_FALSE(isLive(connection.userData)) << connection.id;
        }

        // The wrapper's late outcome finds nothing left to free or to decide.
        const std::string status = speech.status();
        const std::string result = speech.result();
        for (size_t connection = 0; connection < quillon.connections().size(); ++connection) {
            quillon.deliverResult(connection, R"({"late":true})");
            quillon.deliverError(connection, "-1", "late failure");
        }
        EXPECT_EQ(speech.status(), status);
        EXPECT_EQ(speech.result(), result);
    }
}

// The channel's engine went away while a stop was still inside the wrapper: the worker ends
// the evaluation, and the evaluator goes with its worker's last reference.
TEST(SpeechShutdown, LastReferenceHeldByAWorkerEndsCleanly) {
    FakeQuillon quillon;
    quillon.holdStops = true;
    quillon.resultOnStop = R"({"overall":70})";
    const StopsReleasedOnExit release{quillon};
    QTemporaryDir temp;
    auto evaluator = host::SpeechEvaluator::create(
        {std::make_shared<FakeEngineLoader>(quillon.exports()), kTestEngineSettings, temp.path()});
    evaluator->BeginStreamEvaluation("你");
    ASSERT_EQ(evaluator->StopRecord(), host::SpeechEvaluator::StopOutcome::Stopping);
    ASSERT_TRUE(QTest::qWaitFor([&] { return quillon.stops().size() == 1; }, 5000));
    const void* record = quillon.connections().at(0).userData;

    const std::weak_ptr<host::SpeechEvaluator> watched = evaluator;
    evaluator.reset();
    EXPECT_FALSE(watched.expired()) << "the stopping worker keeps the evaluator";
    quillon.releaseStops();
    EXPECT_TRUE(QTest::qWaitFor([&] { return watched.expired(); }, 5000));
    EXPECT_TRUE(QTest::qWaitFor([&] { return !isLive(record); }, 5000));
}

TEST(SpeechWorkerThreads, DrainWaitsForTasksThatTasksStart) {
    host::WorkerThreads workers;
    std::atomic<int> ran{0};
    std::function<void(int)> chain = [&](int remaining) {
        ++ran;
        if (remaining > 0) {
            workers.start([&chain, remaining] { chain(remaining - 1); });
        }
    };
    for (int round = 0; round < 3; ++round) {
        workers.start([&chain] { chain(4); });
    }
    workers.drain();
    EXPECT_EQ(ran.load(), 15);
}

}  // namespace
