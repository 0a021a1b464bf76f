/*
 * Turns the scoring parameters into JSON and back through a single compile-time table that pairs
 * each key with a member pointer. fromJson and toJson hand the type to records::read and
 * records::write and name no field themselves, so reading and writing cannot drift apart. toString
 * builds on toJson, so a change to the table reaches the text form as well. The methods share no
 * state; each works on its argument or on the object it is called on.
 */
#include "entity/kt_online_param_model.h"

#include "generated/json/base/record_io.h"

// This explicit specialization has to stay above fromJson and toJson: C++ requires it to be
// declared before the first use that would instantiate RecordFields for this type. The unqualified
// field calls inside resolve because the specialization belongs to namespace records.
template <>
struct records::RecordFields<KtOnlineParamModel> {
    using M = KtOnlineParamModel;
    // A new member needs an entry here as well as its declaration. Without one it still compiles
    // and still counts in operator==, but it is not carried by the JSON. The compiler checks the
    // member pointer but not the key text, so a misspelt key reads as absent and the member keeps
    // its built-in value. Keys mix snake_case and camelCase and must match the incoming JSON
    // exactly. The member's type decides the JSON type: tone_grade travels as the one string
    // "95_90_85_80_60", with no splitting here, while low_score_grade is an integer.
    static constexpr auto fields = std::tuple{
        field("test_ratio", &M::test_ratio),
        field("consonant_score_ratio", &M::consonant_score_ratio),
        field("rhyme_score_ratio", &M::rhyme_score_ratio),
        field("tone_score_ratio", &M::tone_score_ratio),
        field("tone_grade", &M::tone_grade),
        field("rhyme_grade_phoneme", &M::rhyme_grade_phoneme),
        field("consonant_grade_phoneme", &M::consonant_grade_phoneme),
        field("rhyme_grade", &M::rhyme_grade),
        field("consonant_grade", &M::consonant_grade),
        field("voice_algorithm_low_score", &M::voice_algorithm_low_score),
        field("voice_algorithm_deduction_score", &M::voice_algorithm_deduction_score),
        field("voice_algorithm_base_score", &M::voice_algorithm_base_score),
        field("use_new_er_algorithm", &M::use_new_er_algorithm),
        field("switch_new_sub_ratio_cal", &M::switch_new_sub_ratio_cal),
        field("score_sub_speed_list", &M::score_sub_speed_list),
        field("mistake_read_grade", &M::mistake_read_grade),
        field("low_score_grade", &M::low_score_grade),
        field("paper_result_phoneme_tone_score_section",
              &M::paper_result_phoneme_tone_score_section),
        field("paper_result_phoneme_rhyme_score_section",
              &M::paper_result_phoneme_rhyme_score_section),
        field("paper_result_phoneme_consonant_score_section",
              &M::paper_result_phoneme_consonant_score_section),
        field("result_tone_ratio", &M::result_tone_ratio),
        field("test_xs_sub_coefficient_90", &M::test_xs_sub_coefficient_90),
        field("test_xs_phoneme_new_ratio", &M::test_xs_phoneme_new_ratio),
        field("volume_grade_new", &M::volume_grade_new),
        field("result_phoneme_sub", &M::result_phoneme_sub),
        field("test_phoneme_score_loss", &M::test_phoneme_score_loss),
        field("test_volume_dividers_3", &M::test_volume_dividers_3),
        field("test_volume_dividers_2", &M::test_volume_dividers_2),
        field("test_volume_dividers_1", &M::test_volume_dividers_1),
        field("test_volume_dividers_0", &M::test_volume_dividers_0),
        field("test_speed_dividers_4", &M::test_speed_dividers_4),
        field("test_speed_dividers_3", &M::test_speed_dividers_3),
        field("test_speed_dividers_2", &M::test_speed_dividers_2),
        field("test_speed_dividers_1", &M::test_speed_dividers_1),
        field("test_speed_dividers_12", &M::test_speed_dividers_12),
        field("test_speed_dividers_default_value", &M::test_speed_dividers_default_value),
        field("count_end_wrong_word_limit", &M::count_end_wrong_word_limit),
        field("test_special_material_switch", &M::test_special_material_switch),
        field("coefficient_tone_3", &M::coefficient_tone_3),
        field("coefficient_tone_33", &M::coefficient_tone_33),
        field("coefficient_tone_0", &M::coefficient_tone_0),
        field("switch_tone33_new", &M::switch_tone33_new),
        field("test_sub_score_ratio", &M::test_sub_score_ratio),
        field("test_consonant_score_ratio", &M::test_consonant_score_ratio),
        field("test_rhyme_score_ratio", &M::test_rhyme_score_ratio),
        field("test_tone_score_ratio", &M::test_tone_score_ratio),
        field("test_ratio_xs", &M::test_ratio_xs),
        field("test_ratio_consonant", &M::test_ratio_consonant),
        field("test_ratio_consonant_v2", &M::test_ratio_consonant_v2),
        field("test_ratio_rhyme", &M::test_ratio_rhyme),
        field("test_ratio_rhyme_v2", &M::test_ratio_rhyme_v2),
        field("test_ratio_tone", &M::test_ratio_tone),
        field("test_ratio_tone_v2", &M::test_ratio_tone_v2),
        field("test_xs_score_sub_549", &M::test_xs_score_sub_549),
        field("zel_test_xs_sub_coefficient_90", &M::zel_test_xs_sub_coefficient_90),
        field("test_xs_special_material_switch", &M::test_xs_special_material_switch),
        field("test_dye_xs", &M::test_dye_xs),
        field("test_dye_xs_3", &M::test_dye_xs_3),
        field("test_xs_score_ratio", &M::test_xs_score_ratio),
        field("test_xs_score_ratio_v2", &M::test_xs_score_ratio_v2),
        field("zel_test_xs_sub_coefficient_90_topic", &M::zel_test_xs_sub_coefficient_90_topic),
        field("test_xs_score_sub_549_topic", &M::test_xs_score_sub_549_topic),
        field("fluencyReduceSwitch", &M::fluencyReduceSwitch),
        field("fluencyReduceParagraph", &M::fluencyReduceParagraph),
        field("fluencyReduceParagraphScore", &M::fluencyReduceParagraphScore),
        field("pauseReduceSwitch", &M::pauseReduceSwitch),
        field("pauseReduceParagraphScore", &M::pauseReduceParagraphScore),
        field("toneTypeReduceByWordOrTermSwitch", &M::toneTypeReduceByWordOrTermSwitch),
        field("toneTypeReduceByWordOrTermParagraph", &M::toneTypeReduceByWordOrTermParagraph),
        field("toneTypeReduceByWordOrTermParagraphScore",
              &M::toneTypeReduceByWordOrTermParagraphScore),
        field("toneTypeReduceByWordOrTermRatio1", &M::toneTypeReduceByWordOrTermRatio1),
        field("toneTypeReduceByWordOrTermRatio2", &M::toneTypeReduceByWordOrTermRatio2),
        field("toneTypeReduceByWordOrTermRatio3", &M::toneTypeReduceByWordOrTermRatio3),
        field("toneTypeReduceByArticleOrTopicSwitch", &M::toneTypeReduceByArticleOrTopicSwitch),
        field("toneTypeReduceByArticleOrTopicParagraph",
              &M::toneTypeReduceByArticleOrTopicParagraph),
        field("toneTypeReduceByArticleOrTopicParagraphScore",
              &M::toneTypeReduceByArticleOrTopicParagraphScore),
        field("toneTypeReduceByArticleOrTopicRatio1", &M::toneTypeReduceByArticleOrTopicRatio1),
        field("toneTypeReduceByArticleOrTopicRatio2", &M::toneTypeReduceByArticleOrTopicRatio2),
        field("toneTypeReduceByArticleOrTopicRatio3", &M::toneTypeReduceByArticleOrTopicRatio3),
        field("snrReduceSwitch", &M::snrReduceSwitch),
        field("snrReduceParagraph", &M::snrReduceParagraph),
        field("snrReduceParagraphScore", &M::snrReduceParagraphScore),
        field("topicPauseParam", &M::topicPauseParam),
    };
};

// The result is a new object returned by value, so a snapshot already handed out is not changed by
// a later read. To apply an update, replace the old snapshot with the returned one.
KtOnlineParamModel KtOnlineParamModel::fromJson(const nlohmann::ordered_json& json) {
    return records::read<KtOnlineParamModel>(json);
}

// Builds a fresh tree on each call, so the caller may edit it without touching this object. The
// ordered_json type keeps keys in the order they were inserted instead of sorting them by name.
nlohmann::ordered_json KtOnlineParamModel::toJson() const {
    return records::write(*this);
}

// Calling dump() with no indent gives compact JSON on one line, where an integer member looks like
// "low_score_grade":80 and a list member stays a quoted string. Non-ASCII characters are left as
// UTF-8 by dump(), and fromStdString decodes UTF-8, so such text survives the trip.
QString KtOnlineParamModel::toString() const {
    return QString::fromStdString(toJson().dump());
}
