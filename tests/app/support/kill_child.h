#pragma once

#include <gtest/gtest.h>

#include <signal.h>

#include <chrono>
#include <cstdio>
#include <optional>
#include <thread>

#include <QCoreApplication>
#include <QCoroTask>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <QUrl>

#include "database/app_database.h"
#include "database/entity_registry.h"
#include "page/exam/machine_exam/machine_exam_upload_path_utils.h"
#include "support/oss_standin_suite.h"
#include "utils/file_utils.h"
#include "utils/oss_client.h"
#include "utils/oss_utils.h"
#include "utils/pending_upload_file.h"

// A program killed at a chosen point of an upload and started again on what it left: the test
// binary runs itself as the child (one of its DISABLED_ tests), which kills itself where it is
// told to (the stop variable) or is killed by the test inside a request the stand-in holds.

inline constexpr char kKillChildPortVariable[] = "SONARA_KILL_CHILD_PORT";
inline constexpr char kKillChildStopVariable[] = "SONARA_KILL_CHILD_STOP";

// In the child: where it stops, and the stand-in it uploads to.
inline QString killChildStop() {
    return qEnvironmentVariable(kKillChildStopVariable);
}

inline QUrl killChildStandinBase() {
    return QUrl(
        QStringLiteral("http://127.0.0.1:%1/").arg(qEnvironmentVariable(kKillChildPortVariable)));
}

// The program's services on the stand-in at `base`, as the app's start sets them.
inline bool killTestUseStandin(const QUrl& base) {
    ServiceSettings settings = TestAppContext::loopbackSettings();
    settings.apiBase = base.toString();
    settings.otherApiBase = base.toString();
    settings.contentBase = base.toString();
    settings.testServerBase = base.toString();
    TestAppContext::current().useSettings(settings);
    OssUtils::setSettings({base, QStringLiteral("zeltest"), QStringLiteral("cn-hangzhou")});
    return QCoro::waitFor(initStandinStorageClient());
}

inline void killTestStartProgram() {
    FileUtils::initFileLocalPath();
    initializeEntityRegistry();
    ASSERT_TRUE(AppDatabase::instance().startFresh());
}

inline void killChildSays(const QString& line) {
    std::printf("%s\n", line.toUtf8().constData());
    std::fflush(stdout);
}

// The child's start: the stand-in, a fresh program, and its folders told to the test.
inline void killChildStart() {
    ASSERT_TRUE(killTestUseStandin(killChildStandinBase()));
    killTestStartProgram();
    killChildSays("folder=" + TestAppContext::current().folder());
    killChildSays("home=" + QDir::homePath());
}

inline void killChildStopsAt(const QString& stop) {
    if (killChildStop() == stop) {
        ::raise(SIGKILL);
    }
}

// What a killed child left: its folders, read from what it printed.
struct KillChildFolders {
    QString context;
    QString home;
};

inline KillChildFolders killChildFolders(QProcess& child) {
    KillChildFolders folders;
    for (const QByteArray& line : child.readAllStandardOutput().split('\n')) {
        const QString text = QString::fromUtf8(line);
        if (text.startsWith("folder=")) {
            folders.context = text.mid(7);
        } else if (text.startsWith("home=")) {
            folders.home = text.mid(5);
        }
    }
    return folders;
}

// Runs `childTest` until it kills itself at `stop` or until `server` holds a request to `held`,
// when the test kills it. `environment` adds to the child's.
inline void runKillChild(const QString& childTest, const QString& stop,
                         const std::optional<QString>& held, const StandinServer& server,
                         QProcess& child, const QProcessEnvironment& environment = {}) {
    QProcessEnvironment childEnvironment = QProcessEnvironment::systemEnvironment();
    childEnvironment.insert(environment);
    // The child runs its one test whole: a shard of this run's would hold none of it.
    for (const char* sharding :
         {"GTEST_TOTAL_SHARDS", "GTEST_SHARD_INDEX", "GTEST_SHARD_STATUS_FILE"}) {
        childEnvironment.remove(QString::fromLatin1(sharding));
    }
    childEnvironment.insert(kKillChildPortVariable, QString::number(server.port()));
    childEnvironment.insert(kKillChildStopVariable, stop);
    child.setProcessEnvironment(childEnvironment);
    child.start(QCoreApplication::applicationFilePath(),
                {"--gtest_also_run_disabled_tests", "--gtest_filter=" + childTest});
    ASSERT_TRUE(child.waitForStarted(10000));
    if (held) {
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (server.requests(*held).isEmpty() && child.state() == QProcess::Running &&
               std::chrono::steady_clock::now() < until) {
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        ASSERT_FALSE(server.requests(*held).isEmpty()) << "the child never reached it";
        ::kill(static_cast<pid_t>(child.processId()), SIGKILL);
    }
    ASSERT_TRUE(child.waitForFinished(60000));
    ASSERT_EQ(child.exitStatus(), QProcess::CrashExit) << child.readAllStandardError().data();
}

// The queues' entries, set-aside entries and work folders the program keeps beside its
// preferences, and the list files of earlier versions.
inline QStringList killChildQueueNames(const QString& folder) {
    return QDir(folder).entryList({"*_pending_uploads.json", "*_pending_uploads_entries",
                                   "*_pending_uploads_set_aside", "*_pending_uploads_files"},
                                  QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot);
}

inline void killChildCopyTree(const QString& from, const QString& to) {
    if (QFileInfo(from).isFile()) {
        ASSERT_TRUE(QFile::copy(from, to)) << from.toStdString();
        return;
    }
    ASSERT_TRUE(QDir().mkpath(to));
    for (const QString& name :
         QDir(from).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot)) {
        killChildCopyTree(QDir(from).filePath(name), QDir(to).filePath(name));
    }
}

// The next start on the killed program's disk: its queues with their work folders, and its
// data folders.
inline void startAgainOnKillChild(const KillChildFolders& folders) {
    const QString here = QFileInfo(PendingUploadFile::besidePreferences("x")).path();
    for (const QString& name : killChildQueueNames(here)) {
        const QString path = QDir(here).filePath(name);
        QFileInfo(path).isDir() ? QDir(path).removeRecursively() : QFile::remove(path);
    }
    for (const QString& name : killChildQueueNames(folders.context)) {
        killChildCopyTree(QDir(folders.context).filePath(name), QDir(here).filePath(name));
    }
    FileUtils::Sources sources = FileUtils::sources();
    sources.documentsFolder = QDir(folders.context).filePath("Documents");
    sources.audioTempBase = QDir(folders.context).filePath("tmp");
    FileUtils::setSources(sources);
    killTestStartProgram();
}

inline void removeKillChildFolders(const KillChildFolders& folders) {
    QDir(folders.context).removeRecursively();
    if (!folders.home.isEmpty()) {
        QDir(folders.home).removeRecursively();
    }
}

// The files left in `folder` and below it.
inline QStringList killChildFilesIn(const QString& folder) {
    QStringList files;
    for (QDirIterator it(folder, QDir::Files, QDirIterator::Subdirectories); it.hasNext();) {
        files << it.next();
    }
    return files;
}

// The test's side: the program on the suite's stand-in, its log emptied.
class KillTestSuite : public OssStandinSuite {
protected:
    void SetUp() override {
        ASSERT_TRUE(server->isRunning());
        OssStandinSuite::SetUp();
        ASSERT_TRUE(killTestUseStandin(server->baseUrl()));
        ASSERT_TRUE(server->reset());
        // The totals the retry refreshes belong to the exam home, not to these tests.
        MachineExamRetryRefresh refresh;
        refresh.getMachineExamScoreTotal = []() -> QCoro::Task<void> { co_return; };
        MachineExamUploadPathUtils::setRetryRefresh(refresh);
    }
};
