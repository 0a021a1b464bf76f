/*
 * A plain record of one sign-in reply, with its JSON interface supplied by RECORD_JSON_API.
 */
#pragma once

#include <cstdint>

#include <QString>

#include <nlohmann/json_fwd.hpp>

#include "generated/json/base/record_api.h"

// The daily sign-in answer.
struct SignModel {
    RECORD_JSON_API(SignModel)

    int64_t signNum = 0;
    QString state;
    QString signDate;
    QString message;
};
