#pragma once

#include <functional>
#include <string>

#include "codec/encodable_value.h"

namespace runtime {

// Answers one message; an empty reply means "not implemented". Callable from any thread:
// the reply reaches the sender on the messenger's thread.
using BinaryReply = std::function<void(ByteBuffer reply)>;
using BinaryMessageHandler = std::function<void(ByteBuffer message, BinaryReply reply)>;

// Named channels carrying encoded messages between the app and native code.
class BinaryMessenger {
public:
    virtual ~BinaryMessenger() = default;

    // Delivers the message to the channel's handler on a later turn of the event loop; a channel
    // without a handler answers with an empty reply. `reply` may be empty when none is wanted.
    virtual void send(const std::string& channel, ByteBuffer message, BinaryReply reply) = 0;

    // Replaces the channel's handler; an empty handler removes it.
    virtual void setMessageHandler(const std::string& channel, BinaryMessageHandler handler) = 0;

    virtual bool hasHandler(const std::string& channel) const = 0;
};

}  // namespace runtime
