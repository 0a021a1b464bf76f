#pragma once

#include <memory>

#include <QCoroTask>
#include <QTemporaryDir>

#include "bench_app_context.h"
#include "framework/app_context.h"
#include "framework/global_providers.h"
#include "framework/service_settings.h"
#include "http/http.h"
#include "http/network_session.h"
#include "standin_server.h"
#include "utils/compute_manager.h"
#include "utils/file_utils.h"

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

    // The learner signed in, with the downloads, recordings and merges in `files`.
    static void signInWithFilesIn(const QTemporaryDir& files, const QString& userId) {
        auto session = std::make_shared<FixedNetworkSession>();
        session->setUserId(userId);
        AppContext::current().setNetworkSession(session);
        FileUtils::Sources sources = FileUtils::Sources::platform();
        sources.documentsFolder = files.filePath(QStringLiteral("Documents"));
        sources.audioTempBase = files.filePath(QStringLiteral("tmp"));
        FileUtils::setSources(sources);
        FileUtils::initFileLocalPath();
    }
};
