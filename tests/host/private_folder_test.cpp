#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <cerrno>
#include <functional>

#include "private_folder.h"

namespace {

mode_t modeOf(const QString& path) {
    struct stat status {};
    EXPECT_EQ(lstat(QFile::encodeName(path).constData(), &status), 0);
    return status.st_mode & 07777;
}

void makeFolder(const QString& path, mode_t mode) {
    ASSERT_TRUE(QDir().mkdir(path));
    ASSERT_EQ(chmod(QFile::encodeName(path).constData(), mode), 0);
}

// Each case plants something under the name "folder" in a temporary folder.
struct PlantedCase {
    const char* name;
    std::function<void(const QString& path, const QString& elsewhere)> plant;
    uid_t owner;
    int error;
    const char* problem;
};

const uid_t kUser = geteuid();

const PlantedCase kPlanted[] = {
    {"private folder", [](const QString& path, const QString&) { makeFolder(path, 0700); }, kUser,
     0, ""},
    {"symbolic link to a private folder",
     [](const QString& path, const QString& elsewhere) {
         ASSERT_TRUE(QFile::link(elsewhere, path));
     },
     kUser, ELOOP, "is a symbolic link"},
    {"readable by others", [](const QString& path, const QString&) { makeFolder(path, 0755); },
     kUser, EACCES, "has mode 0755, not 0700"},
    {"writable by all", [](const QString& path, const QString&) { makeFolder(path, 0777); }, kUser,
     EACCES, "has mode 0777, not 0700"},
    {"sticky and private", [](const QString& path, const QString&) { makeFolder(path, 01700); },
     kUser, EACCES, "has mode 1700, not 0700"},
    {"owned by another user", [](const QString& path, const QString&) { makeFolder(path, 0700); },
     kUser + 1, EPERM, "belongs to user"},
    {"a file",
     [](const QString& path, const QString&) {
         QFile file(path);
         ASSERT_TRUE(file.open(QIODevice::WriteOnly));
     },
     kUser, ENOTDIR, "is not a folder"},
};

TEST(PrivateFolder, ChecksWhatIsPlantedUnderTheName) {
    for (const bool creating : {false, true}) {
        for (const PlantedCase& c : kPlanted) {
            SCOPED_TRACE(std::string(c.name) + (creating ? ", ensured" : ", checked"));
            QTemporaryDir temp;
            const QString path = temp.filePath(QStringLiteral("folder"));
            const QString elsewhere = temp.filePath(QStringLiteral("elsewhere"));
            makeFolder(elsewhere, 0700);
            c.plant(path, elsewhere);
            const host::PrivateFolder folder = creating ? host::EnsurePrivateFolder(path, c.owner)
                                                        : host::CheckPrivateFolder(path, c.owner);
            EXPECT_EQ(folder.error, c.error);
            EXPECT_EQ(folder.ok(), c.error == 0);
            EXPECT_EQ(folder.path, path);
            if (c.error != 0) {
                EXPECT_TRUE(folder.problem.startsWith(path + QLatin1Char(' ')));
                EXPECT_TRUE(folder.problem.contains(QLatin1String(c.problem)))
                    << folder.problem.toStdString();
            } else {
                EXPECT_TRUE(folder.problem.isEmpty());
            }
            EXPECT_EQ(modeOf(elsewhere), 0700u) << "what a link points to is left alone";
        }
    }
}

TEST(PrivateFolder, AnAbsentFolderIsCheckedOrMadeOwnerOnly) {
    for (const mode_t mask : {mode_t{0022}, mode_t{0077}, mode_t{0277}}) {
        SCOPED_TRACE(mask);
        QTemporaryDir temp;
        const QString path = temp.filePath(QStringLiteral("folder"));
        EXPECT_EQ(host::CheckPrivateFolder(path).error, ENOENT);
        EXPECT_FALSE(QFileInfo::exists(path)) << "checking makes nothing";

        const mode_t previous = umask(mask);
        const host::PrivateFolder made = host::EnsurePrivateFolder(path);
        umask(previous);
        EXPECT_TRUE(made.ok()) << made.problem.toStdString();
        EXPECT_EQ(modeOf(path), 0700u);
        EXPECT_TRUE(host::EnsurePrivateFolder(path).ok()) << "an existing one is used as it is";
    }
}

TEST(PrivateFolder, AFolderThatCannotBeMadeSaysWhy) {
    QTemporaryDir temp;
    const host::PrivateFolder folder =
        host::EnsurePrivateFolder(temp.filePath(QStringLiteral("absent/deeper")));
    EXPECT_EQ(folder.error, ENOENT);
    EXPECT_TRUE(folder.problem.contains(QLatin1String("cannot be created")));
}

}  // namespace
