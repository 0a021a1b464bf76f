#pragma once

#include <functional>
#include <optional>

#include <QCoroTask>
#include <QString>

#include <nlohmann/json_fwd.hpp>

#include "entity/online_param_model.h"
#include "service/online_args/online_param_map.h"

class ComputeManager;
class ScoringParamSnapshot;
class ServiceLocator;
class ConstantStorage;

// Where a mapping of the remote arguments goes, in this order: the provider's model, the
// scoring sets in force on the main thread, the worker's copies, the stored "engineModel".
// Any of them may be left empty.
struct OnlineParamTargets {
    std::function<void(const OnlineParamModel&)> publishModel;
    ScoringParamSnapshot* scoring = nullptr;
    ComputeManager* worker = nullptr;
    std::function<void(const nlohmann::ordered_json& engineModel)> storeEngineModel;
};

// The process's remote arguments: the map its getters answer from, fetched once and mapped onto
// the remote-parameter model.
class OnlineParamUtil : public OnlineParamMap {
public:
    using ArgsFetch = std::function<QCoro::Task<std::optional<QString>>()>;

    // Fetches through OnlineArgsService unless another fetch is given.
    explicit OnlineParamUtil(OnlineParamHosts hosts, OnlineParamTargets targets,
                             ArgsFetch fetch = {});
    ~OnlineParamUtil();

    // Fetches the arguments and maps them. A reply whose "state" is "successful" and whose
    // "params" is an object replaces the map; any other reply keeps it. False, with nothing
    // mapped, when no reply text came.
    QCoro::Task<bool> initOnlineArgs();
    // Maps the current map and hands the sets on; the model it published.
    OnlineParamModel initOnlineParam();

private:
    OnlineParamHosts hosts_;
    OnlineParamTargets targets_;
    ArgsFetch fetch_;
};

// The built-in addresses' hosts, as deployment settings (SONARA_WEB_HOST, SONARA_H5_HOST,
// SONARA_IMAGE_HOST, SONARA_CONTENT_HOST).
OnlineParamHosts onlineParamHosts();

// Registers the remote parameters' model with its built-in defaults; a later registration
// changes nothing.
void registerOnlineParamModel(ServiceLocator& locator);
