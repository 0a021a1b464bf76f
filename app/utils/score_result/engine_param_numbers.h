#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include <QString>

struct KtOnlineParamModel;

// Numbers read out of the engine parameters' texts, which hold one number or several joined by
// "_". Throws std::invalid_argument naming the key when a text has fewer parts than asked for
// or a part read is not a number.
class EngineParamNumbers {
public:
    static std::vector<double> leading(const QString& text, int count, const char* key);
    static double number(const QString& text, const char* key);
    static int64_t wholeNumber(const QString& text, const char* key);

    // The numbers of a set's parameter, every "_"-joined part a number and at least `minCount`
    // of them. A text that is not that gives the numbers of the key's built-in text, the fault
    // logged once per key and thread; none when the built-in text does not fit either, and the
    // step that asked applies nothing.
    using Text = QString KtOnlineParamModel::*;
    // One text parameter of the set: its field and its remote key.
    struct Param {
        Text member;
        const char* key;
    };
    static std::optional<std::vector<double>> realsOrBuiltIn(const KtOnlineParamModel& engine,
                                                             Text member, const char* key,
                                                             size_t minCount = 1);
    static std::optional<std::vector<int64_t>> wholeNumbersOrBuiltIn(
        const KtOnlineParamModel& engine, Text member, const char* key, size_t minCount = 1);
    // The numbers of a set's parameter, every "_"-joined part a number and `minCount` to
    // `maxCount` of them; none when the text is not that, the fault logged once per key and
    // thread. For texts that give no sentence rather than a built-in one.
    static std::optional<std::vector<double>> realsOrNone(const KtOnlineParamModel& engine,
                                                          Text member, const char* key,
                                                          size_t minCount,
                                                          size_t maxCount = SIZE_MAX);
    static std::optional<std::vector<int64_t>> wholeNumbersOrNone(const KtOnlineParamModel& engine,
                                                                  Text member, const char* key,
                                                                  size_t minCount);
    // Entry `index` of a parameter's numbers, a text too short for it read as above.
    static std::optional<double> entryOrBuiltIn(const KtOnlineParamModel& engine, Text member,
                                                const char* key, size_t index);
    // A one-number parameter, the same way.
    static std::optional<double> realOrBuiltIn(const KtOnlineParamModel& engine, Text member,
                                               const char* key);
};
