#pragma once

#include <cstdint>
#include <vector>

#include <QString>

// Numbers read out of the engine parameters' texts, which hold one number or several joined by
// "_". Throws std::invalid_argument naming the key when a text has fewer parts than asked for
// or a part read is not a number.
class EngineParamNumbers {
public:
    static std::vector<double> leading(const QString& text, int count, const char* key);
    static double number(const QString& text, const char* key);
    static int64_t wholeNumber(const QString& text, const char* key);
};
