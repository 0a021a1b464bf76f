/*
 * Puts method calls on top of a binary messenger. An incoming message is decoded, handed to the
 * handler with a MethodResult, and answered with an encoded envelope; an outgoing call is encoded,
 * sent, and its reply decoded for a callback or a waiting coroutine. Decoding failures and handler
 * exceptions become error answers, so they do not escape into the messenger.
 */
#include "channel/method_channel.h"

#include <QtGlobal>
#include <atomic>
#include <exception>
#include <mutex>
#include <utility>

#include "codec/standard_codec.h"

namespace runtime {

namespace {

// One run of a call handler. A result dropped while the handler is still on the stack waits
// here, so that a handler that throws is answered with its error instead of "not implemented".
class MethodHandlerRun {
public:
    // Called when a result is destroyed unanswered, perhaps on another thread and long after the
    // handler returned. Once the handler is done nobody will collect a held reply, so it is
    // answered at once, outside the lock.
    void holdUnanswered(BinaryReply reply) {
        {
            std::lock_guard lock(mutex_);
            if (running_) {
                heldReply_ = std::move(reply);
                return;
            }
        }
        reply({});
    }

    // Nothing is held if the handler answered, or if it kept the result to answer later; then this
    // only ends the run.
    void finish() {
        if (BinaryReply held = stopRunning()) {
            held({});
        }
    }

    void fail(const std::string& channel, const std::string& method, const std::string& what) {
        qWarning("MethodChannel %s: handler of \"%s\" threw: %s", channel.c_str(), method.c_str(),
                 what.c_str());
        // If the handler answered before it threw, or the result still lives elsewhere, no reply
        // is held and the exception is only logged.
        if (BinaryReply held = stopRunning()) {
            held(StandardMethodCodec::encodeErrorEnvelope(kHandlerFailedError, what, {}));
        }
    }

private:
    // Clearing the flag and taking the reply under one lock leaves no gap: a result dropped
    // concurrently is either held in time and returned here, or sees running_ false and answers by
    // itself.
    BinaryReply stopRunning() {
        std::lock_guard lock(mutex_);
        running_ = false;
        return std::exchange(heldReply_, nullptr);
    }

    std::mutex mutex_;
    bool running_ = true;
    BinaryReply heldReply_;
};

void runMethodHandler(const MethodChannel::Handler& handler, const std::string& channel,
                      const MethodCall& call, BinaryReply reply) {
    // Shared with the result's callback, because a handler may keep the result beyond this call.
    auto run = std::make_shared<MethodHandlerRun>();
    auto result = std::make_unique<MethodResult>(std::move(reply), [run](BinaryReply unanswered) {
        run->holdUnanswered(std::move(unanswered));
    });
    try {
        // The result moves into the handler's parameter. Unless the handler keeps it, it is
        // destroyed before finish() runs or a catch block is entered, so an unanswered reply is
        // already held by then.
        handler(call, std::move(result));
        run->finish();
    } catch (const std::exception& failure) {
        run->fail(channel, call.method, failure.what());
    } catch (...) {
        run->fail(channel, call.method, "unknown exception");
    }
}

MethodResponse decodeMethodResponse(const ByteBuffer& reply) {
    try {
        return StandardMethodCodec::decodeEnvelope(reply);
    } catch (const CodecError& failure) {
        return MethodResponse::failure({kMalformedReplyError, failure.what(), {}});
    }
}

}  // namespace

MethodChannel::MethodChannel(BinaryMessenger& messenger, std::string name)
    : messenger_(messenger), name_(std::move(name)) {}

void MethodChannel::setMethodCallHandler(Handler handler) const {
    if (!handler) {
        messenger_.setMessageHandler(name_, {});
        return;
    }
    // The name is copied and the handler moved in, so the installed function does not depend on
    // this channel object's lifetime.
    messenger_.setMessageHandler(name_, [handler = std::move(handler), channel = name_](
                                            ByteBuffer message, BinaryReply reply) {
        MethodCall call;
        try {
            call = StandardMethodCodec::decodeMethodCall(message);
        } catch (const CodecError& failure) {
            qWarning("MethodChannel %s: undecodable call: %s", channel.c_str(), failure.what());
            reply(
                StandardMethodCodec::encodeErrorEnvelope(kMalformedCallError, failure.what(), {}));
            return;
        }
        runMethodHandler(handler, channel, call, std::move(reply));
    });
}

void MethodChannel::invokeMethod(const std::string& method, EncodableValue arguments,
                                 ResponseCallback onResponse) const {
    ByteBuffer message = StandardMethodCodec::encodeMethodCall({method, std::move(arguments)});
    BinaryReply reply;
    // Without a callback the reply stays empty, which tells the messenger that no answer is
    // wanted.
    if (onResponse) {
        reply = [onResponse = std::move(onResponse)](ByteBuffer bytes) {
            onResponse(decodeMethodResponse(bytes));
        };
    }
    messenger_.send(name_, std::move(message), std::move(reply));
}

MethodResponseAwaiter MethodChannel::invoke(const std::string& method,
                                            EncodableValue arguments) const {
    // Nothing is sent until the awaiter is awaited. It holds a reference to this channel, which
    // must still exist at that point.
    return MethodResponseAwaiter(*this, method, std::move(arguments));
}

// Whichever of the send and the reply finishes second decides: the reply resumes a suspended
// coroutine, or the send learns that there is no need to suspend.
struct MethodResponseAwaiter::State {
    MethodResponse response;
    std::atomic<bool> settled = false;
};

MethodResponseAwaiter::MethodResponseAwaiter(const MethodChannel& channel, std::string method,
                                             EncodableValue arguments)
    : channel_(channel), method_(std::move(method)), arguments_(std::move(arguments)) {}

// The arguments are moved out here, so an awaiter can be awaited once.
bool MethodResponseAwaiter::await_suspend(std::coroutine_handle<> waiting) {
    state_ = std::make_shared<State>();
    channel_.invokeMethod(method_, std::move(arguments_),
                          [state = state_, waiting](MethodResponse response) {
                              state->response = std::move(response);
                              // The response is stored before the exchange, and the
                              // acquire-release order makes it visible to the side that finishes
                              // second.
                              if (state->settled.exchange(true, std::memory_order_acq_rel)) {
                                  waiting.resume();
                              }
                          });
    // Returning false continues the coroutine without suspending. If the reply came during the
    // send, its exchange got false and did not resume; this one then gets true and the result is
    // false. Nothing may touch this object after the exchange, since the reply may already have
    // resumed the coroutine and destroyed it.
    return !state_->settled.exchange(true, std::memory_order_acq_rel);
}

MethodResponse MethodResponseAwaiter::await_resume() {
    return std::move(state_->response);
}

}  // namespace runtime
