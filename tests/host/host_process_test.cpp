#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QLocalSocket>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QTest>

namespace {

constexpr int kProcessTimeoutMs = 20000;
constexpr char kBuiltProgram[] = SONARA_RUN_DIR "/Sonara";

// Runs the built program offscreen, with temporary, runtime and data folders of its own so that
// its single-instance socket and lock cannot meet those of any other run.
class HostProcessTest : public ::testing::Test {
protected:
    void start(QProcess& process, const QString& program = QString::fromLatin1(kBuiltProgram),
               const QString& runtimeFolder = {}, const QStringList& arguments = {}) {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("QT_QPA_PLATFORM", "offscreen");
        environment.insert("TMPDIR", tempDir.path());
        environment.insert("XDG_RUNTIME_DIR",
                           runtimeFolder.isEmpty() ? tempDir.path() : runtimeFolder);
        environment.insert("XDG_DATA_HOME", dataHome());
        process.setProcessEnvironment(environment);
        process.setWorkingDirectory(tempDir.path());
        process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        process.start(program, arguments);
        ASSERT_TRUE(process.waitForStarted(kProcessTimeoutMs));
    }

    bool listensOnTheInstanceSocket() const {
        QLocalSocket probe;
        probe.connectToServer(QDir(tempDir.path()).filePath("app_single_instance_mutex"));
        return probe.waitForConnected(100);
    }

    // Whether a running start holds the data folder's lock, read from the kernel's list of locks
    // without taking it (taking it, even briefly, could send a start away).
    bool someoneHoldsTheDataFolderLock() const {
        struct stat status {};
        const QByteArray lock =
            QFile::encodeName(dataHome() + "/Sonara/app_single_instance_mutex.lock");
        if (::stat(lock.constData(), &status) != 0) {
            return false;
        }
        QFile locks(QStringLiteral("/proc/locks"));
        if (!locks.open(QIODevice::ReadOnly)) {
            return false;
        }
        // "1: FLOCK  ADVISORY  WRITE 1234 00:2a:5678 0 EOF": the sixth field ends in the inode.
        const QByteArray inode = ':' + QByteArray::number(quint64(status.st_ino));
        for (const QByteArray& line : locks.readAll().split('\n')) {
            const QList<QByteArray> fields = line.simplified().split(' ');
            if (fields.size() > 5 && fields[1] == "FLOCK" && fields[5].endsWith(inode)) {
                return true;
            }
        }
        return false;
    }

    QString dataHome() const { return QDir(tempDir.path()).filePath("data"); }
    QString databasePath() const { return dataHome() + "/Sonara/databases/tlx1.db"; }

    QByteArray appLog() const {
        QByteArray text;
        const QDir logs(dataHome() + "/Sonara/logs");
        for (const QString& name : logs.entryList({"log_*.txt"}, QDir::Files)) {
            QFile file(logs.filePath(name));
            if (file.open(QIODevice::ReadOnly)) {
                text += file.readAll();
            }
        }
        return text;
    }

    // A start replaces its own database twice: the fresh start makes one, the login page's
    // logout deletes it and the next use opens another. The log has each line once it happened.
    bool openedTheDatabaseAfterTheLogout() const {
        const QByteArray log = appLog();
        const qsizetype deleted = log.indexOf("Database file deleted");
        return deleted >= 0 && log.indexOf("数据库初始化成功", deleted) >= 0;
    }

    void TearDown() override {
        for (QProcess* process : {&first, &second}) {
            if (process->state() != QProcess::NotRunning) {
                process->kill();
                process->waitForFinished(kProcessTimeoutMs);
            }
        }
    }

    QTemporaryDir tempDir;
    QProcess first;
    QProcess second;
};

TEST_F(HostProcessTest, SecondStartExitsZeroWhileTheFirstRuns) {
    start(first);
    ASSERT_TRUE(QTest::qWaitFor([&] { return listensOnTheInstanceSocket(); }, kProcessTimeoutMs));

    start(second);
    ASSERT_TRUE(second.waitForFinished(kProcessTimeoutMs));
    EXPECT_EQ(second.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(second.exitCode(), 0);
    EXPECT_EQ(first.state(), QProcess::Running);
}

// Two sessions of one user (another XDG_RUNTIME_DIR) on one home: the second start would
// delete the database the first has open.
TEST_F(HostProcessTest, AStartFromAnotherRuntimeFolderLeavesTheRunningInstancesDatabase) {
    start(first);
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return openedTheDatabaseAfterTheLogout(); }, kProcessTimeoutMs));
    // Held open, the file's inode cannot be reused by a new file of the name.
    const int database =
        ::open(QFile::encodeName(databasePath()).constData(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(database, 0);
    struct stat before {};
    ASSERT_EQ(::fstat(database, &before), 0);

    QTemporaryDir otherRuntime;
    start(second, QString::fromLatin1(kBuiltProgram), otherRuntime.path());
    ASSERT_TRUE(second.waitForFinished(kProcessTimeoutMs));
    EXPECT_EQ(second.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(second.exitCode(), 0);
    EXPECT_EQ(first.state(), QProcess::Running);

    struct stat held {};
    struct stat named {};
    ASSERT_EQ(::fstat(database, &held), 0);
    ::close(database);
    ASSERT_EQ(::stat(QFile::encodeName(databasePath()).constData(), &named), 0)
        << "the database is gone";
    EXPECT_EQ(named.st_ino, before.st_ino) << "the database was replaced";
    EXPECT_EQ(held.st_nlink, before.st_nlink);
}

TEST_F(HostProcessTest, ExitsOneWithoutTheAppModule) {
    const QString program = QDir(tempDir.path()).filePath("Sonara");
    ASSERT_TRUE(QFile::copy(QStringLiteral(SONARA_RUN_DIR "/Sonara"), program));
    start(first, program);
    ASSERT_TRUE(first.waitForFinished(kProcessTimeoutMs));
    EXPECT_EQ(first.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(first.exitCode(), 1);
}

// An app whose entry throws has not started: the program ends with 1 rather than live on
// windowless with the lock, to which every later start would give way.
TEST_F(HostProcessTest, AnAppEntryThatThrowsEndsTheProgramWithOne) {
    const QDir folder(tempDir.path());
    const QString program = folder.filePath("Sonara");
    ASSERT_TRUE(QFile::copy(QStringLiteral(SONARA_RUN_DIR "/Sonara"), program));
    ASSERT_TRUE(folder.mkdir("data"));
    ASSERT_TRUE(
        QFile::copy(QStringLiteral(SONARA_PROBE_MODULE), folder.filePath("data/libapp.so")));
    start(first, program, {}, {QStringLiteral("throw")});
    ASSERT_TRUE(first.waitForFinished(kProcessTimeoutMs));
    EXPECT_EQ(first.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(first.exitCode(), 1);
    QFile log(folder.filePath("app_log.txt"));
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    EXPECT_TRUE(log.readAll().contains("The app did not start: the probe's entry failed"));

    // The lock went with it: the next start runs and takes it.
    start(second);
    EXPECT_TRUE(
        QTest::qWaitFor([&] { return someoneHoldsTheDataFolderLock(); }, kProcessTimeoutMs));
    EXPECT_EQ(second.state(), QProcess::Running);
}

}  // namespace
