#pragma once

#include <QString>

#include <nlohmann/json_fwd.hpp>

#include "generated/json/base/json_value.h"
#include "generated/json/base/record_api.h"
#include "generated/json/base/required_field.h"
#include "new/model/get_info_model.h"

// The answer of a password, code or registration login.
struct QuickLoginModel {
    RECORD_JSON_API(QuickLoginModel)

    QString msg;
    JsonValue code;  // 200 on success, as the service sends it
    records::Required<UserInfo, "user"> user;
};
