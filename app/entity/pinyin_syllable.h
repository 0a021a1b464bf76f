#pragma once

#include <string_view>

#include <QString>

#include <nlohmann/json_fwd.hpp>

// One syllable of the alphabet asset: the toneless syllable, its initial ("---" for none) and
// its final as the asset writes it.
struct PinyinSyllable {
    static constexpr std::string_view typeName = "PinyinSyllable";

    QString combination;
    QString id;
    QString shengMu;
    QString yunMu;

    // An absent member reads as empty. Throws JsonConvertError for a non-object or a member
    // that is not a text.
    static PinyinSyllable fromJson(const nlohmann::ordered_json& json);
    nlohmann::ordered_json toJson() const;
};
