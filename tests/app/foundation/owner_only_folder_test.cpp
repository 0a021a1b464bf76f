/*
 * Checks on a POSIX file system that the app's data can be read by its owner alone: folders end up
 * with mode 0700 and files with 0600. The first tests call OwnerOnlyFile::makeFolder on missing,
 * too open, occupied and planted paths; it returns an empty string on success and an error text
 * otherwise. The last two go through the real users of such folders, the preferences, the log and
 * the database, and read the modes from disk.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <functional>
#include <optional>
#include <vector>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "database/app_database.h"
#include "database/entity_registry.h"
#include "framework/app_context.h"
#include "lib_base/utils/owner_only_file.h"
#include "lib_base/utils/sp_util.h"
#include "support/file_mode.h"
#include "utils/clock.h"
#include "utils/windows_logger.h"

namespace {

// The mode is set by chmod because the umask can narrow the mode of a newly made folder. The
// function returns void since the ASSERT macros need that; a failure leaves only this helper.
void makeWideFolder(const QString& path, unsigned mode) {
    ASSERT_TRUE(QDir().mkpath(path));
    ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), mode), 0);
}

TEST(OwnerOnlyFolderTest, FoldersAreCreatedOrTightenedToTheOwnerAlone) {
    struct Case {
        const char* name;
        std::optional<unsigned> existing;  // the folder's mode before, none when missing
    };
    // Tightening is more than removing bits: 0600 lacks the owner's search bit, without which an
    // ordinary owner cannot enter the folder, and must gain it to become 0700.
    const std::vector<Case> cases{
        {"missing", std::nullopt}, {"open to the group", 0750},  {"open to all", 0777},
        {"readable by all", 0755}, {"already owner-only", 0700}, {"owner without search", 0600},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir root;
        const QString parent = root.filePath("share");
        makeWideFolder(parent, 0755);
        const QString folder = parent + "/Sonara";
        if (c.existing) {
            makeWideFolder(folder, *c.existing);
        }
        EXPECT_EQ(OwnerOnlyFile::makeFolder(folder), "");
        EXPECT_EQ(fileModeOf(folder), 0700u);
        EXPECT_EQ(fileModeOf(parent),
                  0755u);  // the folders above are not the data folder's to change
    }
}

TEST(OwnerOnlyFolderTest, EveryMissingFolderOnTheWayIsOwnerOnly) {
    QTemporaryDir root;
    const QString folder = root.filePath("a/b/c");
    EXPECT_EQ(OwnerOnlyFile::makeFolder(folder), "");
    // The folders a and a/b are made on the way to c, so they need the mode too. This differs from
    // a parent that already existed, which keeps its own.
    for (const QString& made : {root.filePath("a"), root.filePath("a/b"), folder}) {
        EXPECT_EQ(fileModeOf(made), 0700u) << made.toStdString();
    }
}

TEST(OwnerOnlyFolderTest, AFileInThePlaceOfTheFolderIsAnErrorAndStaysAsItIs) {
    QTemporaryDir root;
    const QString taken = root.filePath("data");
    QFile file(taken);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("keep");
    file.close();
    // Sets a known mode, so the later comparison does not depend on the umask.
    ASSERT_EQ(::chmod(QFile::encodeName(taken).constData(), 0644), 0);

    EXPECT_NE(OwnerOnlyFile::makeFolder(taken), "");
    // A folder below a plain file cannot be made either, and the attempt must not replace the
    // file.
    EXPECT_NE(OwnerOnlyFile::makeFolder(taken + "/inner"), "");
    EXPECT_EQ(fileModeOf(taken), 0644u);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), "keep");
}

// Another account that can write beside the folder puts a link or a folder of its own in its
// place: neither is tightened, written into or kept; a fresh folder of the owner's stands there.
TEST(OwnerOnlyFolderTest, ALinkOrAnotherUsersFolderInItsPlaceIsReplacedByAFreshOne) {
    struct Case {
        const char* name;
        // Plants the entry at `place`, with `outside` a folder of the victim's elsewhere.
        std::function<void(const QString& place, const QString& outside)> plant;
        const char* setAside;  // what is left beside the place, when anything
        bool needsRoot;        // only root can give a folder to another user
    };
    const Case cases[] = {
        {"a link to a folder elsewhere",
         [](const QString& place, const QString& outside) {
             ASSERT_TRUE(QFile::link(outside, place));
         },
         nullptr, false},
        {"a link to nowhere",
         [](const QString& place, const QString& outside) {
             ASSERT_TRUE(QFile::link(outside + "/missing", place));
         },
         nullptr, false},
        {"another user's folder",
         [](const QString& place, const QString&) {
             makeWideFolder(place, 0777);
             // Gives the folder to user and group 65534, an id different from root's, under which
             // this row runs.
             ASSERT_EQ(::chown(QFile::encodeName(place).constData(), 65534, 65534), 0);
         },
         ".refused", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Without root the chown would fail, so the row is passed over instead of failing the
        // test.
        if (c.needsRoot && ::geteuid() != 0) {
            continue;
        }
        QTemporaryDir root;
        const QString outside = root.filePath("outside");
        makeWideFolder(outside, 0755);
        const QString place = root.filePath("work");
        c.plant(place, outside);
        EXPECT_EQ(OwnerOnlyFile::makeFolder(place), "");
        struct stat status {};
        // lstat looks at the entry itself. stat would follow a link that was left in place and
        // report the folder behind it as if it were the new one.
        ASSERT_EQ(::lstat(QFile::encodeName(place).constData(), &status), 0);
        EXPECT_TRUE(S_ISDIR(status.st_mode));
        EXPECT_EQ(status.st_uid, ::geteuid());
        // The mask also covers the set-id and sticky bits, so none of those may be set either.
        EXPECT_EQ(status.st_mode & 07777, 0700u);
        EXPECT_EQ(fileModeOf(outside), 0755u) << "what the link pointed to is not tightened";
        EXPECT_TRUE(QDir(outside).isEmpty()) << "nor written into";
        // For the link to nowhere, the folder must not have been created at the link's target.
        EXPECT_FALSE(QFileInfo::exists(outside + "/missing"));
        if (c.setAside) {
            // The other user's folder is moved to "work.refused" next to the new "work". The two
            // link rows expect nothing to be set aside.
            const QFileInfo aside(place + QString::fromLatin1(c.setAside));
            EXPECT_TRUE(aside.isDir());
            EXPECT_EQ(aside.ownerId(), 65534u) << "moved aside untouched";
        }
    }
}

// The preference store and the log both live in the data folder; each tightens it before use.
TEST(OwnerOnlyFolderTest, PreferencesAndLogsLeaveTheirFoldersOwnerOnly) {
    QTemporaryDir root;
    const QString data = root.filePath("Sonara");
    // The folder starts out readable by all, so the 0700 found after the first stored value must
    // come from the preference store.
    makeWideFolder(data, 0755);
    SpUtil preferences(data + "/preferences.json", appContext().localRecordDamageNotice());
    ASSERT_TRUE(preferences.putString("token", "secret"));
    EXPECT_EQ(fileModeOf(data), 0700u);
    EXPECT_EQ(fileModeOf(data + "/preferences.json"), 0600u);

    const QString logs = data + "/logs";
    WindowsLogger logger(Clock::system(), [](const QString&) {});
    logger.init(logs);
    EXPECT_EQ(fileModeOf(logs), 0700u);
}

// The run's database, its journal and the log hold the learner's activity, whatever the umask.
TEST(OwnerOnlyFolderTest, TheDatabaseItsJournalAndTheLogAreOwnerOnlyFiles) {
    initializeEntityRegistry();
    QTemporaryDir root;
    const QString data = root.filePath("Sonara");
    AppDatabase database(data + "/databases", ModelReflector::instance(),
                         WindowsLogger::instance());
    ASSERT_TRUE(database.startFresh());
    EXPECT_EQ(fileModeOf(database.path()), 0600u);
    // Zero is not an expected mode, so the checks fail if the transaction body does not run.
    unsigned journalMode = 0;
    unsigned sharedIndexMode = 0;
    database.database()->transaction([&] {
        // A write inside the open transaction puts SQLite's -wal and -shm files in use. Their
        // modes are read at once, as SQLite normally deletes both when the last connection closes.
        database.database()->execute("CREATE TABLE owner_only_probe (x TEXT)");
        journalMode = fileModeOf(database.path() + "-wal");
        sharedIndexMode = fileModeOf(database.path() + "-shm");
    });
    EXPECT_EQ(journalMode, 0600u);
    EXPECT_EQ(sharedIndexMode, 0600u);

    WindowsLogger logger(Clock::system(), [](const QString&) {});
    logger.init(data + "/logs");
    logger.clogSimple("a line");
    // The line is written in the background; waiting makes sure the file is there before its mode
    // is read.
    logger.pendingWrites().waitForFinished();
    EXPECT_EQ(fileModeOf(logger.logFilePath()), 0600u);
}

}  // namespace
