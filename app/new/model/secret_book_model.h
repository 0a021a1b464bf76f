#pragma once

#include <vector>

#include <QString>

#include <nlohmann/json_fwd.hpp>

#include "generated/json/base/record_api.h"

// The secret-book document of a lesson: a top image, the key points and the ideas to explore.
struct SecretBookModel {
    RECORD_JSON_API(SecretBookModel)

    QString tg;  // the image at the top
    QString tg1;
    std::vector<QString> zyyd;  // lines under "注意要点"
    std::vector<QString> sltz;  // lines under "思路拓展"
    QString title;
};
