/*
 * Checks method calls on top of the binary messenger: encoding a call, running the handler and
 * bringing one answer back to the caller. Most tests install a handler on the fixture's channel
 * and call it through the same channel, with the event loop turning until the answer arrives. Some
 * go below the channel and use the messenger directly to plant bytes that cannot be decoded. The
 * last part awaits answers in coroutines, first through the real messenger and then through one
 * that replies inside send.
 */
#include <gtest/gtest.h>

#include <QtCore/qtestsupport_core.h>
#include <QCoreApplication>
#include <QCoroTask>
#include <QThread>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <thread>

#include "channel/engine_messenger.h"
#include "channel/method_channel.h"
#include "codec/standard_codec.h"
#include "codec_test_support.h"

namespace runtime {
namespace {

constexpr char kMethodTestChannel[] = "sonara/test";

class MethodChannelTest : public ::testing::Test {
protected:
    // Calls the channel and runs the event loop until the answer arrives.
    MethodResponse call(const std::string& method, EncodableValue arguments = {}) {
        // Shared with the callback, so an answer that comes after the wait has timed out still
        // writes to live memory.
        auto response = std::make_shared<std::optional<MethodResponse>>();
        channel_.invokeMethod(method, std::move(arguments),
                              [response](MethodResponse answer) { *response = std::move(answer); });
        // A timeout is recorded without leaving the function, as gtest's ASSERT macros cannot be
        // used where a value is returned. The caller then gets a TEST_TIMEOUT failure in place of
        // an empty optional.
        EXPECT_TRUE(QTest::qWaitFor([&] { return response->has_value(); })) << method;
        return response->value_or(MethodResponse::failure({"TEST_TIMEOUT", "no answer", {}}));
    }

    // Must be declared before the channel, which is constructed on it and has to be destroyed
    // first.
    EngineMessenger messenger_;
    MethodChannel channel_{messenger_, kMethodTestChannel};
};

TEST_F(MethodChannelTest, HandlerGetsTheCallAndItsAnswerReachesTheCaller) {
    channel_.setMethodCallHandler([](const MethodCall& call, std::unique_ptr<MethodResult> result) {
        result->success(EncodableList{call.method, call.arguments});
    });

    const MethodResponse response = call("echo", EncodableMap{{"text", "你好"}});

    ASSERT_TRUE(response.isSuccess());
    EXPECT_EQ(response.value,
              EncodableValue(EncodableList{"echo", EncodableMap{{"text", "你好"}}}));
}

TEST_F(MethodChannelTest, OnlyTheFirstAnswerCounts) {
    using Answer = std::function<void(MethodResult&)>;
    const Answer success = [](MethodResult& r) { r.success("first"); };
    const Answer error = [](MethodResult& r) { r.error("CODE", "message"); };
    const Answer notImplemented = [](MethodResult& r) { r.notImplemented(); };
    // Each kind of answer comes first once and is followed by a different kind, so a later answer
    // that replaced the first would change the kind seen.
    const struct {
        Answer first;
        Answer second;
        MethodResponse::Kind expected;
    } cases[] = {
        {success, error, MethodResponse::Kind::Success},
        {error, success, MethodResponse::Kind::Error},
        {notImplemented, success, MethodResponse::Kind::NotImplemented},
    };
    for (const auto& c : cases) {
        channel_.setMethodCallHandler(
            [&c](const MethodCall&, std::unique_ptr<MethodResult> result) {
                c.first(*result);
                EXPECT_TRUE(result->answered());
                c.second(*result);
            });
        int answers = 0;
        MethodResponse::Kind kind{};
        channel_.invokeMethod("m", {}, [&](MethodResponse response) {
            ++answers;
            kind = response.kind;
        });
        ASSERT_TRUE(QTest::qWaitFor([&] { return answers > 0; }));
        // One more turn lets a wrongly sent second reply arrive before the count is checked.
        QCoreApplication::processEvents();
        EXPECT_EQ(answers, 1);
        EXPECT_EQ(kind, c.expected);
    }
}

TEST_F(MethodChannelTest, ResultDroppedUnansweredAnswersNotImplemented) {
    // The handler's parameter owns the result, so returning destroys it unanswered; that must
    // produce an answer, or the caller would wait forever.
    channel_.setMethodCallHandler([](const MethodCall&, std::unique_ptr<MethodResult>) {});

    EXPECT_TRUE(call("m").isNotImplemented());
}

TEST_F(MethodChannelTest, ResultDroppedOnAWorkerWhileTheHandlerRunsAnswersNotImplemented) {
    channel_.setMethodCallHandler([](const MethodCall&, std::unique_ptr<MethodResult> result) {
        // The closure takes the result to the worker and is gone by the time join returns, while
        // the handler is still running on the main thread.
        std::thread([dropped = std::move(result)] {}).join();
    });

    EXPECT_TRUE(call("m").isNotImplemented());
}

TEST_F(MethodChannelTest, HandlerThatThrowsIsAnsweredWithAnErrorUnlessItAnsweredFirst) {
    // The lambda owns the result, so a throw destroys it unanswered. The caller must then see the
    // handler error and not the not-implemented answer of a plain drop. An exception derived from
    // std::exception passes on its text, others get a fixed one. In the last case success(1) was
    // already given and stands, so the exception changes nothing.
    const struct {
        const char* name;
        MethodChannel::Handler handler;
        MethodResponse expected;
    } cases[] = {
        {"std exception",
         [](const MethodCall&, std::unique_ptr<MethodResult>) {
             throw std::runtime_error("disk gone");
         },
         MethodResponse::failure({kHandlerFailedError, "disk gone", {}})},
        {"other exception", [](const MethodCall&, std::unique_ptr<MethodResult>) { throw 42; },
         MethodResponse::failure({kHandlerFailedError, "unknown exception", {}})},
        {"answered, then threw",
         [](const MethodCall&, std::unique_ptr<MethodResult> result) {
             result->success(1);
             throw std::runtime_error("late");
         },
         MethodResponse::success(1)},
    };
    for (const auto& c : cases) {
        channel_.setMethodCallHandler(c.handler);
        const MethodResponse response = call("m");
        // The fields are compared one by one, which lets successes and errors share the loop: the
        // parts that do not apply keep their defaults on both sides.
        EXPECT_EQ(response.kind, c.expected.kind) << c.name;
        EXPECT_EQ(response.value, c.expected.value) << c.name;
        EXPECT_EQ(response.error.code, c.expected.error.code) << c.name;
        EXPECT_EQ(response.error.message, c.expected.error.message) << c.name;
    }
}

TEST_F(MethodChannelTest, AnswerFromAWorkerThreadReachesTheCallerOnTheMainThread) {
    std::thread worker;
    channel_.setMethodCallHandler(
        [&worker](const MethodCall&, std::unique_ptr<MethodResult> result) {
            // The result can be moved but not copied, so the worker becomes its sole owner and may
            // answer after the handler has returned.
            worker = std::thread([result = std::move(result)] { result->success("from worker"); });
        });
    QThread* answeredOn = nullptr;
    std::optional<MethodResponse> response;
    channel_.invokeMethod("m", {}, [&](MethodResponse answer) {
        answeredOn = QThread::currentThread();
        response = std::move(answer);
    });

    ASSERT_TRUE(QTest::qWaitFor([&] { return response.has_value(); }));
    worker.join();
    EXPECT_EQ(answeredOn, QCoreApplication::instance()->thread());
    EXPECT_EQ(response->value, EncodableValue("from worker"));
}

TEST_F(MethodChannelTest, UndecodableCallIsAnsweredWithAnErrorWithoutReachingTheHandler) {
    bool handlerRan = false;
    channel_.setMethodCallHandler([&](const MethodCall&, std::unique_ptr<MethodResult> result) {
        handlerRan = true;
        result->success();
    });
    std::optional<ByteBuffer> reply;
    // Sent through the messenger because the channel would encode a proper call. The reply is raw
    // bytes too and has to be decoded by hand below.
    messenger_.send(kMethodTestChannel, bytesOf({7, 9, 'x'}),
                    [&](ByteBuffer bytes) { reply = bytes; });

    ASSERT_TRUE(QTest::qWaitFor([&] { return reply.has_value(); }));
    const MethodResponse response = StandardMethodCodec::decodeEnvelope(*reply);
    EXPECT_FALSE(handlerRan);
    ASSERT_TRUE(response.isError());
    EXPECT_EQ(response.error.code, kMalformedCallError);
}

TEST_F(MethodChannelTest, ChannelWithoutHandlerAnswersNotImplemented) {
    EXPECT_TRUE(call("m").isNotImplemented());

    channel_.setMethodCallHandler(
        [](const MethodCall&, std::unique_ptr<MethodResult> result) { result->success(); });
    ASSERT_TRUE(call("m").isSuccess());
    // An empty handler unregisters the previous one, which brings back the behaviour from the
    // start of the test.
    channel_.setMethodCallHandler({});
    EXPECT_TRUE(call("m").isNotImplemented());
}

TEST_F(MethodChannelTest, MalformedReplyReachesTheCallerAsAnError) {
    // Replaces the channel's handler at the messenger level, so these bytes reach the caller
    // without passing through the method encoder.
    messenger_.setMessageHandler(kMethodTestChannel, [](ByteBuffer, BinaryReply reply) {
        reply(bytesOf({0, 7, 5}));
    });

    const MethodResponse response = call("m");

    ASSERT_TRUE(response.isError());
    EXPECT_EQ(response.error.code, kMalformedReplyError);
}

// Arguments are built outside the co_await expressions: GCC 12 rejects braced lists there.
EncodableValue sumTerms(int64_t first, int64_t second) {
    return EncodableList{EncodableValue::integer(first), EncodableValue::integer(second)};
}

// The second call needs the result of the first: 1 + 2 = 3, then 3 + 10 = 13. If the first call
// fails, the partial sum is 0 and the result 10; if the second fails, it is -1, so neither passes
// for 13. The channel is held by reference and must outlive the coroutine.
QCoro::Task<int64_t> addTwice(const MethodChannel& channel) {
    const MethodResponse first = co_await channel.invoke("add", sumTerms(1, 2));
    const int64_t partial = first.value.asInteger().value_or(0);
    const MethodResponse second = co_await channel.invoke("add", sumTerms(partial, 10));
    co_return second.value.asInteger().value_or(-1);
}

void answerSums(const MethodChannel& channel) {
    channel.setMethodCallHandler([](const MethodCall& call, std::unique_ptr<MethodResult> result) {
        // Expects a list of at least two integers, as sumTerms builds it; the type is not checked,
        // and neither is the method name.
        const auto& terms = *call.arguments.getIf<EncodableList>();
        result->success(EncodableValue::integer(*terms[0].asInteger() + *terms[1].asInteger()));
    });
}

TEST_F(MethodChannelTest, InvokeCanBeAwaitedInsideACoroutine) {
    answerSums(channel_);

    // Runs the event loop until the coroutine ends, which the queued messenger needs to deliver
    // both calls.
    EXPECT_EQ(QCoro::waitFor(addTwice(channel_)), 13);
}

// Answers inside send, as a test double might: the awaiting coroutine must not suspend forever
// nor be resumed while it is still suspending.
class InlineMessenger : public BinaryMessenger {
public:
    void send(const std::string& channel, ByteBuffer message, BinaryReply reply) override {
        // Runs the handler before send returns. An empty reply is replaced by one that does
        // nothing, so handlers can call it without checking. A channel that was never registered
        // makes at() throw.
        handlers_.at(channel)(
            std::move(message), reply ? reply : [](ByteBuffer) {});
    }
    void setMessageHandler(const std::string& channel, BinaryMessageHandler handler) override {
        handlers_[channel] = std::move(handler);
    }
    bool hasHandler(const std::string& channel) const override {
        return handlers_.contains(channel);
    }

private:
    std::map<std::string, BinaryMessageHandler> handlers_;
};

TEST(MethodResponseAwaiterTest, ReplyDuringTheSendDoesNotSuspend) {
    InlineMessenger messenger;
    const MethodChannel channel(messenger, kMethodTestChannel);
    answerSums(channel);

    // Both answers are there before their awaits could suspend, so the same sum must come out with
    // no messenger event to wake the coroutine.
    EXPECT_EQ(QCoro::waitFor(addTwice(channel)), 13);
}

}  // namespace
}  // namespace runtime
