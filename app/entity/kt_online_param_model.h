/*
 * Holds the tuning values of the scoring engine as plain data, with a usable default for a setting
 * that the remote side leaves out. Most values are strings, many of them number lists joined by
 * underscores, and they are stored unsplit, so the code that uses a value has to parse it. An
 * object comes either from default construction or from fromJson, and toJson and toString lead
 * back out. Defaulted equality lets two snapshots be compared as a whole.
 */
#pragma once

#include <cstdint>
#include <string_view>

#include <QString>

#include <nlohmann/json_fwd.hpp>

// The engine scoring parameters (remote "kt_engine_param"), every one with its built-in value.
// Handed to the scoring code as an immutable snapshot.
struct KtOnlineParamModel {
    // Being static, this is neither compared by operator== nor listed in the JSON table.
    static constexpr std::string_view typeName = "KtOnlineParamModel";

    // Three weights in one string, adding up to 1: 0.4 + 0.4 + 0.2. Nothing here checks the count
    // or the sum, so a remote value arrives as sent.
    QString test_ratio = QStringLiteral("0.4_0.4_0.2");
    QString consonant_score_ratio = QStringLiteral("1");
    QString rhyme_score_ratio = QStringLiteral("1");
    QString tone_score_ratio = QStringLiteral("1");
    QString tone_grade = QStringLiteral("95_90_85_80_60");
    QString rhyme_grade_phoneme = QStringLiteral("95_90_80_70_60");
    QString consonant_grade_phoneme = QStringLiteral("95_90_80_70_60");
    QString rhyme_grade = QStringLiteral("95_90_85_80_75_70_60");
    QString consonant_grade = QStringLiteral("95_90_85_80_75_70_60");
    // One of six integer members; the others are strings even when they hold a single number, such
    // as count_end_wrong_word_limit with "70". Changing a member's type changes which JSON values
    // convert.
    int64_t voice_algorithm_low_score = 50;
    int64_t voice_algorithm_deduction_score = 0;
    int64_t voice_algorithm_base_score = 90;
    // With no initializer this starts as a null QString, which Qt compares equal to an empty one.
    // The other switches without a default behave the same way.
    QString use_new_er_algorithm;
    QString switch_new_sub_ratio_cal;
    QString score_sub_speed_list = QStringLiteral("0_0_0_0_0");
    int64_t mistake_read_grade = 15;
    int64_t low_score_grade = 80;
    QString paper_result_phoneme_tone_score_section = QStringLiteral("80_60");
    QString paper_result_phoneme_rhyme_score_section = QStringLiteral("80_60");
    QString paper_result_phoneme_consonant_score_section = QStringLiteral("80_60");
    QString result_tone_ratio = QStringLiteral("1");
    QString test_xs_sub_coefficient_90 = QStringLiteral("1.15_1.1");
    QString test_xs_phoneme_new_ratio = QStringLiteral("1.45_1.45_70");
    QString volume_grade_new = QStringLiteral("30_70");
    QString result_phoneme_sub = QStringLiteral("sub");
    int64_t test_phoneme_score_loss = 5;
    QString test_volume_dividers_3 = QStringLiteral("15_35_60");
    QString test_volume_dividers_2 = QStringLiteral("15_35_60");
    QString test_volume_dividers_1 = QStringLiteral("15_35_60");
    QString test_volume_dividers_0 = QStringLiteral("15_35_60");
    // Four ascending numbers, one more than in the volume divider lists above, so the two kinds of
    // list differ in length.
    QString test_speed_dividers_4 = QStringLiteral("120_155_205_235");
    QString test_speed_dividers_3 = QStringLiteral("120_155_205_235");
    QString test_speed_dividers_2 = QStringLiteral("40_55_100_130");
    QString test_speed_dividers_1 = QStringLiteral("31_36_67_80");
    QString test_speed_dividers_12 = QStringLiteral("35_50_100_130");
    QString test_speed_dividers_default_value;
    QString count_end_wrong_word_limit = QStringLiteral("70");
    QString test_special_material_switch = QStringLiteral("2");
    QString coefficient_tone_3 = QStringLiteral("1.65");
    QString coefficient_tone_33 = QStringLiteral("1.5");
    QString coefficient_tone_0 = QStringLiteral("1.3");
    QString switch_tone33_new;
    QString test_sub_score_ratio = QStringLiteral("1_1_1_1");
    QString test_consonant_score_ratio = QStringLiteral("1_1_1_1_1_1");
    QString test_rhyme_score_ratio = QStringLiteral("1_1_1_1_1_1");
    QString test_tone_score_ratio = QStringLiteral("1_1_1_1");
    QString test_ratio_xs = QStringLiteral("0.4_0.4_0.2");
    QString test_ratio_consonant = QStringLiteral("1");
    QString test_ratio_consonant_v2 = QStringLiteral("1");
    QString test_ratio_rhyme = QStringLiteral("1");
    QString test_ratio_rhyme_v2 = QStringLiteral("1");
    QString test_ratio_tone = QStringLiteral("1");
    QString test_ratio_tone_v2 = QStringLiteral("1");
    QString test_xs_score_sub_549 = QStringLiteral("1.3_1.55_1.25_70");
    QString zel_test_xs_sub_coefficient_90 = QStringLiteral("1.12_1.0");
    QString test_xs_special_material_switch = QStringLiteral("1");
    QString test_dye_xs = QStringLiteral("80_60");
    QString test_dye_xs_3 = QStringLiteral("80_60");
    QString test_xs_score_ratio = QStringLiteral("0.35_0.35_0.3");
    // Four weights where the list above has three, again adding up to 1: 0.27 + 0.27 + 0.26 + 0.2.
    QString test_xs_score_ratio_v2 = QStringLiteral("0.27_0.27_0.26_0.2");
    QString zel_test_xs_sub_coefficient_90_topic = QStringLiteral("1.15_1.0");
    QString test_xs_score_sub_549_topic = QStringLiteral("1.25");
    QString fluencyReduceSwitch;
    // Three ascending bounds beside four scores in the next member. Keep the two lengths in step
    // when changing a default.
    QString fluencyReduceParagraph = QStringLiteral("60_70_82");
    QString fluencyReduceParagraphScore = QStringLiteral("3_2_1_0");
    QString pauseReduceSwitch;
    QString pauseReduceParagraphScore = QStringLiteral("5_4_3_0");
    QString toneTypeReduceByWordOrTermSwitch;
    // Six bounds enclose five ranges, from 0 to 70 up to 92 to 94, and the next member holds five
    // scores.
    QString toneTypeReduceByWordOrTermParagraph = QStringLiteral("0_70_75_85_92_94");
    QString toneTypeReduceByWordOrTermParagraphScore = QStringLiteral("6_5_4_2_1");
    QString toneTypeReduceByWordOrTermRatio1 = QStringLiteral("0.25");
    QString toneTypeReduceByWordOrTermRatio2 = QStringLiteral("0.15");
    QString toneTypeReduceByWordOrTermRatio3 = QStringLiteral("0.1");
    QString toneTypeReduceByArticleOrTopicSwitch;
    // Same shape as the word or term list, but with lower upper bounds: 83, 89 and 92 instead of
    // 85, 92 and 94.
    QString toneTypeReduceByArticleOrTopicParagraph = QStringLiteral("0_70_75_83_89_92");
    QString toneTypeReduceByArticleOrTopicParagraphScore = QStringLiteral("6_5_4_2_1");
    QString toneTypeReduceByArticleOrTopicRatio1 = QStringLiteral("0.25");
    QString toneTypeReduceByArticleOrTopicRatio2 = QStringLiteral("0.15");
    QString toneTypeReduceByArticleOrTopicRatio3 = QStringLiteral("0.1");
    QString snrReduceSwitch;
    // The first bound is negative, so the minus sign belongs to the number and only the underscore
    // separates. Three bounds enclose two ranges, beside two scores in the next member, one of
    // them fractional.
    QString snrReduceParagraph = QStringLiteral("-20_0_8");
    QString snrReduceParagraphScore = QStringLiteral("1_0.5");
    QString topicPauseParam;

    // Starts from the built-in values; a key that is absent or does not convert keeps its value.
    static KtOnlineParamModel fromJson(const nlohmann::ordered_json& json);
    nlohmann::ordered_json toJson() const;
    QString toString() const;
    // Every field taken from `other`.
    KtOnlineParamModel copyWithModel(const KtOnlineParamModel& other) const { return other; }

    // Compares the members in declaration order and stops at the first difference. List strings
    // are compared as text, so "1.0" and "1" count as different.
    friend bool operator==(const KtOnlineParamModel&, const KtOnlineParamModel&) = default;
};
