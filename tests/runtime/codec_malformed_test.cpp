#include <gtest/gtest.h>

#include <random>

#include "codec/standard_codec.h"
#include "codec_test_support.h"

namespace runtime {
namespace {

TEST(StandardMessageCodecMalformedTest, RejectsEveryTruncationOfAValidMessage) {
    const ByteBuffer valid = StandardMessageCodec::encode(everyKindOfValue());
    for (size_t length = 0; length < valid.size(); ++length) {
        EXPECT_THROW(StandardMessageCodec::decode(std::span(valid.data(), length)), CodecError)
            << "prefix of " << length << " bytes";
    }
}

TEST(StandardMessageCodecMalformedTest, RejectsSizesPastTheEndBeforeAllocating) {
    const struct {
        const char* name;
        ByteBuffer bytes;
    } cases[] = {
        {"text of 4 GiB", bytesOf({7, 255, 0xff, 0xff, 0xff, 0xff, 'a', 'b'})},
        {"bytes of 64 KiB", bytesOf({8, 254, 0xff, 0xff, 1, 2, 3})},
        {"int64 list of 4 G elements", bytesOf({10, 255, 0xff, 0xff, 0xff, 0xff, 0, 0})},
        {"float64 list one element short",
         bytesOf({11, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0xf0, 0x3f})},
        {"list of 4 G elements", bytesOf({12, 255, 0xff, 0xff, 0xff, 0xff, 0, 0, 0})},
        {"map of 4 G entries", bytesOf({13, 255, 0xff, 0xff, 0xff, 0xff, 0, 0, 0})},
        {"16-bit size cut short", bytesOf({7, 254, 5})},
        {"32-bit size cut short", bytesOf({8, 255, 5, 0})},
        {"double without its padding", bytesOf({6, 0, 0})},
    };
    for (const auto& c : cases) {
        EXPECT_THROW(StandardMessageCodec::decode(c.bytes), CodecError) << c.name;
    }
}

TEST(StandardMessageCodecMalformedTest, RejectsUnknownAndRetiredTags) {
    for (int tag : {5, 15, 16, 0x7f, 0xff}) {
        EXPECT_THROW(StandardMessageCodec::decode(bytesOf({tag, 0, 0, 0, 0, 0, 0, 0, 0})),
                     CodecError)
            << "tag " << tag;
        EXPECT_THROW(StandardMessageCodec::decode(bytesOf({12, 1, tag})), CodecError)
            << "nested tag " << tag;
    }
}

TEST(StandardMessageCodecMalformedTest, RejectsTrailingBytes) {
    for (const auto& valid : {bytesOf({0}), StandardMessageCodec::encode(everyKindOfValue())}) {
        ByteBuffer longer = valid;
        longer.push_back(0);
        EXPECT_THROW(StandardMessageCodec::decode(longer), CodecError);
    }
}

ByteBuffer nestedContainers(int depth, uint8_t tag) {
    ByteBuffer bytes;
    for (int i = 0; i < depth; ++i) {
        bytes.push_back(tag);
        bytes.push_back(1);
        if (tag == 13) {
            bytes.push_back(0);  // a null key
        }
    }
    bytes.push_back(0);
    return bytes;
}

TEST(StandardMessageCodecMalformedTest, AcceptsNestingTo1000LevelsAndRejectsDeeper) {
    for (uint8_t tag : {uint8_t{12}, uint8_t{13}}) {
        EXPECT_NO_THROW(StandardMessageCodec::decode(nestedContainers(1000, tag))) << int(tag);
        EXPECT_THROW(StandardMessageCodec::decode(nestedContainers(1001, tag)), CodecError)
            << int(tag);
        EXPECT_THROW(StandardMessageCodec::decode(nestedContainers(200000, tag)), CodecError)
            << int(tag);
    }
}

// Decoding arbitrary bytes either yields a value that re-encodes stably or throws CodecError;
// anything else (another exception, a crash, a sanitizer report) is a fault.
void expectDecodesOrRejects(const ByteBuffer& bytes) {
    try {
        const ByteBuffer canonical =
            StandardMessageCodec::encode(StandardMessageCodec::decode(bytes));
        EXPECT_EQ(StandardMessageCodec::encode(StandardMessageCodec::decode(canonical)), canonical);
    } catch (const CodecError&) {
    }
    try {
        StandardMethodCodec::decodeMethodCall(bytes);
    } catch (const CodecError&) {
    }
    try {
        StandardMethodCodec::decodeEnvelope(bytes);
    } catch (const CodecError&) {
    }
}

TEST(StandardMessageCodecMalformedTest, RandomBytesOnlyDecodeOrThrowCodecError) {
    std::mt19937 random(20240611);
    std::uniform_int_distribution<int> length(0, 48);
    std::uniform_int_distribution<int> byte(0, 255);
    std::uniform_int_distribution<int> smallTag(0, 15);
    for (int round = 0; round < 10000; ++round) {
        ByteBuffer bytes(static_cast<size_t>(length(random)));
        for (auto& b : bytes) {
            // Mostly small values, so that tags and sizes are often plausible.
            b = static_cast<uint8_t>(round % 2 == 0 ? byte(random) : smallTag(random));
        }
        expectDecodesOrRejects(bytes);
    }
}

TEST(StandardMessageCodecMalformedTest, MutatedValidMessagesOnlyDecodeOrThrowCodecError) {
    const ByteBuffer valid = StandardMessageCodec::encode(everyKindOfValue());
    std::mt19937 random(7);
    std::uniform_int_distribution<size_t> position(0, valid.size() - 1);
    std::uniform_int_distribution<int> byte(0, 255);
    std::uniform_int_distribution<int> edits(1, 4);
    for (int round = 0; round < 10000; ++round) {
        ByteBuffer bytes = valid;
        for (int edit = edits(random); edit > 0; --edit) {
            const size_t at = position(random) % (bytes.size() + 1);
            switch (byte(random) % 3) {
                case 0:
                    if (at < bytes.size()) {
                        bytes[at] = static_cast<uint8_t>(byte(random));
                    }
                    break;
                case 1:
                    bytes.insert(bytes.begin() + static_cast<ptrdiff_t>(at),
                                 static_cast<uint8_t>(byte(random)));
                    break;
                default:
                    if (at < bytes.size()) {
                        bytes.erase(bytes.begin() + static_cast<ptrdiff_t>(at));
                    }
            }
        }
        expectDecodesOrRejects(bytes);
    }
}

}  // namespace
}  // namespace runtime
