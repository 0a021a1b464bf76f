/*
 * Three awaiting helpers share one coroutine that sends the call and throws when the reply says
 * that nothing implements the method. Each then reduces a handler's error to its own fallback:
 * false, a null string or a null value. sendUnobserved takes a separate path that neither waits
 * nor makes that check.
 */
#include "plugins/channels/platform_channel_call.h"

#include "channel/method_channel.h"

namespace {

// Takes its strings by value so that they live in the coroutine frame across the wait. The
// messenger is held by reference and has to outlive the call.
QCoro::Task<runtime::MethodResponse> invoke(runtime::BinaryMessenger& messenger,
                                            std::string channel, std::string method,
                                            runtime::EncodableValue arguments) {
    const runtime::MethodChannel client(messenger, channel);
    const runtime::MethodResponse response = co_await client.invoke(method, std::move(arguments));
    if (response.isNotImplemented()) {
        throw MissingPluginError("MissingPluginException(No implementation found for method " +
                                 method + " on channel " + channel + ")");
    }
    co_return response;
}

}  // namespace

QCoro::Task<bool> invokeBool(runtime::BinaryMessenger& messenger, std::string channel,
                             std::string method, runtime::EncodableValue arguments) {
    const runtime::MethodResponse response =
        co_await invoke(messenger, std::move(channel), std::move(method), std::move(arguments));
    // The pointer refers into the local response, which stays alive until co_return has read it. A
    // success carrying something other than a bool gives null.
    const bool* value = response.isSuccess() ? response.value.getIf<bool>() : nullptr;
    // True only for a reply of true; false, another type and an error all come out as false.
    co_return value&&* value;
}

QCoro::Task<QString> invokeText(runtime::BinaryMessenger& messenger, std::string channel,
                                std::string method, runtime::EncodableValue arguments) {
    const runtime::MethodResponse response =
        co_await invoke(messenger, std::move(channel), std::move(method), std::move(arguments));
    const std::string* value = response.isSuccess() ? response.value.getIf<std::string>() : nullptr;
    co_return value ? QString::fromStdString(*value) : QString();
}

QCoro::Task<runtime::EncodableValue> invokeValue(runtime::BinaryMessenger& messenger,
                                                 std::string channel, std::string method,
                                                 runtime::EncodableValue arguments) {
    const runtime::MethodResponse response =
        co_await invoke(messenger, std::move(channel), std::move(method), std::move(arguments));
    co_return response.isSuccess() ? response.value : runtime::EncodableValue();
}

void sendUnobserved(runtime::BinaryMessenger& messenger, const std::string& channel,
                    const std::string& method, runtime::EncodableValue arguments) {
    // The channel object is a temporary that ends with this statement.
    runtime::MethodChannel(messenger, channel).invokeMethod(method, std::move(arguments));
}
