/*
 * Converts values, method calls and replies to and from a tagged binary form. The writer appends
 * to one buffer and the reader walks one span; a value is a tag byte followed by its payload, and
 * lists and maps recurse into their elements. Both count alignment from the start of the message,
 * so they must take the same steps in the same order. Malformed input ends in a CodecError, and
 * the decoders reject bytes left over after the last expected value.
 */
#include "codec/standard_codec.h"

#include <bit>
#include <cstring>
#include <string>
#include <utility>

namespace runtime {

namespace {

// Wide scalars are copied as they lie in memory.
static_assert(std::endian::native == std::endian::little, "the wire format is little-endian");

// These numbers are the wire format and cannot be reordered or reused. The writer does not produce
// kStandardLargeInt; the reader knows it only to reject it with a specific message.
enum StandardCodecTag : uint8_t {
    kStandardNull = 0,
    kStandardTrue = 1,
    kStandardFalse = 2,
    kStandardInt32 = 3,
    kStandardInt64 = 4,
    kStandardLargeInt = 5,
    kStandardFloat64 = 6,
    kStandardString = 7,
    kStandardUint8List = 8,
    kStandardInt32List = 9,
    kStandardInt64List = 10,
    kStandardFloat64List = 11,
    kStandardList = 12,
    kStandardMap = 13,
    kStandardFloat32List = 14,
};

// A size below 254 is its own single byte; these two markers announce a 16-bit or 32-bit size in
// the bytes that follow.
constexpr uint8_t kStandardSize16 = 254;
constexpr uint8_t kStandardSize32 = 255;
// Bounds the reader's recursion, so deep nesting ends in an error instead of exhausting the stack.
constexpr int kStandardMaxDepth = 1000;

// First byte of a reply. The third outcome, not implemented, has no byte: it is the empty message.
constexpr uint8_t kStandardEnvelopeSuccess = 0;
constexpr uint8_t kStandardEnvelopeError = 1;

// Alignment is counted from the start of the whole message, so one writer serves a message.
class StandardCodecWriter {
public:
    explicit StandardCodecWriter(ByteBuffer& out) : out_(out) {}

    void writeByte(uint8_t byte) { out_.push_back(byte); }

    void writeValue(const EncodableValue& value) {
        // The visit picks the write() overload of the held alternative, so an alternative added to
        // EncodableVariant needs an overload and a tag here and a case in the reader.
        std::visit([this](const auto& alternative) { write(alternative); },
                   static_cast<const EncodableVariant&>(value));
    }

private:
    void write(std::monostate) { writeByte(kStandardNull); }
    // The tag itself carries the value; no payload follows.
    void write(bool flag) { writeByte(flag ? kStandardTrue : kStandardFalse); }
    void write(int32_t number) {
        writeByte(kStandardInt32);
        writeScalar(number);
    }
    void write(int64_t number) {
        writeByte(kStandardInt64);
        writeScalar(number);
    }
    void write(double number) {
        writeByte(kStandardFloat64);
        // Doubles are padded to a multiple of 8, while int32 and int64 are not. A lone double
        // takes 16 bytes: the tag, 7 zero bytes, then the number at offset 8.
        writeAlignment(sizeof number);
        writeScalar(number);
    }
    void write(const std::string& text) {
        writeByte(kStandardString);
        // The size counts bytes, not characters.
        writeSize(text.size());
        writeBytes(text.data(), text.size());
    }
    void write(const std::vector<uint8_t>& list) { writeTypedList(kStandardUint8List, list); }
    void write(const std::vector<int32_t>& list) { writeTypedList(kStandardInt32List, list); }
    void write(const std::vector<int64_t>& list) { writeTypedList(kStandardInt64List, list); }
    void write(const std::vector<double>& list) { writeTypedList(kStandardFloat64List, list); }
    void write(const std::vector<float>& list) { writeTypedList(kStandardFloat32List, list); }
    void write(const EncodableList& list) {
        writeByte(kStandardList);
        // Elements carry their own tags, so they may differ in type and the list needs no
        // alignment of its own.
        writeSize(list.size());
        for (const auto& element : list) {
            writeValue(element);
        }
    }
    void write(const EncodableMap& map) {
        writeByte(kStandardMap);
        writeSize(map.size());
        for (const auto& [key, value] : map) {
            writeValue(key);
            writeValue(value);
        }
    }

    // The payload is aligned to its element size even when empty, as the peer writes it.
    template <class Element>
    void writeTypedList(uint8_t tag, const std::vector<Element>& list) {
        writeByte(tag);
        // The padding depends on the position after the size, so the order is fixed. Three int32
        // values as a whole message give tag, size 3, 2 padding bytes, then 12 bytes of data from
        // offset 4.
        writeSize(list.size());
        writeAlignment(sizeof(Element));
        writeBytes(list.data(), list.size() * sizeof(Element));
    }

    // 200 is written as one byte, 300 as 254 followed by 0x2C 0x01, and 70000 as 255 followed by
    // four bytes.
    void writeSize(size_t size) {
        if (size < kStandardSize16) {
            writeByte(static_cast<uint8_t>(size));
        } else if (size <= 0xFFFF) {
            writeByte(kStandardSize16);
            writeScalar(static_cast<uint16_t>(size));
        } else if (size <= 0xFFFFFFFF) {
            writeByte(kStandardSize32);
            writeScalar(static_cast<uint32_t>(size));
        } else {
            // The tag is already in the buffer at this point. The encode functions keep the buffer
            // local, so the partial message is discarded with it.
            throw CodecError("cannot encode " + std::to_string(size) +
                             " elements: sizes are limited to 32 bits");
        }
    }

    void writeAlignment(size_t alignment) {
        // The outer modulo turns a full step into none: with alignment 8, size 13 gives 3 bytes of
        // padding, and size 16 gives 8 % 8 = 0.
        const size_t padding = (alignment - out_.size() % alignment) % alignment;
        out_.insert(out_.end(), padding, 0);
    }

    template <class Scalar>
    void writeScalar(Scalar scalar) {
        writeBytes(&scalar, sizeof scalar);
    }

    void writeBytes(const void* data, size_t size) {
        const auto* first = static_cast<const uint8_t*>(data);
        out_.insert(out_.end(), first, first + size);
    }

    ByteBuffer& out_;
};

// Every read checks the remaining length first, so forged sizes fail before any allocation.
class StandardCodecReader {
public:
    explicit StandardCodecReader(std::span<const uint8_t> bytes) : bytes_(bytes) {}

    bool atEnd() const { return position_ == bytes_.size(); }

    void expectEnd() const {
        if (!atEnd()) {
            throw CodecError(std::to_string(remaining()) + " unexpected trailing bytes at offset " +
                             std::to_string(position_));
        }
    }

    uint8_t readByte() { return take(1)[0]; }

    EncodableValue readValue() { return readValue(0); }

    std::string readText(const char* what) {
        EncodableValue value = readValue();
        if (auto* text = std::get_if<std::string>(&value)) {
            // The text is part of a local variable rather than the variable itself, so without the
            // move it would be copied.
            return std::move(*text);
        }
        throw CodecError(std::string(what) + " is not a string");
    }

    std::optional<std::string> readOptionalText(const char* what) {
        EncodableValue value = readValue();
        if (value.isNull()) {
            return std::nullopt;
        }
        if (auto* text = std::get_if<std::string>(&value)) {
            return std::move(*text);
        }
        throw CodecError(std::string(what) + " is neither a string nor null");
    }

private:
    // The depth is the number of lists and maps around this value; scalars and typed lists do not
    // add to it.
    EncodableValue readValue(int depth) {
        // Taken before the tag is consumed, so the errors below point at the tag itself.
        const size_t tagOffset = position_;
        const uint8_t tag = readByte();
        switch (tag) {
            case kStandardNull:
                return {};
            case kStandardTrue:
                return true;
            case kStandardFalse:
                return false;
            case kStandardInt32:
                return readScalar<int32_t>();
            case kStandardInt64:
                return readScalar<int64_t>();
            case kStandardFloat64:
                // Skips the padding that the writer puts between the tag and the number.
                skipAlignment(sizeof(double));
                return readScalar<double>();
            case kStandardString:
                return readString();
            case kStandardUint8List:
                return readTypedList<uint8_t>();
            case kStandardInt32List:
                return readTypedList<int32_t>();
            case kStandardInt64List:
                return readTypedList<int64_t>();
            case kStandardFloat64List:
                return readTypedList<double>();
            case kStandardFloat32List:
                return readTypedList<float>();
            case kStandardList:
                return readList(depth + 1);
            case kStandardMap:
                return readMap(depth + 1);
            case kStandardLargeInt:
                throw CodecError("unsupported large-integer value at offset " +
                                 std::to_string(tagOffset));
            default:
                throw CodecError("unknown type tag " + std::to_string(tag) + " at offset " +
                                 std::to_string(tagOffset));
        }
    }

    std::string readString() {
        const auto bytes = take(readSize());
        return std::string(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    }

    template <class Element>
    std::vector<Element> readTypedList() {
        const size_t count = readSize();
        skipAlignment(sizeof(Element));
        // The count has at most 32 bits and an element at most 8 bytes, so the product fits a
        // 64-bit size_t.
        const auto bytes = take(count * sizeof(Element));
        std::vector<Element> list(count);
        // An empty vector may have a null data pointer, which memcpy must not be given.
        if (count > 0) {
            std::memcpy(list.data(), bytes.data(), bytes.size());
        }
        return list;
    }

    EncodableList readList(int depth) {
        checkDepth(depth);
        const size_t count = readSize();
        EncodableList list;
        // The list grows as elements are read, with nothing reserved from the count. Each element
        // takes at least its tag byte, so a count beyond the remaining bytes ends in the
        // truncation error.
        for (size_t i = 0; i < count; ++i) {
            list.push_back(readValue(depth));
        }
        return list;
    }

    EncodableMap readMap(int depth) {
        checkDepth(depth);
        const size_t count = readSize();
        EncodableMap map;
        for (size_t i = 0; i < count; ++i) {
            // Read in its own statement because the evaluation order of function arguments is
            // unspecified; reading both in one call could swap key and value. For a duplicate key
            // the later value wins.
            EncodableValue key = readValue(depth);
            // Encoded maps arrive sorted, so the end hint makes each insertion constant time.
            map.insert_or_assign(map.end(), std::move(key), readValue(depth));
        }
        return map;
    }

    void checkDepth(int depth) const {
        // An outermost list has depth 1, so 1000 nested levels are accepted and the next one
        // throws.
        if (depth > kStandardMaxDepth) {
            throw CodecError("values nested deeper than " + std::to_string(kStandardMaxDepth) +
                             " levels at offset " + std::to_string(position_));
        }
    }

    size_t readSize() {
        const uint8_t first = readByte();
        // Longer forms than necessary are accepted too: the bytes 254, 5, 0 read as 5.
        if (first < kStandardSize16) {
            return first;
        }
        if (first == kStandardSize16) {
            return readScalar<uint16_t>();
        }
        return readScalar<uint32_t>();
    }

    // Padding passes through the same length check as data; its contents are not examined.
    void skipAlignment(size_t alignment) { take((alignment - position_ % alignment) % alignment); }

    template <class Scalar>
    Scalar readScalar() {
        Scalar scalar;
        // Integers and sizes are not padded on the wire, so the source may be unaligned, which
        // memcpy allows and a pointer cast would not.
        std::memcpy(&scalar, take(sizeof scalar).data(), sizeof scalar);
        return scalar;
    }

    size_t remaining() const { return bytes_.size() - position_; }

    std::span<const uint8_t> take(size_t count) {
        // position_ never passes the end, so remaining() cannot wrap, and comparing against it
        // avoids the overflow that position_ + count could have. A failed take leaves the position
        // unchanged.
        if (count > remaining()) {
            throw CodecError("truncated message: " + std::to_string(count) +
                             " bytes needed at offset " + std::to_string(position_) + ", " +
                             std::to_string(remaining()) + " left");
        }
        const auto part = bytes_.subspan(position_, count);
        position_ += count;
        return part;
    }

    // Borrowed, so the message must outlive the reader; decoded values hold copies of their data.
    std::span<const uint8_t> bytes_;
    size_t position_ = 0;
};

}  // namespace

ByteBuffer StandardMessageCodec::encode(const EncodableValue& value) {
    ByteBuffer out;
    StandardCodecWriter(out).writeValue(value);
    return out;
}

EncodableValue StandardMessageCodec::decode(std::span<const uint8_t> bytes) {
    StandardCodecReader reader(bytes);
    EncodableValue value = reader.readValue();
    reader.expectEnd();
    return value;
}

ByteBuffer StandardMethodCodec::encodeMethodCall(const MethodCall& call) {
    ByteBuffer out;
    StandardCodecWriter writer(out);
    // A call has no leading envelope byte: it is two values back to back. Null arguments still
    // occupy a tag byte, and decodeMethodCall() throws if that value is absent.
    writer.writeValue(EncodableValue(call.method));
    writer.writeValue(call.arguments);
    return out;
}

MethodCall StandardMethodCodec::decodeMethodCall(std::span<const uint8_t> bytes) {
    StandardCodecReader reader(bytes);
    MethodCall call;
    call.method = reader.readText("the method name");
    call.arguments = reader.readValue();
    reader.expectEnd();
    return call;
}

ByteBuffer StandardMethodCodec::encodeSuccessEnvelope(const EncodableValue& result) {
    ByteBuffer out;
    StandardCodecWriter writer(out);
    // This byte counts towards alignment. A double result has its tag at offset 1 and 6 bytes of
    // padding before the number at offset 8.
    writer.writeByte(kStandardEnvelopeSuccess);
    writer.writeValue(result);
    return out;
}

ByteBuffer StandardMethodCodec::encodeErrorEnvelope(const std::string& code,
                                                    const std::string& message,
                                                    const EncodableValue& details) {
    ByteBuffer out;
    StandardCodecWriter writer(out);
    writer.writeByte(kStandardEnvelopeError);
    writer.writeValue(EncodableValue(code));
    // An empty message travels as null, so the other side reads it back as nullopt and not as an
    // empty string.
    writer.writeValue(message.empty() ? EncodableValue() : EncodableValue(message));
    writer.writeValue(details);
    return out;
}

MethodResponse StandardMethodCodec::decodeEnvelope(std::span<const uint8_t> bytes) {
    // Checked before a reader is used, because reading the envelope byte of an empty reply would
    // throw a truncation error.
    if (bytes.empty()) {
        return MethodResponse::notImplemented();
    }
    StandardCodecReader reader(bytes);
    const uint8_t kind = reader.readByte();
    if (kind == kStandardEnvelopeSuccess) {
        EncodableValue value = reader.readValue();
        reader.expectEnd();
        return MethodResponse::success(std::move(value));
    }
    if (kind != kStandardEnvelopeError) {
        throw CodecError("unknown reply envelope type " + std::to_string(kind));
    }
    MethodError error;
    error.code = reader.readText("the error code");
    error.message = reader.readOptionalText("the error message");
    // Details must be present even when null; an envelope that ends after the message is
    // truncated.
    error.details = reader.readValue();
    // Some peers append a stack trace; it is accepted and dropped.
    if (!reader.atEnd()) {
        // The value must still be a string or null, otherwise the whole reply is rejected.
        reader.readOptionalText("the error stack trace");
    }
    reader.expectEnd();
    return MethodResponse::failure(std::move(error));
}

}  // namespace runtime
