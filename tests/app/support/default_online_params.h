#pragma once

#include <memory>

#include "framework/service_locator.h"
#include "new/model/online_param_loader.h"
#include "new/model/online_param_model.h"

// The remote parameters with their built-in values, as after a start without answers. Register
// them before anything that reads the engine's scoring settings.
inline void registerDefaultOnlineParams() {
    getIt().registerLazySingleton<OnlineParamModel>([] {
        return std::make_unique<OnlineParamModel>(
            loadOnlineParamModel(OnlineParamMap{}, OnlineParamHosts{}));
    });
}
