#include "new/model/quick_login_model.h"

#include "generated/json/base/record_io.h"

template <>
struct records::RecordFields<QuickLoginModel> {
    static constexpr auto fields = std::tuple{
        field("msg", &QuickLoginModel::msg),
        field("code", &QuickLoginModel::code),
        field("user", &QuickLoginModel::user),
    };
};

RECORD_JSON_IO(QuickLoginModel)
