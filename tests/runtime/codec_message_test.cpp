#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "codec/standard_codec.h"
#include "codec_test_support.h"

namespace runtime {
namespace {

EncodableValue roundTrip(const EncodableValue& value) {
    return StandardMessageCodec::decode(StandardMessageCodec::encode(value));
}

TEST(StandardMessageCodecTest, EveryValueTypeSurvivesARoundTrip) {
    const EncodableValue values[] = {
        {},
        true,
        false,
        std::numeric_limits<int32_t>::min(),
        std::numeric_limits<int32_t>::max(),
        int64_t{0},
        std::numeric_limits<int64_t>::min(),
        0.0,
        -0.5,
        std::numeric_limits<double>::infinity(),
        std::numeric_limits<double>::denorm_min(),
        "",
        "普通话 ǎǚǜ",
        std::string("nul\0inside", 10),
        ByteBuffer{},
        ByteBuffer{0, 255, 128},
        std::vector<int32_t>{},
        std::vector<int32_t>{std::numeric_limits<int32_t>::min(), 0, 7},
        std::vector<int64_t>{},
        std::vector<int64_t>{std::numeric_limits<int64_t>::max(), -1},
        std::vector<double>{},
        std::vector<double>{1.5, -0.0, 1e300},
        std::vector<float>{},
        std::vector<float>{0.25f, -3.0f},
        EncodableList{},
        EncodableMap{},
        everyKindOfValue(),
        EncodableList{everyKindOfValue(), EncodableList{EncodableList{EncodableMap{{{}, {}}}}}},
    };
    for (const auto& value : values) {
        EXPECT_EQ(roundTrip(value), value) << "type index " << value.index();
    }
}

TEST(StandardMessageCodecTest, NotANumberKeepsItsBits) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const EncodableValue decoded = roundTrip(nan);
    ASSERT_NE(decoded.getIf<double>(), nullptr);
    EXPECT_TRUE(std::isnan(*decoded.getIf<double>()));
}

TEST(StandardMessageCodecTest, WritesTheExpectedBytes) {
    const struct {
        const char* name;
        EncodableValue value;
        ByteBuffer bytes;
    } cases[] = {
        {"null", {}, bytesOf({0})},
        {"true", true, bytesOf({1})},
        {"false", false, bytesOf({2})},
        {"int32", 0x01020304, bytesOf({3, 4, 3, 2, 1})},
        {"negative int32", -2, bytesOf({3, 0xfe, 0xff, 0xff, 0xff})},
        {"int64", int64_t{1} << 32, bytesOf({4, 0, 0, 0, 0, 1, 0, 0, 0})},
        {"double", 1.0, bytesOf({6, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0xf0, 0x3f})},
        {"text", "hi", bytesOf({7, 2, 'h', 'i'})},
        {"utf-8 text", "话", bytesOf({7, 3, 0xe8, 0xaf, 0x9d})},
        {"bytes", ByteBuffer{9, 8}, bytesOf({8, 2, 9, 8})},
        {"int32 list", std::vector<int32_t>{1}, bytesOf({9, 1, 0, 0, 1, 0, 0, 0})},
        {"int64 list", std::vector<int64_t>{1},
         bytesOf({10, 1, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0})},
        {"float64 list", std::vector<double>{2.0},
         bytesOf({11, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x40})},
        {"float32 list", std::vector<float>{1.0f}, bytesOf({14, 1, 0, 0, 0, 0, 0x80, 0x3f})},
        {"empty int32 list is still aligned", std::vector<int32_t>{}, bytesOf({9, 0, 0, 0})},
        {"list", EncodableList{{}, true}, bytesOf({12, 2, 0, 1})},
        {"map", EncodableMap{{"a", 1}}, bytesOf({13, 1, 7, 1, 'a', 3, 1, 0, 0, 0})},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(StandardMessageCodec::encode(c.value), c.bytes) << c.name;
        EXPECT_EQ(StandardMessageCodec::decode(c.bytes), c.value) << c.name;
    }
}

TEST(StandardMessageCodecTest, SizesSwitchEncodingAt254AndAbove65535) {
    const struct {
        size_t size;
        ByteBuffer header;
    } cases[] = {
        {0, bytesOf({0})},
        {253, bytesOf({253})},
        {254, bytesOf({254, 254, 0})},
        {65535, bytesOf({254, 0xff, 0xff})},
        {65536, bytesOf({255, 0, 0, 1, 0})},
    };
    for (const auto& c : cases) {
        const EncodableValue text = std::string(c.size, 'x');
        const EncodableValue bytes = ByteBuffer(c.size, 0x5a);
        for (const auto& [value, tag] : {std::pair{text, 7}, std::pair{bytes, 8}}) {
            const ByteBuffer encoded = StandardMessageCodec::encode(value);
            ASSERT_EQ(encoded.size(), 1 + c.header.size() + c.size) << c.size;
            EXPECT_EQ(encoded[0], tag);
            EXPECT_EQ(ByteBuffer(encoded.begin() + 1, encoded.begin() + 1 + c.header.size()),
                      c.header)
                << c.size;
            EXPECT_EQ(StandardMessageCodec::decode(encoded), value) << c.size;
        }
    }
}

// A text of `prefix` bytes in front moves the aligned value to every offset modulo 8.
TEST(StandardMessageCodecTest, PadsDoublesAndTypedListsRelativeToTheMessageStart) {
    const struct {
        const char* name;
        EncodableValue value;
        size_t headerSize;  // the tag, plus the size byte of a list
        size_t alignment;
        size_t payloadSize;
    } cases[] = {
        {"double", 0.1, 1, 8, 8},
        {"int32 list", std::vector<int32_t>{7}, 2, 4, 4},
        {"float32 list", std::vector<float>{0.5f}, 2, 4, 4},
        {"int64 list", std::vector<int64_t>{7}, 2, 8, 8},
        {"float64 list", std::vector<double>{0.1}, 2, 8, 8},
    };
    for (const auto& c : cases) {
        const ByteBuffer alone = StandardMessageCodec::encode(c.value);
        const ByteBuffer payload(alone.end() - c.payloadSize, alone.end());
        for (size_t prefix = 0; prefix < 8; ++prefix) {
            const EncodableValue message = EncodableList{std::string(prefix, 'p'), c.value};
            const ByteBuffer encoded = StandardMessageCodec::encode(message);
            // list tag, list size, text tag, text size, text, then the value's header
            const size_t headerEnd = 4 + prefix + c.headerSize;
            const size_t payloadStart =
                headerEnd + (c.alignment - headerEnd % c.alignment) % c.alignment;
            ASSERT_EQ(encoded.size(), payloadStart + c.payloadSize)
                << c.name << " after " << prefix;
            for (size_t i = headerEnd; i < payloadStart; ++i) {
                EXPECT_EQ(encoded[i], 0) << c.name << " padding byte " << i;
            }
            EXPECT_EQ(ByteBuffer(encoded.begin() + payloadStart, encoded.end()), payload) << c.name;
            EXPECT_EQ(StandardMessageCodec::decode(encoded), message) << c.name;
        }
    }
}

}  // namespace
}  // namespace runtime
