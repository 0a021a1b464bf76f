#pragma once

#include <cstdint>
#include <string_view>

#include <QString>

#include <nlohmann/json_fwd.hpp>

// One syllable listed under one of its finals in the single-training picker.
struct SyPyBean {
    static constexpr std::string_view typeName = "SyPyBean";

    QString sm;   // the initial; empty for a syllable without one (w and y count as initials)
    QString ym;   // the asset's final as read
    QString ym1;  // the final group it is listed under, in display form ("iou(iu)")
    QString ym2;  // the same final in table form ("iou/iu")
    int64_t smIndex = -1;  // in the initials table; -1 without initial
    int64_t ymIndex = -1;  // in the finals table
    QString py;            // the syllable as shown

    nlohmann::ordered_json toJson() const;
    QString toString() const;
    bool operator==(const SyPyBean&) const = default;
};
