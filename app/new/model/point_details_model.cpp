/*
 * Converts the point history between JSON and records by means of one table per record, which
 * pairs a JSON key with a member. The reading and writing helpers work from these tables, and
 * toString goes through toJson, so a new member needs a row in its table. Each table stands before
 * the functions that use it, since a template must be specialised before its first use.
 */
#include "new/model/point_details_model.h"

#include "generated/json/base/record_io.h"

template <>
struct records::RecordFields<PointDetailsDataList> {
    // The keys are plain texts that the compiler cannot check against the member names, so a
    // mistyped key still builds.
    static constexpr auto fields = std::tuple{
        field("amount", &PointDetailsDataList::amount),
        field("source", &PointDetailsDataList::source),
        field("createTime", &PointDetailsDataList::createTime),
    };
};

PointDetailsDataList PointDetailsDataList::fromJson(const nlohmann::ordered_json& json) {
    return records::read<PointDetailsDataList>(json);
}

nlohmann::ordered_json PointDetailsDataList::toJson() const {
    return records::write(*this);
}

QString PointDetailsDataList::toString() const {
    // Gives compact JSON on a single line; dump throws if a text holds invalid UTF-8.
    return QString::fromStdString(toJson().dump());
}

template <>
struct records::RecordFields<PointDetailsData> {
    static constexpr auto fields = std::tuple{
        field("total", &PointDetailsData::total),
        field("list", &PointDetailsData::list),
    };
};

PointDetailsData PointDetailsData::fromJson(const nlohmann::ordered_json& json) {
    return records::read<PointDetailsData>(json);
}

nlohmann::ordered_json PointDetailsData::toJson() const {
    return records::write(*this);
}

QString PointDetailsData::toString() const {
    return QString::fromStdString(toJson().dump());
}

template <>
struct records::RecordFields<PointDetailsModel> {
    static constexpr auto fields = std::tuple{
        field("success", &PointDetailsModel::success),
        field("code", &PointDetailsModel::code),
        field("msg", &PointDetailsModel::msg),
        field("data", &PointDetailsModel::data),
    };
};

PointDetailsModel PointDetailsModel::fromJson(const nlohmann::ordered_json& json) {
    return records::read<PointDetailsModel>(json);
}

nlohmann::ordered_json PointDetailsModel::toJson() const {
    return records::write(*this);
}

QString PointDetailsModel::toString() const {
    return QString::fromStdString(toJson().dump());
}
