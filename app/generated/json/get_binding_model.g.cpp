/*
 * Maps GetBindingData and its envelope GetBindingModel to JSON keys, with each table directly
 * before its own RECORD_JSON_IO line.
 */
#include "new/model/get_binding_model.h"

#include "generated/json/base/record_io.h"

template <>
struct records::RecordFields<GetBindingData> {
    static constexpr auto fields = std::tuple{
        field("title", &GetBindingData::title),
        field("bindValue", &GetBindingData::bindValue),
        field("info", &GetBindingData::info),
    };
};

RECORD_JSON_IO(GetBindingData)

template <>
struct records::RecordFields<GetBindingModel> {
    // msg and success have no entry here, unlike in the GetCourseJoinModel table.
    static constexpr auto fields = std::tuple{
        field("code", &GetBindingModel::code),
        field("data", &GetBindingModel::data),
    };
};

RECORD_JSON_IO(GetBindingModel)
