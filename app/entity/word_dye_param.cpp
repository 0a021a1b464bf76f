/*
 * Ties the JSON keys of the scoring parameters to the struct's members in one compile-time table,
 * and lets the generic record reader and writer do both conversions from it. fromJson and toJson
 * therefore hold no key names of their own.
 */
#include "entity/word_dye_param.h"

#include "generated/json/base/record_io.h"

template <>
struct records::RecordFields<WordDyeParam> {
    using W = WordDyeParam;
    // A member added to the struct needs an entry here too, or the conversions have no key for it.
    // The string is the key on the JSON side, so renaming the C++ member alone leaves the data
    // format unchanged.
    static constexpr auto fields = std::tuple{
        field("orangeScore", &W::orangeScore),
        field("redScore", &W::redScore),
        field("phone0Ratio", &W::phone0Ratio),
        field("phone1Ratio", &W::phone1Ratio),
        field("toneRatio", &W::toneRatio),
        field("toneCoefficient3", &W::toneCoefficient3),
        field("toneCoefficient33", &W::toneCoefficient33),
        field("toneCoefficient0", &W::toneCoefficient0),
        field("lossScore", &W::lossScore),
        field("subRatio0", &W::subRatio0),
        field("subRatio1", &W::subRatio1),
        field("subRatio2", &W::subRatio2),
        field("subRatio3", &W::subRatio3),
        field("subRatioEffectScore", &W::subRatioEffectScore),
        field("coefficient90a", &W::coefficient90a),
        field("coefficient90b", &W::coefficient90b),
        field("typeFrom", &W::typeFrom),
        field("calculateWordGroupScore", &W::calculateWordGroupScore),
        field("scoreAvg", &W::scoreAvg),
        field("scoreAvgSub", &W::scoreAvgSub),
        field("phonemeScores", &W::phonemeScores),
        field("phonemeCounts", &W::phonemeCounts),
    };
};

WordDyeParam WordDyeParam::fromJson(const nlohmann::ordered_json& json) {
    return records::read<WordDyeParam>(json);
}

nlohmann::ordered_json WordDyeParam::toJson() const {
    return records::write(*this);
}
