#include "new/model/register_model.h"

#include "generated/json/base/record_io.h"

template <>
struct records::RecordFields<RegisterData> {
    static constexpr auto fields = std::tuple{
        field("bindValue", &RegisterData::bindValue),
        field("title", &RegisterData::title),
        field("info", &RegisterData::info),
    };
};

RECORD_JSON_IO(RegisterData)

template <>
struct records::RecordFields<RegisterModel> {
    static constexpr auto fields = std::tuple{
        field("code", &RegisterModel::code),
        field("data", &RegisterModel::data),
    };
};

RECORD_JSON_IO(RegisterModel)
