#pragma once

#include <optional>

#include <QCoroTask>

#include "generated/json/base/json_value.h"

// The one API call of the object-storage uploads.
class OssService {
public:
    // The temporary storage credentials (the envelope's data) from the main API host; no value
    // when the request fails. Shows no toast.
    static QCoro::Task<std::optional<JsonValue>> getOssAuth();
};
