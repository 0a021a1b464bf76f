#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include <QString>

#include <nlohmann/json_fwd.hpp>

#include "annotations/db_annotations.h"

// The record of the schema's test_users table, which is declared but never created.
struct TestUserEntity {
    static constexpr std::string_view typeName = "TestUserEntity";

    std::optional<int64_t> id = 0;  // column "user_id"
    std::optional<QString> userName = QString();
    std::optional<int64_t> age = 0;

    // The column values that hold a value, under their column names.
    nlohmann::ordered_json toRow() const;
    RECORD_TABLE_API(TestUserEntity)
};
