#pragma once

#include <cstdint>

#include <QString>

#include <nlohmann/json_fwd.hpp>

#include "generated/json/base/record_api.h"

// The learner's invitation summary.
struct UserInviteInfoModel {
    RECORD_JSON_API(UserInviteInfoModel)

    int64_t point = 0;  // the study coins per registration
    int64_t invitePoints = 0;
    int64_t inviteCount = 0;
    QString rules;  // "\n" written as two characters marks a line break
};
