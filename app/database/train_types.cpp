/*
 * Turns the training enums into text by using a value's number as the index into a name array, so
 * each array must follow the declaration order of its enum.
 */
#include "database/train_types.h"

#include <array>
#include <cstddef>

namespace {

// at() checks the index, so a value cast from a number outside the array throws std::out_of_range;
// a negative number becomes a huge size_t and throws as well. TestResultType::term has index 4,
// which picks "term" and gives "TestResultType.term".
template <std::size_t N>
QString trainTypeName(const char* enumName, const std::array<const char*, N>& names, int index) {
    return QString::fromLatin1(enumName) + QLatin1Char('.') +
           QString::fromLatin1(names.at(static_cast<std::size_t>(index)));
}

}  // namespace

QString toString(BasicTrainType value) {
    static constexpr std::array<const char*, 8> names = {
        "all", "flatTongue", "nasalSound", "nlhf", "jqx", "other", "tone", "single"};
    return trainTypeName("BasicTrainType", names, static_cast<int>(value));
}

QString toString(IntensiveTrainType value) {
    static constexpr std::array<const char*, 5> names = {"frequent", "collect", "weakness", "wrong",
                                                         "persistentError"};
    return trainTypeName("IntensiveTrainType", names, static_cast<int>(value));
}

QString toString(TrainType value) {
    static constexpr std::array<const char*, 3> names = {"placeholder", "basic", "intensity"};
    return trainTypeName("TrainType", names, static_cast<int>(value));
}

QString toString(TestResultType value) {
    static constexpr std::array<const char*, 6> names = {"machine", "basicTrain", "intensityTrain",
                                                         "word",    "term",       "article"};
    return trainTypeName("TestResultType", names, static_cast<int>(value));
}
