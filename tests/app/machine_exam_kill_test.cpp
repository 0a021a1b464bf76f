#include <gtest/gtest.h>

#include <signal.h>

#include <chrono>
#include <cstdio>
#include <exception>
#include <optional>
#include <thread>

#include <QCoreApplication>
#include <QCoroTask>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonObject>
#include <QProcess>
#include <QTimer>

#include <nlohmann/json.hpp>

#include "database/app_database.h"
#include "database/entity_registry.h"
#include "entity/ai_paper.h"
#include "oss_standin_suite.h"
#include "page/exam/machine_exam/machine_exam_pending_uploads.h"
#include "page/exam/machine_exam/machine_exam_upload_path_utils.h"
#include "utils/file_utils.h"
#include "utils/oss_client.h"
#include "utils/oss_utils.h"

namespace {

const QString kBucket = QStringLiteral("zeltest");
const QString kScorePath = QStringLiteral("/nuvoPay/scores/desktop/modifyScore.do");
const QString kPaperId = QStringLiteral("u100_1700000000500");
// Compared as exact text in the queue entry, the request body and the result file, so a step that
// parsed and rewrote this JSON with other spacing or key order would fail the test.
const QString kMarks = QStringLiteral(R"({"wordResult":[{"word":"你好","score":92}]})");
// The parent sets these two variables and the child reads them, because the child's command line
// carries only test runner flags.
const char kPortVariable[] = "SONARA_KILL_CHILD_PORT";
const char kStopVariable[] = "SONARA_KILL_CHILD_STOP";

// Parent and child each build the paper here instead of passing it on, so the paths derived from
// its fields agree in both processes.
AiPaper killTestPaper() {
    AiPaper paper;
    paper.id = kPaperId;
    paper.type = 0;
    paper.score = 88.4;
    paper.timeStamp = 1700000000500;
    paper.auFormat = QStringLiteral("mp3");
    return paper;
}

QString objectPath(const QString& key) {
    return '/' + kBucket + '/' + key;
}

// "_word" gives "/zeltest/zeltest/test_org/u100_1700000000500_word.mp3": the first "zeltest" is
// the bucket, the second the start of the key.
QString partPath(const char* part) {
    return objectPath("zeltest/test_org/" + kPaperId + part + ".mp3");
}

QString resultPath() {
    return objectPath("zeltest/test_org/result/" +
                      MachineExamUploadPathUtils::getWordResultFileName(killTestPaper()));
}

// The program's services on the stand-in at `base`, as the app's start sets them.
bool useStandin(const QUrl& base) {
    ServiceSettings settings = TestAppContext::loopbackSettings();
    settings.apiBase = base.toString();
    settings.contentBase = base.toString();
    TestAppContext::current().useSettings(settings);
    OssUtils::setSettings({base, kBucket, QStringLiteral("cn-hangzhou")});
    return QCoro::waitFor(initStandinStorageClient());
}

// Returns void because ASSERT_TRUE leaves the function with a plain return. A failure here ends
// this helper, not the test that called it.
void startProgram() {
    FileUtils::initFileLocalPath();
    initializeEntityRegistry();
    ASSERT_TRUE(AppDatabase::instance().startFresh());
}

// Turns the upload's exception into a value: nullopt means uploaded, otherwise the text is the
// error. The shared pointer is taken by value so that the coroutine keeps the paper alive while it
// is suspended.
QCoro::Task<std::optional<QString>> uploadOutcome(std::shared_ptr<AiPaper> paper) {
    try {
        MachineExamUploadOptions options;
        options.wordResultJsonString = kMarks;
        co_await MachineExamUploadPathUtils::uploadMachinePaper(std::move(paper),
                                                                std::move(options));
        co_return std::nullopt;
    } catch (const std::exception& error) {
        co_return QString::fromUtf8(error.what());
    }
}

// The four part recordings the exam left on disk.
void writeFourRecordings(const AiPaper& paper) {
    for (int part = 0; part < 4; ++part) {
        const QString path = MachineExamUploadPathUtils::getAudioPath(paper, part);
        // QFile creates a missing file but not missing folders, so the folder has to exist before
        // the open.
        QDir().mkpath(QFileInfo(path).path());
        QFile recording(path);
        ASSERT_TRUE(recording.open(QIODevice::WriteOnly));
        recording.write("ID3 part " + QByteArray::number(part));
    }
}

// Output to a pipe is buffered and SIGKILL gives the process no chance to flush it. Without the
// flush, the folder lines the parent needs could be lost.
void childSays(const QString& line) {
    std::printf("%s\n", line.toUtf8().constData());
    std::fflush(stdout);
}

// The program that sits the exam, run as a child by the tests below: it records, saves and
// uploads the paper, and kills itself where it is told to; elsewhere the test kills it.
TEST(MachineExamKillChild, DISABLED_SitsSavesAndUploadsThePaper) {
    // An empty value matches none of the three stops below, so the child runs on until the parent
    // kills it inside a held request.
    const QString stop = qEnvironmentVariable(kStopVariable);
    const QUrl base(
        QStringLiteral("http://127.0.0.1:%1/").arg(qEnvironmentVariable(kPortVariable)));
    ASSERT_TRUE(useStandin(base));
    startProgram();
    // Printed before anything is saved, so the parent learns the folders wherever the kill falls.
    childSays("folder=" + TestAppContext::current().folder());
    childSays("home=" + QDir::homePath());
    auto paper = std::make_shared<AiPaper>(killTestPaper());
    writeFourRecordings(*paper);
    if (stop == "between-entry-and-result-file") {
        // A folder where the result file goes fails its write; taken away again, it leaves the
        // disk as a kill between the save's two writes does.
        const QString resultFile = MachineExamUploadPathUtils::getWordResultLocalPath(*paper);
        ASSERT_TRUE(QDir().mkpath(resultFile));
        EXPECT_FALSE(MachineExamUploadPathUtils::saveFinishedPaper(*paper, kMarks));
        ASSERT_TRUE(QDir().rmdir(resultFile));
        ::raise(SIGKILL);
    }
    ASSERT_TRUE(MachineExamUploadPathUtils::saveFinishedPaper(*paper, kMarks));
    if (stop == "after-save") {
        ::raise(SIGKILL);
    }
    // In the cases with a held request the child waits here until it is killed. A failed upload
    // would still reach the last stop, but the parent would then miss the score post.
    const std::optional<QString> error = QCoro::waitFor(uploadOutcome(paper));
    childSays(error ? "failed=" + *error : QStringLiteral("uploaded"));
    if (stop == "after-upload") {
        ::raise(SIGKILL);
    }
}

// What a killed child left: its folders, read from what it printed.
struct ChildFolders {
    // The parent looks here for the queue file, "Documents" and "tmp".
    QString context;
    QString home;
};

// Reading drains the child's output, so this works once per child. The test runner's own lines
// match neither prefix and are skipped; a line that never came leaves its field empty.
ChildFolders childFolders(QProcess& child) {
    ChildFolders folders;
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

class MachineExamKillTest : public OssStandinSuite {
protected:
    void SetUp() override {
        // The server is checked first because the lines below use its address, and reset comes
        // last so that each test counts its requests from zero.
        ASSERT_TRUE(server->isRunning());
        OssStandinSuite::SetUp();
        ASSERT_TRUE(useStandin(server->baseUrl()));
        ASSERT_TRUE(server->reset());
        // The totals the retry refreshes belong to the exam home, not to these tests.
        MachineExamRetryRefresh refresh;
        refresh.getMachineExamScoreTotal = []() -> QCoro::Task<void> { co_return; };
        MachineExamUploadPathUtils::setRetryRefresh(refresh);
    }

    // An uploaded paper makes one score post, so this count shows whether it was uploaded never,
    // once or twice.
    static qsizetype posts() { return server->requests(kScorePath).size(); }

    // Runs the child until it kills itself (`stop`) or until the stand-in holds a request to
    // `held`, when the test kills it.
    static void runChildUntilKilled(const QString& stop, const std::optional<QString>& held,
                                    QProcess& child) {
        // Starts from the parent's own environment, so the child differs from it only by the two
        // variables.
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(kPortVariable, QString::number(server->port()));
        environment.insert(kStopVariable, stop);
        child.setProcessEnvironment(environment);
        child.start(QCoreApplication::applicationFilePath(),
                    {"--gtest_also_run_disabled_tests",
                     "--gtest_filter=MachineExamKillChild.DISABLED_SitsSavesAndUploadsThePaper"});
        ASSERT_TRUE(child.waitForStarted(10000));
        if (held) {
            // Polls every 20 ms for up to 60 seconds. If the loop ends without the request, the
            // assertion after it fails instead of killing a child that is at some other point.
            const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(60);
            while (server->requests(*held).isEmpty() && child.state() == QProcess::Running &&
                   std::chrono::steady_clock::now() < until) {
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
            }
            ASSERT_FALSE(server->requests(*held).isEmpty()) << "the child never reached it";
            ::kill(static_cast<pid_t>(child.processId()), SIGKILL);
        }
        ASSERT_TRUE(child.waitForFinished(60000));
        // QProcess reports death by a signal as CrashExit. A child that stops at a failed
        // assertion exits normally and is caught here.
        ASSERT_EQ(child.exitStatus(), QProcess::CrashExit) << child.readAllStandardError().data();
    }

    // The next start on the killed program's disk: its queue and its data folders.
    static void startAgainOn(const ChildFolders& folders) {
        const QString queue = MachineExamPendingUploads().path();
        const QString childQueue = QDir(folders.context).filePath(QFileInfo(queue).fileName());
        // QFile::copy refuses to overwrite, so the old queue has to go first. Removing it also
        // gives an empty queue when the child left no file.
        QFile::remove(queue);
        if (QFileInfo::exists(childQueue)) {
            ASSERT_TRUE(QFile::copy(childQueue, queue));
        }
        // Changes two folders in a copy of the current sources and keeps the rest. This has to
        // come before startProgram, which sets up the local paths again.
        FileUtils::Sources sources = FileUtils::sources();
        sources.documentsFolder = QDir(folders.context).filePath("Documents");
        sources.audioTempBase = QDir(folders.context).filePath("tmp");
        FileUtils::setSources(sources);
        startProgram();
    }
};

TEST_F(MachineExamKillTest, AKilledProgramLeavesThePaperForTheNextStartWhichUploadsItOnce) {
    struct Case {
        const char* name;
        QString stop;                 // where the child kills itself
        std::optional<QString> held;  // else the request inside which it is killed
        bool uploadedBeforeKill;
    };
    const Case cases[] = {
        {"between the queue entry and the result file", "between-entry-and-result-file",
         std::nullopt, false},
        {"right after the save", "after-save", std::nullopt, false},
        {"inside the word recording's PUT", "", partPath("_word"), false},
        {"inside the term recording's PUT", "", partPath("_term"), false},
        {"inside the passage recording's PUT", "", partPath("_article"), false},
        {"inside the topic recording's PUT", "", partPath("_topic"), false},
        {"inside the result file's PUT", "", resultPath(), false},
        {"inside the score record's post", "", kScorePath, false},
        {"right after the upload", "after-upload", std::nullopt, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(server->reset());
        if (c.held) {
            // The 120 second delay outlasts the 60 second wait for the request, so the answer
            // cannot arrive before the kill.
            ASSERT_TRUE(server->script(StandinServer::Script(*c.held).delayMs(120000)));
        }
        QProcess child;
        runChildUntilKilled(c.stop, c.held, child);
        const ChildFolders folders = childFolders(child);
        ASSERT_FALSE(folders.context.isEmpty());

        // On the server, or in the queue with everything its upload needs.
        const MachineExamPendingUploads childQueue(
            QDir(folders.context).filePath("machine_exam_pending_uploads.json"));
        const std::vector<MachineExamPendingUpload> queued = childQueue.uploads();
        if (c.uploadedBeforeKill) {
            EXPECT_TRUE(queued.empty());
            EXPECT_EQ(posts(), 1);
        } else {
            ASSERT_EQ(queued.size(), 1u);
            EXPECT_EQ(queued[0].paper.id, kPaperId);
            EXPECT_EQ(queued[0].wordResultJsonString, kMarks);
        }

        // Clears the child's requests, so the counts below belong to the retry alone.
        ASSERT_TRUE(server->reset());
        startAgainOn(folders);
        const bool retried =
            QCoro::waitFor(MachineExamUploadPathUtils::retryFailedMachinePapers({}));
        EXPECT_EQ(retried, !c.uploadedBeforeKill);
        EXPECT_EQ(posts(), c.uploadedBeforeKill ? 0 : 1) << "uploaded exactly once";
        if (!c.uploadedBeforeKill) {
            const QJsonArray results = server->requests(resultPath());
            ASSERT_EQ(results.size(), 1);
            EXPECT_EQ(results[0].toObject()["body"].toString(), kMarks);
            for (const char* part : {"_word", "_term", "_article", "_topic"}) {
                EXPECT_EQ(server->requests(partPath(part)).size(), 1) << part;
            }
            QFile resultFile(MachineExamUploadPathUtils::getWordResultLocalPath(killTestPaper()));
            ASSERT_TRUE(resultFile.open(QIODevice::ReadOnly)) << "the retry writes it again";
            EXPECT_EQ(QString::fromUtf8(resultFile.readAll()), kMarks);
        }
        EXPECT_TRUE(MachineExamPendingUploads().uploads().empty());
        // A second retry must find nothing to do: the post count stays at 1 for a paper that was
        // retried, and at 0 for one uploaded before the kill.
        EXPECT_FALSE(QCoro::waitFor(MachineExamUploadPathUtils::retryFailedMachinePapers({})));
        EXPECT_EQ(posts(), c.uploadedBeforeKill ? 0 : 1);

        // A killed child cannot clean up after itself, so the parent removes its folders.
        QDir(folders.context).removeRecursively();
        if (!folders.home.isEmpty()) {
            QDir(folders.home).removeRecursively();
        }
    }
}

// The timer shares the event loop with the upload and fires while the upload is suspended. It
// lives in the coroutine's frame, so the reference the callback holds stays valid until the upload
// has ended.
QCoro::Task<std::optional<QString>> uploadStoppingTheStandin(StandinServer* standin) {
    QTimer watch;
    watch.setInterval(20);
    QObject::connect(&watch, &QTimer::timeout, [standin, &watch] {
        if (!standin->requests(partPath("_term")).isEmpty()) {
            // Stopped before the kill, so that no later tick asks a dead server for its requests.
            watch.stop();
            ::kill(static_cast<pid_t>(standin->processId()), SIGKILL);
        }
    });
    watch.start();
    auto paper = std::make_shared<AiPaper>(killTestPaper());
    co_return co_await uploadOutcome(std::move(paper));
}

TEST_F(MachineExamKillTest, AStandinStoppedDuringTheUploadLeavesThePaperQueued) {
    {
        // The block ends this server's life before the program is pointed back at the suite's own
        // one.
        StandinServer stopped;
        ASSERT_TRUE(stopped.isRunning());
        ASSERT_TRUE(useStandin(stopped.baseUrl()));
        startProgram();
        const AiPaper paper = killTestPaper();
        writeFourRecordings(paper);
        ASSERT_TRUE(MachineExamUploadPathUtils::saveFinishedPaper(paper, kMarks));
        ASSERT_TRUE(stopped.script(StandinServer::Script(partPath("_term")).delayMs(120000)));
        const std::optional<QString> error = QCoro::waitFor(uploadStoppingTheStandin(&stopped));
        ASSERT_TRUE(error.has_value());
        // A failed upload must leave its entry in the queue, since the retry below has nothing
        // else to work from.
        ASSERT_EQ(MachineExamPendingUploads().uploads().size(), 1u);
    }
    ASSERT_TRUE(useStandin(server->baseUrl()));
    ASSERT_TRUE(AppDatabase::instance().startFresh());
    EXPECT_TRUE(QCoro::waitFor(MachineExamUploadPathUtils::retryFailedMachinePapers({})));
    // Counts on the suite's server, which saw nothing of the broken upload; the single post is the
    // retry's.
    EXPECT_EQ(posts(), 1);
    EXPECT_TRUE(MachineExamPendingUploads().uploads().empty());
}

}  // namespace
