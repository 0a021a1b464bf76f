#include "new/model/words_total_info_model.h"

#include "generated/json/base/record_io.h"

template <>
struct records::RecordFields<WordsTotalInfoData> {
    static constexpr auto fields = std::tuple{
        field("userId", &WordsTotalInfoData::userId),
        field("createTime", &WordsTotalInfoData::createTime),
        field("updateTime", &WordsTotalInfoData::updateTime),
        field("trainType", &WordsTotalInfoData::trainType),
        field("totalDuration", &WordsTotalInfoData::totalDuration),
        field("totalWordCount", &WordsTotalInfoData::totalWordCount),
        field("totalWrongCount", &WordsTotalInfoData::totalWrongCount),
        field("totalCorrectCount", &WordsTotalInfoData::totalCorrectCount),
        field("totalExamCount", &WordsTotalInfoData::totalExamCount),
        field("badgeType", &WordsTotalInfoData::badgeType),
        field("wordsScoreUrl", &WordsTotalInfoData::wordsScoreUrl),
        field("avgScore", &WordsTotalInfoData::avgScore),
        field("avgZcsScore", &WordsTotalInfoData::avgZcsScore),
        field("avgNasalScore", &WordsTotalInfoData::avgNasalScore),
        field("avgToneScore", &WordsTotalInfoData::avgToneScore),
        field("avgNlhfScore", &WordsTotalInfoData::avgNlhfScore),
        field("avgJqxScore", &WordsTotalInfoData::avgJqxScore),
        field("avgOtherScore", &WordsTotalInfoData::avgOtherScore),
        field("currentMonthDuration", &WordsTotalInfoData::currentMonthDuration),
        field("levelProcess", &WordsTotalInfoData::levelProcess),
        field("id", &WordsTotalInfoData::id),
    };
};

WordsTotalInfoData WordsTotalInfoData::fromJson(const nlohmann::ordered_json& json) {
    return records::read<WordsTotalInfoData>(json);
}

nlohmann::ordered_json WordsTotalInfoData::toJson() const {
    return records::write(*this);
}

QString WordsTotalInfoData::toString() const {
    return QString::fromStdString(toJson().dump());
}

template <>
struct records::RecordFields<WordsTotalInfoModel> {
    static constexpr auto fields = std::tuple{
        field("success", &WordsTotalInfoModel::success),
        field("code", &WordsTotalInfoModel::code),
        field("msg", &WordsTotalInfoModel::msg),
        field("data", &WordsTotalInfoModel::data),
    };
};

WordsTotalInfoModel WordsTotalInfoModel::fromJson(const nlohmann::ordered_json& json) {
    return records::read<WordsTotalInfoModel>(json);
}

nlohmann::ordered_json WordsTotalInfoModel::toJson() const {
    return records::write(*this);
}

QString WordsTotalInfoModel::toString() const {
    return QString::fromStdString(toJson().dump());
}
