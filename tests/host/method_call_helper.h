#pragma once

#include <QTest>
#include <memory>
#include <optional>
#include <string>

#include "channel/method_channel.h"
#include "codec/method_types.h"

// Sends one encoded method call as the app would and waits for its reply.
inline runtime::MethodResponse callMethod(runtime::BinaryMessenger& messenger,
                                          const std::string& channelName, const std::string& method,
                                          runtime::EncodableValue arguments = {}) {
    auto response = std::make_shared<std::optional<runtime::MethodResponse>>();
    runtime::MethodChannel channel(messenger, channelName);
    channel.invokeMethod(method, std::move(arguments), [response](runtime::MethodResponse reply) {
        *response = std::move(reply);
    });
    if (!QTest::qWaitFor([&] { return response->has_value(); }, 5000)) {
        return runtime::MethodResponse::failure({"NO_REPLY", "the call was never answered", {}});
    }
    return **response;
}

// The text a successful reply carries; empty for any other reply.
inline std::string replyText(const runtime::MethodResponse& response) {
    const auto* text = response.value.getIf<std::string>();
    return response.isSuccess() && text ? *text : std::string();
}
