#include "entity/oss_result_model.h"

#include "generated/json/base/record_io.h"

template <>
struct records::RecordFields<OssResultResponse> {
    static constexpr auto fields = std::tuple{
        field("RequestId", &OssResultResponse::requestId),
        field("Result", &OssResultResponse::result),
        field("AudioDuration", &OssResultResponse::audioDuration),
        field("WordSize", &OssResultResponse::wordSize),
        field("WordList", &OssResultResponse::wordList),
    };
};

template <>
struct records::RecordFields<OssResultModel> {
    static constexpr auto fields = std::tuple{
        field("Response", &OssResultModel::response),
    };
};

OssResultResponse OssResultResponse::fromJson(const nlohmann::ordered_json& json) {
    return records::read<OssResultResponse>(json);
}

nlohmann::ordered_json OssResultResponse::toJson() const {
    return records::write(*this);
}

QString OssResultResponse::toString() const {
    return QString::fromStdString(toJson().dump());
}

OssResultModel OssResultModel::fromJson(const nlohmann::ordered_json& json) {
    return records::read<OssResultModel>(json);
}

nlohmann::ordered_json OssResultModel::toJson() const {
    return records::write(*this);
}

QString OssResultModel::toString() const {
    return QString::fromStdString(toJson().dump());
}
