/*
 * Loads fixed scores per character from the JSON file that an environment variable names, so that
 * the caller gets either the complete table or an empty one with the reason in `error`.
 */
#include "score_pins.h"

#include <cstdlib>
#include <fstream>

#include <nlohmann/json.hpp>

namespace soe {

namespace {

CharacterPin readCharacterPin(const nlohmann::json& entry) {
    if (!entry.is_object()) {
        throw std::runtime_error("a pin is not an object");
    }
    CharacterPin pin;
    if (entry.value("type", std::string("normal")) == "delete") {
        pin.deleted = true;
        return pin;
    }
    // at() throws where a score is missing, and loadScorePins turns that into its error.
    pin.initialScore = entry.at("initial").get<int>();
    pin.finalScore = entry.at("final").get<int>();
    pin.toneScore = entry.at("tone").get<int>();
    if (entry.contains("overall")) {
        pin.overall = entry.at("overall").get<int>();
    }
    return pin;
}

}  // namespace

bool loadScorePins(ScorePins& pins, std::string& error) {
    pins.clear();
    const char* path = std::getenv(kScorePinsVariable);
    if (path == nullptr || *path == '\0') {
        return true;
    }
    std::ifstream file(path, std::ios::binary);
    // With exceptions off, a file that cannot be opened or parsed gives a discarded value, which
    // is no object.
    const nlohmann::json table = nlohmann::json::parse(file, nullptr, false);
    if (!table.is_object()) {
        error = std::string("score pins unreadable: ") + path;
        return false;
    }
    try {
        for (const auto& [character, entry] : table.items()) {
            pins.emplace(character, readCharacterPin(entry));
        }
    } catch (const std::exception& failure) {
        // Pins read before the bad entry go too.
        pins.clear();
        error = std::string("score pins ") + path + ": " + failure.what();
        return false;
    }
    return true;
}

}  // namespace soe
