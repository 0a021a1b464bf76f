#pragma once

#include <nlohmann/json_fwd.hpp>

#include "new/model/online_param_model.h"

// The model made from the remote-argument map (the "params" object of the parameter service's
// answer, a map of texts). Each field takes its delivered value, or its loaded default when the
// key is absent, empty or malformed (a logged error); loading always runs to the last key, so
// the result is complete. The engine and core sets start from their built-in values and take
// what "kt_engine_param" and "core_algorithm" deliver, key by key.
OnlineParamModel loadOnlineParamModel(const nlohmann::ordered_json& args,
                                      const OnlineParamHosts& hosts);
