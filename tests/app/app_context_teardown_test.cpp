#include <gtest/gtest.h>

#include <QTest>
#include <QThread>
#include <any>
#include <atomic>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "channel/engine_messenger.h"
#include "channel/method_channel.h"
#include "channel/method_result.h"
#include "config/service_settings.h"
#include "framework/app_context.h"
#include "http/http.h"
#include "http/http_client.h"
#include "manager/compute_manager.h"
#include "standin_server.h"
#include "test_app_context.h"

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

// A context built inside another stands in for it and gives it back when it goes.
TEST(AppContextTeardownTest, AnInnerContextGivesTheOuterOneBack) {
    AppContext& outer = AppContext::current();
    {
        TestAppContext inner;
        EXPECT_EQ(&AppContext::current(), &inner.context());
        EXPECT_NE(&AppContext::current(), &outer);
    }
    EXPECT_EQ(&AppContext::current(), &outer);
}

}  // namespace
