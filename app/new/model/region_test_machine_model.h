#pragma once

#include <cstdint>
#include <vector>

#include <QString>

#include <nlohmann/json_fwd.hpp>

#include "generated/json/base/record_api.h"

// One region the machine exam offers: `province` is shown, `region` is stored when chosen.
struct RegionTestMachineData {
    RECORD_JSON_API(RegionTestMachineData)

    int64_t version = 0;
    int64_t id = 0;
    QString region;
    int64_t itemCount = 0;
    QString province;
    QString keyPoint1;
    QString keyPoint2;
    QString keyPoint3;
    int64_t audioCount = 0;
    QString showApp;
};

// The regions of the machine exam; an empty list leaves the choice to the built-in lists.
struct RegionTestMachineModel {
    RECORD_JSON_API(RegionTestMachineModel)

    bool success = false;
    std::vector<RegionTestMachineData> data;
    int64_t code = 0;
    QString msg;
};
