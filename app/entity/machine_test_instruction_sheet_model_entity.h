#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include <QString>

#include <nlohmann/json_fwd.hpp>

// One entry of the mock-exam record list's explanation sheet.
struct MachineTestInstructionSheetModelItems {
    static constexpr std::string_view typeName = "MachineTestInstructionSheetModelItems";

    std::optional<QString> title;
    std::optional<QString> content;

    static MachineTestInstructionSheetModelItems fromJson(const nlohmann::ordered_json& json);
    nlohmann::ordered_json toJson() const;
};

// The explanation sheet: heading, entries and a button that may open a page.
struct MachineTestInstructionSheetModelEntity {
    static constexpr std::string_view typeName = "MachineTestInstructionSheetModelEntity";

    std::optional<QString> title;
    std::optional<QString> button;
    std::optional<QString> url;
    std::optional<std::vector<MachineTestInstructionSheetModelItems>> items;

    static MachineTestInstructionSheetModelEntity fromJson(const nlohmann::ordered_json& json);
    nlohmann::ordered_json toJson() const;
};
