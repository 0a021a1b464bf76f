/*
 * Turns a handler's outcome into an encoded envelope for the reply callback. A non-null reply_
 * marks the call as open; send() clears it with the first answer, and the destructor deals with a
 * call still open.
 */
#include "channel/method_result.h"

#include <QtGlobal>
#include <utility>

#include "codec/standard_codec.h"

namespace runtime {

MethodResult::MethodResult(BinaryReply reply, UnansweredHandler onUnanswered)
    : reply_(std::move(reply)), onUnanswered_(std::move(onUnanswered)) {}

MethodResult::~MethodResult() {
    if (answered()) {
        return;
    }
    if (onUnanswered_) {
        onUnanswered_(std::exchange(reply_, nullptr));
    } else {
        notImplemented();
    }
}

void MethodResult::success(const EncodableValue& value) {
    // Encoding comes first: if it throws, reply_ is untouched and the call can still be answered.
    send(StandardMethodCodec::encodeSuccessEnvelope(value));
}

void MethodResult::error(const std::string& code, const std::string& message,
                         const EncodableValue& details) {
    send(StandardMethodCodec::encodeErrorEnvelope(code, message, details));
}

void MethodResult::notImplemented() {
    send({});
}

void MethodResult::send(ByteBuffer envelope) {
    if (answered()) {
        qWarning("MethodResult: the call was already answered; this answer is dropped");
        return;
    }
    // Cleared before the call, so an answer attempted from inside the callback already counts as a
    // repeat.
    std::exchange(reply_, nullptr)(std::move(envelope));
}

}  // namespace runtime
