/*
 * Converts the learning totals and the reply that wraps them. The totals are a class template over
 * a type name, so one field table and one set of functions serve two types. The template's
 * function bodies are here and not in the header, which is why the two types are instantiated
 * explicitly after them; other source files link against those instantiations.
 */
#include "new/model/words_total_info_model.h"

#include "generated/json/base/record_io.h"

// A partial specialization: it matches LearningTotals with any name, so both types share the same
// keys and a change here affects both replies.
template <records::FieldName Name>
struct records::RecordFields<LearningTotals<Name>> {
    static constexpr auto fields = std::tuple{
        field("userId", &LearningTotals<Name>::userId),
        field("createTime", &LearningTotals<Name>::createTime),
        field("updateTime", &LearningTotals<Name>::updateTime),
        field("trainType", &LearningTotals<Name>::trainType),
        field("totalDuration", &LearningTotals<Name>::totalDuration),
        field("totalWordCount", &LearningTotals<Name>::totalWordCount),
        field("totalWrongCount", &LearningTotals<Name>::totalWrongCount),
        field("totalCorrectCount", &LearningTotals<Name>::totalCorrectCount),
        field("totalExamCount", &LearningTotals<Name>::totalExamCount),
        field("badgeType", &LearningTotals<Name>::badgeType),
        field("wordsScoreUrl", &LearningTotals<Name>::wordsScoreUrl),
        field("avgScore", &LearningTotals<Name>::avgScore),
        field("avgZcsScore", &LearningTotals<Name>::avgZcsScore),
        field("avgNasalScore", &LearningTotals<Name>::avgNasalScore),
        field("avgToneScore", &LearningTotals<Name>::avgToneScore),
        field("avgNlhfScore", &LearningTotals<Name>::avgNlhfScore),
        field("avgJqxScore", &LearningTotals<Name>::avgJqxScore),
        field("avgOtherScore", &LearningTotals<Name>::avgOtherScore),
        field("currentMonthDuration", &LearningTotals<Name>::currentMonthDuration),
        field("levelProcess", &LearningTotals<Name>::levelProcess),
        field("id", &LearningTotals<Name>::id),
    };
};

template <records::FieldName Name>
LearningTotals<Name> LearningTotals<Name>::fromJson(const nlohmann::ordered_json& json) {
    // Inside the class's own member, LearningTotals without arguments means LearningTotals<Name>,
    // so each instantiation reads its own type.
    return records::read<LearningTotals>(json);
}

template <records::FieldName Name>
nlohmann::ordered_json LearningTotals<Name>::toJson() const {
    return records::write(*this);
}

template <records::FieldName Name>
QString LearningTotals<Name>::toString() const {
    return QString::fromStdString(toJson().dump());
}

// These must follow the member definitions, since an explicit instantiation emits only members
// whose bodies are already visible. A third type name would need its own line here, or its users
// would fail to link. The two types are distinct despite equal fields, so one can't be assigned to
// the other.
template struct LearningTotals<"WordsTotalInfoData">;
template struct LearningTotals<"WordsSubAvgScoreDataTotalInfo">;

template <>
struct records::RecordFields<WordsTotalInfoModel> {
    static constexpr auto fields = std::tuple{
        field("success", &WordsTotalInfoModel::success),
        field("code", &WordsTotalInfoModel::code),
        field("msg", &WordsTotalInfoModel::msg),
        field("data", &WordsTotalInfoModel::data),
    };
};

// data is a WordsTotalInfoData, the first of the two instantiations above, and not the type used
// by the per-sound averages reply.
WordsTotalInfoModel WordsTotalInfoModel::fromJson(const nlohmann::ordered_json& json) {
    return records::read<WordsTotalInfoModel>(json);
}

nlohmann::ordered_json WordsTotalInfoModel::toJson() const {
    return records::write(*this);
}

QString WordsTotalInfoModel::toString() const {
    return QString::fromStdString(toJson().dump());
}
