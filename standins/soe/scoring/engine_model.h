#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace soe {

// One syllable as the engine writes it: toneless letters ("v" for ü) and a tone 0 to 4.
struct Reading {
    std::string pinyin;
    int tone = 0;
};

// Parses numbered pinyin such as "hao3"; false unless lower-case letters and one tone digit.
bool parseNumberedSyllable(std::string_view text, Reading& reading);

// A language model as its config file describes it: the levels the audio analysis works with
// and the readings the engine chooses for characters given without one.
struct EngineModel {
    std::string lang;
    int sampleRate = 16000;
    int maxConn = 1;
    int frameMs = 10;
    double silenceDbfs = -45.0;  // frames at or below are silence
    double quietDbfs = -60.0;    // volume 0
    double loudDbfs = -10.0;     // volume 100
    int minPauseMs = 300;        // shorter silences inside speech are no pause
    std::map<std::string, Reading> readings;

    bool isChinese() const { return lang.rfind("zh", 0) == 0; }
};

// Reads a model config file; nullopt with `error` set when it is missing or malformed.
std::optional<EngineModel> loadEngineModel(const std::filesystem::path& configPath,
                                           std::string& error);

}  // namespace soe
