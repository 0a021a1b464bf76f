#include "audio_framing.h"

#include <mpg123.h>
#include <opus.h>

#include <algorithm>
#include <cstring>
#include <memory>

namespace quillon {
namespace {

constexpr std::size_t kOpusOutputCapacity = 4000;

bool tagAt(std::span<const std::uint8_t> bytes, std::size_t offset, const char* tag) {
    return offset + 4 <= bytes.size() && std::memcmp(bytes.data() + offset, tag, 4) == 0;
}

Bytes payloadAfterDataTag(std::span<const std::uint8_t> bytes, std::size_t tagOffset) {
    if (tagOffset + 8 > bytes.size()) {
        return {};
    }
    return Bytes(bytes.begin() + static_cast<std::ptrdiff_t>(tagOffset + 8), bytes.end());
}

struct Mpg123Deleter {
    void operator()(mpg123_handle* handle) const {
        mpg123_close(handle);
        mpg123_delete(handle);
    }
};

}  // namespace

bool hasWaveHeader(std::span<const std::uint8_t> bytes) {
    return bytes.size() >= 12 && tagAt(bytes, 0, "RIFF") && tagAt(bytes, 8, "WAVE");
}

Bytes removeWaveHeader(std::span<const std::uint8_t> bytes) {
    if (!hasWaveHeader(bytes)) {
        return Bytes(bytes.begin(), bytes.end());
    }
    if (bytes.size() < 20) {
        return {};
    }
    const std::uint64_t firstChunkSize =
        static_cast<std::uint64_t>(bytes[16]) | static_cast<std::uint64_t>(bytes[17]) << 8 |
        static_cast<std::uint64_t>(bytes[18]) << 16 | static_cast<std::uint64_t>(bytes[19]) << 24;
    const std::uint64_t next = 20 + firstChunkSize;
    if (next < bytes.size() && tagAt(bytes, next, "data")) {
        return payloadAfterDataTag(bytes, next);
    }
    for (std::uint64_t at = next + 1; at + 4 <= bytes.size(); ++at) {
        if (tagAt(bytes, at, "data")) {
            return payloadAfterDataTag(bytes, at);
        }
    }
    return Bytes(bytes.begin(), bytes.end());
}

OpusFrameEncoder::OpusFrameEncoder() {
    int error = OPUS_OK;
    encoder_ = opus_encoder_create(16000, 1, OPUS_APPLICATION_AUDIO, &error);
    if (error != OPUS_OK || encoder_ == nullptr) {
        error_ = std::string("create opus encoder error:") + opus_strerror(error);
        encoder_ = nullptr;
    }
}

OpusFrameEncoder::~OpusFrameEncoder() {
    if (encoder_ != nullptr) {
        opus_encoder_destroy(encoder_);
    }
}

Bytes OpusFrameEncoder::encode(std::span<const std::uint8_t> frame) {
    if (encoder_ == nullptr || frame.size() < kOpusFrameBytes) {
        return {};
    }
    opus_int16 samples[kOpusFrameSamples];
    for (std::size_t i = 0; i < kOpusFrameSamples; ++i) {
        samples[i] = static_cast<opus_int16>(frame[2 * i] | frame[2 * i + 1] << 8);
    }
    Bytes out(kOpusOutputCapacity);
    const opus_int32 length = opus_encode(encoder_, samples, kOpusFrameSamples, out.data(),
                                          static_cast<opus_int32>(out.size()));
    if (length <= 0) {
        return {};
    }
    out.resize(static_cast<std::size_t>(length));
    return out;
}

Bytes decodeMp3(std::span<const std::uint8_t> mp3) {
    int error = MPG123_OK;
    std::unique_ptr<mpg123_handle, Mpg123Deleter> handle(mpg123_new(nullptr, &error));
    if (!handle || mp3.empty()) {
        return {};
    }
    mpg123_param(handle.get(), MPG123_ADD_FLAGS, MPG123_QUIET, 0);
    mpg123_format_none(handle.get());
    for (const long rate :
         {8000L, 11025L, 12000L, 16000L, 22050L, 24000L, 32000L, 44100L, 48000L}) {
        mpg123_format(handle.get(), rate, MPG123_MONO | MPG123_STEREO, MPG123_ENC_SIGNED_16);
    }
    if (mpg123_open_feed(handle.get()) != MPG123_OK ||
        mpg123_feed(handle.get(), mp3.data(), mp3.size()) != MPG123_OK) {
        return {};
    }
    Bytes pcm;
    unsigned char buffer[16384];
    while (true) {
        std::size_t done = 0;
        const int status = mpg123_read(handle.get(), buffer, sizeof buffer, &done);
        pcm.insert(pcm.end(), buffer, buffer + done);
        if (status == MPG123_NEW_FORMAT) {
            continue;
        }
        // Decoding ends where the decoder wants more bytes than the piece holds.
        if (status != MPG123_OK || done == 0) {
            break;
        }
    }
    return pcm;
}

}  // namespace quillon
