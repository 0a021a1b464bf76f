#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <cerrno>
#include <vector>

#include "speech/engine_libraries.h"
#include "speech/engine_storage.h"

namespace {

TEST(SpeechEngineStorage, PreparesTheFolderUnderTheTemporaryFolder) {
    QTemporaryDir temp;
    const std::string expected = QDir(temp.path()).filePath("zel_test_soe").toStdString();
    // Made when absent, used as it is when present.
    for (int attempt = 0; attempt < 2; ++attempt) {
        const host::EngineStorageDir storage = host::PrepareEngineStorageDir(temp.path());
        EXPECT_TRUE(storage.ok());
        EXPECT_EQ(storage.error, 0);
        EXPECT_EQ(storage.folder, expected);
    }
    const QFileInfo folder(QString::fromStdString(expected));
    EXPECT_TRUE(folder.isDir());
    EXPECT_EQ(folder.permissions() & (QFile::ReadOther | QFile::WriteOther | QFile::ReadGroup),
              QFile::Permissions());
    EXPECT_TRUE(
        QDir(folder.filePath()).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot))
        << "the write probe is removed";
}

TEST(SpeechEngineStorage, FailsWhenTheFolderCannotBeUsed) {
    QTemporaryDir temp;
    QFile blocker(QDir(temp.path()).filePath("zel_test_soe"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    const host::EngineStorageDir asFile = host::PrepareEngineStorageDir(temp.path());
    EXPECT_FALSE(asFile.ok());
    EXPECT_EQ(asFile.error, ENOTDIR);
    EXPECT_TRUE(asFile.folder.empty());

    const host::EngineStorageDir noTemp =
        host::PrepareEngineStorageDir(QDir(temp.path()).filePath("absent/deeper"));
    EXPECT_EQ(noTemp.error, ENOENT);
    EXPECT_TRUE(noTemp.folder.empty());
}

// Another user of the machine can make the name first in a shared temporary folder.
TEST(SpeechEngineStorage, RefusesAFolderPlantedUnderItsName) {
    const QFile::Permissions owner = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner;
    const QFile::Permissions others = QFile::ReadOther | QFile::ExeOther;
    const QFile::Permissions everyone =
        owner | others | QFile::WriteOther | QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup;
    const struct {
        const char* name;
        bool asLink;
        QFile::Permissions permissions;
        int error;
    } cases[] = {
        {"link to someone's folder", true, owner, ELOOP},
        {"open to everyone", false, everyone, EACCES},
        {"readable by others", false, owner | others, EACCES},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir temp;
        const QString planted = QDir(temp.path()).filePath("planted");
        ASSERT_TRUE(QDir().mkdir(planted));
        ASSERT_TRUE(QFile::setPermissions(planted, c.permissions));
        const QString storagePath = QDir(temp.path()).filePath("zel_test_soe");
        if (c.asLink) {
            ASSERT_TRUE(QFile::link(planted, storagePath));
        } else {
            ASSERT_TRUE(QDir().rename(planted, storagePath));
        }
        const host::EngineStorageDir storage = host::PrepareEngineStorageDir(temp.path());
        EXPECT_FALSE(storage.ok());
        EXPECT_EQ(storage.error, c.error);
        EXPECT_TRUE(storage.folder.empty());
        EXPECT_TRUE(
            QDir(storagePath).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot))
            << "nothing is written into it";
    }
}

TEST(SpeechEngineStorage, RefusesATemporaryFolderOthersCanWriteTo) {
    QTemporaryDir temp;
    ASSERT_TRUE(QFile::setPermissions(temp.path(), QFile::ReadOwner | QFile::WriteOwner |
                                                       QFile::ExeOwner | QFile::ReadOther |
                                                       QFile::WriteOther | QFile::ExeOther));
    const host::EngineStorageDir storage = host::PrepareEngineStorageDir(temp.path());
    EXPECT_EQ(storage.error, EACCES);
    EXPECT_TRUE(storage.folder.empty());
    EXPECT_FALSE(QFileInfo::exists(QDir(temp.path()).filePath("zel_test_soe")));
}

TEST(SpeechEngineLibraries, AFolderWithoutTheWrapperBindsNothing) {
    QTemporaryDir emptyFolder;
    host::EngineFolderLoader loader(emptyFolder.path());
    EXPECT_FALSE(loader.LoadEngineLibraries().has_value());
}

TEST(SpeechEngineLibraries, MissingLibrariesAreReportedOnceWithTheFoldersTried) {
    QTemporaryDir working;
    const QString before = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(working.path()));
    std::vector<QStringList> notices;
    host::EngineFolderLoader loader(
        {}, [&notices](const QStringList& folders) { notices.push_back(folders); });
    const bool firstBound = loader.LoadEngineLibraries().has_value();
    const bool secondBound = loader.LoadEngineLibraries().has_value();
    QDir::setCurrent(before);

    EXPECT_FALSE(firstBound);
    EXPECT_FALSE(secondBound);
    ASSERT_EQ(notices.size(), 1u) << "the learner is told once";
    EXPECT_EQ(notices[0],
              (QStringList{QDir(working.path()).filePath(QStringLiteral("soe/lib")),
                           QCoreApplication::applicationDirPath() + QStringLiteral("/soe/lib")}));
}

}  // namespace
