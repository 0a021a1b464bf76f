#pragma once

#include <cstdint>

#include <QString>

#include <nlohmann/json_fwd.hpp>

#include "generated/json/base/record_api.h"
#include "generated/json/base/required_field.h"

// Temporary object-storage credentials. They live in memory only: the text forms mask them.
struct OssStsCredentialData {
    RECORD_JSON_API(OssStsCredentialData)

    QString accessKeyId;
    QString accessKeySecret;
    QString securityToken;
    QString expiration;  // as served
};

struct OssStsCredentialModel {
    RECORD_JSON_API(OssStsCredentialModel)

    int64_t code = 0;
    records::Required<OssStsCredentialData, "data"> data;
};
