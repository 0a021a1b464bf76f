#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

struct OpusEncoder;

namespace quillon {

using Bytes = std::vector<std::uint8_t>;

constexpr std::size_t kOpusFrameSamples = 960;
constexpr std::size_t kOpusFrameBytes = kOpusFrameSamples * 2;

bool hasWaveHeader(std::span<const std::uint8_t> bytes);
// The bytes after a WAV header's data chunk tag, or the bytes unchanged without a header.
Bytes removeWaveHeader(std::span<const std::uint8_t> bytes);

// One Opus encoder (16 kHz, mono, general audio) for the life of a connection.
class OpusFrameEncoder {
public:
    OpusFrameEncoder();
    ~OpusFrameEncoder();
    OpusFrameEncoder(const OpusFrameEncoder&) = delete;
    OpusFrameEncoder& operator=(const OpusFrameEncoder&) = delete;

    bool ok() const { return encoder_ != nullptr; }
    // "create opus encoder error:" and the codec's text when creation failed.
    const std::string& error() const { return error_; }
    // Encodes one frame of 1920 bytes (960 little-endian samples); empty when the codec
    // produced nothing.
    Bytes encode(std::span<const std::uint8_t> frame);

private:
    OpusEncoder* encoder_ = nullptr;
    std::string error_;
};

// Decodes one complete MP3 stream to interleaved signed 16-bit PCM at its own rate and channels.
Bytes decodeMp3(std::span<const std::uint8_t> mp3);

}  // namespace quillon
