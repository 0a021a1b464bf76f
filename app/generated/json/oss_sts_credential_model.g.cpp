#include "entity/oss_sts_credential_model.h"

#include <string>
#include <utility>

#include "generated/json/base/record_io.h"

namespace {

// The writer's JSON of the credentials with their values masked; an empty one stays empty.
nlohmann::ordered_json ossStsMaskedCredential(nlohmann::ordered_json written) {
    for (const char* key : {"accessKeyId", "accessKeySecret", "securityToken"}) {
        nlohmann::ordered_json& value = written[key];
        if (!value.get_ref<const std::string&>().empty()) {
            value = "[REDACTED]";
        }
    }
    return written;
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
    return QString::fromStdString(ossStsMaskedCredential(toJson()).dump());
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
    nlohmann::ordered_json written = toJson();
    written["data"] = ossStsMaskedCredential(std::move(written["data"]));
    return QString::fromStdString(written.dump());
}
