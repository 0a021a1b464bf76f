#pragma once

// The engine stand-in driven through its C interface, and speech spoken by espeak-ng, for the
// programs that measure what the stand-in hears.

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "soe.h"

inline std::string soeBenchCall(int (*call)(char*, int, const char*), const nlohmann::json& request,
                                int capacity) {
    std::vector<char> reply(static_cast<std::size_t>(capacity) + 1, '\0');
    call(reply.data(), capacity, request.dump().c_str());
    return reply.data();
}

// One Chinese model and a chain of sessions, one per evaluation.
class SoeBenchSession {
public:
    bool open() {
        const std::string config = std::string(SONARA_RUN_DIR) + "/model/soe/" + kLang + "/config";
        return nlohmann::json::parse(soeBenchCall(soe_init_model,
                                                  {{"config_path", config}, {"lang", kLang}},
                                                  20000))["error_code"] == 0 &&
               nlohmann::json::parse(soeBenchCall(soe_init_session,
                                                  {{"lang", kLang}, {"uuid", previous_}},
                                                  20000))["error_code"] == 0;
    }

    // The result object of 16 kHz PCM bytes read against `reference`; nullopt on an error.
    // `recording`: the time between the reset and the audio, as a learner takes to read.
    std::optional<nlohmann::json> evaluate(const std::string& pcm, const std::string& reference,
                                           std::chrono::milliseconds recording = {}) {
        const std::string id = "bench" + std::to_string(++evaluations_);
        const nlohmann::json reset = nlohmann::json::parse(
            soeBenchCall(soe_reset_session,
                         {{"lang", kLang},
                          {"format", "pcm"},
                          {"sample_rate", "16000"},
                          {"new_id", id},
                          {"old_id", previous_},
                          {"params", {{"mode", "chapter"}, {"refText", reference}}}},
                         20000));
        if (reset["error_code"] != 0) {
            return std::nullopt;
        }
        previous_ = id;
        std::this_thread::sleep_for(recording);
        std::vector<char> reply(102401);
        for (std::size_t offset = 0; offset < pcm.size(); offset += 7680) {
            const std::size_t size = std::min<std::size_t>(7680, pcm.size() - offset);
            const nlohmann::json request = {{"uuid", id}, {"wav_data_size", size}};
            soe_set_data(reply.data(), 102400, request.dump().c_str(), pcm.data() + offset);
        }
        const auto asked = std::chrono::steady_clock::now();
        nlohmann::json result =
            nlohmann::json::parse(soeBenchCall(soe_get_result, {{"uuid", id}}, 1024000));
        resultSeconds_ =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - asked).count();
        if (result["error_code"] != 0) {
            return std::nullopt;
        }
        return result["result"];
    }

    // The wall time the last result took to come.
    double resultSeconds() const { return resultSeconds_; }

private:
    static constexpr const char* kLang = "zh-cmn-Hans-CN";
    std::string previous_ = std::string("init_") + kLang;
    int evaluations_ = 0;
    double resultSeconds_ = 0.0;
};

inline std::vector<nlohmann::json> soeBenchCharacters(const nlohmann::json& result) {
    std::vector<nlohmann::json> all;
    for (const nlohmann::json& sentence : result["sentenceInfo"]) {
        for (const nlohmann::json& character : sentence["characters"]) {
            all.push_back(character);
        }
    }
    return all;
}

// `text` spoken by espeak-ng with `voiceArguments` ("-v cmn-latn-pinyin+f2 -s 230"), then
// `soxEffects` applied, as 16 kHz mono PCM bytes; nullopt when a tool failed.
inline std::optional<std::string> soeBenchSpeak(const std::filesystem::path& folder,
                                                const std::string& voiceArguments,
                                                const std::string& text,
                                                const std::string& soxEffects = "") {
    const std::filesystem::path pcm = folder / "spoken.pcm";
    const std::string command = "espeak-ng " + voiceArguments + " --stdout '" + text +
                                "' | sox -q -t wav - -r 16000 -c 1 -b 16 -e signed-integer "
                                "-t raw '" +
                                pcm.string() + "' " + soxEffects + " 2>/dev/null";
    if (std::system(command.c_str()) != 0) {
        return std::nullopt;
    }
    std::ifstream file(pcm, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    if (bytes.empty()) {
        return std::nullopt;
    }
    return bytes;
}
