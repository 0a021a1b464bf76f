#include "engine/runtime_project.h"

#include "platform/packaged_files.h"

namespace runtime {

RuntimeProject RuntimeProject::fromDataFolder(const QString& dataFolder) {
    RuntimeProject project;
    project.assetsPath = dataFolder + QStringLiteral("/assets");
    project.appLibraryPath = dataFolder + QStringLiteral("/libapp.so");
    return project;
}

QString RuntimeProject::resolvedAppLibraryPath() const {
    return PackagedFiles::locate(appLibraryPath);
}

QString RuntimeProject::resolvedAssetsPath() const {
    return PackagedFiles::locate(assetsPath);
}

}  // namespace runtime
