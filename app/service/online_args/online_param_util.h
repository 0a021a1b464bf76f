#pragma once

#include <functional>
#include <memory>
#include <optional>

#include <QCoroTask>
#include <QString>

#include <nlohmann/json_fwd.hpp>

#include "new/model/online_param_model.h"

class ComputeManager;
class ScoringParamSnapshot;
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

// The remote-argument map of the process and its mapping onto the remote-parameter model.
class OnlineParamUtil {
public:
    using ArgsFetch = std::function<QCoro::Task<std::optional<QString>>()>;

    // Fetches through OnlineArgsService unless another fetch is given.
    explicit OnlineParamUtil(OnlineParamHosts hosts, OnlineParamTargets targets,
                             ArgsFetch fetch = {});
    ~OnlineParamUtil();

    // Fetches the arguments and maps them. A reply whose "state" is "successful" replaces the
    // map; any other reply keeps it. False, with nothing mapped, when no reply text came.
    QCoro::Task<bool> initOnlineArgs();
    // Maps the current map and hands the sets on; the model it published.
    OnlineParamModel initOnlineParam();

    const nlohmann::ordered_json& onlineArgs() const;
    // The raw text of a key; empty when absent or not a text.
    QString value(const QString& key) const;

private:
    OnlineParamHosts hosts_;
    OnlineParamTargets targets_;
    ArgsFetch fetch_;
    std::unique_ptr<nlohmann::ordered_json> args_;
};

// The built-in addresses' hosts, as deployment settings (SONARA_WEB_HOST, SONARA_H5_HOST,
// SONARA_IMAGE_HOST, SONARA_CONTENT_HOST).
OnlineParamHosts onlineParamHosts();
