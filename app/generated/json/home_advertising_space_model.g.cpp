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

#define HOME_ADVERTISING_RECORD_IO(R)                   \
    R R::fromJson(const nlohmann::ordered_json& json) { \
        return records::read<R>(json);                  \
    }                                                   \
    nlohmann::ordered_json R::toJson() const {          \
        return records::write(*this);                   \
    }                                                   \
    QString R::toString() const {                       \
        return QString::fromStdString(toJson().dump()); \
    }

HOME_ADVERTISING_RECORD_IO(HomeAdvertisingSpaceParamsList)
HOME_ADVERTISING_RECORD_IO(HomeAdvertisingSpaceParams)
HOME_ADVERTISING_RECORD_IO(HomeAdvertisingSpaceModel)

#undef HOME_ADVERTISING_RECORD_IO
