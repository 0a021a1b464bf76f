#include <gtest/gtest.h>

#include <exception>
#include <memory>
#include <optional>
#include <stdexcept>
#include <vector>

#include <QCoroTask>
#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>

#include <nlohmann/json.hpp>

#include "database/app_database.h"
#include "database/db_helper.h"
#include "entity/ai_paper.h"
#include "framework/app_context.h"
#include "mock_exam/stored_paper_url_path.h"
#include "page/exam/machine_exam/machine_exam_upload_path_utils.h"
#include "service/machine_exam_pending_uploads.h"
#include "support/oss_standin_suite.h"
#include "utils/file_utils.h"
#include "utils/oss_client.h"
#include "utils/oss_utils.h"
#include "utils/path_guard.h"
#include "utils/pending_upload_file.h"

namespace {

const QString kUploadBucket = QStringLiteral("zeltest");
const QString kModifyScorePath = QStringLiteral("/nuvoPay/scores/desktop/modifyScore.do");

// The default score of 85.3 ends up in the result file's name, so tests that spell out "kt_85.3_"
// depend on it.
AiPaper machinePaper(const QString& id, int64_t timeStamp, double score = 85.3) {
    AiPaper paper;
    paper.id = id;
    paper.type = 0;
    paper.score = score;
    paper.timeStamp = timeStamp;
    paper.auFormat = QStringLiteral("mp3");
    return paper;
}

void writeFile(const QString& path, const QByteArray& bytes) {
    // QFile::open does not create missing folders, so the paper's folder has to exist first.
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// Writes the recordings of the parts (all four unless told) beside the paper's result file.
void writeRecordings(const AiPaper& paper, std::vector<int> parts = {0, 1, 2, 3}) {
    for (int part : parts) {
        writeFile(MachineExamUploadPathUtils::getAudioPath(paper, part), "ID3 part");
    }
}

// The upload's outcome: no text on success, else the error's.
QCoro::Task<std::optional<QString>> uploadOutcome(QCoro::Task<void> upload) {
    // An exception thrown inside a coroutine is kept in its task and thrown again at the co_await,
    // so the await has to stand inside the try block.
    try {
        co_await std::move(upload);
        co_return std::nullopt;
    } catch (const std::exception& error) {
        co_return QString::fromUtf8(error.what());
    }
}

// Waits in a local event loop until the upload ends, so tests read as plain sequential code. The
// paper is shared with the upload, which lets a test look at the urlPath and wordResult that were
// set on it.
std::optional<QString> upload(std::shared_ptr<AiPaper> paper,
                              MachineExamUploadOptions options = {}) {
    return QCoro::waitFor(
        uploadOutcome(MachineExamUploadPathUtils::uploadMachinePaper(paper, std::move(options))));
}

// The arguments are copied into the coroutine's own frame, so they outlive the lambda that called
// it. The vector is held by pointer and must live until the retry has finished. A paper without an
// address is noted as "none".
QCoro::Task<void> noteReached(std::vector<QString>* reached, std::shared_ptr<AiPaper> done) {
    reached->push_back(done->urlPath.value_or("none"));
    co_return;
}

// The score is rounded to one decimal and keeps a zero: 89.95 becomes 90.0 and 76 becomes 76.0. A
// change here also changes the object name in storage, as the upload uses the same file name.
TEST(MachineExamUploadPathsTest, ResultFileNamesCarryTheScoreToOneDecimal) {
    FileUtils::initFileLocalPath();
    const struct {
        double score;
        QString expected;
    } cases[] = {
        {89.95, "kt_90.0_u1_5.json"}, {76, "kt_76.0_u1_5.json"}, {85.34, "kt_85.3_u1_5.json"}};
    for (const auto& c : cases) {
        const AiPaper paper = machinePaper("u1_5", 0, c.score);
        EXPECT_EQ(MachineExamUploadPathUtils::getWordResultFileName(paper), c.expected);
        EXPECT_EQ(MachineExamUploadPathUtils::getWordResultLocalPath(paper),
                  FileUtils::localRootPath() + "u1_5/" + c.expected);
    }
}

// Part numbers 0 to 3 stand for word, term, article and topic, and 7, which is outside that range,
// falls back to topic. Passing false selects the pcm file in place of the paper's own mp3 format.
TEST(MachineExamUploadPathsTest, PartRecordingsLieInThePapersFolder) {
    FileUtils::initFileLocalPath();
    const AiPaper paper = machinePaper("u1_5", 0);
    const QString folder = FileUtils::localRootPath() + "u1_5/";
    EXPECT_EQ(MachineExamUploadPathUtils::getAudioPath(paper, 0), folder + "word.mp3");
    EXPECT_EQ(MachineExamUploadPathUtils::getAudioPath(paper, 1), folder + "term.mp3");
    EXPECT_EQ(MachineExamUploadPathUtils::getAudioPath(paper, 2, false), folder + "article.pcm");
    EXPECT_EQ(MachineExamUploadPathUtils::getAudioPath(paper, 7), folder + "topic.mp3");
    EXPECT_EQ(MachineExamUploadPathUtils::getTopicAudioPath(paper), folder + "topic.mp3");
}

// The id becomes a folder name on disk and part of an object key, so separators, spaces, line
// ends, a leading dash, non-ASCII letters and 65 characters are refused. The path function throws
// for such an id and returns no path at all.
TEST(MachineExamUploadPathsTest, IdsThatWouldSteerAPathAreRefused) {
    FileUtils::initFileLocalPath();
    for (const QString& id : QStringList{"../etc", "a/b", "", "u1 5", "名字", "u1_5\n", "u1_5\r",
                                         "\nu1_5", "-u1_5", QString(65, u'1')}) {
        EXPECT_FALSE(PathGuard::isSafePaperId(id)) << id.toStdString();
        EXPECT_THROW(MachineExamUploadPathUtils::getAudioPath(machinePaper(id, 0), 0),
                     std::invalid_argument);
    }
    EXPECT_TRUE(PathGuard::isSafePaperId("u100_1700000000000"));
}

TEST(MachineExamUploadPathsTest, ANonAsciiLocalRootSendsOnlyTheTopicToTheAsciiRoot) {
    TestAppContext context;
    FileUtils::Sources sources = FileUtils::sources();
    sources.documentsFolder = context.folder() + QStringLiteral("/我的文档");
    sources.audioTempBase = context.folder() + QStringLiteral("/ascii");
    // The replaced folders have to be in place before initFileLocalPath runs, since the local root
    // is worked out from them.
    FileUtils::setSources(sources);
    FileUtils::initFileLocalPath();
    const AiPaper paper = machinePaper("u1_5", 0);
    EXPECT_TRUE(MachineExamUploadPathUtils::getAudioPath(paper, 0).contains(u"我的文档"));
    EXPECT_TRUE(MachineExamUploadPathUtils::getAudioPath(paper, 2).contains(u"我的文档"));
    // The topic recording alone moves to the ASCII root. Code that looks for it beside the other
    // parts would miss it under such a documents folder, so its path has to come from
    // getTopicAudioPath.
    EXPECT_EQ(MachineExamUploadPathUtils::getTopicAudioPath(paper),
              FileUtils::windowsAudioTempRoot() + "u1_5/topic.mp3");
    EXPECT_TRUE(FileUtils::windowsAudioTempRoot().startsWith(sources.audioTempBase));
}

// Gives each test a running server with no recorded requests, an empty database and a counter for
// the refresh of the totals. The helpers build papers in the states the tests need: a bare row, or
// a paper that is also queued with its marks.
class MachineExamUploadTest : public OssStandinSuite {
protected:
    void SetUp() override {
        ASSERT_TRUE(server->isRunning());
        OssStandinSuite::SetUp();
        OssUtils::setSettings({server->baseUrl(), kUploadBucket, QStringLiteral("cn-hangzhou")});
        ASSERT_TRUE(QCoro::waitFor(initStandinStorageClient()));
        // Comes after the storage client is set up, so that requests made during the setup do not
        // count in the tests. The scripts a test needs are added after this point.
        ASSERT_TRUE(server->reset());
        FileUtils::initFileLocalPath();
        initializeEntityRegistry();
        // The entity registry is filled before the database starts, and the order should stay so.
        ASSERT_TRUE(AppDatabase::instance().startFresh());
        MachineExamRetryRefresh refresh;
        // The lambda only passes the fixture on as an argument. Were it a coroutine itself, it
        // would reach its captures through the lambda object, which may be gone when the coroutine
        // resumes.
        refresh.getMachineExamScoreTotal = [this]() -> QCoro::Task<void> {
            return countTotals(this);
        };
        MachineExamUploadPathUtils::setRetryRefresh(refresh);
    }

    static QCoro::Task<void> countTotals(MachineExamUploadTest* test) {
        ++test->totalsRefreshed;
        co_return;
    }

    // The bucket comes first in the path, and the keys used here begin with the same word, so a
    // recording is found under "/zeltest/zeltest/test_org/".
    static QString objectPath(const QString& key) { return '/' + kUploadBucket + '/' + key; }
    // Counts the score posts since the last reset, those answered with an error included.
    static qsizetype posts() { return server->requests(kModifyScorePath).size(); }
    // The restart of the program: the per-run database starts empty again.
    static void restart() { ASSERT_TRUE(AppDatabase::instance().startFresh()); }

    // Adds a row only, with no queue entry, so a retry does not pick this paper up. The returned
    // object is separate from the row: a change to it reaches the database only through another
    // insert.
    std::shared_ptr<AiPaper> storedPaper(const QString& id, int64_t timeStamp) {
        auto paper = std::make_shared<AiPaper>(machinePaper(id, timeStamp));
        DBHelper::insertAll(appContext().database(), std::vector<AiPaper>{*paper});
        return paper;
    }
    // A paper this device sat: its row, its result file and its queue entry with the marks.
    std::shared_ptr<AiPaper> satPaper(const QString& id, int64_t timeStamp,
                                      const QString& marks = QStringLiteral("{}")) {
        // The default marks "{}" are whole JSON, which is enough for a retry to send the paper.
        // Cut-off JSON would get the entry set aside.
        auto paper = storedPaper(id, timeStamp);
        EXPECT_TRUE(MachineExamUploadPathUtils::saveFinishedPaper(*paper, marks));
        return paper;
    }
    // The name is built from the paper's score and id, so both must be unchanged since the upload
    // for the requests to be found.
    static QJsonArray resultPuts(const AiPaper& paper) {
        return server->requests(objectPath(
            "zeltest/test_org/result/" + MachineExamUploadPathUtils::getWordResultFileName(paper)));
    }

    // Starts at 0 in every test, because GoogleTest builds a new fixture object for each.
    int totalsRefreshed = 0;
};

TEST_F(MachineExamUploadTest, AFinishedPaperGoesUpWithItsFilesAndItsRecord) {
    auto paper = storedPaper("u100_1700000000001", 1700000000001);
    writeRecordings(*paper, {0, 1, 3});  // the passage recording is missing: skipped
    MachineExamUploadOptions options;
    options.wordResultJsonString = R"({"wordResult":[1]})";
    options.duxueStudentTaskDetailId = 31;
    ASSERT_EQ(upload(paper, options), std::nullopt);

    const QString prefix = OssUtils::publicUrl("zeltest/test_org/");
    EXPECT_EQ(paper->urlPath, prefix);
    EXPECT_EQ(paper->wordResult, prefix + "result/kt_85.3_u100_1700000000001.json");
    EXPECT_EQ(storedPaperUrlPath(paper->id), prefix);
    // Each recording that exists is sent exactly once and made readable to the public. The missing
    // passage recording causes no request and does not fail the upload.
    for (const QString part : {"_word", "_term", "_topic"}) {
        const QJsonArray puts =
            server->requests(objectPath("zeltest/test_org/u100_1700000000001" + part + ".mp3"));
        ASSERT_EQ(puts.size(), 1) << part.toStdString();
        EXPECT_EQ(puts[0].toObject()["headers"].toObject()["x-oss-object-acl"].toString(),
                  "public-read");
    }
    EXPECT_TRUE(
        server->requests(objectPath("zeltest/test_org/u100_1700000000001_article.mp3")).isEmpty());
    // Reads the object back through the address kept on the paper, so a wrong address fails here
    // just as wrong content does.
    EXPECT_EQ(fetchPublicObject(*paper->wordResult).body, R"({"wordResult":[1]})");
    const QJsonArray record = server->requests(kModifyScorePath);
    ASSERT_EQ(record.size(), 1);
    // The recorded body is a string inside the server's JSON, so it has to be parsed a second time
    // to reach the posted fields.
    const QJsonObject posted =
        QJsonDocument::fromJson(record[0].toObject()["body"].toString().toUtf8()).object();
    EXPECT_EQ(posted["urlPath"].toString(), prefix);
    EXPECT_EQ(posted["duxueStudentTaskDetailId"].toInt(), 31);
    // A successful upload also takes the paper out of the queue; otherwise the next retry would
    // send it again.
    EXPECT_TRUE(MachineExamPendingUploads().papers().empty());
}

// The failures strike at different steps: the first two at the score post, the third at a
// recording. In each case the paper must remain available to a later retry.
TEST_F(MachineExamUploadTest, EachFailureLeavesThePaperPendingAndQueued) {
    const QString id = QStringLiteral("u100_1700000000002");
    const struct {
        const char* name;
        StandinServer::Script script;
        QString message;
    } cases[] = {
        {"no reply", StandinServer::Script(kModifyScorePath).closeWithoutReply().times(3),
         QStringLiteral("上传失败：服务异常")},
        {"code 500 without a message",
         StandinServer::Script(kModifyScorePath).body(R"({"success":false,"code":500})"),
         QStringLiteral("上传失败（code: 500）")},
        {"a refused recording",
         StandinServer::Script(objectPath("zeltest/test_org/" + id + "_topic.mp3"))
             .status(403)
             .times(2),
         QStringLiteral("重传音频上传失败: id=") + id + " index=3 path="},
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(server->reset());
        ASSERT_TRUE(server->script(c.script));
        auto paper = storedPaper(id, 1700000000002);
        writeRecordings(*paper);
        MachineExamUploadOptions options;
        options.wordResultJsonString = "{}";
        const std::optional<QString> error = upload(paper, options);
        ASSERT_TRUE(error.has_value()) << c.name;
        // Only the start is compared, because the message for a recording goes on with a local
        // path that depends on the machine.
        EXPECT_TRUE(error->startsWith(c.message)) << c.name << ": " << error->toStdString();
        // A pending paper has an address that is set but empty. An optional without a value would
        // not equal QString(), so this also tells pending from failed.
        EXPECT_EQ(paper->urlPath, QString()) << c.name;
        // The id is the same in all three cases, so a size of 1 after the last one shows that
        // queueing a paper again replaces its entry.
        ASSERT_EQ(MachineExamPendingUploads().papers().size(), 1u) << c.name;
    }
}

TEST_F(MachineExamUploadTest, AFailedPaperSurvivesARestartAndTheRetryUploadsIt) {
    auto paper = storedPaper("u100_1700000000003", 1700000000003);
    writeRecordings(*paper);
    // The script covers a single post, so the first upload fails and the retry further down gets
    // the server's normal answer.
    ASSERT_TRUE(server->script(
        StandinServer::Script(kModifyScorePath).body(R"({"success":false,"code":500})")));
    MachineExamUploadOptions options;
    options.wordResultJsonString = R"({"wordResult":[]})";
    ASSERT_TRUE(upload(paper, options).has_value());
    // What the test flow does with a failed upload.
    paper->markUploadFailed();
    DBHelper::insertAll(appContext().database(), std::vector<AiPaper>{*paper});
    // After markUploadFailed the row holds no address at all, unlike the empty address of a
    // pending paper.
    EXPECT_EQ(storedPaperUrlPath(paper->id), std::nullopt);

    // The row is gone after this, so the retry can rebuild the paper only from the queue file and
    // the files in its folder.
    restart();
    std::vector<QString> reached;
    const bool retried = QCoro::waitFor(MachineExamUploadPathUtils::retryFailedMachinePapers(
        [&reached](std::shared_ptr<AiPaper> done) { return noteReached(&reached, done); }));
    // In these tests the result is true when the run uploaded a paper. With an empty queue, as in
    // the last line of this test, it is false.
    EXPECT_TRUE(retried);
    ASSERT_EQ(reached.size(), 1u);
    EXPECT_EQ(reached[0], OssUtils::publicUrl("zeltest/test_org/"));
    // One post from the failed upload and one from the retry. The totals are refreshed once, for
    // the run that succeeded.
    EXPECT_EQ(posts(), 2);
    EXPECT_EQ(totalsRefreshed, 1);
    EXPECT_TRUE(MachineExamPendingUploads().papers().empty());
    EXPECT_FALSE(QCoro::waitFor(MachineExamUploadPathUtils::retryFailedMachinePapers({})));
}

TEST_F(MachineExamUploadTest, ARetryWithARefusedTopicLeavesThePaperQueued) {
    auto refused = satPaper("u100_1700000000005", 1700000000005);
    writeRecordings(*refused);
    ASSERT_TRUE(server->script(
        StandinServer::Script(objectPath("zeltest/test_org/u100_1700000000005_topic.mp3"))
            .status(403)
            .times(2)));
    EXPECT_FALSE(QCoro::waitFor(MachineExamUploadPathUtils::retryFailedMachinePapers({})));
    // The recordings go up before the score record, so a refused one stops the paper before
    // anything is posted. With no paper uploaded, the totals are not refreshed either.
    EXPECT_EQ(posts(), 0);
    EXPECT_EQ(totalsRefreshed, 0);
    const auto left = QCoro::waitFor(MachineExamUploadPathUtils::queryFailedMachinePapers());
    ASSERT_EQ(left.size(), 1u);
    EXPECT_EQ(left[0].id, refused->id);
}

TEST_F(MachineExamUploadTest, RecordsListedByTheServerAreNotRetried) {
    // Rows the record list brought in carry no address; this device never sat them.
    storedPaper("u100_1600000000001", 1600000000001);
    storedPaper("u100_1600000000002", 1600000000002);
    auto sat = satPaper("u100_1700000000010", 1700000000010);
    // Three rows have no address, yet one paper is chosen: the queue decides what is retried, not
    // the missing address.
    const auto chosen = QCoro::waitFor(MachineExamUploadPathUtils::queryFailedMachinePapers());
    ASSERT_EQ(chosen.size(), 1u);
    EXPECT_EQ(chosen[0].id, sat->id);
    EXPECT_TRUE(QCoro::waitFor(MachineExamUploadPathUtils::retryFailedMachinePapers({})));
    EXPECT_EQ(posts(), 1);
    EXPECT_EQ(storedPaperUrlPath("u100_1600000000001"), std::nullopt);
}

TEST_F(MachineExamUploadTest, EachRefusedRecordingLeavesThePaperQueuedWithItsMarks) {
    const QString names[] = {"_word", "_term", "_article", "_topic"};
    for (int part = 0; part < 4; ++part) {
        for (int status : {403, 500}) {
            SCOPED_TRACE(names[part].toStdString() + " " + std::to_string(status));
            ASSERT_TRUE(server->reset());
            // Each combination gets its own id, for example u100_170000000012403 for part 2 and
            // status 403, so files and requests of one pass cannot be taken for those of another.
            const QString id = QStringLiteral("u100_17000000001%1%2").arg(part).arg(status);
            const QString marks =
                QStringLiteral(R"({"part":%1,"status":%2})").arg(part).arg(status);
            auto paper = satPaper(id, 1700000000100 + part);
            writeRecordings(*paper);
            // The script is used up by the first upload, so the retry after the restart meets a
            // working server without another reset.
            ASSERT_TRUE(server->script(
                StandinServer::Script(objectPath("zeltest/test_org/" + id + names[part] + ".mp3"))
                    .status(status)
                    // A refusal of the credential stands after the one renewal too.
                    .times(status == 403 ? 2 : 1)));
            MachineExamUploadOptions options;
            options.wordResultJsonString = marks;
            ASSERT_TRUE(upload(paper, options).has_value());
            EXPECT_EQ(posts(), 0);

            restart();
            EXPECT_TRUE(QCoro::waitFor(MachineExamUploadPathUtils::retryFailedMachinePapers({})));
            EXPECT_EQ(posts(), 1) << "posted once, at the next start";
            // The result file may already have gone up in the failed attempt, so the last request
            // is the one to compare. The marks name the part and the status, so marks from another
            // pass would show.
            const QJsonArray results = resultPuts(*paper);
            ASSERT_FALSE(results.isEmpty());
            EXPECT_EQ(results.last().toObject()["body"].toString(), marks);
            EXPECT_TRUE(MachineExamPendingUploads().uploads().empty());
            EXPECT_FALSE(QCoro::waitFor(MachineExamUploadPathUtils::retryFailedMachinePapers({})));
            EXPECT_EQ(posts(), 1);
        }
    }
}

// An entry that can never be uploaded must not block the others or come back at each start. It
// moves to a separate list together with its reason, and the whole paper in the same queue still
// goes up.
TEST_F(MachineExamUploadTest, AQueuedPaperWithoutWholeMarksIsSetAsideOnceAndNeverRetried) {
    const QString goodId = QStringLiteral("u100_1700000000020");
    satPaper(goodId, 1700000000020);
    MachineExamPendingUploads queue;
    struct Case {
        const char* name;
        QString id;
        std::optional<QString> marks;  // none: no marks in the entry and no result file
    };
    const Case cases[] = {
        {"no marks and no result file", "u100_1700000000021", std::nullopt},
        {"damaged marks", "u100_1700000000022", QStringLiteral("{\"cut")},
    };
    for (const Case& c : cases) {
        AiPaper paper = machinePaper(c.id, 1700000000021);
        paper.markUploadPending();
        // Goes straight to the queue and not through saveFinishedPaper, so no result file is
        // written that the retry could fall back on.
        ASSERT_TRUE(queue.put(paper, c.marks)) << c.name;
    }
    EXPECT_TRUE(QCoro::waitFor(MachineExamUploadPathUtils::retryFailedMachinePapers({})));
    EXPECT_EQ(posts(), 1) << "only the whole paper goes up";
    EXPECT_TRUE(queue.uploads().empty());
    // Opens the queue's path again with the same key field to read what was set aside. The entries
    // come in the order they were queued.
    const std::vector<nlohmann::ordered_json> aside =
        PendingUploadFile(queue.path(), "id", appContext().localRecordDamageNotice())
            .setAsideEntries();
    ASSERT_EQ(aside.size(), 2u);
    EXPECT_EQ(aside[0]["entry"]["id"], "u100_1700000000021");
    EXPECT_TRUE(QString::fromStdString(aside[0]["reason"].get<std::string>())
                    .startsWith(QStringLiteral("重传结果JSON不存在: ")));
    EXPECT_EQ(aside[1]["entry"]["id"], "u100_1700000000022");

    restart();
    // The queue is empty now, so nothing is sent, and the count of 2 below shows that the entries
    // are not set aside a second time.
    EXPECT_FALSE(QCoro::waitFor(MachineExamUploadPathUtils::retryFailedMachinePapers({})));
    EXPECT_EQ(posts(), 1);
    EXPECT_EQ(PendingUploadFile(queue.path(), "id", appContext().localRecordDamageNotice())
                  .setAsideEntries()
                  .size(),
              2u)
        << "reported once";
}

TEST_F(MachineExamUploadTest, AnUnreadableQueueIsKeptAsideAndTheNextPaperStillQueued) {
    // The JSON breaks off in the middle of an entry, as after an interrupted write. It has to read
    // as an empty queue, while the damaged file is kept under another name.
    writeFile(MachineExamPendingUploads().path(), "[{\"id\":");
    EXPECT_TRUE(MachineExamPendingUploads().uploads().empty());
    satPaper("u100_1700000000030", 1700000000030);
    ASSERT_EQ(MachineExamPendingUploads().uploads().size(), 1u);
    const QStringList kept = QFileInfo(MachineExamPendingUploads().path())
                                 .dir()
                                 .entryList({"machine_exam_pending_uploads.json.damaged-*"});
    // The queue was read and written several times by now, yet there is only one damaged copy, as
    // the new queue file is whole.
    ASSERT_EQ(kept.size(), 1);
}

TEST_F(MachineExamUploadTest, ARunRetriesTheFiveNewestAndTheSixthWaits) {
    for (int n = 1; n <= 6; ++n) {
        // The time stamps run from 1001 to 1006, so u100_6 is the newest. The newest five come
        // first to last as u100_6 to u100_2, and u100_1 has to wait.
        satPaper(QStringLiteral("u100_%1").arg(n), 1000 + n);
    }
    const auto chosen = QCoro::waitFor(MachineExamUploadPathUtils::queryFailedMachinePapers());
    ASSERT_EQ(chosen.size(), 5u);
    EXPECT_EQ(chosen.front().id, "u100_6");
    EXPECT_EQ(chosen.back().id, "u100_2");

    EXPECT_TRUE(QCoro::waitFor(MachineExamUploadPathUtils::retryFailedMachinePapers({})));
    EXPECT_EQ(posts(), 5);
    EXPECT_EQ(storedPaperUrlPath("u100_1"), std::nullopt);
    // The limit holds for one run only: once the five are out of the queue, the oldest paper is
    // next in line.
    const auto left = QCoro::waitFor(MachineExamUploadPathUtils::queryFailedMachinePapers());
    ASSERT_EQ(left.size(), 1u);
    EXPECT_EQ(left[0].id, "u100_1");
}

QCoro::Task<std::pair<bool, bool>> twoRetriesAtOnce() {
    // A QCoro task starts running when it is called, not when it is awaited. Both calls therefore
    // come before the first await, and the second meets a run already under way.
    auto first = MachineExamUploadPathUtils::retryFailedMachinePapers({});
    auto second = MachineExamUploadPathUtils::retryFailedMachinePapers({});
    const bool a = co_await std::move(first);
    const bool b = co_await std::move(second);
    co_return std::pair{a, b};
}

TEST_F(MachineExamUploadTest, ASecondRetryDuringARunWaitsForTheSameRun) {
    satPaper("u100_1700000000007", 1700000000007);
    // The delay keeps the first run waiting for its answer while the second call is made. A single
    // post at the end shows that the two calls shared one run, and both report its success.
    ASSERT_TRUE(server->script(StandinServer::Script(kModifyScorePath)
                                   .delayMs(300)
                                   .body(R"({"success":true,"code":200})")));
    const auto [first, second] = QCoro::waitFor(twoRetriesAtOnce());
    EXPECT_TRUE(first);
    EXPECT_TRUE(second);
    EXPECT_EQ(posts(), 1);
}

}  // namespace
