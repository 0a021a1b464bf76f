#pragma once

#include <cstdint>

#include <QString>

#include <nlohmann/json_fwd.hpp>

#include "generated/json/base/record_api.h"

// One person the learner invited.
struct InviteUserDetail {
    RECORD_JSON_API(InviteUserDetail)

    QString nickName;
    bool point = false;  // the invitation has earned study coins
    int64_t createTime = 0;
    QString avatar;
};
