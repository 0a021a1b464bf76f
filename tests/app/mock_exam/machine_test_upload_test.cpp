#include <gtest/gtest.h>

#include <exception>
#include <functional>
#include <memory>
#include <optional>

#include <QCoroTask>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <nlohmann/json.hpp>

#include "database/app_database.h"
#include "database/db_helper.h"
#include "entity/ai_paper.h"
#include "entity/online_param_model.h"
#include "framework/app_context.h"
#include "framework/service_locator.h"
#include "http/network_session.h"
#include "main/app_init.h"
#include "mock_exam/machine_test_fakes.h"
#include "mock_exam/stored_paper_url_path.h"
#include "page/exam/machine_exam/machine_exam_upload_path_utils.h"
#include "page/exam/machine_exam/machine_test/machine_test_marks.h"
#include "service/machine_exam_pending_uploads.h"
#include "service/unsaved_results.h"
#include "support/clog_tail.h"
#include "support/dialog_overlay_fixture.h"
#include "support/idle_tasks.h"
#include "support/oss_standin_suite.h"
#include "utils/file_utils.h"
#include "utils/oss_client.h"
#include "utils/oss_utils.h"
#include "utils/xf_topic_speech_recognition_utils.h"
#include "widget/dialog/unsaved_results_dialogs.h"

namespace {

const QString kUploadTestBucket = QStringLiteral("zeltest");
const QString kStoreRecordPath = QStringLiteral("/nuvoPay/scores/desktop/modifyScore.do");
const QString kTopicRecognitionPath = QStringLiteral("/nuvoPay/scores/saveTopicRecognition.do");
const QString kToneScorePath = QStringLiteral("/nuvoPay/scores/saveScoreExtra.do");
// A fixed id lets the tests name storage paths and script answers for them before the upload
// starts.
const QString kPaperId = QStringLiteral("u100_1700000000001");
// Differs from the 7 that one test passes in, so the posted number tells which of the two sources
// was used.
constexpr int64_t kStateTaskId = 41;

std::shared_ptr<DyeWordPin> uploadTestMark(const QString& word, const QString& pinyin) {
    auto mark = std::make_shared<DyeWordPin>();
    mark->word = word;
    mark->pinyin = pinyin;
    mark->score = 90.0;
    return mark;
}

// The upload's outcome: no text on success, else the error's.
QCoro::Task<std::optional<QString>> uploadResultOutcome(MachineTestProvider* provider,
                                                        std::optional<int64_t> taskId) {
    // waitFor would rethrow the error and end the test before its checks, so it is turned into
    // text here. Exceptions not derived from std::exception still escape.
    try {
        co_await provider->uploadResult(taskId);
        co_return std::nullopt;
    } catch (const std::exception& error) {
        co_return QString::fromUtf8(error.what());
    }
}

// The strings are taken by value because a coroutine may resume after the caller's temporaries are
// gone; its frame holds its own copies. The flag is a pointer into the caller, which has to stay
// alive until the task has finished. An error in the recognition leaves the flag false.
QCoro::Task<void> keepTopicSegment(QString text, QString path, bool* done) {
    co_await XfTopicSpeechRecognitionUtils::recognizeSegmentTextAndSaveContent(text, path);
    *done = true;
}

// A finished full exam of the fixture user against the suite's stand-in: the paper in its row,
// its four recordings on disk and a mark in each part.
class MachineTestUploadTest : public OssStandinSuite {
protected:
    void SetUp() override {
        ASSERT_TRUE(server->isRunning());
        f = std::make_unique<MachineTestFixture>();
        OssStandinSuite::SetUp();
        OssUtils::setSettings(
            {server->baseUrl(), kUploadTestBucket, QStringLiteral("cn-hangzhou")});
        ASSERT_TRUE(QCoro::waitFor(initStandinStorageClient()));
        // Comes after the client's setup, so that requests made there are not counted by the
        // tests.
        ASSERT_TRUE(server->reset());
        FileUtils::initFileLocalPath();
        initializeEntityRegistry();
        // The empty database has to be in place before the paper's row is inserted further down.
        ASSERT_TRUE(AppDatabase::instance().startFresh());
        setupServiceLocator(getIt());

        MachineTestUploadRefresh refresh;
        refresh.refreshWeekRecords = [this] { ++weekRefreshes; };
        refresh.refreshToneAverages = [this] { ++toneRefreshes; };
        f->provider->setUploadRefresh(refresh);
        f->provider->initData(0, false, std::nullopt, kStateTaskId);

        AiPaper& paper = *state().aiPaper;
        // initData has already given the paper an id from the clock and built the state's
        // recording paths from it. The id is replaced here, so the files below take their paths
        // from getAudioPath, which works from the changed paper, and not from the state.
        paper.id = kPaperId;
        paper.type = 0;
        // The score becomes part of the result file's name, which a test expects as "kt_85.3_"
        // followed by the paper id.
        paper.score = 85.3;
        paper.timeStamp = 1700000000001;
        paper.auFormat = QStringLiteral("mp3");
        // Inserted once the fields are final, because the vector holds a copy: from here the row
        // and the paper in memory are separate, and the tests check both.
        DBHelper::insertAll(appContext().database(), std::vector<AiPaper>{paper});
        for (int part = 0; part < 4; ++part) {
            const QString path = MachineExamUploadPathUtils::getAudioPath(paper, part);
            // QFile does not create missing folders, so opening the recording would fail without
            // this.
            QDir().mkpath(QFileInfo(path).path());
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write("ID3 part");
        }
        state().wordTest->dyeWordPins = {uploadTestMark("好", "hao3")};
        state().termTest->dyeWordPins = {uploadTestMark("天气", "tian1 qi4")};
        state().articleTest->dyeWordPins = {uploadTestMark("花", "hua1"),
                                            uploadTestMark("儿", "er2")};
        state().topicTest->dyeWordPins = {uploadTestMark("我", "wo3")};
    }

    const MachineTestModel& state() { return f->provider->state(); }

    // Without an argument the upload falls back to the task id in the state. Advancing by 0
    // afterwards lets follow-up work that is already due run before the caller's checks, without
    // moving the clock.
    std::optional<QString> uploadResult(std::optional<int64_t> taskId = std::nullopt) {
        std::optional<QString> outcome =
            QCoro::waitFor(uploadResultOutcome(f->provider.get(), taskId));
        f->advance(0);
        return outcome;
    }

    // Gives the body of the latest post. With no post it returns an empty object, so a missing
    // request shows up as a failed comparison and not as an access to an empty array.
    QJsonObject postedRecord() {
        const QJsonArray posts = server->requests(kStoreRecordPath);
        return posts.isEmpty()
                   ? QJsonObject()
                   : QJsonDocument::fromJson(posts.last().toObject()["body"].toString().toUtf8())
                         .object();
    }

    // Keeps one topic segment whose second transcription was chosen.
    void keepOneTopicSegment() {
        const QByteArray endpoint = server->baseUrl().toString().toUtf8();
        // The recognition takes its endpoint from the environment, which belongs to the process
        // and is not restored here.
        qputenv("SONARA_XFYUN_ENDPOINT", endpoint);
        getIt().get<OnlineParamModel>().xf_topic_speech_param =
            JsonMap(nlohmann::ordered_json{{"isOpen", 1}, {"textLengthPerSecond", 0.5}});
        ASSERT_TRUE(server->transcriptionStatuses({4}));
        const QString path = segments.filePath(QStringLiteral("segment.pcm"));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QByteArray(10 * 32000, '\x10'));
        // QFile buffers its writes; closing puts the bytes on disk before the task opens the same
        // path.
        file.close();
        bool done = false;
        appContext().tasks().start(keepTopicSegment(QStringLiteral("你好"), path, &done));
        // The transcription answers over the network; its polls wait on the fixture's timers.
        for (int round = 0; round < 500 && !done; ++round) {
            // Each round gives the network 10 ms of real time and then moves the hand-driven clock
            // by a second, so both kinds of waiting progress together. After 500 rounds, about
            // five real seconds, the loop gives up and the assertion on the flag reports it.
            QEventLoop loop;
            QTimer::singleShot(10, &loop, &QEventLoop::quit);
            loop.exec();
            f->advance(1000);
        }
        ASSERT_TRUE(done);
        ASSERT_EQ(XfTopicSpeechRecognitionUtils::topicSpeechRecognitionContents().size(), 1);
    }

    std::unique_ptr<MachineTestFixture> f;
    QTemporaryDir segments;
    int weekRefreshes = 0;
    int toneRefreshes = 0;
};

TEST_F(MachineTestUploadTest, AFinishedExamGoesUpWithItsMarksTranscriptAndToneScores) {
    // Created before the upload so that it catches the lines written from the start step onwards.
    ClogTail log;
    keepOneTopicSegment();
    ASSERT_EQ(uploadResult(), std::nullopt);

    const QString prefix = OssUtils::publicUrl("zeltest/test_org/");
    // The address must be in both places: the model is what the running page sees, the row is what
    // remains after a restart.
    EXPECT_EQ(state().aiPaper->urlPath, prefix);
    EXPECT_EQ(storedPaperUrlPath(kPaperId), prefix);
    const QJsonObject record = postedRecord();
    EXPECT_EQ(record["duxueStudentTaskDetailId"].toInt(), kStateTaskId);  // the state's task id
    EXPECT_EQ(record["wordResult"].toString(), prefix + "result/kt_85.3_" + kPaperId + ".json");

    // A later record list holds the posted paper.
    const PublicObject listed =
        fetchPublicObject(server->url("/nuvoPay/scores/desktop/get.do?userId=123").toString());
    const QJsonArray records = QJsonDocument::fromJson(listed.body).object()["data"].toArray();
    ASSERT_FALSE(records.isEmpty());
    EXPECT_EQ(records.last().toObject()["id"].toString(), kPaperId);

    // The transcript takes two steps: the JSON goes to storage, then its public address is
    // registered with the server under the paper's id. Fetching it back from that address shows
    // that the registered link really leads to the segments.
    const QString transcriptName = kPaperId + "_topic_recognition.json";
    const PublicObject transcript =
        fetchPublicObject(OssUtils::publicUrl("zeltest/test_org/result/" + transcriptName));
    ASSERT_EQ(transcript.status, 200);
    const QJsonArray segmentsSent = QJsonDocument::fromJson(transcript.body).array();
    ASSERT_EQ(segmentsSent.size(), 1);
    EXPECT_EQ(segmentsSent[0].toObject()["txContent"].toString(), "你好");
    const QJsonArray registrations = server->requests(kTopicRecognitionPath);
    ASSERT_EQ(registrations.size(), 1);
    const QJsonObject registration =
        QJsonDocument::fromJson(registrations[0].toObject()["body"].toString().toUtf8()).object();
    EXPECT_EQ(registration["id"].toString(), kPaperId);
    EXPECT_EQ(registration["jsonUrl"].toString(), prefix + "result/" + transcriptName);

    EXPECT_EQ(server->requests(kToneScorePath).size(), 1);
    EXPECT_EQ(toneRefreshes, 1);
    EXPECT_EQ(weekRefreshes, 1);
    const QStringList flow = log.linesWith(MachineExamFlowLog::kFlowLogTag);
    const QString joined = flow.join(u'\n');
    for (const QString tag : {"07-uploadResult-start", "07-uploadResult-urlPathDbUpdate-end",
                              "07-uploadResult-end", "07-uploadResult-toneScoreUpload-end"}) {
        EXPECT_TRUE(joined.contains(tag)) << tag.toStdString();
    }
    EXPECT_EQ(log.linesWith("上传声韵母声调分数成功").size(), 1);
    EXPECT_TRUE(joined.contains("isDesktop=true"));
}

TEST_F(MachineTestUploadTest, AGivenTaskIdWinsAndNoSegmentsMeanNoTranscript) {
    ASSERT_EQ(uploadResult(7), std::nullopt);
    EXPECT_EQ(postedRecord()["duxueStudentTaskDetailId"].toInt(), 7);
    EXPECT_TRUE(server->requests(kTopicRecognitionPath).isEmpty());
    // The request path names the bucket first and the object key after it, and the key here begins
    // with the same word, hence the repetition.
    EXPECT_TRUE(
        server->requests("/zeltest/zeltest/test_org/result/" + kPaperId + "_topic_recognition.json")
            .isEmpty());
}

TEST_F(MachineTestUploadTest, AFailedPaperIsMarkedFailedInMemoryAndRowAndLeftForTheRetry) {
    // Three ways to fail: a dropped connection, an answer whose body reports failure, and a
    // recording that storage refuses. A script with times(n) runs out after n answers, so n has to
    // cover the repeated attempts within one upload; otherwise a later attempt could succeed.
    const struct {
        const char* name;
        StandinServer::Script script;
    } cases[] = {
        {"no reply", StandinServer::Script(kStoreRecordPath).closeWithoutReply().times(3)},
        {"code 500 without a message",
         StandinServer::Script(kStoreRecordPath).body(R"({"success":false,"code":500})")},
        {"a refused recording",
         StandinServer::Script("/zeltest/zeltest/test_org/" + kPaperId + "_word.mp3")
             .status(403)
             .times(2)},
    };
    for (const auto& c : cases) {
        // Clears what remains of the previous case's script and requests, so each case meets only
        // its own fault.
        ASSERT_TRUE(server->reset());
        ASSERT_TRUE(server->script(c.script));
        ClogTail log;
        const std::optional<QString> error = uploadResult();
        ASSERT_TRUE(error.has_value()) << c.name;
        EXPECT_EQ(state().aiPaper->urlPath, std::nullopt) << c.name;
        EXPECT_EQ(storedPaperUrlPath(kPaperId), std::nullopt) << c.name;
        // The same paper fails in each round and still counts once, so a repeated failure does not
        // pile up entries.
        EXPECT_EQ(MachineExamPendingUploads().papers().size(), 1u) << c.name;
        EXPECT_EQ(log.linesWith("07-uploadResult-error").size(), 1) << c.name;
        // Tone scores belong to an uploaded paper, so a failed one must not send them.
        EXPECT_TRUE(server->requests(kToneScorePath).isEmpty()) << c.name;
    }
    EXPECT_EQ(weekRefreshes, 0);
    // This lookup finds the failed paper from what was stored, independently of the provider that
    // tried to upload it.
    const std::vector<AiPaper> failed =
        QCoro::waitFor(MachineExamUploadPathUtils::queryFailedMachinePapers());
    ASSERT_EQ(failed.size(), 1u);
    EXPECT_EQ(failed[0].id, kPaperId);
}

TEST_F(MachineTestUploadTest, AFailedTranscriptIsLoggedAndThePaperStillCountsAsUploaded) {
    // Kept once for both cases. The second can only reach its registration if the failed
    // transcript of the first left the segment in place.
    keepOneTopicSegment();
    const struct {
        const char* name;
        StandinServer::Script script;
        qsizetype registrations;
    } cases[] = {
        {"a refused transcript",
         StandinServer::Script("/zeltest/zeltest/test_org/result/" + kPaperId +
                               "_topic_recognition.json")
             .status(403)
             .times(2),
         0},
        {"an unanswered registration",
         StandinServer::Script(kTopicRecognitionPath).closeWithoutReply().times(3), 1},
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(server->reset());
        ASSERT_TRUE(server->script(c.script));
        weekRefreshes = 0;
        ClogTail log;
        ASSERT_EQ(uploadResult(), std::nullopt) << c.name;
        EXPECT_EQ(state().aiPaper->urlPath, OssUtils::publicUrl("zeltest/test_org/")) << c.name;
        EXPECT_EQ(log.linesWith("07-uploadResult-topicRecognition-error").size(), 1) << c.name;
        // A lower bound, because an unanswered registration may be sent more than once within one
        // upload.
        EXPECT_GE(server->requests(kTopicRecognitionPath).size(), c.registrations) << c.name;
        EXPECT_EQ(weekRefreshes, 1) << c.name;
    }
}

// A finished exam whose result file is blocked by a folder of its name and whose record the
// server refuses once: held, and handed in by the retry.
TEST_F(MachineTestUploadTest, AHeldExamGoesUpOnceWhenTheServerAnswersAgain) {
    OverlayWindow w;
    // A user the stand-in's record service knows, as the finish writes the session's user in.
    auto session = std::make_shared<FixedNetworkSession>();
    session->setUserId(QStringLiteral("123"));
    f->context.useNetworkSession(session);
    MachineTestProvider& provider = *f->provider;
    provider.setRunSteps(nullptr);
    MachineTestFinishSteps steps;
    // Hands the finish the real upload in place of a fake, so the failure, the held result and the
    // retry run through the code under test.
    steps.uploadResult = [&provider](std::optional<int64_t> taskId) {
        return provider.uploadResult(taskId);
    };
    provider.setFinishSteps(std::move(steps));
    // Index 3 is the last part of a full exam, so the next() below ends the exam instead of moving
    // on to another part.
    provider.setDefaultTestIndex(3);
    provider.calResult();
    ASSERT_TRUE(
        QDir().mkpath(MachineExamUploadPathUtils::getWordResultLocalPath(*state().aiPaper)));
    ASSERT_TRUE(server->script(
        StandinServer::Script(kStoreRecordPath).body(R"({"success":false,"code":500})")));
    // Waits in real time for the network while the hand-driven clock stands still: advance(0) runs
    // due work but does not bring the retry closer. The first post can thus be checked before any
    // retry. The wait ends after 1000 rounds of 10 ms at the latest.
    const auto pumpUntil = [this](const std::function<bool()>& done) {
        for (int round = 0; round < 1000 && !done(); ++round) {
            QTest::qWait(10);
            f->advance(0);
        }
        return done();
    };

    appContext().tasks().start(provider.next(std::nullopt, MachineTestNextOptions{}));
    ASSERT_TRUE(pumpUntil([this] { return !f->shell->results.empty(); }));
    w.settleShows();

    // At this point the server has refused the single post, the result is held and the user has
    // been told so by a dialog.
    EXPECT_TRUE(appContext().unsavedResults().hasPending());
    EXPECT_EQ(w.openTags(), QStringList{kUnsavedResultHeldDialogTag});
    EXPECT_EQ(server->requests(kStoreRecordPath).size(), 1);
    w.dismissAll();

    // Thirty seconds on the hand-driven clock bring the retry, and the server accepts this time
    // because the scripted refusal has been used up.
    f->advance(30'000);
    ASSERT_TRUE(pumpUntil([] { return !appContext().unsavedResults().hasPending(); }));
    // Ten more minutes give a surplus retry the chance to show itself. The count below staying at
    // 2, one refused post and one accepted, proves that the exam was handed in once.
    f->advance(600'000);
    ASSERT_TRUE(waitForIdleTasks());

    EXPECT_EQ(server->requests(kStoreRecordPath).size(), 2);
    EXPECT_EQ(postedRecord()["id"].toString(), kPaperId);
    EXPECT_TRUE(MachineExamPendingUploads().papers().empty());
}

TEST(MachineTestMarksTest, TheMarksTextKeepsItsKeyOrderAndOnlyAFullExamHasATopic) {
    const struct {
        bool isFastExam;
        std::vector<std::string> keys;
    } cases[] = {
        {false, {"wordResult", "termResult", "articleResult", "topicResult"}},
        {true, {"wordResult", "termResult", "articleResult"}},
    };
    for (const auto& c : cases) {
        MachineTestModel model;
        model.isFastExam = c.isFastExam;
        // An ordered_json keeps the keys as they stand in the text. The plain json type sorts
        // them, which would put articleResult first and hide a wrong order.
        const nlohmann::ordered_json marks =
            nlohmann::ordered_json::parse(machineTestMarksJson(model).toStdString());
        std::vector<std::string> keys;
        for (const auto& item : marks.items()) {
            keys.push_back(item.key());
            EXPECT_TRUE(item.value().is_array()) << item.key();  // a skipped topic: an empty list
        }
        EXPECT_EQ(keys, c.keys) << c.isFastExam;
    }
}

}  // namespace
