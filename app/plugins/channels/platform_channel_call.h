#pragma once

#include <stdexcept>
#include <string>

#include <QCoroTask>
#include <QString>

#include "codec/encodable_value.h"

namespace runtime {
class BinaryMessenger;
}  // namespace runtime

// Nothing handles the channel on this platform.
class MissingPluginError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// One call of a client that waits for its reply: a handler's error gives the fallback; no
// handler at all is the caller's failure (MissingPluginError).
QCoro::Task<bool> invokeBool(runtime::BinaryMessenger& messenger, std::string channel,
                             std::string method, runtime::EncodableValue arguments = {});
QCoro::Task<QString> invokeText(runtime::BinaryMessenger& messenger, std::string channel,
                                std::string method, runtime::EncodableValue arguments = {});
// The reply's value as sent; null on a handler's error.
QCoro::Task<runtime::EncodableValue> invokeValue(runtime::BinaryMessenger& messenger,
                                                 std::string channel, std::string method,
                                                 runtime::EncodableValue arguments = {});
// A call nobody waits for; its outcome goes unobserved.
void sendUnobserved(runtime::BinaryMessenger& messenger, const std::string& channel,
                    const std::string& method, runtime::EncodableValue arguments = {});
