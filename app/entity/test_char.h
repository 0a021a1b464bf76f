#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include <QString>

#include <nlohmann/json_fwd.hpp>

// The engine's result for one character.
struct TestChar {
    static constexpr std::string_view typeName = "TestChar";

    // Initials used to split a syllable; "zh", "ch", "sh" come before "z", "c", "s".
    std::vector<QString> shengMu{
        QStringLiteral("b"),  QStringLiteral("p"), QStringLiteral("m"),  QStringLiteral("f"),
        QStringLiteral("d"),  QStringLiteral("t"), QStringLiteral("n"),  QStringLiteral("l"),
        QStringLiteral("g"),  QStringLiteral("k"), QStringLiteral("h"),  QStringLiteral("j"),
        QStringLiteral("q"),  QStringLiteral("x"), QStringLiteral("zh"), QStringLiteral("ch"),
        QStringLiteral("sh"), QStringLiteral("r"), QStringLiteral("z"),  QStringLiteral("c"),
        QStringLiteral("s"),  QStringLiteral("y"), QStringLiteral("w")};
    std::optional<double> score;
    std::optional<double> toneScore;
    std::optional<int64_t> tone;
    std::optional<QString> cn;
    std::optional<QString> py;
    std::optional<int64_t> start;
    std::optional<int64_t> end;
    std::optional<double> consonantScore;
    std::optional<double> rhymeScore;
    std::optional<QString> consonant;
    std::optional<QString> rhyme;
    std::optional<QString> recConsonant;
    std::optional<QString> recRhyme;
    std::optional<int64_t> recTone;
    std::optional<bool> isLoss;

    static TestChar fromJson(const nlohmann::ordered_json& json);
    nlohmann::ordered_json toJson() const;
    // Fails: the record has no short form of its own.
    [[noreturn]] nlohmann::ordered_json toJsonOss() const;

    // `py` with the tone mark of `tone` on its vowel: "zhang" and 1 give "zhāng".
    QString signPinyin() const;
    // The group numbers of the initial and the final ("412" for zh + ang), "0" for neither.
    QString getType() const;
};

// The five numbers of one scored character that an item collects for upload.
struct CharScoreUp {
    static constexpr std::string_view typeName = "CharScoreUp";

    std::optional<QString> cn;
    std::optional<double> score;
    std::optional<double> consonantScore;
    std::optional<double> rhymeScore;
    std::optional<double> toneScore;

    static CharScoreUp fromJson(const nlohmann::ordered_json& json);
    nlohmann::ordered_json toJson() const;
};
