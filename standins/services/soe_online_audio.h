#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// The audio of one online evaluation, gathered from its binary messages: Opus frames decoded
// one message at a time (one decoder for the connection) or MP3 pieces decoded at the end.
class SoeOnlineAudio {
public:
    enum class Format { OpusRaw, Mp3 };

    explicit SoeOnlineAudio(Format format);
    ~SoeOnlineAudio();
    SoeOnlineAudio(const SoeOnlineAudio&) = delete;
    SoeOnlineAudio& operator=(const SoeOnlineAudio&) = delete;

    // False with `error` set when an Opus frame cannot be decoded.
    bool add(std::string_view message, std::string& error);
    // Mono samples at `sampleRate`; false with `error` set when the MP3 data cannot be decoded.
    bool finish(std::vector<int16_t>& samples, int& sampleRate, std::string& error);

private:
    Format format_;
    struct OpusDecoder* opus_ = nullptr;
    std::vector<int16_t> samples_;
    std::string mp3_;
};
