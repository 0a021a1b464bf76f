/*
 * Converts the explanation sheet and its entries to and from JSON, using one key table for each of
 * the two types. The sheet holds its entries as an optional list, so an absent list and an empty
 * one are different states.
 */
#include "entity/machine_test_instruction_sheet_model_entity.h"

#include "generated/json/base/record_io.h"

// Both tables stand above the conversion functions because a specialization must be declared
// before the code that instantiates it.
template <>
struct records::RecordFields<MachineTestInstructionSheetModelItems> {
    using I = MachineTestInstructionSheetModelItems;
    static constexpr auto fields = std::tuple{
        field("title", &I::title),
        field("content", &I::content),
    };
};

template <>
struct records::RecordFields<MachineTestInstructionSheetModelEntity> {
    using E = MachineTestInstructionSheetModelEntity;
    // "items" is the one nested field; its elements are records with the table above.
    static constexpr auto fields = std::tuple{
        field("title", &E::title),
        field("button", &E::button),
        field("url", &E::url),
        field("items", &E::items),
    };
};

MachineTestInstructionSheetModelItems MachineTestInstructionSheetModelItems::fromJson(
    const nlohmann::ordered_json& json) {
    return records::read<MachineTestInstructionSheetModelItems>(json);
}

nlohmann::ordered_json MachineTestInstructionSheetModelItems::toJson() const {
    return records::write(*this);
}

MachineTestInstructionSheetModelEntity MachineTestInstructionSheetModelEntity::fromJson(
    const nlohmann::ordered_json& json) {
    return records::read<MachineTestInstructionSheetModelEntity>(json);
}

nlohmann::ordered_json MachineTestInstructionSheetModelEntity::toJson() const {
    return records::write(*this);
}
