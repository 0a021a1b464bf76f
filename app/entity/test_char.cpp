#include "entity/test_char.h"

#include "generated/json/base/record_io.h"

template <>
struct records::RecordFields<TestChar> {
    using C = TestChar;
    static constexpr auto fields = std::tuple{
        field("shengMu", &C::shengMu),
        field("score", &C::score),
        field("toneScore", &C::toneScore),
        field("tone", &C::tone),
        field("cn", &C::cn),
        field("py", &C::py),
        field("start", &C::start),
        field("end", &C::end),
        field("consonantScore", &C::consonantScore),
        field("rhymeScore", &C::rhymeScore),
        field("consonant", &C::consonant),
        field("rhyme", &C::rhyme),
        field("recConsonant", &C::recConsonant),
        field("recRhyme", &C::recRhyme),
        field("recTone", &C::recTone),
        field("isLoss", &C::isLoss),
    };
};

template <>
struct records::RecordFields<CharScoreUp> {
    using C = CharScoreUp;
    static constexpr auto fields = std::tuple{
        field("cn", &C::cn),
        field("score", &C::score),
        field("consonantScore", &C::consonantScore),
        field("rhymeScore", &C::rhymeScore),
        field("toneScore", &C::toneScore),
    };
};

TestChar TestChar::fromJson(const nlohmann::ordered_json& json) {
    return records::read<TestChar>(json);
}

nlohmann::ordered_json TestChar::toJson() const {
    return records::write(*this);
}

CharScoreUp CharScoreUp::fromJson(const nlohmann::ordered_json& json) {
    return records::read<CharScoreUp>(json);
}

nlohmann::ordered_json CharScoreUp::toJson() const {
    return records::write(*this);
}
