#include "new/model/region_test_machine_model.h"

#include "generated/json/base/record_io.h"

template <>
struct records::RecordFields<RegionTestMachineData> {
    static constexpr auto fields = std::tuple{
        field("version", &RegionTestMachineData::version),
        field("id", &RegionTestMachineData::id),
        field("region", &RegionTestMachineData::region),
        field("itemCount", &RegionTestMachineData::itemCount),
        field("province", &RegionTestMachineData::province),
        field("keyPoint1", &RegionTestMachineData::keyPoint1),
        field("keyPoint2", &RegionTestMachineData::keyPoint2),
        field("keyPoint3", &RegionTestMachineData::keyPoint3),
        field("audioCount", &RegionTestMachineData::audioCount),
        field("showApp", &RegionTestMachineData::showApp),
    };
};

RECORD_JSON_IO(RegionTestMachineData)

template <>
struct records::RecordFields<RegionTestMachineModel> {
    static constexpr auto fields = std::tuple{
        field("success", &RegionTestMachineModel::success),
        field("data", &RegionTestMachineModel::data),
        field("code", &RegionTestMachineModel::code),
        field("msg", &RegionTestMachineModel::msg),
    };
};

RECORD_JSON_IO(RegionTestMachineModel)
