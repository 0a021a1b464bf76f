#include "new/model/sign_model.h"

#include "generated/json/base/record_io.h"

template <>
struct records::RecordFields<SignModel> {
    static constexpr auto fields = std::tuple{
        field("signNum", &SignModel::signNum),
        field("state", &SignModel::state),
        field("signDate", &SignModel::signDate),
        field("message", &SignModel::message),
    };
};

RECORD_JSON_IO(SignModel)
