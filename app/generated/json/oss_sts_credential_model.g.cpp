#include "new/model/oss_sts_credential_model.h"

#include "generated/json/base/record_io.h"
#include "http/login_diagnostics_interceptor.h"

namespace {

// The writer's JSON text with the credential values masked.
QString ossStsMaskedText(const nlohmann::ordered_json& written) {
    return QString::fromStdString(LoginDiagnosticsInterceptor::sanitize(written).dump());
}

}  // namespace

template <>
struct records::RecordFields<OssStsCredentialData> {
    static constexpr auto fields = std::tuple{
        field("accessKeyId", &OssStsCredentialData::accessKeyId),
        field("accessKeySecret", &OssStsCredentialData::accessKeySecret),
        field("securityToken", &OssStsCredentialData::securityToken),
        field("expiration", &OssStsCredentialData::expiration),
    };
};

OssStsCredentialData OssStsCredentialData::fromJson(const nlohmann::ordered_json& json) {
    return records::read<OssStsCredentialData>(json);
}

nlohmann::ordered_json OssStsCredentialData::toJson() const {
    return records::write(*this);
}

QString OssStsCredentialData::toString() const {
    return ossStsMaskedText(toJson());
}

template <>
struct records::RecordFields<OssStsCredentialModel> {
    static constexpr auto fields = std::tuple{
        field("code", &OssStsCredentialModel::code),
        field("data", &OssStsCredentialModel::data),
    };
};

OssStsCredentialModel OssStsCredentialModel::fromJson(const nlohmann::ordered_json& json) {
    return records::read<OssStsCredentialModel>(json);
}

nlohmann::ordered_json OssStsCredentialModel::toJson() const {
    return records::write(*this);
}

QString OssStsCredentialModel::toString() const {
    return ossStsMaskedText(toJson());
}
