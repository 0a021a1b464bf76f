#pragma once

#include <memory>

#include <QCoroTask>

#include "bench_app_context.h"
#include "common/provider/global_providers.h"
#include "config/service_settings.h"
#include "framework/app_context.h"
#include "http/http.h"
#include "manager/compute_manager.h"
#include "standin_server.h"

// The app's services in a temporary folder with the API and the content host on a loopback
// stand-in of their own, the providers' container set and the compute worker running.
struct StandinBenchWorld {
    StandinServer server;
    BenchAppContext context;

    // False when the stand-in did not start.
    bool start() {
        if (!server.isRunning()) {
            return false;
        }
        ServiceSettings settings = AppContext::current().settings();
        settings.apiBase = server.baseUrl().toString();
        settings.contentBase = server.url(QStringLiteral("/content/")).toString();
        AppContext::current().setSettings(std::make_shared<const ServiceSettings>(settings));
        AppContext::current().setHttpClients(HttpClientRegistry::create(settings));
        globalProvider().setContainer(std::make_shared<ProviderContainer>());
        QCoro::waitFor(AppContext::current().compute().initialize());
        return true;
    }
};
