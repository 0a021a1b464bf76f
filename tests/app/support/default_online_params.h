#pragma once

#include <memory>

#include "entity/online_param_model.h"
#include "framework/service_locator.h"
#include "service/online_args/online_param_loader.h"

// The remote parameters with their built-in values, as after a start without answers. Register
// them before anything that reads the engine's scoring settings.
inline void registerDefaultOnlineParams() {
    getIt().registerLazySingleton<OnlineParamModel>([] {
        return std::make_unique<OnlineParamModel>(
            loadOnlineParamModel(OnlineParamMap{}, OnlineParamHosts{}));
    });
}
