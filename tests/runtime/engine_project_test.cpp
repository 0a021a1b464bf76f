#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>

#include "engine/runtime_project.h"

namespace runtime {
namespace {

TEST(RuntimeProjectTest, DataFolderHoldsAssetsAndAppModule) {
    const RuntimeProject project = RuntimeProject::fromDataFolder(QStringLiteral("data"));

    EXPECT_EQ(project.assetsPath, QStringLiteral("data/assets"));
    EXPECT_EQ(project.appLibraryPath, QStringLiteral("data/libapp.so"));
    EXPECT_TRUE(project.entrypoint.isEmpty());
    EXPECT_TRUE(project.entrypointArguments.isEmpty());
}

TEST(RuntimeProjectTest, RelativePathsResolveAgainstTheExecutableFolder) {
    const QString executableFolder = QCoreApplication::applicationDirPath();
    struct Case {
        QString path;
        QString resolved;
    };
    const Case cases[] = {
        {QStringLiteral("data/libapp.so"), executableFolder + QStringLiteral("/data/libapp.so")},
        {QStringLiteral("../data/libapp.so"),
         QDir::cleanPath(executableFolder + QStringLiteral("/../data/libapp.so"))},
        {QStringLiteral("/opt/sonara/data/libapp.so"),
         QStringLiteral("/opt/sonara/data/libapp.so")},
    };
    for (const Case& c : cases) {
        RuntimeProject project;
        project.appLibraryPath = c.path;
        project.assetsPath = c.path;
        EXPECT_EQ(project.resolvedAppLibraryPath(), c.resolved) << c.path.toStdString();
        EXPECT_EQ(project.resolvedAssetsPath(), c.resolved) << c.path.toStdString();
    }
}

TEST(RuntimeProjectTest, ResolvedDataFolderDoesNotDependOnTheWorkingDirectory) {
    const QString before = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(QDir::rootPath()));
    const QString resolved =
        RuntimeProject::fromDataFolder(QStringLiteral("data")).resolvedAssetsPath();
    QDir::setCurrent(before);

    EXPECT_EQ(resolved, QCoreApplication::applicationDirPath() + QStringLiteral("/data/assets"));
}

TEST(RuntimeProjectTest, ACopyUnderTheWorkingDirectoryComesBeforeTheExecutablesOwn) {
    QTemporaryDir working;
    ASSERT_TRUE(QDir(working.path()).mkpath(QStringLiteral("data/assets")));
    const QString before = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(working.path()));
    const RuntimeProject project = RuntimeProject::fromDataFolder(QStringLiteral("data"));
    const QString assets = project.resolvedAssetsPath();
    const QString library = project.resolvedAppLibraryPath();
    QDir::setCurrent(before);

    EXPECT_EQ(assets, QDir(working.path()).filePath(QStringLiteral("data/assets")));
    EXPECT_EQ(library, QCoreApplication::applicationDirPath() + QStringLiteral("/data/libapp.so"))
        << "what the working directory lacks is looked for beside the executable";
}

}  // namespace
}  // namespace runtime
