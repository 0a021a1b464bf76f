#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include <QString>

#include <nlohmann/json_fwd.hpp>

// A learner's learning totals. Read strictly: a value of another JSON kind fails the read.
struct TotalInfo {
    static constexpr std::string_view typeName = "TotalInfo";

    std::optional<QString> id;
    std::optional<int64_t> totalDuration;
    std::optional<int64_t> totalWordCount;
    std::optional<int64_t> totalWrongCount;
    std::optional<int64_t> totalCorrectCount;
    std::optional<int64_t> totalExamCount;
    std::optional<int64_t> badgeType;
    std::optional<QString> wordsScoreUrl;
    std::optional<double> avgZcsScore;
    std::optional<double> avgNasalScore;
    std::optional<double> avgToneScore;
    std::optional<double> avgNlhfScore;
    std::optional<double> avgJqxScore;
    std::optional<double> avgOtherScore;
    std::optional<QString> userId;
    std::optional<double> avgScore;
    std::optional<QString> createTime;
    std::optional<QString> trainType;
    std::optional<QString> updateTime;
    std::optional<int64_t> currentMonthDuration;
    std::optional<double> levelProcess;

    // Throws JsonConvertError for a non-object or a value of another kind.
    static TotalInfo fromJson(const nlohmann::ordered_json& json);
    // Writes 20 keys: the identifier is read but never written.
    nlohmann::ordered_json toJson() const;
};

// The learning totals with the learner's average score per initial, final and tone. Read
// strictly: the averages must be JSON numbers (a number written as a text fails the read).
struct TrainDataWithScore {
    static constexpr std::string_view typeName = "TrainDataWithScore";

    std::optional<TotalInfo> totalInfo;
    // Flat and retroflex initials.
    std::optional<double> z, c, s, zh, ch, sh, r;
    // Nasal finals; "v" stands for "ü" and the slash keys are joined in camel case.
    std::optional<double> an, en, in, vn, ian, uan, van, unUen, ang, eng, ing, ong, iang, uang,
        ueng, iong;
    // Other initials.
    std::optional<double> n, l, h, f, j, q, x, b, p, m, d, t, g, k, y, w;
    // Simple finals.
    std::optional<double> a, o, e, i, u, v, er;
    // Compound finals.
    std::optional<double> ai, ei, ao, ou, iao, iouIu, uai, ueiUi, ia, ie, ua, uo, ve;
    // The four tones: 阴平, 阳平, 上声, 去声.
    std::optional<double> yinPing, yangPing, shangSheng, quSheng;

    // Throws JsonConvertError for a non-object or a value of another kind.
    static TrainDataWithScore fromJson(const nlohmann::ordered_json& json);
    nlohmann::ordered_json toJson() const;
};
