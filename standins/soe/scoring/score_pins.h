#pragma once

#include <map>
#include <optional>
#include <string>

namespace soe {

// Scores pinned for every occurrence of one character, whatever the audio says.
struct CharacterPin {
    bool deleted = false;
    int initialScore = 0;
    int finalScore = 0;
    int toneScore = 0;
    std::optional<int> overall;  // otherwise weighted from the three
};

using ScorePins = std::map<std::string, CharacterPin>;

// The environment variable that names the pins file, a JSON object from character to
// {"initial", "final", "tone", "overall"} scores or {"type": "delete"}.
inline constexpr const char* kScorePinsVariable = "SOE_STANDIN_SCORES";

// Reads the pins file named by the variable; no pins when it is unset or empty. False with
// `error` set when the file cannot be read or has another form.
bool loadScorePins(ScorePins& pins, std::string& error);

}  // namespace soe
