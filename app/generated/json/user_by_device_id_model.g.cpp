#include "new/model/user_by_device_id_model.h"

#include "generated/json/base/record_io.h"

template <>
struct records::RecordFields<UserByDeviceIdModel> {
    static constexpr auto fields = std::tuple{
        field("userId", &UserByDeviceIdModel::userId),
        field("username", &UserByDeviceIdModel::username),
        field("deviceId", &UserByDeviceIdModel::deviceId),
        field("remark", &UserByDeviceIdModel::remark),
        field("type", &UserByDeviceIdModel::type),
        field("createTime", &UserByDeviceIdModel::createTime),
        field("localAvatar", &UserByDeviceIdModel::localAvatar),
        field("onlineAvatar", &UserByDeviceIdModel::onlineAvatar),
        field("mockLevel", &UserByDeviceIdModel::mockLevel),
        field("testNum", &UserByDeviceIdModel::testNum),
        field("feedCount", &UserByDeviceIdModel::feedCount),
        field("headwearId", &UserByDeviceIdModel::headwearId),
    };
};

RECORD_JSON_IO(UserByDeviceIdModel)
