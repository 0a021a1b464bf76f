#pragma once

#include <cstdint>
#include <string_view>

#include <QString>

#include <nlohmann/json_fwd.hpp>

// The core score-deduction parameters (remote "core_algorithm"). Handed to the scoring code as
// an immutable snapshot.
struct CoreAlgorithmModel {
    static constexpr std::string_view typeName = "CoreAlgorithmModel";

    double coreScore = 60;  // pivot of the per-question-type deduction; always above 0
    double baseScore = 0;
    double wordParams = 6;
    double termParams = 7;
    double articleParams = 5.9;
    double topicParams = 5.9;
    double specialItemParams = 7;
    int64_t articleReadTime = 90;
    bool benchmarkReduceSwitch = true;
    double benchmarkScore = 40;
    double benchmarkReduceMultiple = 0.8;
    double specialItemCRParams = 1;
    double specialItemToneParams = 0.98;

    // The built-in set (a default-built record).
    static CoreAlgorithmModel builtIn() { return {}; }

    // Lenient: a key that is absent or does not convert keeps its built-in value, and so does a
    // core score that is not above 0, so the deduction never divides by it.
    static CoreAlgorithmModel fromJson(const nlohmann::ordered_json& json);
    nlohmann::ordered_json toJson() const;
    QString toString() const;
    // Every field taken from `other`.
    CoreAlgorithmModel copyWithModel(const CoreAlgorithmModel& other) const { return other; }

    friend bool operator==(const CoreAlgorithmModel&, const CoreAlgorithmModel&) = default;
};
