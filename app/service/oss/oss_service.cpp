#include "service/oss/oss_service.h"

#include "http/api.h"

QCoro::Task<std::optional<JsonValue>> OssService::getOssAuth() {
    co_return co_await api().get<JsonValue>(QStringLiteral("nuvoPay/common/ossStsCredential.do"));
}
