#include "service/online_args/online_args_service.h"

#include <exception>

#include <QDebug>

#include <nlohmann/json.hpp>

#include "framework/service_settings.h"
#include "generated/json/base/bounded_json.h"
#include "http/api.h"
#include "http/http.h"
#include "http/http_manager.h"
#include "lib_base/utils/json_util.h"

namespace {

using OnlineDocJson = nlohmann::ordered_json;

// The reply as the parameter documents are read: JSON texts decoded, "_win" keys winning.
OnlineDocJson optimisedOnlineDocument(const OnlineDocJson& reply) {
    try {
        return JsonUtil::processPlatformSpecificFields(JsonUtil::expandJson(reply));
    } catch (const std::exception&) {
        return reply;
    }
}

// The reply's "state"; one that is not a text counts as none, so the defaults stand in.
std::string onlineDocumentState(const OnlineDocJson& document) {
    const auto state = document.find("state");
    return state != document.end() && state->is_string() ? state->get<std::string>()
                                                         : std::string();
}

OnlineParams registeredOnlineParams(const OnlineDocJson& document) {
    OnlineDocJson params = document.value("params", OnlineDocJson::object());
    if (!params.is_object()) {
        params = OnlineDocJson::object();
    }
    // A section the document lacks keeps its defaults.
    OnlineDocJson complete = OnlineParams::withDefaults().toJson();
    for (const auto& [key, value] : params.items()) {
        if (complete.contains(key) && value.is_object()) {
            complete[key] = value;
        }
    }
    return OnlineParams::fromJson(complete);
}

}  // namespace

QString onlineParamsAppId() {
    return environmentSetting("SONARA_ONLINE_PARAMS_APP_ID",
                              QStringLiteral("9d2f6c0b5e1a47d38b0c2e6f4a9d1b57"));
}

QString onlineArgsAppId() {
    return environmentSetting("SONARA_ONLINE_ARGS_APP_ID",
                              QStringLiteral("e4b7a29c06d5831f7c2ab94e60d3f18c"));
}

QString OnlineArgsService::getOnlineAppId() {
    return QStringLiteral("apps/") + onlineArgsAppId();
}

QCoro::Task<std::optional<QString>> OnlineArgsService::getOnlineArgs() {
    return api().getText(getOnlineAppId(), {.clientTag = otherTag});
}

QCoro::Task<OnlineParams> OnlineService::initOnlineParams() {
    QVRequestOptions options;
    options.isDirectReturn = true;
    options.showToastOnError = false;
    options.addDefaultParam = false;
    int failCode = 0;
    QString failMessage;
    options.onFail = [&failCode, &failMessage](int code, const QString& message) {
        failCode = code;
        failMessage = message;
    };
    auto pending = HttpManager::instance().getRequest<JsonValue>(
        QStringLiteral("apps/") + onlineParamsAppId(), std::move(options));
    const auto reply = co_await std::move(pending);
    OnlineDocJson document = reply ? reply->json() : OnlineDocJson();
    if (document.is_string()) {
        document = BoundedJson::tryParse<OnlineDocJson>(document.get<std::string>());
    }
    if (document.is_object()) {
        document = optimisedOnlineDocument(document);
        const std::string state = onlineDocumentState(document);
        if (state == "successful") {
            try {
                OnlineParams params = registeredOnlineParams(document);
                qDebug().noquote() << QStringLiteral("在线参数初始化成功");
                co_return params;
            } catch (const std::exception& error) {
                failCode = 409;
                failMessage = QString::fromUtf8(error.what());
            }
        } else {
            failMessage = QString::fromStdString(state);
        }
    }
    qWarning().noquote() << QStringLiteral("在线参数初始化失败，将使用默认值") +
                                QStringLiteral(" code:") + QString::number(failCode) +
                                QStringLiteral("  msg:") + failMessage;
    co_return OnlineParams::withDefaults();
}
