#pragma once

#include <cstdint>
#include <optional>

#include <QString>

struct KtOnlineParamModel;

// Phoneme and speed classifications of the scoring code.
class PhonemeUtils {
public:
    // Whether the text is one of the punctuation and passage-mark entries; false for none.
    static bool isPunctuations(const std::optional<QString>& text);
    // Whether any single character of the text is one of those entries; false for none.
    static bool containsPunctuations(const std::optional<QString>& text);
    // Level 0 to 4 of a value against four ascending dividers joined by "_" ("31_36_67_80"):
    // 0 for a value of 0 or at most the first, 4 above the last. Throws std::invalid_argument
    // for a divider text without four whole numbers.
    static int getSpeed(int64_t value, const QString& dividers);
    // Level 0 to 4 of a result part's speed: question index 1 to 3 against the engine's
    // "test_speed_dividers_2" to "_4", any other index against "test_speed_dividers_1".
    static int getSpeedLevel(int64_t speed, int64_t questionIndex,
                             const KtOnlineParamModel& engine);
};
