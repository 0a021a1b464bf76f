/*
 * Checks how a start decides between running, giving way and stopping when another instance, a
 * leftover file or a stranger's socket is in its way. Two things carry that decision: a socket in
 * a runtime folder, which also passes on the request to raise the window, and a lock file in a
 * data folder. The fixtures share or separate these two folders so that a test can tell which of
 * them made a start give way. A guard is started first and listens afterwards; destroying it frees
 * the lock. The last tests cover the choice of the socket's folder and need the environment set
 * before the guard is built.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLocalServer>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <cstring>
#include <functional>
#include <memory>

#include "host_test_fakes.h"
#include "private_folder.h"
#include "single_instance_guard.h"

namespace {

using host::InstanceStart;
using host::SingleInstanceGuard;

// The squatting servers and the guard must use this same name, otherwise they would not compete
// for one socket path and the test would prove nothing.
constexpr char kProgramName[] = "app_single_instance_mutex";

// The process id keeps test programs running at the same time apart and the counter keeps tests
// within one program apart: the second call in process 4711 gives "sonara_guard_test_4711_2".
QString uniqueGuardName() {
    static int counter = 0;
    return QStringLiteral("sonara_guard_test_%1_%2")
        .arg(QCoreApplication::applicationPid())
        .arg(++counter);
}

// A socket file with nobody listening, as a crashed instance leaves it.
bool leaveStaleSocket(const QString& path) {
    // Closing a bound Unix socket leaves its file on the disk, and without a call to listen() a
    // connection to it is refused. That is the state the takeover has to recognise.
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const QByteArray encoded = QFile::encodeName(path);
    // The copy stops one byte short of the array, whose zero fill then ends the string. A path too
    // long for it is cut, and the existence check on the full path makes the helper answer false.
    std::strncpy(address.sun_path, encoded.constData(), sizeof address.sun_path - 1);
    const bool bound = ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    ::close(fd);
    return bound && QFileInfo::exists(path);
}

// One folder serves as both runtime and data folder, so a second start here meets the lock as well
// as the socket. Tests that need just one of them pass another folder or put off listen().
class SingleInstanceGuardTest : public ::testing::Test {
protected:
    QTemporaryDir folder;  // private to the user, as the runtime folder is
    QString name = uniqueGuardName();
    // The first instance as the program runs it: started, then holding the name.
    InstanceStart startFirst() {
        const InstanceStart start = first.start();
        // Called whatever start() answered, so callers assert on the returned value before they
        // rely on the socket.
        first.listen();
        return start;
    }

    // Built from `folder` and `name`, so it must be declared after them. Members are destroyed in
    // reverse order, which ends the guard before its folder is removed.
    SingleInstanceGuard first{name, folder.path(), folder.path()};
    QSignalSpy raiseRequests{&first, &SingleInstanceGuard::raiseRequested};
};

TEST_F(SingleInstanceGuardTest, SecondStartYieldsAndAsksTheFirstToRaise) {
    ASSERT_EQ(startFirst(), InstanceStart::run);
    SingleInstanceGuard second(name, folder.path(), folder.path());
    EXPECT_EQ(second.start(), InstanceStart::giveWay);
    // The wait keeps processing events in this thread, which lets the first guard handle the
    // request; a plain sleep would not.
    EXPECT_TRUE(QTest::qWaitFor([&] { return raiseRequests.count() == 1; }, 5000));
}

TEST_F(SingleInstanceGuardTest, BeforeItListensASecondStartGivesWayToTheLock) {
    ASSERT_EQ(first.start(), InstanceStart::run);
    // No socket exists between start() and listen(), so the second start below can learn of the
    // first from the lock alone.
    EXPECT_FALSE(QFileInfo::exists(QDir(folder.path()).filePath(name)));
    SingleInstanceGuard second(name, folder.path(), folder.path());
    EXPECT_EQ(second.start(), InstanceStart::giveWay);

    first.listen();
    SingleInstanceGuard third(name, folder.path(), folder.path());
    EXPECT_EQ(third.start(), InstanceStart::giveWay);
    // Three starts but one request: the second had no socket to ask through, and the third found
    // one after listen().
    EXPECT_TRUE(QTest::qWaitFor([&] { return raiseRequests.count() == 1; }, 5000));
}

TEST_F(SingleInstanceGuardTest, SocketIsForItsUserOnly) {
    ASSERT_EQ(startFirst(), InstanceStart::run);
    const QFileInfo socket(QDir(folder.path()).filePath(name));
    ASSERT_TRUE(socket.exists());
    // A mask of the group and other bits alone; the owner's bits may take any value without
    // failing the check.
    const auto othersAccess = QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup |
                              QFile::ReadOther | QFile::WriteOther | QFile::ExeOther;
    EXPECT_FALSE(socket.permissions() & othersAccess);
}

TEST_F(SingleInstanceGuardTest, StaleSocketIsTakenOver) {
    ASSERT_TRUE(leaveStaleSocket(QDir(folder.path()).filePath(name)));
    EXPECT_EQ(startFirst(), InstanceStart::run);
    // The takeover really holds the name: the second start, on a data folder of its own, gives
    // way to the socket alone.
    QTemporaryDir otherDataFolder;
    // The runtime folder is shared and the data folder is not, so the lock is free for this start
    // and cannot be why it gives way.
    SingleInstanceGuard second(name, folder.path(), otherDataFolder.path());
    EXPECT_EQ(second.start(), InstanceStart::giveWay);
    EXPECT_TRUE(QTest::qWaitFor([&] { return raiseRequests.count() == 1; }, 5000));
}

TEST_F(SingleInstanceGuardTest, SecondStartRestoresTheMinimisedWindow) {
    ASSERT_EQ(startFirst(), InstanceStart::run);
    HostWindowHarness harness;
    // The window lives in the test body and the guard in the fixture, so the window goes first; Qt
    // drops the connection with it.
    QObject::connect(&first, &SingleInstanceGuard::raiseRequested, &harness.window,
                     &host::HostWindow::RestoreAndRaise);
    ASSERT_TRUE(harness.create());
    // Minimising waits until the window has shown, so that the later checks see a window brought
    // back and not one appearing for the first time.
    ASSERT_TRUE(QTest::qWaitFor([&] { return harness.window.isVisible(); }, 5000));
    harness.window.showMinimized();

    SingleInstanceGuard second(name, folder.path(), folder.path());
    EXPECT_EQ(second.start(), InstanceStart::giveWay);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !harness.window.isMinimized(); }, 5000));
    EXPECT_TRUE(harness.window.isVisible());
}

TEST_F(SingleInstanceGuardTest, SecondStartBeforeTheWindowExistsChangesNothing) {
    ASSERT_EQ(startFirst(), InstanceStart::run);
    // create() is deliberately not called, so the raise request reaches a window object that has
    // no top-level window yet.
    HostWindowHarness harness;
    QObject::connect(&first, &SingleInstanceGuard::raiseRequested, &harness.window,
                     &host::HostWindow::RestoreAndRaise);

    SingleInstanceGuard second(name, folder.path(), folder.path());
    EXPECT_EQ(second.start(), InstanceStart::giveWay);
    // The request must have arrived before the two checks below mean anything; without this wait
    // they would pass merely because nothing had happened yet.
    ASSERT_TRUE(QTest::qWaitFor([&] { return raiseRequests.count() == 1; }, 5000));
    EXPECT_FALSE(harness.window.isVisible());
    EXPECT_FALSE(harness.window.hasTopLevel());
}

// Two starts on one data folder from runtime folders of their own, as two sessions of one user
// with different XDG_RUNTIME_DIR: their sockets never meet, the data folder's lock does.
class SingleInstanceLockTest : public ::testing::Test {
protected:
    // Must follow the guard's own naming, the name plus ".lock" in the data folder, because the
    // tests inspect and obstruct the file at this path.
    QString lockPath() const { return QDir(dataFolder.path()).filePath(name + ".lock"); }

    QTemporaryDir dataFolder;
    QTemporaryDir firstRuntime;
    QTemporaryDir secondRuntime;
    QString name = uniqueGuardName();
};

TEST_F(SingleInstanceLockTest, AStartFromAnotherRuntimeFolderGivesWayUntilTheFirstEnds) {
    auto first =
        std::make_unique<SingleInstanceGuard>(name, firstRuntime.path(), dataFolder.path());
    ASSERT_EQ(first->start(), InstanceStart::run);
    SingleInstanceGuard second(name, secondRuntime.path(), dataFolder.path());
    EXPECT_EQ(second.start(), InstanceStart::giveWay);

    // Destroying the guard is what frees the lock. The second guard is still alive here, so the
    // third start also shows that a start that gave way holds nothing.
    first.reset();
    SingleInstanceGuard third(name, secondRuntime.path(), dataFolder.path());
    EXPECT_EQ(third.start(), InstanceStart::run) << "the lock goes with the instance";
}

TEST_F(SingleInstanceLockTest, TheLockFileIsOwnerOnlyAndHeldWithFlock) {
    SingleInstanceGuard guard(name, firstRuntime.path(), dataFolder.path());
    ASSERT_EQ(guard.start(), InstanceStart::run);
    struct stat status {};
    // lstat() reports on a link itself where stat() would report on its target, so a link here
    // could not pass for a regular file.
    ASSERT_EQ(::lstat(QFile::encodeName(lockPath()).constData(), &status), 0);
    EXPECT_TRUE(S_ISREG(status.st_mode));
    EXPECT_EQ(status.st_mode & 07777, 0600u);
    // flock() locks belong to the open file description, not to the process. This separate open
    // therefore conflicts with the guard's lock although both are in one process.
    const int fd = ::open(QFile::encodeName(lockPath()).constData(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(fd, 0);
    // LOCK_NB makes the call fail at once instead of waiting for a lock that this same test holds.
    // EWOULDBLOCK then tells a held lock from other failures.
    EXPECT_EQ(::flock(fd, LOCK_EX | LOCK_NB), -1);
    EXPECT_EQ(errno, EWOULDBLOCK);
    ::close(fd);
}

// A program the instance starts (FFmpeg, a helper) may outlive it: it must not keep the lock.
TEST_F(SingleInstanceLockTest, AChildProgramDoesNotInheritTheLock) {
    auto first =
        std::make_unique<SingleInstanceGuard>(name, firstRuntime.path(), dataFolder.path());
    ASSERT_EQ(first->start(), InstanceStart::run);
    QProcess child;
    // Started while the lock is held, so it would inherit the lock's descriptor if that stayed
    // open across exec.
    child.start(QStringLiteral("sleep"), {QStringLiteral("30")});
    ASSERT_TRUE(child.waitForStarted());
    // The child still sleeps at this point. An inherited descriptor would keep the flock() alive
    // after the guard is gone, and the start below would give way.
    first.reset();

    SingleInstanceGuard second(name, secondRuntime.path(), dataFolder.path());
    EXPECT_EQ(second.start(), InstanceStart::run);
    child.kill();
    child.waitForFinished();
}

// Anything in the lock file's place that the guard cannot hold as the user's own lock stops the
// start: running unlocked, a second start would delete the database the first has open.
TEST_F(SingleInstanceLockTest, ALockFileThatCannotBeHeldStopsTheStart) {
    const struct Case {
        const char* name;
        // Puts the obstacle in the lock's place. It returns void because the ASSERT_ macros inside
        // leave the function with a plain return.
        std::function<void(const QString& lock, const QString& elsewhere)> plant;
        const char* reason;
        bool needsRoot;  // only root can give a file to another user
    } cases[] = {
        {"a link to where the lock would be",
         [](const QString& lock, const QString& elsewhere) {
             // The target does not exist, so an open that followed the link and created files
             // would make one there.
             ASSERT_TRUE(QFile::link(elsewhere, lock));
         },
         "it is a symbolic link", false},
        {"a link to a file of the user's",
         [](const QString& lock, const QString& elsewhere) {
             QFile target(elsewhere);
             ASSERT_TRUE(target.open(QIODevice::WriteOnly));
             // The target is an ordinary file of the same user, which leaves the link itself as
             // the ground for refusing.
             ASSERT_TRUE(QFile::link(elsewhere, lock));
         },
         "it is a symbolic link", false},
        {"a folder", [](const QString& lock, const QString&) { ASSERT_TRUE(QDir().mkdir(lock)); },
         "Is a directory", false},
        {"a named pipe",
         [](const QString& lock, const QString&) {
             // Nothing opens the other end of the pipe, so a start that opened it for reading
             // alone, and blocking, would hang here instead of answering.
             ASSERT_EQ(::mkfifo(QFile::encodeName(lock).constData(), 0600), 0);
         },
         "it is not a regular file", false},
        {"another user's file",
         [](const QString& lock, const QString&) {
             QFile file(lock);
             ASSERT_TRUE(file.open(QIODevice::WriteOnly));
             // The user id appears again in the expected reason below; the two must change
             // together.
             ASSERT_EQ(::chown(QFile::encodeName(lock).constData(), 65534, 65534), 0);
         },
         "it belongs to user 65534", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.needsRoot && ::geteuid() != 0) {
            continue;
        }
        // Each case gets a new data folder, so an obstacle from one cannot affect the next. The
        // runtime folder stays the same for all of them.
        QTemporaryDir data;
        const QString lock = QDir(data.path()).filePath(name + ".lock");
        const QString elsewhere = QDir(data.path()).filePath("elsewhere");
        c.plant(lock, elsewhere);
        const QFileInfo before(elsewhere);
        SingleInstanceGuard guard(name, firstRuntime.path(), data.path());
        EXPECT_EQ(guard.start(), InstanceStart::stop);
        EXPECT_TRUE(guard.stopReason().startsWith(lock + ": ")) << guard.stopReason().toStdString();
        EXPECT_TRUE(guard.stopReason().contains(QString::fromLatin1(c.reason)))
            << guard.stopReason().toStdString();
        EXPECT_EQ(QFileInfo(elsewhere).exists(), before.exists()) << "the link is not followed";
        // The stopped start listens on no socket: the next one in its runtime folder runs.
        SingleInstanceGuard next(name, firstRuntime.path(), dataFolder.path());
        // This start uses the fixture's unobstructed data folder, and the stopped guard is still
        // alive beside it. It ends with the iteration, which frees the lock for the next case.
        EXPECT_EQ(next.start(), InstanceStart::run) << "the failed start listens nowhere";
    }
}

TEST_F(SingleInstanceLockTest, ADataFolderThatCannotBeMadeStopsTheStart) {
    const QString file = QDir(dataFolder.path()).filePath("a file");
    QFile taken(file);
    ASSERT_TRUE(taken.open(QIODevice::WriteOnly));
    // The data folder is to lie beneath a regular file, so making it fails with the system's "Not
    // a directory" error, which must close the reason.
    SingleInstanceGuard guard(name, firstRuntime.path(), file + "/data");
    EXPECT_EQ(guard.start(), InstanceStart::stop);
    EXPECT_TRUE(guard.stopReason().endsWith(": Not a directory"))
        << guard.stopReason().toStdString();
}

// Sets an environment variable for one scope.
class ScopedEnvironment {
public:
    // The old state is read in the initialisers, before the body overwrites it. The name is kept
    // as a pointer, so its string must outlive the object; the callers pass literals.
    ScopedEnvironment(const char* name, const QByteArray& value)
        : name_(name), had_(qEnvironmentVariableIsSet(name)), previous_(qgetenv(name)) {
        qputenv(name, value);
    }
    // An unset variable and an empty one both read as empty, so `had_` decides: a variable that
    // was absent is removed again, not left behind with an empty value.
    ~ScopedEnvironment() { had_ ? qputenv(name_, previous_) : qunsetenv(name_); }

private:
    const char* name_;
    bool had_;
    QByteArray previous_;
};

// For user 1000 and the folder /tmp/x this is /tmp/x/sonara-1000. It has to match the name
// SingleInstanceFolder() chooses, since tests also plant obstacles there.
QString userFallbackFolder(const QString& tempFolder) {
    return QDir(tempFolder).filePath(QStringLiteral("sonara-%1").arg(geteuid()));
}

void makeFolder(const QString& path, QFile::Permissions permissions) {
    ASSERT_TRUE(QDir().mkpath(path));
    // mkpath() is subject to the umask, which would typically turn 0777 into 0755, so the mode is
    // set explicitly afterwards.
    ASSERT_TRUE(QFile::setPermissions(path, permissions));
}

const QFile::Permissions kOwnerOnly = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner;
const QFile::Permissions kOpenToAll = kOwnerOnly | QFile::ReadGroup | QFile::WriteGroup |
                                      QFile::ExeGroup | QFile::ReadOther | QFile::WriteOther |
                                      QFile::ExeOther;

TEST(SingleInstanceFolder, IsPrivateToTheUser) {
    struct Case {
        const char* name;
        // Prepares the runtime folder (under `temp`) and the temporary folder; answers the
        // runtime folder to pass.
        std::function<QString(const QString& temp, const QString& tempFolder)> prepare;
        // The order of preference: the given runtime folder if it is private, else the user's
        // folder under the temporary one, else an empty answer.
        enum { Runtime, Fallback, None } expected;
    };
    const Case cases[] = {
        {"private runtime folder",
         [](const QString& temp, const QString&) {
             const QString runtime = temp + "/runtime";
             makeFolder(runtime, kOwnerOnly);
             return runtime;
         },
         Case::Runtime},
        {"no runtime folder", [](const QString&, const QString&) { return QString(); },
         Case::Fallback},
        {"runtime folder open to all",
         [](const QString& temp, const QString&) {
             const QString runtime = temp + "/runtime";
             makeFolder(runtime, kOpenToAll);
             return runtime;
         },
         Case::Fallback},
        {"runtime folder is a link",
         [](const QString& temp, const QString&) {
             makeFolder(temp + "/real", kOwnerOnly);
             // EXPECT_ and not ASSERT_, because ASSERT_ returns without a value and this lambda
             // must return a QString.
             EXPECT_TRUE(QFile::link(temp + "/real", temp + "/runtime"));
             return temp + "/runtime";
         },
         Case::Fallback},
        {"runtime folder absent",
         [](const QString& temp, const QString&) { return temp + "/gone"; }, Case::Fallback},
        {"fallback made first by someone else, open to all",
         [](const QString&, const QString& tempFolder) {
             // With no runtime folder the fallback is the sole candidate. One that already exists
             // with mode 0777 has to be refused, not tightened and used.
             makeFolder(userFallbackFolder(tempFolder), kOpenToAll);
             return QString();
         },
         Case::None},
        {"fallback planted as a link",
         [](const QString& temp, const QString& tempFolder) {
             // The link's target is owner-only and belongs to this user, so nothing but the link
             // can be the reason for refusing it.
             makeFolder(temp + "/theirs", kOwnerOnly);
             EXPECT_TRUE(QFile::link(temp + "/theirs", userFallbackFolder(tempFolder)));
             return QString();
         },
         Case::None},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir temp;
        const QString tempFolder = temp.filePath("tmp");
        makeFolder(tempFolder, kOpenToAll);
        // Runs after the temporary folder is made, because a case may plant a link inside it and a
        // link needs its parent folder to exist.
        const QString runtime = c.prepare(temp.path(), tempFolder);
        const QString chosen = host::SingleInstanceFolder(runtime, tempFolder);
        switch (c.expected) {
            case Case::Runtime:
                EXPECT_EQ(chosen, runtime);
                break;
            case Case::Fallback:
                EXPECT_EQ(chosen, userFallbackFolder(tempFolder));
                // No case that expects the fallback makes it beforehand, so this checks the folder
                // that the call itself created.
                EXPECT_TRUE(host::CheckPrivateFolder(chosen).ok()) << "made owner-only";
                break;
            case Case::None:
                // Null and empty strings compare equal in Qt, so either one passes as "no folder".
                EXPECT_EQ(chosen, QString());
                break;
        }
    }
}

// Someone listening under the program's name where every user can create it: the program
// neither gives way to it nor quits.
TEST(SingleInstanceFolder, ASquattedNameNeitherHoldsNorEndsTheProgram) {
    struct Case {
        const char* name;
        bool fallbackPlanted;  // the fallback folder is a link to the squatter's folder
    };
    for (const Case c : {Case{"runtime folder unsafe", false}, Case{"fallback planted", true}}) {
        SCOPED_TRACE(c.name);
        QTemporaryDir temp;
        const QString tempFolder = temp.filePath("tmp");
        const QString squatterFolder = temp.filePath("squatter");
        makeFolder(tempFolder, kOpenToAll);
        makeFolder(squatterFolder, kOpenToAll);
        const QString runtime = temp.filePath("runtime");
        makeFolder(runtime, kOpenToAll);
        // Without the link the guard can still make its own fallback folder; with it neither
        // candidate is usable. The start must answer `run` both times.
        if (c.fallbackPlanted) {
            ASSERT_TRUE(QFile::link(squatterFolder, userFallbackFolder(tempFolder)));
        }
        // The squatter listens in the shared folder and, through the link, in the fallback.
        QLocalServer squatterShared;
        ASSERT_TRUE(squatterShared.listen(QDir(tempFolder).filePath(kProgramName)));
        QLocalServer squatter;
        // Opens the socket to every user, so that its permissions cannot be what keeps the guard
        // from connecting.
        squatter.setSocketOptions(QLocalServer::WorldAccessOption);
        ASSERT_TRUE(squatter.listen(QDir(squatterFolder).filePath(kProgramName)));

        const ScopedEnvironment runtimeDir("XDG_RUNTIME_DIR", QFile::encodeName(runtime));
        const ScopedEnvironment tmpDir("TMPDIR", QFile::encodeName(tempFolder));
        const ScopedEnvironment dataHome("XDG_DATA_HOME", QFile::encodeName(temp.filePath("data")));
        // Given no folders, unlike the other guards here, so the three variables must be set
        // before it is built. They are restored after it is destroyed, as locals go in reverse
        // order.
        SingleInstanceGuard guard(QString::fromLatin1(kProgramName));
        EXPECT_EQ(guard.start(), InstanceStart::run);
        // A connection would be waiting in the kernel's queue by now.
        EXPECT_FALSE(squatterShared.waitForNewConnection(0));
        // In the planted case this folder is also what the fallback path leads to, so a waiting
        // connection would mean the link had been followed.
        EXPECT_FALSE(squatter.waitForNewConnection(0));
        EXPECT_TRUE(QFileInfo::exists(QDir(tempFolder).filePath(kProgramName)))
            << "the squatter's socket is not touched";
    }
}

}  // namespace
