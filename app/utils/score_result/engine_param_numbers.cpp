#include "utils/score_result/engine_param_numbers.h"

#include <stdexcept>
#include <string>

#include <QStringList>

#include "utils/dart_number.h"

namespace {

[[noreturn]] void engineParamNumbersFail(const char* key, const QString& text, const char* what) {
    throw std::invalid_argument(std::string(key) + " " + what + ": \"" + text.toStdString() + "\"");
}

}  // namespace

std::vector<double> EngineParamNumbers::leading(const QString& text, int count, const char* key) {
    const QStringList parts = text.split(u'_');
    if (parts.size() < count) {
        engineParamNumbersFail(key, text, ("needs " + std::to_string(count) + " parts").c_str());
    }
    std::vector<double> numbers;
    for (int i = 0; i < count; ++i) {
        numbers.push_back(number(parts[i], key));
    }
    return numbers;
}

double EngineParamNumbers::number(const QString& text, const char* key) {
    const auto value = dart::tryParseDouble(text);
    if (!value) {
        engineParamNumbersFail(key, text, "is not a number");
    }
    return *value;
}

int64_t EngineParamNumbers::wholeNumber(const QString& text, const char* key) {
    const auto value = dart::tryParseInt(text);
    if (!value) {
        engineParamNumbersFail(key, text, "is not a whole number");
    }
    return *value;
}
