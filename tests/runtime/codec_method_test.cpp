#include <gtest/gtest.h>

#include "codec/standard_codec.h"
#include "codec_test_support.h"

namespace runtime {
namespace {

ByteBuffer concat(std::initializer_list<ByteBuffer> parts) {
    ByteBuffer all;
    for (const auto& part : parts) {
        all.insert(all.end(), part.begin(), part.end());
    }
    return all;
}

ByteBuffer encoded(const EncodableValue& value) {
    return StandardMessageCodec::encode(value);
}

TEST(StandardMethodCodecTest, MethodCallsSurviveARoundTrip) {
    const MethodCall calls[] = {
        {"feed", EncodableMap{{"data", ByteBuffer(65536, 0x11)}}},
        {"getResult", {}},
        {"startPath", EncodableMap{{"audioPath", "/tmp/a.pcm"}, {"refText", "你好"}}},
        {"", EncodableList{1.5, "x"}},
    };
    for (const auto& call : calls) {
        const MethodCall decoded =
            StandardMethodCodec::decodeMethodCall(StandardMethodCodec::encodeMethodCall(call));
        EXPECT_EQ(decoded.method, call.method);
        EXPECT_EQ(decoded.arguments, call.arguments) << call.method;
    }
}

TEST(StandardMethodCodecTest, MethodCallIsTheNameThenTheArguments) {
    EXPECT_EQ(StandardMethodCodec::encodeMethodCall({"m", {}}), bytesOf({7, 1, 'm', 0}));
    // The double is aligned within the whole call, not within the argument alone.
    EXPECT_EQ(StandardMethodCodec::encodeMethodCall({"m", 1.0}),
              bytesOf({7, 1, 'm', 6, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0xf0, 0x3f}));
}

TEST(StandardMethodCodecTest, RejectsMalformedMethodCalls) {
    const struct {
        const char* name;
        ByteBuffer bytes;
    } cases[] = {
        {"empty", {}},
        {"name is not text", concat({encoded(3), encoded({})})},
        {"null name", concat({encoded({}), encoded({})})},
        {"no arguments", encoded("m")},
        {"trailing value", concat({encoded("m"), encoded({}), encoded({})})},
    };
    for (const auto& c : cases) {
        EXPECT_THROW(StandardMethodCodec::decodeMethodCall(c.bytes), CodecError) << c.name;
    }
}

TEST(StandardMethodCodecTest, SuccessEnvelopeIsZeroThenTheValue) {
    EXPECT_EQ(StandardMethodCodec::encodeSuccessEnvelope(true), bytesOf({0, 1}));
    EXPECT_EQ(StandardMethodCodec::encodeSuccessEnvelope(2.0),
              bytesOf({0, 6, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x40}));

    const EncodableValue values[] = {{}, "录音已停止，正在处理...", everyKindOfValue()};
    for (const auto& value : values) {
        const MethodResponse response =
            StandardMethodCodec::decodeEnvelope(StandardMethodCodec::encodeSuccessEnvelope(value));
        ASSERT_TRUE(response.isSuccess());
        EXPECT_EQ(response.value, value);
    }
}

TEST(StandardMethodCodecTest, ErrorEnvelopeWritesAnEmptyMessageAsNull) {
    EXPECT_EQ(StandardMethodCodec::encodeErrorEnvelope("E", "", {}), bytesOf({1, 7, 1, 'E', 0, 0}));
    EXPECT_EQ(StandardMethodCodec::encodeErrorEnvelope("E", "m", 5),
              bytesOf({1, 7, 1, 'E', 7, 1, 'm', 3, 5, 0, 0, 0}));
}

TEST(StandardMethodCodecTest, ErrorEnvelopesSurviveARoundTrip) {
    const struct {
        std::string code;
        std::string message;
        EncodableValue details;
    } cases[] = {
        {"BUFFER_OVERFLOW", "Data too large for buffer", {}},
        {"INVALID_ARGUMENTS", "", EncodableMap{{"key", "data"}}},
    };
    for (const auto& c : cases) {
        const MethodResponse response = StandardMethodCodec::decodeEnvelope(
            StandardMethodCodec::encodeErrorEnvelope(c.code, c.message, c.details));
        ASSERT_TRUE(response.isError());
        EXPECT_EQ(response.error.code, c.code);
        EXPECT_EQ(response.error.message.value_or(""), c.message);
        EXPECT_EQ(response.error.message.has_value(), !c.message.empty());
        EXPECT_EQ(response.error.details, c.details);
    }
}

TEST(StandardMethodCodecTest, ErrorEnvelopeMayCarryAStackTrace) {
    for (const auto& trace : {encoded("#0 main"), encoded({})}) {
        const ByteBuffer bytes =
            concat({bytesOf({1}), encoded("E"), encoded("m"), encoded(1), trace});
        const MethodResponse response = StandardMethodCodec::decodeEnvelope(bytes);
        ASSERT_TRUE(response.isError());
        EXPECT_EQ(response.error.code, "E");
        EXPECT_EQ(response.error.message, "m");
        EXPECT_EQ(response.error.details, EncodableValue(1));
    }
}

TEST(StandardMethodCodecTest, EmptyReplyMeansNotImplemented) {
    EXPECT_TRUE(StandardMethodCodec::decodeEnvelope({}).isNotImplemented());
}

TEST(StandardMethodCodecTest, RejectsMalformedEnvelopes) {
    const struct {
        const char* name;
        ByteBuffer bytes;
    } cases[] = {
        {"unknown envelope type", concat({bytesOf({2}), encoded({})})},
        {"success without a value", bytesOf({0})},
        {"success with trailing bytes", bytesOf({0, 0, 0})},
        {"error code is not text", concat({bytesOf({1}), encoded(1), encoded({}), encoded({})})},
        {"error message is a number",
         concat({bytesOf({1}), encoded("E"), encoded(1), encoded({})})},
        {"error without details", concat({bytesOf({1}), encoded("E"), encoded({})})},
        {"stack trace is a number",
         concat({bytesOf({1}), encoded("E"), encoded({}), encoded({}), encoded(1)})},
        {"value after the stack trace",
         concat({bytesOf({1}), encoded("E"), encoded({}), encoded({}), encoded({}), encoded({})})},
    };
    for (const auto& c : cases) {
        EXPECT_THROW(StandardMethodCodec::decodeEnvelope(c.bytes), CodecError) << c.name;
    }
}

}  // namespace
}  // namespace runtime
