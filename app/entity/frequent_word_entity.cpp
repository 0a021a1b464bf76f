/*
 * Supplies the field table that connects FrequentWordEntity to JSON, then has RECORD_JSON_IO
 * generate the conversion functions from it.
 */
#include "entity/frequent_word_entity.h"

#include "generated/json/base/record_io.h"

using records::field;

// C++ cannot list a struct's members by itself, so a member added to the header but not here still
// compiles and stays out of the JSON.
template <>
struct records::RecordFields<FrequentWordEntity> {
    using T = FrequentWordEntity;
    static constexpr auto fields = std::tuple{
        field("id", &T::id),
        field("userId", &T::userId),
        field("avgScore", &T::avgScore),
        field("totalDuration", &T::totalDuration),
        field("totalWordCount", &T::totalWordCount),
        field("totalCorrectCount", &T::totalCorrectCount),
        field("totalExamCount", &T::totalExamCount),
        field("badgeType", &T::badgeType),
        field("wordsScoreUrl", &T::wordsScoreUrl),
        field("levelProcess", &T::levelProcess),
        field("avgZcsScore", &T::avgZcsScore),
        field("avgNasalScore", &T::avgNasalScore),
        field("avgToneScore", &T::avgToneScore),
        field("avgNlhfScore", &T::avgNlhfScore),
        field("avgJqxScore", &T::avgJqxScore),
        field("avgOtherScore", &T::avgOtherScore),
        field("currentMonthDuration", &T::currentMonthDuration),
        field("createTime", &T::createTime),
        field("updateTime", &T::updateTime),
    };
};

// Stays below the table, since the specialisation must be visible before the code that uses it.
RECORD_JSON_IO(FrequentWordEntity)
