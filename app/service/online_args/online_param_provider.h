#pragma once

#include "entity/online_param_model.h"
#include "framework/global_providers.h"
#include "framework/state_notifier.h"

class OnlineParamUtil;

// The remote-parameter model; each mapping of the remote arguments sets a new state.
class OnlineParamProvider : public StateNotifier<OnlineParamModel> {
public:
    using StateNotifier::StateNotifier;
};

extern const Provider<OnlineParamProvider> onlineParamProvider;

// The process's remote-argument mapping; it publishes to this provider and to
// scoringParamSnapshot().
OnlineParamUtil& onlineParamUtil();
