/*
 * Moves the task counts and the points between JSON and the record through one field table shared
 * by reading and writing. All four members are optional, so an unset count stays distinguishable
 * from a count of 0.
 */
#include "entity/count_task_status_entity.h"

#include "generated/json/base/record_io.h"

template <>
struct records::RecordFields<CountTaskStatusEntity> {
    static constexpr auto fields = std::tuple{
        field("incompleteCount", &CountTaskStatusEntity::incompleteCount),
        field("startingCount", &CountTaskStatusEntity::startingCount),
        field("completeCount", &CountTaskStatusEntity::completeCount),
        field("taskPoints", &CountTaskStatusEntity::taskPoints),
    };
};

CountTaskStatusEntity CountTaskStatusEntity::fromJson(const nlohmann::ordered_json& json) {
    return records::read<CountTaskStatusEntity>(json);
}

nlohmann::ordered_json CountTaskStatusEntity::toJson() const {
    return records::write(*this);
}

// Goes through toJson, so a field added to the table shows up here too.
QString CountTaskStatusEntity::toString() const {
    return QString::fromStdString(toJson().dump());
}
