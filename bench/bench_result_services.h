#pragma once

#include <memory>
#include <stdexcept>

#include <QCoroTask>
#include <QTemporaryDir>

#include "database/entity_registry.h"
#include "framework/app_context.h"
#include "framework/global_providers.h"
#include "framework/service_locator.h"
#include "main/app_init.h"
#include "utils/compute_manager.h"
#include "utils/file_utils.h"

// The app's services, the providers and the compute worker, as a result page finds them.
inline void prepareResultBench() {
    try {
        globalProvider().container();
    } catch (const std::logic_error&) {
        globalProvider().setContainer(std::make_shared<ProviderContainer>());
    }
    setupServiceLocator(getIt());
    initializeEntityRegistry();
    QCoro::waitFor(appContext().compute().initialize());
}

// A result page's local folders, in a temporary folder of the benchmark's own.
class BenchResultFolders {
public:
    BenchResultFolders() {
        FileUtils::Sources sources = FileUtils::Sources::platform();
        sources.documentsFolder = files_.filePath(QStringLiteral("Documents"));
        sources.audioTempBase = files_.filePath(QStringLiteral("tmp"));
        FileUtils::setSources(sources);
        FileUtils::initFileLocalPath();
    }

private:
    QTemporaryDir files_;
};
