#pragma once

#include <memory>

#include <QString>

#include <nlohmann/json.hpp>

#include "database/entity_registry.h"
#include "framework/service_settings.h"
#include "http/network_session.h"
#include "lib_base/utils/preference_keys.h"
#include "lib_base/utils/sp_util.h"
#include "new/utils/session_services.h"
#include "standin_server.h"
#include "support/provider_container.h"
#include "support/test_app_context.h"

// The stored user and the network session of a signed-in learner.
inline void signInLearner(TestAppContext& context, const QString& userId) {
    sessionStore().putObject(PreferenceKeys::userInfo,
                             nlohmann::ordered_json{{"userId", userId.toStdString()}});
    auto session = std::make_shared<FixedNetworkSession>();
    session->setUserId(userId);
    context.useNetworkSession(session);
}

// Both APIs and the content host on the stand-in's root, the records and the providers'
// container ready: what a page test needs before it opens a page against the stand-in.
inline void useStandinRoot(TestAppContext& context, const StandinServer& server) {
    initializeEntityRegistry();
    installProviderContainer();
    ServiceSettings settings = TestAppContext::loopbackSettings();
    settings.apiBase = server.baseUrl().toString();
    settings.otherApiBase = settings.apiBase;
    settings.contentBase = settings.apiBase;
    context.useSettings(settings);
}
