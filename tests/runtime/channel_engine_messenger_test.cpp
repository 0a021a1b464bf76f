/*
 * Checks the messenger's promises about timing and threads. Sending queues a message, the handler
 * runs on a later turn of the event loop, and its reply comes back on a turn after that, both on
 * the messenger's thread whichever thread made the call. The tests therefore drive the loop with
 * qWaitFor and look at state captured by the callbacks. The remaining cases cover missing
 * handlers, repeated replies, destruction with work still pending and a handler that removes
 * itself.
 */
#include <gtest/gtest.h>

#include <QtCore/qtestsupport_core.h>
#include <QCoreApplication>
#include <QThread>
#include <memory>
#include <optional>
#include <thread>
#include <vector>

#include "channel/engine_messenger.h"
#include "codec_test_support.h"

namespace runtime {
namespace {

constexpr char kRawTestChannel[] = "sonara/raw";

TEST(EngineMessengerTest, DeliversOnALaterTurnAndRepliesOnALaterTurnStill) {
    EngineMessenger messenger;
    bool inHandler = false;
    std::optional<ByteBuffer> received;
    messenger.setMessageHandler(kRawTestChannel, [&](ByteBuffer message, BinaryReply reply) {
        // The flag is up for the whole handler, so a reply callback run directly from inside
        // reply() would see it as true.
        inHandler = true;
        received = std::move(message);
        reply(bytesOf({42}));
        inHandler = false;
    });
    std::optional<ByteBuffer> answer;
    bool replyRanInHandler = false;

    messenger.send(kRawTestChannel, bytesOf({1, 2}), [&](ByteBuffer reply) {
        replyRanInHandler = inHandler;
        answer = std::move(reply);
    });
    // The event loop has not run since the send, so a value here would mean that the handler was
    // called synchronously.
    EXPECT_FALSE(received.has_value());

    ASSERT_TRUE(QTest::qWaitFor([&] { return answer.has_value(); }));
    EXPECT_EQ(received, bytesOf({1, 2}));
    EXPECT_EQ(answer, bytesOf({42}));
    EXPECT_FALSE(replyRanInHandler);
}

TEST(EngineMessengerTest, HandlesMessagesOneAtATimeInArrivalOrder) {
    EngineMessenger messenger;
    std::vector<int> order;
    // Message 0 sends 9 while 1 to 4 are still waiting. Handling 9 at once would give 0, 9, 1 and
    // so on; the expected order puts it last.
    messenger.setMessageHandler(kRawTestChannel, [&](ByteBuffer message, BinaryReply reply) {
        order.push_back(message.at(0));
        if (message.at(0) == 0) {
            messenger.send(kRawTestChannel, bytesOf({9}), {});  // queued behind the others
        }
        reply({});
    });
    for (int i = 0; i < 5; ++i) {
        messenger.send(kRawTestChannel, bytesOf({i}), {});
    }

    ASSERT_TRUE(QTest::qWaitFor([&] { return order.size() == 6; }));
    EXPECT_EQ(order, (std::vector<int>{0, 1, 2, 3, 4, 9}));
}

TEST(EngineMessengerTest, ChannelWithoutHandlerRepliesEmpty) {
    EngineMessenger messenger;
    EXPECT_FALSE(messenger.hasHandler(kRawTestChannel));
    std::optional<ByteBuffer> answer;

    messenger.send(kRawTestChannel, bytesOf({1}), [&](ByteBuffer reply) { answer = reply; });

    ASSERT_TRUE(QTest::qWaitFor([&] { return answer.has_value(); }));
    // The caller still gets an answer, an empty one, so it is not left waiting.
    EXPECT_TRUE(answer->empty());
}

TEST(EngineMessengerTest, ReplyFromAnotherThreadRunsOnTheMessengersThreadOnce) {
    EngineMessenger messenger;
    std::thread worker;
    messenger.setMessageHandler(kRawTestChannel, [&](ByteBuffer, BinaryReply reply) {
        // The reply is copied into the worker because it outlives the handler call, and it is used
        // twice to show that the second use is ignored.
        worker = std::thread([reply] {
            reply(bytesOf({1}));
            reply(bytesOf({2}));
        });
    });
    std::vector<ByteBuffer> answers;
    QThread* answeredOn = nullptr;

    messenger.send(kRawTestChannel, {}, [&](ByteBuffer reply) {
        answeredOn = QThread::currentThread();
        answers.push_back(reply);
    });

    ASSERT_TRUE(QTest::qWaitFor([&] { return !answers.empty(); }));
    // Joining first makes sure that the second reply has been attempted; the extra turn of the
    // loop would then deliver it if it had been queued.
    worker.join();
    QCoreApplication::processEvents();
    EXPECT_EQ(answeredOn, QCoreApplication::instance()->thread());
    EXPECT_EQ(answers, std::vector<ByteBuffer>{bytesOf({1})});
}

TEST(EngineMessengerTest, SendFromAnotherThreadIsHandledOnTheMessengersThread) {
    EngineMessenger messenger;
    QThread* handledOn = nullptr;
    messenger.setMessageHandler(kRawTestChannel, [&](ByteBuffer, BinaryReply reply) {
        handledOn = QThread::currentThread();
        reply({});
    });

    // The main thread is blocked in join during the send, so this would hang if send waited for
    // the handler.
    std::thread([&] { messenger.send(kRawTestChannel, {}, {}); }).join();

    ASSERT_TRUE(QTest::qWaitFor([&] { return handledOn != nullptr; }));
    EXPECT_EQ(handledOn, QCoreApplication::instance()->thread());
}

TEST(EngineMessengerTest, NothingRunsAfterTheMessengerIsDestroyed) {
    bool handlerRan = false;
    int replies = 0;
    // These variables are declared outside the block so that the callbacks' references stay valid
    // after the messenger is gone.
    BinaryReply keptReply;
    {
        EngineMessenger messenger;
        messenger.setMessageHandler(kRawTestChannel, [&](ByteBuffer message, BinaryReply reply) {
            handlerRan = true;
            // The empty first message has its reply kept and not answered; it is used after the
            // messenger's destruction.
            if (message.empty()) {
                keptReply = reply;
            }
        });
        messenger.send(kRawTestChannel, {}, [&](ByteBuffer) { ++replies; });
        ASSERT_TRUE(QTest::qWaitFor([&] { return static_cast<bool>(keptReply); }));
        handlerRan = false;
        // Queued but not yet delivered when the block ends, so destruction has to drop it.
        messenger.send(kRawTestChannel, bytesOf({1}), [&](ByteBuffer) { ++replies; });
    }

    // Late replies, from another thread and from this one, must be harmless and reach no callback.
    std::thread([&] { keptReply(bytesOf({1})); }).join();
    keptReply(bytesOf({2}));
    QCoreApplication::processEvents();
    EXPECT_FALSE(handlerRan);
    EXPECT_EQ(replies, 0);
}

TEST(EngineMessengerTest, HandlerMayRemoveItselfWhileRunning) {
    EngineMessenger messenger;
    std::optional<ByteBuffer> answer;
    // The closure owns the state. It is read after the handler has been unregistered, so the
    // messenger must keep the running closure alive until it returns.
    messenger.setMessageHandler(kRawTestChannel, [&messenger, state = std::make_shared<int>(7)](
                                                     ByteBuffer, BinaryReply reply) {
        messenger.setMessageHandler(kRawTestChannel, {});
        reply(bytesOf({*state}));
    });

    messenger.send(kRawTestChannel, {}, [&](ByteBuffer reply) { answer = reply; });

    ASSERT_TRUE(QTest::qWaitFor([&] { return answer.has_value(); }));
    EXPECT_EQ(answer, bytesOf({7}));
    EXPECT_FALSE(messenger.hasHandler(kRawTestChannel));
}

}  // namespace
}  // namespace runtime
