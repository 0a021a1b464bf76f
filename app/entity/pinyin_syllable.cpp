#include "entity/pinyin_syllable.h"

#include "generated/json/base/record_io.h"

using records::field;

template <>
struct records::RecordFields<PinyinSyllable> {
    static constexpr auto fields = std::tuple{
        field("combination", &PinyinSyllable::combination),
        field("id", &PinyinSyllable::id),
        field("shengMu", &PinyinSyllable::shengMu),
        field("yunMu", &PinyinSyllable::yunMu),
    };
};

PinyinSyllable PinyinSyllable::fromJson(const nlohmann::ordered_json& json) {
    return records::readStrict<PinyinSyllable>(json);
}

nlohmann::ordered_json PinyinSyllable::toJson() const {
    return records::write(*this);
}
