/*
 * Recognises punctuation and grades speeds into levels. getSpeedLevel picks the divider text for a
 * question, one getSpeed overload parses it, and the other finds the level.
 */
#include "utils/score_result/phoneme_utils.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include <QStringList>

#include "entity/kt_online_param_model.h"
#include "generated/json/base/dart_number.h"

bool PhonemeUtils::isPunctuations(const std::optional<QString>& text) {
    return text && punctuations().contains(*text);
}

bool PhonemeUtils::containsPunctuations(const std::optional<QString>& text) {
    // Characters are looked up one at a time, so a table entry of several characters can match
    // only in isPunctuations.
    return text && std::any_of(text->cbegin(), text->cend(),
                               [](QChar c) { return punctuations().contains(QString(c)); });
}

int PhonemeUtils::getSpeed(int64_t value, const QString& dividers, int count) {
    const QStringList parts = dividers.split(u'_');
    if (parts.size() < count) {
        throw std::invalid_argument("speed dividers need " + std::to_string(count) +
                                    " numbers: " + dividers.toStdString());
    }
    std::vector<int64_t> edges;
    for (int i = 0; i < count; ++i) {
        const auto edge = dart::tryParseInt(parts[i]);
        if (!edge) {
            throw std::invalid_argument("speed divider is not a whole number: " +
                                        parts[i].toStdString());
        }
        edges.push_back(*edge);
    }
    return getSpeed(value, edges);
}

int PhonemeUtils::getSpeed(int64_t value, const std::vector<int64_t>& dividers) {
    if (value == 0) {
        return 0;
    }
    for (size_t level = 0; level < dividers.size(); ++level) {
        // The first divider not below the value decides, which relies on ascending order. With 31,
        // 36, 67 and 80, a value of 31 gives 0, 32 gives 1, 80 gives 3 and 81 gives 4.
        if (value <= dividers[level]) {
            return int(level);
        }
    }
    return int(dividers.size());
}

int PhonemeUtils::getSpeedLevel(int64_t speed, int64_t questionIndex,
                                const KtOnlineParamModel& engine) {
    // The suffix runs one ahead of the index. Each text must start with four whole numbers, the
    // default count of getSpeed, or the call throws.
    switch (questionIndex) {
        case 1:
            return getSpeed(speed, engine.test_speed_dividers_2);
        case 2:
            return getSpeed(speed, engine.test_speed_dividers_3);
        case 3:
            return getSpeed(speed, engine.test_speed_dividers_4);
        default:
            return getSpeed(speed, engine.test_speed_dividers_1);
    }
}
