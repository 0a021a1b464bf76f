#include "service/online_args/online_param_provider.h"

#include <memory>

#include <nlohmann/json.hpp>

#include "constant/constant_storage.h"
#include "entity/scoring_param_snapshot.h"
#include "framework/app_context.h"
#include "framework/service_locator.h"
#include "lib_base/utils/preference_keys.h"
#include "service/online_args/online_param_util.h"
#include "utils/compute_manager.h"

// Start-up registers the model first; a read before that gets the built-in defaults.
const Provider<OnlineParamProvider> onlineParamProvider{[](ProviderContainer&) {
    registerOnlineParamModel(getIt());
    return std::make_unique<OnlineParamProvider>(getIt().get<OnlineParamModel>());
}};

OnlineParamUtil& onlineParamUtil() {
    AppContext& context = AppContext::current("The online parameters");
    return context.state<OnlineParamUtil>([&context] {
        return std::make_unique<OnlineParamUtil>(
            onlineParamHosts(),
            OnlineParamTargets{
                .publishModel =
                    [](const OnlineParamModel& model) {
                        globalProvider().readNotifier(onlineParamProvider).setState(model);
                    },
                .scoring = &scoringParamSnapshot(),
                .worker = &ComputeManager::instance(),
                .storeEngineModel =
                    [&preferences =
                         context.preferences()](const nlohmann::ordered_json& engineModel) {
                        ConstantStorage::instance(preferences)
                            .save(PreferenceKeys::engineModel, engineModel);
                    },
            });
    });
}

const OnlineParamMap& onlineParams() {
    return onlineParamUtil();
}
