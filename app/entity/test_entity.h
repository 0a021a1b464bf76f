#pragma once

#include <string_view>

#include <QString>

#include <nlohmann/json_fwd.hpp>

#include "generated/json/base/record_api.h"

// A record with a single text id; kept for the converter table.
struct TestEntity {
    RECORD_JSON_API(TestEntity)

    QString id;
};
