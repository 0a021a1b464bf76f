#pragma once

#include <vector>

#include <QString>

#include <nlohmann/json_fwd.hpp>

#include "generated/json/base/json_value.h"
#include "generated/json/base/record_api.h"

// One binding of the account; the title "手机号码" marks the mobile number in `info`.
struct GetBindingData {
    RECORD_JSON_API(GetBindingData)

    QString title;
    JsonValue bindValue;
    QString info;
};

// The account's bindings.
struct GetBindingModel {
    RECORD_JSON_API(GetBindingModel)

    int64_t code = 0;
    std::vector<GetBindingData> data;
};
