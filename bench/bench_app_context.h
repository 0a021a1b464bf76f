#pragma once

#include <QDir>
#include <QTemporaryDir>

#include "framework/app_context.h"
#include "framework/delay_scheduler.h"
#include "main/app_composition.h"

// The app's services with their files in a temporary folder, for the benchmarks that reach them.
class BenchAppContext {
public:
    BenchAppContext() : context_(composeAppContext(optionsIn(folder_))) {}

private:
    static AppContext::Options optionsIn(const QTemporaryDir& folder) {
        const QDir root(folder.path());
        AppContext::Options options;
        options.preferencesFile = root.filePath(QStringLiteral("preferences.json"));
        options.databaseFolder = root.filePath(QStringLiteral("databases"));
        options.logsFolder = root.filePath(QStringLiteral("logs"));
        return options;
    }

    QTemporaryDir folder_;
    std::unique_ptr<AppContext> context_;
};

// The preference store of the installed benchmark context.
inline SpUtil& benchPreferences() {
    return AppContext::current("The benchmark's context").preferences();
}
