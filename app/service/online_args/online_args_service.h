#pragma once

#include <optional>

#include <QCoroTask>
#include <QString>

#include "entity/online_parameters_model.h"

// The application ids of the two remote-parameter documents; deployment settings
// (SONARA_ONLINE_PARAMS_APP_ID, SONARA_ONLINE_ARGS_APP_ID) with the service's ids as defaults.
QString onlineParamsAppId();
QString onlineArgsAppId();

// The flat remote arguments, on the client of otherTag.
class OnlineArgsService {
public:
    // "apps/" + the arguments' application id.
    static QString getOnlineAppId();
    // The whole reply as JSON text; no value when the request failed.
    static QCoro::Task<std::optional<QString>> getOnlineArgs();
};

// The structured remote parameters, through the base HTTP manager. Success is a reply whose
// "state" is "successful"; the reply is optimised first (JSON texts decoded, "_win" keys
// overriding their twins).
class OnlineService {
public:
    // The record to register for the process: the document's "params", or every section at its
    // defaults when the request fails or the reply is no document. Never shows a toast.
    static QCoro::Task<OnlineParams> initOnlineParams();
};
