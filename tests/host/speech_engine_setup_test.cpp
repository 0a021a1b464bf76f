#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <cerrno>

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

TEST(SpeechEngineLibraries, AFolderWithoutTheWrapperBindsNothing) {
    QTemporaryDir emptyFolder;
    host::EngineFolderLoader loader(emptyFolder.path());
    EXPECT_FALSE(loader.LoadEngineLibraries().has_value());
}

}  // namespace
