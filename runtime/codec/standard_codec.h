#pragma once

#include <span>
#include <stdexcept>

#include "codec/encodable_value.h"
#include "codec/method_types.h"

namespace runtime {

// Raised for bytes that are not a well-formed encoding; nothing is partly decoded.
class CodecError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The runtime's standard binary message format (little-endian, sizes in 1/3/5 bytes,
// 4- or 8-byte alignment of doubles and typed lists relative to the message start).
// Decoding rejects unknown tags, truncation, trailing bytes and nesting deeper than 1000 levels.
class StandardMessageCodec {
public:
    static ByteBuffer encode(const EncodableValue& value);
    // Decodes exactly one value spanning the whole input; throws CodecError otherwise.
    static EncodableValue decode(std::span<const uint8_t> bytes);
};

// Method calls and reply envelopes on top of the message codec.
class StandardMethodCodec {
public:
    static ByteBuffer encodeMethodCall(const MethodCall& call);
    // Throws CodecError unless the bytes are exactly a text method name and one argument value.
    static MethodCall decodeMethodCall(std::span<const uint8_t> bytes);

    static ByteBuffer encodeSuccessEnvelope(const EncodableValue& result);
    // An empty message is written as null, as the peer expects.
    static ByteBuffer encodeErrorEnvelope(const std::string& code, const std::string& message,
                                          const EncodableValue& details);
    // An empty reply means the call was not implemented; a malformed one throws CodecError.
    static MethodResponse decodeEnvelope(std::span<const uint8_t> bytes);
};

}  // namespace runtime
