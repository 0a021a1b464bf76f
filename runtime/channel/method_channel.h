#pragma once

#include <coroutine>
#include <functional>
#include <memory>
#include <string>

#include "channel/binary_messenger.h"
#include "channel/method_result.h"
#include "codec/method_types.h"

namespace runtime {

// Error codes the channel answers with by itself.
inline constexpr char kMalformedCallError[] = "MALFORMED_CALL";    // undecodable incoming call
inline constexpr char kHandlerFailedError[] = "HANDLER_FAILED";    // the handler threw
inline constexpr char kMalformedReplyError[] = "MALFORMED_REPLY";  // undecodable reply envelope

class MethodResponseAwaiter;

// A named channel of method calls in the standard method codec, usable from either side.
class MethodChannel {
public:
    using Handler =
        std::function<void(const MethodCall& call, std::unique_ptr<MethodResult> result)>;
    using ResponseCallback = std::function<void(MethodResponse response)>;

    MethodChannel(BinaryMessenger& messenger, std::string name);

    const std::string& name() const { return name_; }

    // Installs the handler of incoming calls (an empty one removes it). Undecodable calls and
    // handlers that throw are answered with an error, never left open.
    void setMethodCallHandler(Handler handler) const;

    // Sends a call; `onResponse` runs once on the messenger's thread. A malformed reply arrives
    // as a kMalformedReplyError error.
    void invokeMethod(const std::string& method, EncodableValue arguments,
                      ResponseCallback onResponse = {}) const;

    // The same, awaited: `MethodResponse r = co_await channel.invoke("m", args);`
    MethodResponseAwaiter invoke(const std::string& method, EncodableValue arguments = {}) const;

private:
    BinaryMessenger& messenger_;
    std::string name_;
};

// Awaitable form of MethodChannel::invokeMethod; works inside QCoro::Task coroutines. The
// coroutine resumes on the messenger's thread, or at once if the reply came during the send.
class MethodResponseAwaiter {
public:
    MethodResponseAwaiter(const MethodChannel& channel, std::string method,
                          EncodableValue arguments);

    bool await_ready() const noexcept { return false; }
    bool await_suspend(std::coroutine_handle<> waiting);
    MethodResponse await_resume();

private:
    struct State;
    const MethodChannel& channel_;
    std::string method_;
    EncodableValue arguments_;
    std::shared_ptr<State> state_;
};

}  // namespace runtime
