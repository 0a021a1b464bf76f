#pragma once

#include "entity/online_param_model.h"
#include "service/online_args/online_param_map.h"

// The model made from the remote arguments through their getters. Each field takes its
// delivered value, or its loaded default when the key is absent, empty or malformed (a logged
// error); loading always runs to the last key, so the result is complete. The engine and core
// sets start from their built-in values and take what "kt_engine_param" and "core_algorithm"
// deliver, key by key.
OnlineParamModel loadOnlineParamModel(const OnlineParamMap& params, const OnlineParamHosts& hosts);
