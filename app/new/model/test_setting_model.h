#pragma once

#include <cstdint>
#include <string_view>

#include <QString>

#include <nlohmann/json_fwd.hpp>

#include "generated/json/base/record_api.h"

// The learner's text size for the model essays of proposition-speaking practice, kept in the
// preference "testSetting".
struct TestSettingModel {
    RECORD_JSON_API(TestSettingModel)

    int64_t fontSize = 1;  // 1, 2 or 3: the choice of the test-setting dialog

    // The dialog's reset.
    void init() { fontSize = 1; }
};
