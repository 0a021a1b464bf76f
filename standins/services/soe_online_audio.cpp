#include "soe_online_audio.h"

#include <stdexcept>

#include <mpg123.h>
#include <opus.h>

namespace {

constexpr int kOpusRate = 16000;
constexpr int kOpusMaxFrame = 5760;  // 120 ms at 48 kHz, the largest Opus frame

bool decodeMp3ToMono(const std::string& bytes, std::vector<int16_t>& samples, int& sampleRate,
                     std::string& error) {
    mpg123_handle* handle = mpg123_new(nullptr, nullptr);
    if (handle == nullptr || mpg123_open_feed(handle) != MPG123_OK) {
        error = "cannot start the MP3 decoder";
        mpg123_delete(handle);
        return false;
    }
    mpg123_param(handle, MPG123_ADD_FLAGS, MPG123_QUIET, 0.0);
    mpg123_format_none(handle);
    for (const long rate :
         {8000L, 11025L, 12000L, 16000L, 22050L, 24000L, 32000L, 44100L, 48000L}) {
        mpg123_format(handle, rate, MPG123_MONO | MPG123_STEREO, MPG123_ENC_SIGNED_16);
    }
    mpg123_feed(handle, reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
    int channels = 1;
    std::vector<unsigned char> buffer(16384);
    for (;;) {
        std::size_t done = 0;
        const int status = mpg123_read(handle, buffer.data(), buffer.size(), &done);
        if (status == MPG123_NEW_FORMAT) {
            long rate = 0;
            int encoding = 0;
            mpg123_getformat(handle, &rate, &channels, &encoding);
            sampleRate = static_cast<int>(rate);
        }
        const auto* pcm = reinterpret_cast<const int16_t*>(buffer.data());
        const std::size_t frames = done / sizeof(int16_t) / static_cast<std::size_t>(channels);
        for (std::size_t i = 0; i < frames; ++i) {
            int sum = 0;
            for (int c = 0; c < channels; ++c) {
                sum += pcm[i * static_cast<std::size_t>(channels) + static_cast<std::size_t>(c)];
            }
            samples.push_back(static_cast<int16_t>(sum / channels));
        }
        if (status != MPG123_OK && status != MPG123_NEW_FORMAT) {
            break;
        }
    }
    mpg123_delete(handle);
    if (samples.empty() && !bytes.empty()) {
        error = "the MP3 data holds no decodable frame";
        return false;
    }
    return true;
}

}  // namespace

SoeOnlineAudio::SoeOnlineAudio(Format format) : format_(format) {
    if (format_ == Format::OpusRaw) {
        int status = OPUS_OK;
        opus_ = opus_decoder_create(kOpusRate, 1, &status);
        if (status != OPUS_OK) {
            throw std::runtime_error(std::string("opus decoder: ") + opus_strerror(status));
        }
    }
}

SoeOnlineAudio::~SoeOnlineAudio() {
    if (opus_ != nullptr) {
        opus_decoder_destroy(opus_);
    }
}

bool SoeOnlineAudio::add(std::string_view message, std::string& error) {
    if (format_ == Format::Mp3) {
        mp3_.append(message);
        return true;
    }
    std::vector<opus_int16> frame(kOpusMaxFrame);
    const int decoded =
        opus_decode(opus_, reinterpret_cast<const unsigned char*>(message.data()),
                    static_cast<opus_int32>(message.size()), frame.data(), kOpusMaxFrame, 0);
    if (decoded < 0) {
        error = std::string("opus frame: ") + opus_strerror(decoded);
        return false;
    }
    samples_.insert(samples_.end(), frame.begin(), frame.begin() + decoded);
    return true;
}

bool SoeOnlineAudio::finish(std::vector<int16_t>& samples, int& sampleRate, std::string& error) {
    sampleRate = kOpusRate;
    if (format_ == Format::Mp3) {
        samples.clear();
        return decodeMp3ToMono(mp3_, samples, sampleRate, error);
    }
    samples = samples_;
    return true;
}
