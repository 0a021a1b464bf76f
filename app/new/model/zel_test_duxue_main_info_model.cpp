/*
 * Converts the main-info reply between JSON and structs, in three levels: the reply, its data, and
 * the task and evaluate blocks side by side within it. The tables and functions are ordered from
 * the innermost record outwards, each table ahead of the functions that use it. The JSON form of a
 * block is thus defined once, whether it is converted alone or as part of the reply.
 */
#include "new/model/zel_test_duxue_main_info_model.h"

#include "generated/json/base/record_io.h"

template <>
struct records::RecordFields<ZelTestDuxueMainInfoDataTask> {
    // Shares subTitle, icon and title with the evaluate block, but the count has its own key,
    // taskNotSeeCount.
    static constexpr auto fields = std::tuple{
        field("subTitle", &ZelTestDuxueMainInfoDataTask::subTitle),
        field("taskNotSeeCount", &ZelTestDuxueMainInfoDataTask::taskNotSeeCount),
        field("icon", &ZelTestDuxueMainInfoDataTask::icon),
        field("title", &ZelTestDuxueMainInfoDataTask::title),
    };
};

ZelTestDuxueMainInfoDataTask ZelTestDuxueMainInfoDataTask::fromJson(
    const nlohmann::ordered_json& json) {
    return records::read<ZelTestDuxueMainInfoDataTask>(json);
}

nlohmann::ordered_json ZelTestDuxueMainInfoDataTask::toJson() const {
    return records::write(*this);
}

QString ZelTestDuxueMainInfoDataTask::toString() const {
    return QString::fromStdString(toJson().dump());
}

template <>
struct records::RecordFields<ZelTestDuxueMainInfoDataEvaluate> {
    // The counter key is evaluateNotSeeCount here. Because of that one difference, JSON written
    // for a task block doesn't fit this record: its counter would sit under a key this table
    // lacks.
    static constexpr auto fields = std::tuple{
        field("subTitle", &ZelTestDuxueMainInfoDataEvaluate::subTitle),
        field("evaluateNotSeeCount", &ZelTestDuxueMainInfoDataEvaluate::evaluateNotSeeCount),
        field("icon", &ZelTestDuxueMainInfoDataEvaluate::icon),
        field("title", &ZelTestDuxueMainInfoDataEvaluate::title),
    };
};

ZelTestDuxueMainInfoDataEvaluate ZelTestDuxueMainInfoDataEvaluate::fromJson(
    const nlohmann::ordered_json& json) {
    return records::read<ZelTestDuxueMainInfoDataEvaluate>(json);
}

nlohmann::ordered_json ZelTestDuxueMainInfoDataEvaluate::toJson() const {
    return records::write(*this);
}

QString ZelTestDuxueMainInfoDataEvaluate::toString() const {
    return QString::fromStdString(toJson().dump());
}

template <>
struct records::RecordFields<ZelTestDuxueMainInfoData> {
    // Both keys lead to nested records, so a value such as evaluateNotSeeCount is found at
    // data.evaluate.evaluateNotSeeCount in the whole reply, not directly under data.
    static constexpr auto fields = std::tuple{
        field("task", &ZelTestDuxueMainInfoData::task),
        field("evaluate", &ZelTestDuxueMainInfoData::evaluate),
    };
};

ZelTestDuxueMainInfoData ZelTestDuxueMainInfoData::fromJson(const nlohmann::ordered_json& json) {
    return records::read<ZelTestDuxueMainInfoData>(json);
}

nlohmann::ordered_json ZelTestDuxueMainInfoData::toJson() const {
    return records::write(*this);
}

QString ZelTestDuxueMainInfoData::toString() const {
    return QString::fromStdString(toJson().dump());
}

template <>
struct records::RecordFields<ZelTestDuxueMainInfoModel> {
    // The outermost table: code, msg and success lie beside data, so the status can be examined
    // apart from the two blocks.
    static constexpr auto fields = std::tuple{
        field("code", &ZelTestDuxueMainInfoModel::code),
        field("msg", &ZelTestDuxueMainInfoModel::msg),
        field("success", &ZelTestDuxueMainInfoModel::success),
        field("data", &ZelTestDuxueMainInfoModel::data),
    };
};

ZelTestDuxueMainInfoModel ZelTestDuxueMainInfoModel::fromJson(const nlohmann::ordered_json& json) {
    return records::read<ZelTestDuxueMainInfoModel>(json);
}

nlohmann::ordered_json ZelTestDuxueMainInfoModel::toJson() const {
    // Starts from the whole reply, so the nested blocks are part of the result and needn't be
    // converted separately.
    return records::write(*this);
}

QString ZelTestDuxueMainInfoModel::toString() const {
    // Goes through toJson, so the text has the same keys as the table and serves for output, while
    // changes to the string have no effect on the record.
    return QString::fromStdString(toJson().dump());
}
