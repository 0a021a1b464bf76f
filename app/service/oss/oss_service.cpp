#include "service/oss/oss_service.h"

#include "http/api.h"

QCoro::Task<std::optional<JsonValue>> OssService::getOssAuth() {
    auto pending = api().get<JsonValue>(QStringLiteral("nuvoPay/common/ossStsCredential.do"));
    co_return co_await std::move(pending);
}
