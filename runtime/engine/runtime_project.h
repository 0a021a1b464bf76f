#pragma once

#include <QString>
#include <QStringList>

namespace runtime {

// What the runtime is given to start the application logic. Paths may be relative: they are
// looked up under the working folder, then beside the running executable.
struct RuntimeProject {
    QString assetsPath;
    QString appLibraryPath;
    QString entrypoint;  // empty: the app's default entry, "app_main"
    QStringList entrypointArguments;

    // "data" -> "data/assets" and "data/libapp.so".
    static RuntimeProject fromDataFolder(const QString& dataFolder);

    QString resolvedAppLibraryPath() const;
    QString resolvedAssetsPath() const;
};

}  // namespace runtime
