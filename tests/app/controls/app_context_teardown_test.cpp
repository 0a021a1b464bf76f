#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <any>
#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <variant>
#include <vector>

#include "channel/engine_messenger.h"
#include "channel/method_channel.h"
#include "channel/method_result.h"
#include "framework/app_context.h"
#include "framework/service_settings.h"
#include "http/http.h"
#include "http/http_client.h"
#include "lib_base/controls_services.h"
#include "new/component/recording_evaluation/recording_evaluation_logic.h"
#include "standin_server.h"
#include "support/scoped_environment.h"
#include "support/test_app_context.h"
#include "utils/compute_manager.h"
#include "utils/ffmpeg_utils.h"
#include "widget/audio_player/compare/compare_audio_services.h"

namespace {

// What each piece of work saw when it ended.
struct Outcomes {
    std::optional<HttpFailureKind> httpFailure;
    bool httpAnswered = false;
    std::optional<std::string> computeError;
    std::optional<runtime::MethodResponse> speech;
};

QCoro::Task<void> fetchSlowly(std::shared_ptr<HttpClient> client, Outcomes* outcomes) {
    HttpRequestOptions request;
    request.path = QStringLiteral("held.do");
    const HttpOutcome outcome = co_await client->fetch(std::move(request));
    if (const auto* failure = std::get_if<HttpFailure>(&outcome)) {
        outcomes->httpFailure = failure->kind;
    } else {
        outcomes->httpAnswered = true;
    }
}

QCoro::Task<void> computeWhileHeld(ComputeManager* compute,
                                   std::shared_ptr<std::atomic<bool>> running,
                                   std::shared_ptr<std::atomic<bool>> release, Outcomes* outcomes) {
    try {
        auto held = [running, release]() -> std::any {
            running->store(true);
            while (!release->load()) {
                QThread::msleep(1);
            }
            return std::any(1);
        };
        co_await compute->run(std::move(held));
    } catch (const std::exception& failure) {
        outcomes->computeError = failure.what();
    }
}

QCoro::Task<void> evaluate(const runtime::MethodChannel* speech, Outcomes* outcomes) {
    outcomes->speech = co_await speech->invoke("startEvaluation");
}

// The host's side of the speech channel: keeps every call and never answers on its own.
class SilentSpeechHost {
public:
    explicit SilentSpeechHost(runtime::BinaryMessenger& messenger) : channel_(messenger, "speech") {
        channel_.setMethodCallHandler(
            [this](const runtime::MethodCall&, std::unique_ptr<runtime::MethodResult> result) {
                held_.push_back(std::move(result));
            });
    }
    std::size_t heldCalls() const { return held_.size(); }
    // The host goes away: its unanswered calls answer "not implemented".
    void shutDown() { held_.clear(); }

private:
    runtime::MethodChannel channel_;
    std::vector<std::unique_ptr<runtime::MethodResult>> held_;
};

// The context goes while a request is held by the stand-in, a compute job runs and a speech
// evaluation waits for the host; each waiting coroutine ends once, nothing crashes or leaks
// (the suite runs under AddressSanitizer too).
TEST(AppContextTeardownTest, WorkInFlightEndsWithTheContext) {
    StandinServer server;
    ASSERT_TRUE(server.isRunning());
    ASSERT_TRUE(server.script(StandinServer::Script(QStringLiteral("/held.do")).delayMs(20000)));
    runtime::EngineMessenger messenger;
    SilentSpeechHost host(messenger);
    const runtime::MethodChannel speech(messenger, "speech");
    Outcomes outcomes;
    auto running = std::make_shared<std::atomic<bool>>(false);
    auto release = std::make_shared<std::atomic<bool>>(false);
    {
        TestAppContext test;
        ServiceSettings settings = TestAppContext::loopbackSettings();
        settings.apiBase = server.baseUrl().toString();
        test.useSettings(settings);
        AppContext& context = test.context();
        QCoro::waitFor(context.compute().initialize());
        ASSERT_TRUE(context.compute().isReady());

        context.tasks().start(fetchSlowly(context.httpClients().common(), &outcomes));
        context.tasks().start(computeWhileHeld(&context.compute(), running, release, &outcomes));
        context.tasks().start(evaluate(&speech, &outcomes));
        ASSERT_TRUE(QTest::qWaitFor([&] {
            return running->load() && host.heldCalls() == 1 &&
                   !server.requests("/held.do").isEmpty();
        }));
        EXPECT_EQ(context.tasks().running(), 3u);
        release->store(true);  // the worker thread can be joined
    }
    EXPECT_EQ(outcomes.httpFailure, HttpFailureKind::cancel);
    EXPECT_FALSE(outcomes.httpAnswered);
    ASSERT_TRUE(outcomes.computeError.has_value());
    EXPECT_EQ(*outcomes.computeError, "ComputeManager: disposed, no worker to compute on");

    // The evaluation outlives the context only as long as the host holds the call.
    EXPECT_FALSE(outcomes.speech.has_value());
    host.shutDown();
    ASSERT_TRUE(QTest::qWaitFor([&] { return outcomes.speech.has_value(); }));
    EXPECT_TRUE(outcomes.speech->isNotImplemented());
}

// One piece of work torn down with its context: what it ended with, once.
struct TornDownWork {
    std::optional<std::string> outcome;
    int endings = 0;

    void end(std::string text) {
        outcome = std::move(text);
        ++endings;
    }
};

QCoro::Task<void> recordFetch(std::shared_ptr<HttpClient> client, TornDownWork* work) {
    HttpRequestOptions request;
    request.path = QStringLiteral("held.do");
    const HttpOutcome outcome = co_await client->fetch(std::move(request));
    const auto* failure = std::get_if<HttpFailure>(&outcome);
    work->end(failure ? httpFailureKindName(failure->kind).toStdString() : "answered");
}

QCoro::Task<void> recordCompute(ComputeManager* compute, ComputeManager::Job job,
                                TornDownWork* work) {
    try {
        co_await compute->run(std::move(job));
        work->end("computed");
    } catch (const std::exception& failure) {
        work->end(failure.what());
    }
}

// What a case starts in the context, and when its work is in flight.
struct TeardownScene {
    StandinServer& server;
    TestAppContext& test;
    TornDownWork work{};
    std::shared_ptr<std::atomic<bool>> jobRunning = std::make_shared<std::atomic<bool>>(false);
    std::shared_ptr<std::atomic<bool>> jobReleased = std::make_shared<std::atomic<bool>>(false);

    AppContext& context() { return test.context(); }
    void pointAtServer(const HttpClientLimits& limits = {}) {
        ServiceSettings settings = TestAppContext::loopbackSettings();
        settings.apiBase = server.baseUrl().toString();
        test.useSettings(settings, limits);
    }
    void fetchHeld(std::shared_ptr<HttpClient> client) {
        context().tasks().start(recordFetch(std::move(client), &work));
    }
    // A job that runs on the worker until the test lets it go.
    ComputeManager::Job heldJob() {
        return [running = jobRunning, released = jobReleased]() -> std::any {
            running->store(true);
            while (!released->load()) {
                QThread::msleep(1);
            }
            return std::any(1);
        };
    }
    bool requestArrived(qsizetype count = 1) {
        return server.requests(QStringLiteral("/held.do")).size() >= count;
    }
};

struct TeardownCase {
    const char* name;
    // Starts the work; returns once it is in flight.
    std::function<void(TeardownScene&)> start;
    std::string expected;
    // Requests the stand-in saw by the end (-1: not counted).
    qsizetype requestsSeen = -1;
};

void PrintTo(const TeardownCase& teardown, std::ostream* out) {
    *out << teardown.name;
}

const std::string kDisposed = "ComputeManager: disposed, no worker to compute on";

const TeardownCase kTeardownCases[] = {
    {"RequestHeldByTheStandIn",
     [](TeardownScene& scene) {
         scene.pointAtServer();
         scene.fetchHeld(scene.context().httpClients().common());
         ASSERT_TRUE(QTest::qWaitFor([&] { return scene.requestArrived(); }));
     },
     "cancel", 1},
    {"RequestOfAReplacedRegistry",
     [](TeardownScene& scene) {
         scene.pointAtServer();
         scene.fetchHeld(scene.context().httpClients().untagged());
         ASSERT_TRUE(QTest::qWaitFor([&] { return scene.requestArrived(); }));
         scene.pointAtServer();  // a new registry; the first one still has the request
     },
     "cancel", 1},
    {"RetryWaitingForItsBackOff",
     [](TeardownScene& scene) {
         HttpClientLimits limits;
         limits.receiveTimeout = std::chrono::milliseconds(50);
         limits.retryDelays = {std::chrono::minutes(10)};
         scene.pointAtServer(limits);
         scene.fetchHeld(scene.context().httpClients().common());
         ASSERT_TRUE(QTest::qWaitFor([&] { return scene.requestArrived(); }));
         // Well past the receive limit: the request waits to be sent again.
         QTest::qWait(500);
         ASSERT_FALSE(scene.work.outcome.has_value());
     },
     "cancel", 1},
    {"ComputeJobOnTheWorker",
     [](TeardownScene& scene) {
         ComputeManager& compute = scene.context().compute();
         QCoro::waitFor(compute.initialize());
         ASSERT_TRUE(compute.isReady());
         scene.context().tasks().start(recordCompute(&compute, scene.heldJob(), &scene.work));
         ASSERT_TRUE(QTest::qWaitFor([&] { return scene.jobRunning->load(); }));
         scene.jobReleased->store(true);  // the worker thread can be joined
     },
     kDisposed},
    {"ComputeCallWaitingForItsWorker",
     [](TeardownScene& scene) {
         ComputeManager& compute = scene.context().compute();
         // No event runs before the context goes: the worker never announces itself.
         scene.context().tasks().start(compute.initialize());
         scene.context().tasks().start(recordCompute(&compute, scene.heldJob(), &scene.work));
         scene.jobReleased->store(true);
     },
     kDisposed},
};

class AppContextTeardownCaseTest : public ::testing::TestWithParam<TeardownCase> {};

// Each piece of work ends once, while its context goes, with the failure of its kind; nothing
// is left waiting (the suite runs under AddressSanitizer and LeakSanitizer too).
TEST_P(AppContextTeardownCaseTest, WorkInFlightEndsOnceWithTheContext) {
    const TeardownCase& teardown = GetParam();
    StandinServer server;
    ASSERT_TRUE(server.isRunning());
    ASSERT_TRUE(server.script(StandinServer::Script(QStringLiteral("/held.do")).delayMs(20000)));
    std::optional<TeardownScene> scene;
    {
        TestAppContext test;
        scene.emplace(TeardownScene{server, test});
        teardown.start(*scene);
        if (::testing::Test::HasFatalFailure()) {
            return;
        }
        EXPECT_EQ(scene->work.endings, 0);
    }
    EXPECT_EQ(scene->work.outcome, teardown.expected);
    EXPECT_EQ(scene->work.endings, 1);
    if (teardown.requestsSeen >= 0) {
        EXPECT_EQ(server.requests(QStringLiteral("/held.do")).size(), teardown.requestsSeen);
    }
}

INSTANTIATE_TEST_SUITE_P(Work, AppContextTeardownCaseTest, ::testing::ValuesIn(kTeardownCases),
                         [](const ::testing::TestParamInfo<TeardownCase>& info) {
                             return std::string(info.param.name);
                         });

// A context built inside another stands in for it and gives it back when it goes.
// The warnings Qt writes while the test runs.
QStringList& teardownWarnings() {
    static QStringList warnings;
    return warnings;
}

void collectTeardownWarning(QtMsgType type, const QMessageLogContext&, const QString& text) {
    if (type == QtWarningMsg) {
        teardownWarnings().append(text);
    }
}

// An FFmpeg conversion still running when the program closes (a recording being converted) is
// ended with the context: its run ends as failed, and no child is left behind its QProcess.
TEST(AppContextTeardownTest, AnFfmpegChildStillRunningEndsWithTheContext) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QDir dir(folder.path());
    const QString started = dir.filePath("started");
    const QString program = dir.filePath("ffmpeg");
    {
        QFile script(program);
        ASSERT_TRUE(script.open(QIODevice::WriteOnly));
        script.write("#!/bin/sh\ntouch '" + started.toUtf8() + "'\nexec sleep 60\n");
    }
    QFile::setPermissions(program, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    const QString pcm = dir.filePath("take.pcm");
    {
        QFile take(pcm);
        ASSERT_TRUE(take.open(QIODevice::WriteOnly));
        take.write(QByteArray(3200, '\0'));
    }
    const ScopedEnvironment ffmpeg("SONARA_FFMPEG", program.toUtf8());
    teardownWarnings().clear();
    const QtMessageHandler previous = qInstallMessageHandler(&collectTeardownWarning);
    {
        TestAppContext test;
        test.context().tasks().start(FfmpegUtils::convertPcmToMp3(
            pcm, dir.filePath("take.mp3"), test.context().delayScheduler(), nullptr));
        EXPECT_TRUE(QTest::qWaitFor([&] { return QFile::exists(started); }, 20000));
    }
    qInstallMessageHandler(previous);
    EXPECT_TRUE(teardownWarnings().isEmpty()) << teardownWarnings().join('\n').toStdString();
    EXPECT_FALSE(QFile::exists(dir.filePath("take.mp3")));
}

TEST(AppContextTeardownTest, AnInnerContextGivesTheOuterOneBack) {
    AppContext& outer = AppContext::current();
    {
        TestAppContext inner;
        EXPECT_EQ(&AppContext::current(), &inner.context());
        EXPECT_NE(&AppContext::current(), &outer);
    }
    EXPECT_EQ(&AppContext::current(), &outer);
}

// A control made in a nested context works with that context's services, never the outer ones
// the composition might have reached through the installed context.
TEST(ControlsServicesInTheContext, EachContextHandsTheControlsItsOwnServices) {
    AppContext& outer = appContext();
    TestAppContext nested;
    AppContext& inner = nested.context();
    ASSERT_NE(&inner, &outer);
    const ControlsServices& services = inner.controls();
    EXPECT_EQ(&services.tasks, &inner.tasks());
    EXPECT_EQ(&services.delays, &inner.delayScheduler());
    EXPECT_EQ(&services.media, &inner.mediaScheduler());
    EXPECT_EQ(&services.database, &inner.database());
    EXPECT_EQ(services.compare.tasks, &inner.tasks());
    EXPECT_EQ(services.compare.database, &inner.database());
    EXPECT_EQ(services.compare.scheduler, &inner.mediaScheduler());
    EXPECT_EQ(services.compare.manager, &inner.audioDesktopManager());
    EXPECT_EQ(services.recordingEvaluation.tasks, &inner.tasks());
    EXPECT_EQ(services.recordingEvaluation.scheduler, &inner.mediaScheduler());
    EXPECT_NE(&outer.controls().database, &services.database);
}

}  // namespace
