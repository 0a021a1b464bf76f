/*
 * Turns a JSON config file into an EngineModel, or into an error text. Syllables in its readings
 * table pass through the same numbered-pinyin parser that other callers can use, and a bad one
 * throws up to the loader, which turns exceptions from reading the fields into the returned error.
 */
#include "engine_model.h"

#include <fstream>

#include <nlohmann/json.hpp>

namespace soe {

bool parseNumberedSyllable(std::string_view text, Reading& reading) {
    if (text.size() < 2) {
        return false;
    }
    // The size check above leaves at least one letter before the digit: "hao3" gives "hao" and 3,
    // while "3" alone fails. `reading` is written only once the whole text has passed.
    const char tone = text.back();
    if (tone < '0' || tone > '4') {
        return false;
    }
    const std::string_view letters = text.substr(0, text.size() - 1);
    for (const char c : letters) {
        if (c < 'a' || c > 'z') {
            return false;
        }
    }
    reading.pinyin = std::string(letters);
    reading.tone = tone - '0';
    return true;
}

namespace {

void readModelReadings(const nlohmann::json& table, EngineModel& model) {
    for (const auto& [character, value] : table.items()) {
        Reading reading;
        // The temporary string outlives the call, and the parser copies the letters out of its
        // view.
        if (!value.is_string() || !parseNumberedSyllable(value.get<std::string>(), reading)) {
            throw std::runtime_error("bad reading for " + character);
        }
        model.readings.emplace(character, reading);
    }
}

}  // namespace

std::optional<EngineModel> loadEngineModel(const std::filesystem::path& configPath,
                                           std::string& error) {
    std::ifstream file(configPath, std::ios::binary);
    if (!file) {
        error = "model config not found: " + configPath.string();
        return std::nullopt;
    }
    // With exceptions off, a syntax error yields a discarded value, which the object check below
    // rejects too.
    const nlohmann::json config = nlohmann::json::parse(file, nullptr, false);
    if (!config.is_object()) {
        error = "model config is not a JSON object: " + configPath.string();
        return std::nullopt;
    }
    try {
        EngineModel model;
        model.lang = config.at("lang").get<std::string>();
        // An absent key keeps the struct's default; a value of an incompatible type throws, as
        // does a missing "lang".
        model.sampleRate = config.value("sample_rate", model.sampleRate);
        model.maxConn = config.value("max_conn", model.maxConn);
        model.frameMs = config.value("frame_ms", model.frameMs);
        model.silenceDbfs = config.value("silence_dbfs", model.silenceDbfs);
        model.quietDbfs = config.value("quiet_dbfs", model.quietDbfs);
        model.loudDbfs = config.value("loud_dbfs", model.loudDbfs);
        model.minPauseMs = config.value("min_pause_ms", model.minPauseMs);
        if (model.frameMs <= 0 || model.loudDbfs <= model.quietDbfs) {
            throw std::runtime_error("frame_ms or the level range is out of bounds");
        }
        if (config.contains("readings")) {
            readModelReadings(config.at("readings"), model);
        }
        return model;
    } catch (const std::exception& failure) {
        error = "model config " + configPath.string() + ": " + failure.what();
        return std::nullopt;
    }
}

}  // namespace soe
