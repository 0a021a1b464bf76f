#include "service/online_args/online_param_util.h"

#include <nlohmann/json.hpp>

#include "entity/scoring_param_snapshot.h"
#include "framework/service_locator.h"
#include "framework/service_settings.h"
#include "generated/json/base/bounded_json.h"
#include "service/online_args/online_args_service.h"
#include "service/online_args/online_param_loader.h"
#include "utils/clog.h"
#include "utils/compute_manager.h"

OnlineParamUtil::OnlineParamUtil(OnlineParamHosts hosts, OnlineParamTargets targets,
                                 ArgsFetch fetch)
    : hosts_(std::move(hosts)),
      targets_(std::move(targets)),
      fetch_(fetch ? std::move(fetch) : ArgsFetch(&OnlineArgsService::getOnlineArgs)) {}

OnlineParamUtil::~OnlineParamUtil() = default;

QCoro::Task<bool> OnlineParamUtil::initOnlineArgs() {
    const std::optional<QString> text = co_await fetch_();
    if (!text) {
        clog(QStringLiteral("initOnlineArgs error: no reply from the parameter service"));
        co_return false;
    }
    const auto reply = BoundedJson::tryParse<nlohmann::ordered_json>(text->toStdString());
    if (reply.is_object() && reply.value("state", std::string()) == "successful" &&
        reply.contains("params") && reply["params"].is_object()) {
        static_cast<OnlineParamMap&>(*this) = OnlineParamMap(reply["params"]);
    }
    initOnlineParam();
    co_return true;
}

OnlineParamModel OnlineParamUtil::initOnlineParam() {
    const OnlineParamModel model = loadOnlineParamModel(*this, hosts_);
    if (targets_.publishModel) {
        targets_.publishModel(model);
    }
    if (targets_.scoring) {
        targets_.scoring->publish({model.engineModel, model.algorithmModel});
    }
    if (targets_.worker) {
        targets_.worker->updateModel(model.engineModel);
        targets_.worker->updateCoreAlgorithmModel(model.algorithmModel);
    }
    if (targets_.storeEngineModel) {
        targets_.storeEngineModel(model.engineModel->toJson());
    }
    return model;
}

OnlineParamHosts onlineParamHosts() {
    OnlineParamHosts hosts;
    hosts.web = environmentSetting("SONARA_WEB_HOST", QStringLiteral("https://www.kavro.example"));
    hosts.h5 = environmentSetting("SONARA_H5_HOST", QStringLiteral("https://h5.kavro.example"));
    hosts.image =
        environmentSetting("SONARA_IMAGE_HOST", QStringLiteral("https://img.kavro.example"));
    hosts.content =
        environmentSetting("SONARA_CONTENT_HOST", QStringLiteral("https://content.kavro.example"));
    return hosts;
}

void registerOnlineParamModel(ServiceLocator& locator) {
    locator.registerLazySingleton<OnlineParamModel>(
        [] { return std::make_unique<OnlineParamModel>(onlineParamHosts()); });
}
