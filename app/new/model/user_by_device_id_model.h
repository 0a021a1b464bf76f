#pragma once

#include <cstdint>

#include <QString>

#include <nlohmann/json_fwd.hpp>

#include "generated/json/base/json_value.h"
#include "generated/json/base/record_api.h"

// The community account of a learner, looked up by the learner's user id.
struct UserByDeviceIdModel {
    RECORD_JSON_API(UserByDeviceIdModel)

    QString userId;  // the community user id
    QString username;
    QString deviceId;  // the learner's user id, as sent
    JsonValue remark;
    int64_t type = 0;
    QString createTime;
    JsonValue localAvatar;
    QString onlineAvatar;
    int64_t mockLevel = 0;
    int64_t testNum = 0;
    int64_t feedCount = 0;
    int64_t headwearId = 0;
};
