#pragma once

#include <functional>
#include <string>

#include "channel/binary_messenger.h"

namespace runtime {

// The one answer to one method call. The first answer wins; later ones are dropped with a
// warning. A result destroyed unanswered answers "not implemented", so no caller waits forever.
class MethodResult {
public:
    // Takes over the reply of a result destroyed unanswered, in place of "not implemented".
    using UnansweredHandler = std::function<void(BinaryReply reply)>;

    explicit MethodResult(BinaryReply reply, UnansweredHandler onUnanswered = {});
    ~MethodResult();
    MethodResult(const MethodResult&) = delete;
    MethodResult& operator=(const MethodResult&) = delete;

    void success(const EncodableValue& value = {});
    void error(const std::string& code, const std::string& message = {},
               const EncodableValue& details = {});
    void notImplemented();

    bool answered() const { return !reply_; }

private:
    void send(ByteBuffer envelope);

    BinaryReply reply_;
    UnansweredHandler onUnanswered_;
};

}  // namespace runtime
