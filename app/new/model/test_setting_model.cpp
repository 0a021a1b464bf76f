/*
 * Maps the JSON key fontSize to its member, then lets RECORD_JSON_IO supply the record's JSON
 * functions.
 */
#include "new/model/test_setting_model.h"

#include "generated/json/base/record_io.h"

using records::field;

template <>
struct records::RecordFields<TestSettingModel> {
    using T = TestSettingModel;
    static constexpr auto fields = std::tuple{
        field("fontSize", &T::fontSize),
    };
};

RECORD_JSON_IO(TestSettingModel)
