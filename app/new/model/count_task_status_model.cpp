/*
 * Converts the task-counts reply and the counts nested in it to and from JSON. Each of the two
 * types has its own field table, followed by three short functions that work through it.
 */
#include "new/model/count_task_status_model.h"

#include "generated/json/base/record_io.h"

// Stands before the reply's table and functions, because the reply holds a CountTaskStatusData in
// its "data" field.
template <>
struct records::RecordFields<CountTaskStatusData> {
    static constexpr auto fields = std::tuple{
        field("taskPoints", &CountTaskStatusData::taskPoints),
        field("incompleteCount", &CountTaskStatusData::incompleteCount),
        field("startingCount", &CountTaskStatusData::startingCount),
        field("completeCount", &CountTaskStatusData::completeCount),
    };
};

CountTaskStatusData CountTaskStatusData::fromJson(const nlohmann::ordered_json& json) {
    return records::read<CountTaskStatusData>(json);
}

nlohmann::ordered_json CountTaskStatusData::toJson() const {
    return records::write(*this);
}

QString CountTaskStatusData::toString() const {
    return QString::fromStdString(toJson().dump());
}

// "data" is optional in the struct, so a caller must check that it holds a value before reading
// the counts; a default-constructed reply has success true and no data.
template <>
struct records::RecordFields<CountTaskStatusModel> {
    static constexpr auto fields = std::tuple{
        field("success", &CountTaskStatusModel::success),
        field("code", &CountTaskStatusModel::code),
        field("msg", &CountTaskStatusModel::msg),
        field("data", &CountTaskStatusModel::data),
    };
};

CountTaskStatusModel CountTaskStatusModel::fromJson(const nlohmann::ordered_json& json) {
    return records::read<CountTaskStatusModel>(json);
}

nlohmann::ordered_json CountTaskStatusModel::toJson() const {
    return records::write(*this);
}

QString CountTaskStatusModel::toString() const {
    return QString::fromStdString(toJson().dump());
}
