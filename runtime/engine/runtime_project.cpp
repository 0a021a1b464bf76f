#include "engine/runtime_project.h"

#include <QCoreApplication>
#include <QDir>

namespace runtime {

namespace {

QString resolveAgainstExecutableFolder(const QString& path) {
    return QDir::cleanPath(QDir(QCoreApplication::applicationDirPath()).absoluteFilePath(path));
}

}  // namespace

RuntimeProject RuntimeProject::fromDataFolder(const QString& dataFolder) {
    RuntimeProject project;
    project.assetsPath = dataFolder + QStringLiteral("/assets");
    project.appLibraryPath = dataFolder + QStringLiteral("/libapp.so");
    return project;
}

QString RuntimeProject::resolvedAppLibraryPath() const {
    return resolveAgainstExecutableFolder(appLibraryPath);
}

QString RuntimeProject::resolvedAssetsPath() const {
    return resolveAgainstExecutableFolder(assetsPath);
}

}  // namespace runtime
