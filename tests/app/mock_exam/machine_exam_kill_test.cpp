#include <gtest/gtest.h>

#include <signal.h>

#include <exception>
#include <optional>

#include <QCoroTask>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonObject>
#include <QProcess>
#include <QTimer>

#include "entity/ai_paper.h"
#include "framework/app_context.h"
#include "page/exam/machine_exam/machine_exam_upload_path_utils.h"
#include "service/machine_exam_pending_uploads.h"
#include "support/kill_child.h"
#include "utils/oss_utils.h"

namespace {

const QString kBucket = QStringLiteral("zeltest");
const QString kScorePath = QStringLiteral("/nuvoPay/scores/desktop/modifyScore.do");
const QString kPaperId = QStringLiteral("u100_1700000000500");
const QString kMarks = QStringLiteral(R"({"wordResult":[{"word":"你好","score":92}]})");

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

QString partPath(const char* part) {
    return objectPath("zeltest/test_org/" + kPaperId + part + ".mp3");
}

QString resultPath() {
    return objectPath("zeltest/test_org/result/" +
                      MachineExamUploadPathUtils::getWordResultFileName(killTestPaper()));
}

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
        QDir().mkpath(QFileInfo(path).path());
        QFile recording(path);
        ASSERT_TRUE(recording.open(QIODevice::WriteOnly));
        recording.write("ID3 part " + QByteArray::number(part));
    }
}

// The program that sits the exam, run as a child by the tests below: it records, saves and
// uploads the paper, and kills itself where it is told to; elsewhere the test kills it.
TEST(MachineExamKillChild, DISABLED_SitsSavesAndUploadsThePaper) {
    killChildStart();
    auto paper = std::make_shared<AiPaper>(killTestPaper());
    writeFourRecordings(*paper);
    if (killChildStop() == "between-entry-and-result-file") {
        // A folder where the result file goes fails its write; taken away again, it leaves the
        // disk as a kill between the save's two writes does.
        const QString resultFile = MachineExamUploadPathUtils::getWordResultLocalPath(*paper);
        ASSERT_TRUE(QDir().mkpath(resultFile));
        EXPECT_FALSE(MachineExamUploadPathUtils::saveFinishedPaper(*paper, kMarks));
        ASSERT_TRUE(QDir().rmdir(resultFile));
        ::raise(SIGKILL);
    }
    ASSERT_TRUE(MachineExamUploadPathUtils::saveFinishedPaper(*paper, kMarks));
    killChildStopsAt("after-save");
    const std::optional<QString> error = QCoro::waitFor(uploadOutcome(paper));
    killChildSays(error ? "failed=" + *error : QStringLiteral("uploaded"));
    killChildStopsAt("after-upload");
}

class MachineExamKillTest : public KillTestSuite {
protected:
    static qsizetype posts() { return server->requests(kScorePath).size(); }

    // The stand-in's records of the paper.
    static qsizetype storedPapers() {
        qsizetype stored = 0;
        for (const QJsonValue& record : server->records("123")["machineExams"].toArray()) {
            stored += record.toObject()["id"].toString() == kPaperId ? 1 : 0;
        }
        return stored;
    }
};

TEST_F(MachineExamKillTest, AKilledProgramLeavesThePaperForTheNextStartWhichUploadsItOnce) {
    struct Case {
        const char* name;
        QString stop;                 // where the child kills itself
        std::optional<QString> held;  // else the request inside which it is killed
        bool uploadedBeforeKill;
        qsizetype postsInAll;  // arrivals of the score record over both runs
    };
    const Case cases[] = {
        {"between the queue entry and the result file", "between-entry-and-result-file",
         std::nullopt, false, 1},
        {"right after the save", "after-save", std::nullopt, false, 1},
        {"inside the word recording's PUT", "", partPath("_word"), false, 1},
        {"inside the term recording's PUT", "", partPath("_term"), false, 1},
        {"inside the passage recording's PUT", "", partPath("_article"), false, 1},
        {"inside the topic recording's PUT", "", partPath("_topic"), false, 1},
        {"inside the result file's PUT", "", resultPath(), false, 1},
        {"inside the score record's post", "", kScorePath, false, 2},
        {"right after the upload", "after-upload", std::nullopt, true, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(server->reset());
        if (c.held) {
            // Carried out by the service, its reply held back: the child never learns it.
            ASSERT_TRUE(server->script(StandinServer::Script(*c.held).handled().delayMs(120000)));
        }
        QProcess child;
        runKillChild("MachineExamKillChild.DISABLED_SitsSavesAndUploadsThePaper", c.stop, c.held,
                     *server, child);
        const KillChildFolders folders = killChildFolders(child);
        ASSERT_FALSE(folders.context.isEmpty());

        // On the server, or in the queue with everything its upload needs.
        const MachineExamPendingUploads childQueue(
            QDir(folders.context).filePath("machine_exam_pending_uploads.json"),
            appContext().localRecordDamageNotice());
        const std::vector<MachineExamPendingUpload> queued = childQueue.uploads();
        if (c.uploadedBeforeKill) {
            EXPECT_TRUE(queued.empty());
            EXPECT_EQ(posts(), 1);
        } else {
            ASSERT_EQ(queued.size(), 1u);
            EXPECT_EQ(queued[0].paper.id, kPaperId);
            EXPECT_EQ(queued[0].wordResultJsonString, kMarks);
        }

        // Every arrival of both runs is counted: the server is not reset before the retry.
        startAgainOnKillChild(folders);
        const bool retried =
            QCoro::waitFor(MachineExamUploadPathUtils::retryFailedMachinePapers({}));
        EXPECT_EQ(retried, !c.uploadedBeforeKill);
        // Killed inside the score record's post, the service had stored it but the program
        // never heard: the retry posts it again (two arrivals), and the service takes the
        // second as the same record of the paper's id.
        EXPECT_EQ(posts(), c.postsInAll);
        EXPECT_EQ(storedPapers(), 1) << "exactly one record of the paper";
        if (!c.uploadedBeforeKill) {
            const QJsonArray results = server->requests(resultPath());
            ASSERT_FALSE(results.isEmpty());
            EXPECT_EQ(results.last().toObject()["body"].toString(), kMarks);
            for (const char* part : {"_word", "_term", "_article", "_topic"}) {
                EXPECT_FALSE(server->requests(partPath(part)).isEmpty()) << part;
            }
            QFile resultFile(MachineExamUploadPathUtils::getWordResultLocalPath(killTestPaper()));
            ASSERT_TRUE(resultFile.open(QIODevice::ReadOnly)) << "the retry writes it again";
            EXPECT_EQ(QString::fromUtf8(resultFile.readAll()), kMarks);
        }
        EXPECT_TRUE(MachineExamPendingUploads().uploads().empty());
        EXPECT_FALSE(QCoro::waitFor(MachineExamUploadPathUtils::retryFailedMachinePapers({})));
        EXPECT_EQ(posts(), c.postsInAll);

        removeKillChildFolders(folders);
    }
}

QCoro::Task<std::optional<QString>> uploadStoppingTheStandin(StandinServer* standin) {
    QTimer watch;
    watch.setInterval(20);
    QObject::connect(&watch, &QTimer::timeout, [standin, &watch] {
        if (!standin->requests(partPath("_term")).isEmpty()) {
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
        StandinServer stopped;
        ASSERT_TRUE(stopped.isRunning());
        ASSERT_TRUE(killTestUseStandin(stopped.baseUrl()));
        killTestStartProgram();
        const AiPaper paper = killTestPaper();
        writeFourRecordings(paper);
        ASSERT_TRUE(MachineExamUploadPathUtils::saveFinishedPaper(paper, kMarks));
        ASSERT_TRUE(stopped.script(StandinServer::Script(partPath("_term")).delayMs(120000)));
        const std::optional<QString> error = QCoro::waitFor(uploadStoppingTheStandin(&stopped));
        ASSERT_TRUE(error.has_value());
        ASSERT_EQ(MachineExamPendingUploads().uploads().size(), 1u);
    }
    ASSERT_TRUE(killTestUseStandin(server->baseUrl()));
    ASSERT_TRUE(AppDatabase::instance().startFresh());
    EXPECT_TRUE(QCoro::waitFor(MachineExamUploadPathUtils::retryFailedMachinePapers({})));
    EXPECT_EQ(posts(), 1);
    EXPECT_TRUE(MachineExamPendingUploads().uploads().empty());
}

}  // namespace
