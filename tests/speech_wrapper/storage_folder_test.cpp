#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <QTemporaryDir>

#include <filesystem>
#include <functional>

#include "quillon.h"
#include "quillon_harness.h"

namespace {

namespace fs = std::filesystem;

// A storage folder prepared against the library: what setStoragePath is given, and a decoy
// file that an attacker wants written.
struct PlantedFolder {
    std::string storage;
    fs::path decoy;
};

struct PlantCase {
    const char* name;
    std::function<PlantedFolder(const fs::path& root)> plant;
};

void PrintTo(const PlantCase& c, std::ostream* out) {
    *out << c.name;
}

PlantedFolder ownerOnlyFolder(const fs::path& root) {
    fs::create_directory(root / "store");
    fs::permissions(root / "store", fs::perms::owner_all);
    return {(root / "store").string(), root / "decoy.log"};
}

const PlantCase kPlants[] = {
    {"FolderIsASymlink",
     [](const fs::path& root) {
         PlantedFolder planted = ownerOnlyFolder(root);
         fs::create_directory_symlink(planted.storage, root / "link");
         return PlantedFolder{(root / "link").string() + "/", root / "store" / "soe_sdk.log"};
     }},
    {"FolderOpenToOthers",
     [](const fs::path& root) {
         PlantedFolder planted = ownerOnlyFolder(root);
         fs::permissions(planted.storage, fs::perms::owner_all | fs::perms::group_all |
                                              fs::perms::others_read | fs::perms::others_exec);
         return PlantedFolder{planted.storage, fs::path(planted.storage) / "soe_sdk.log"};
     }},
    {"FolderWritableByOthers",
     [](const fs::path& root) {
         PlantedFolder planted = ownerOnlyFolder(root);
         fs::permissions(planted.storage, fs::perms::all);
         return PlantedFolder{planted.storage, fs::path(planted.storage) / "soe_sdk.log"};
     }},
    {"FolderOfAnotherUser",
     [](const fs::path& root) {
         PlantedFolder planted = ownerOnlyFolder(root);
         // Only root can hand a folder to another user; elsewhere the case proves nothing.
         if (::geteuid() != 0 || ::chown(planted.storage.c_str(), 65534, 65534) != 0) {
             return PlantedFolder{};
         }
         return PlantedFolder{planted.storage, fs::path(planted.storage) / "soe_sdk.log"};
     }},
    {"LogIsASymlink",
     [](const fs::path& root) {
         PlantedFolder planted = ownerOnlyFolder(root);
         QFile decoy(QString::fromStdString(planted.decoy.string()));
         decoy.open(QIODevice::WriteOnly);
         fs::create_symlink(planted.decoy, fs::path(planted.storage) / "soe_sdk.log");
         return planted;
     }},
};

class PlantedStorage : public ::testing::TestWithParam<PlantCase> {};

TEST_P(PlantedStorage, LibraryWritesNothingThereAndStillEvaluates) {
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    const PlantedFolder planted = GetParam().plant(root.path().toStdString());
    if (planted.storage.empty()) {
        GTEST_SKIP() << "needs root to plant a folder of another user";
    }
    setStoragePath(planted.storage.c_str());
    setModelPath(SONARA_RUN_DIR);
    setLogEnabled(true);

    CallbackLog log;
    ParamsHolder holder;
    char* id = log.start("app-1", "secret-1", &holder.params);
    ASSERT_NE(id, nullptr);
    log.feed(id, toneBytes(16000));
    log.stop(id);
    std::free(id);
    EXPECT_EQ(log.ofKind("result").size(), 1u);

    std::error_code missing;
    const auto written = fs::file_size(planted.decoy, missing);
    EXPECT_TRUE(missing || written == 0) << planted.decoy << " was written";
}

INSTANTIATE_TEST_SUITE_P(Plants, PlantedStorage, ::testing::ValuesIn(kPlants),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PrivateStorage, OwnerOnlyFolderGetsAnOwnerOnlyLog) {
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    const PlantedFolder planted = ownerOnlyFolder(root.path().toStdString());
    setStoragePath(planted.storage.c_str());
    setLogEnabled(true);
    const fs::path logPath = fs::path(planted.storage) / "soe_sdk.log";
    ASSERT_TRUE(fs::exists(logPath));
    struct stat info {};
    ASSERT_EQ(::stat(logPath.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
}

}  // namespace
