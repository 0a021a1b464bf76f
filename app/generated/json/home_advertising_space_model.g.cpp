#include "new/model/home_advertising_space_model.h"

#include "generated/json/base/record_io.h"

template <>
struct records::RecordFields<HomeAdvertisingSpaceParamsList> {
    static constexpr auto fields = std::tuple{
        field("title", &HomeAdvertisingSpaceParamsList::title),
        field("subTitle", &HomeAdvertisingSpaceParamsList::subTitle),
        field("icon", &HomeAdvertisingSpaceParamsList::icon),
        field("region", &HomeAdvertisingSpaceParamsList::region),
        field("type", &HomeAdvertisingSpaceParamsList::type),
        field("courseId", &HomeAdvertisingSpaceParamsList::courseId),
        field("url", &HomeAdvertisingSpaceParamsList::url),
        field("oriented", &HomeAdvertisingSpaceParamsList::oriented),
        field("bgColor", &HomeAdvertisingSpaceParamsList::bgColor),
    };
};

template <>
struct records::RecordFields<HomeAdvertisingSpaceParams> {
    static constexpr auto fields = std::tuple{
        field("open", &HomeAdvertisingSpaceParams::open),
        field("list", &HomeAdvertisingSpaceParams::list),
    };
};

template <>
struct records::RecordFields<HomeAdvertisingSpaceModel> {
    static constexpr auto fields = std::tuple{
        field("state", &HomeAdvertisingSpaceModel::state),
        field("params", &HomeAdvertisingSpaceModel::params),
    };
};

RECORD_JSON_IO(HomeAdvertisingSpaceParamsList)
RECORD_JSON_IO(HomeAdvertisingSpaceParams)
RECORD_JSON_IO(HomeAdvertisingSpaceModel)
