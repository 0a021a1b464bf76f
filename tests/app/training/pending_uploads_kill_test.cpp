/*
 * Hands in four kinds of finished work, breaks the hand-in off at a chosen point, then runs the
 * start-up retry and checks that one record and all its objects are stored and nothing stays
 * queued. The disabled test is the program that gets killed: the fixture's tests run it as a child
 * process and tell it through an environment variable which flow to hand in. The table from
 * pendingKillFlows() ties a flow's name to its queue file, object keys, record request and
 * counter, and pendingKillHandIn() picks the work by that same name. Refusals need no child: the
 * hand-in runs in the test process against scripted 500 answers. In each test the server is reset
 * and scripted first, then comes the hand-in, then retryAtStart().
 */
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <optional>
#include <vector>

#include <QCoroTask>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTest>

#include <nlohmann/json.hpp>

#include "framework/app_context.h"
#include "framework/global_providers.h"
#include "framework/service_locator.h"
#include "framework/task_set.h"
#include "http/network_session.h"
#include "lib_base/utils/preference_keys.h"
#include "lib_base/utils/sp_util.h"
#include "main/app_init.h"
#include "new/pages/main/main_shell_hooks.h"
#include "new/pages/main/main_shell_loads.h"
#include "new/utils/session_services.h"
#include "page/exam/basic_train/basic_train_pending_uploads.h"
#include "page/exam/basic_train/training_services.h"
#include "page/exam/intensive_train/intensive_train_test/intensive_train_test_provider.h"
#include "page/exam/wrong_word_retest/wrong_word_result_provider.h"
#include "page/sentence_800/sentence_learning/sentence_round_submission.h"
#include "support/basic_train_word_store.h"
#include "support/kill_child.h"
#include "support/manual_delay_scheduler.h"
#include "support/pinned_score_train_engine.h"
#include "support/scoped_environment.h"
#include "training/wrong_word_retest/wrong_word_result_fixture.h"
#include "utils/ffmpeg_utils.h"
#include "utils/oss_object_keys.h"

namespace {

// Carries the flow's name from the test to the child, which passes it to pendingKillHandIn().
const char kPendingKillFlowVariable[] = "SONARA_KILL_CHILD_FLOW";
// Has to match the suite and test name of the child below letter for letter, as it is only a
// string to the compiler. GoogleTest leaves out tests with the DISABLED_ prefix in an ordinary
// run, so the child's part runs only when asked for.
const QString kPendingKillChildTest =
    QStringLiteral("PendingUploadsKillChild.DISABLED_HandsInTheFlow");
const QString kPendingKillUser = QStringLiteral("123");
const QString kPendingKillBasicId = QStringLiteral("123_1800000000100");
const QString kPendingKillIntensiveId = QStringLiteral("123_1800000000200");
// The score of the intensive run of two words read at 95, after the run's deductions.
const char kPendingKillIntensiveScore[] = "89.0";
// Holds the user id 123 and 1714962600000, the same start time pendingKillRound() gives the round.
const QString kPendingKillPracticeId = QStringLiteral("sentence_123_1714962600000");

// The first segment of the request is the bucket, and the keys start with zeltest/ themselves, so
// zeltest/train/result/a.json is requested as /zeltest/zeltest/train/result/a.json.
QString pendingKillObjectPath(const QString& key) {
    return QStringLiteral("/zeltest/") + key;
}

// With the default score the basic training's key is
// zeltest/train/result/kt_91.5_123_1800000000100.json. The default has to agree with the score in
// pendingKillTraining().
QString pendingKillWordsKey(const QString& id, const char* score = "91.5") {
    return QStringLiteral("zeltest/train/result/kt_") + score + u'_' + id + QStringLiteral(".json");
}

// The recording of a basic training's first group.
QString pendingKillGroupKey() {
    return QStringLiteral("zeltest/train/result/") + kPendingKillBasicId + QStringLiteral("_0.mp3");
}

QString pendingKillRoundKey(const char* extension) {
    return QStringLiteral("zeltest/test_org/") + kPendingKillPracticeId + '.' + extension;
}

// One flow of finished work: its queue, the objects its upload stores in order, its record's
// request, and how many records of it the stand-in holds.
struct PendingKillFlow {
    // Used as the trace label, as the variable's value for the child and as the argument of
    // pendingKillHandIn(), where a name that matches no branch ends up in the sentence round.
    const char* name;
    QString queueFile;
    // The order matters: the first key is the request held for the case in which nothing has
    // reached storage yet.
    QStringList objectKeys;
    QString recordPath;
    qsizetype (*storedRecords)(const StandinServer& server);
    bool joinsReadings = false;  // whether its hand-in joins the readings before any upload
};

// Counts the matches instead of stopping at the first, so a record stored twice shows up as 2.
qsizetype pendingKillStoredIn(const StandinServer& server, const char* list, const char* key,
                              const QString& id) {
    qsizetype stored = 0;
    for (const QJsonValue& record : server.records(kPendingKillUser)[list].toArray()) {
        stored += record.toObject()[key].toString() == id ? 1 : 0;
    }
    return stored;
}

qsizetype pendingKillStoredBasic(const StandinServer& server) {
    return pendingKillStoredIn(server, "trainings", "wid", kPendingKillBasicId);
}

qsizetype pendingKillStoredIntensive(const StandinServer& server) {
    return pendingKillStoredIn(server, "trainings", "wid", kPendingKillIntensiveId);
}

qsizetype pendingKillStoredRetest(const StandinServer& server) {
    return pendingKillStoredIn(server, "retests", "id", kWwrTestId);
}

// Rounds are counted from the service's own list request, not from records(). An answer that is
// not the expected JSON reads as an empty list and counts 0.
qsizetype pendingKillStoredRound(const StandinServer& server) {
    const QByteArray answer = server.send(
        "GET", "/zelTestDuxue/commonSentence/practiceRecords?userId=" + kPendingKillUser);
    qsizetype stored = 0;
    const QJsonArray list =
        QJsonDocument::fromJson(answer).object()["data"].toObject()["list"].toArray();
    for (const QJsonValue& record : list) {
        stored += record.toObject()["practiceId"].toString() == kPendingKillPracticeId ? 1 : 0;
    }
    return stored;
}

// Basic and intensive training share a queue file and a record request, and only their ids keep
// them apart. An entry left by one would therefore be counted in the other's queue. The intensive
// key carries 89.0 because that score is worked out by the provider from the readings, while the
// basic score is simply set.
std::vector<PendingKillFlow> pendingKillFlows() {
    return {
        {"basic training",
         "basic_train_pending_uploads.json",
         {pendingKillWordsKey(kPendingKillBasicId), pendingKillGroupKey()},
         "/nuvoPay/zelTest/words/saveScore.do",
         &pendingKillStoredBasic},
        {"intensive training",
         "basic_train_pending_uploads.json",
         {pendingKillWordsKey(kPendingKillIntensiveId, kPendingKillIntensiveScore),
          "zeltest/train/result/" + kPendingKillIntensiveId + ".mp3"},
         "/nuvoPay/zelTest/words/saveScore.do",
         &pendingKillStoredIntensive,
         true},
        {"wrong-word retest",
         "wrong_word_result_pending_uploads.json",
         {*OssObjectKeys::wrongWordRetestRecording(kWwrTestId, "mp3"),
          *OssObjectKeys::wrongWordRetestResult(kWwrTestId, false),
          *OssObjectKeys::wrongWordRetestResult(kWwrLastTestId, true)},
         kWwrRetestPath,
         &pendingKillStoredRetest},
        {"sentence round",
         "sentence_round_pending_uploads.json",
         {pendingKillRoundKey("mp3"), pendingKillRoundKey("json")},
         "/zelTestDuxue/commonSentence/finishRound",
         &pendingKillStoredRound,
         true},
    };
}

// Replaces only the session. The queue files and the stored userInfo stay as they are, which lets
// a test change learners over the same queued work.
void pendingKillSwitchTo(const QString& userId) {
    auto session = std::make_shared<FixedNetworkSession>();
    session->setUserId(userId);
    TestAppContext::current().useNetworkSession(session);
}

// The learner "123" signed in, with the providers of start-up.
void pendingKillSignIn() {
    // A fresh container comes first, so no provider built by an earlier test is carried over. The
    // user id then goes both into the session and into the stored userInfo.
    globalProvider().setContainer(std::make_shared<ProviderContainer>());
    setupServiceLocator(getIt());
    pendingKillSwitchTo(kPendingKillUser);
    sessionStore().putObject(PreferenceKeys::userInfo,
                             nlohmann::ordered_json{{"userId", kPendingKillUser.toStdString()}});
}

void pendingKillWrite(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    // A failed assertion leaves only this helper; the caller goes on, though the test is marked as
    // failed.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// Carries no recordings of its own. The group's file comes from what
// pendingKillKeepGroupRecording() has put into the entry under the same paper id.
BasicTrainPendingUpload pendingKillTraining(const QString& id) {
    BasicTrainPendingUpload upload;
    upload.paperId = id;
    upload.wordsKey = pendingKillWordsKey(id);
    upload.wordsJson = QStringLiteral(R"({"wordsList":[]})");
    upload.paperForm = {{"wid", id.toStdString()},
                        {"userId", kPendingKillUser.toStdString()},
                        {"trainType", 1},
                        {"score", 91.5}};
    return upload;
}

// Where the child stops inside the join of its readings: the join's converter kills it.
void pendingKillStopInsideTheJoin() {
    // With another stop, or none, the real converter stays in place and the join runs normally.
    if (killChildStop() != "inside-the-join") {
        return;
    }
    const QString converter = FileUtils::localRootPath() + "killing_ffmpeg";
    // $PPID is the process that started the shell, here the program itself. SIGKILL can't be
    // caught, so no destructor or handler of the program gets to tidy up.
    pendingKillWrite(converter, "#!/bin/sh\nkill -KILL $PPID\n");
    // A script needs the read right as well as the execute right, since the shell has to open it.
    QFile::setPermissions(converter, QFile::ReadOwner | QFile::ExeOwner);
    qputenv("SONARA_FFMPEG", converter.toUtf8());
}

// An intensive run of two words read and finished on the provider as the program runs it, its
// steps on the screen left out; it returns once the hand-in is over.
void pendingKillFinishIntensive() {
    // Comes before anything else so that the variable is set by the time the join looks for its
    // converter.
    pendingKillStopInsideTheJoin();
    basic_train_word_store::seed();
    // Declared before the provider, which is given its address, so that it is destroyed after it.
    // Delays pass only when advance() is called, so the count-in costs no real time.
    ManualDelayScheduler scheduler;
    IntensiveTrainTestProvider provider{trainingServices(), IntensiveTrainTestModel{},
                                        appContext().evaluationRun()};
    const auto engine = std::make_shared<PinnedScoreTrainEngine>();
    provider.setEngine(engine);
    provider.setScheduler(&scheduler);
    provider.setSteps(IntensiveTrainSteps{});
    // True once no task runs any more. qWaitFor() keeps the event loop turning until then, which
    // the tasks need to get on.
    const auto settled = [] { return appContext().tasks().running() == 0; };
    appContext().tasks().start(
        provider.initData(IntensiveTrainType::frequent, std::nullopt, IntensiveTrainResume{}));
    ASSERT_TRUE(QTest::qWaitFor(settled, 20000));
    IntensiveTrainTestModel& model = provider.mutableState();
    // The loaded paper's id and words are replaced by fixed ones, so that the object keys and the
    // score of 89.0 are known in advance. This has to wait until initData() is through, because
    // the paper is dereferenced here.
    model.trainAiPaper->id = kPendingKillIntensiveId;
    model.wordsList = std::make_shared<std::vector<TestWord>>(
        std::vector<TestWord>{storeWord("学习", "xué,xí"), storeWord("朋友", "péng,yǒu")});
    model.autoPlay = true;
    provider.initTrainProcess(0);
    for (int word = 0; word < 2; ++word) {
        // The result is lined up before the reading begins, one uniform 95 for each word.
        engine->attempts.push_back(PinnedScoreTrainEngine::uniform(95));
        provider.preparing();
        scheduler.advance(std::chrono::milliseconds(2500));  // the cue and the count-in
        // Checked before stopping: if the count-in had not led to a recording, there would be no
        // reading to stop, and the later failure would be harder to place.
        ASSERT_EQ(provider.state().currentTrainStatus, TrainStatus::recording);
        provider.stopRecordingManually();
        ASSERT_TRUE(QTest::qWaitFor(settled, 20000));
        provider.goNext();
    }
    provider.finishTrain();
    // The limit is longer than for the steps above because finishing also joins the readings,
    // stores the files and posts the record. When the server holds a request, the child is killed
    // during this wait.
    ASSERT_TRUE(QTest::qWaitFor(settled, 60000));
}

// A daily round of two read sentences, each with a short tone as its recording.
SentenceRound pendingKillRound() {
    SentenceRound round;
    round.practiceId = kPendingKillPracticeId;
    round.sessionStartTime = 1714962600000;
    round.roundId = QStringLiteral("round-1");
    for (const char* number : {"1", "2"}) {
        sentence800::SentenceItem sentence;
        sentence.sentenceNumber = number;
        sentence.sentence = QStringLiteral("你好。");
        round.sentences.push_back(sentence);
        const QString recording = FileUtils::localRootPath() + "reading_" + number + ".mp3";
        // The tone is real audio, 0.3 seconds, mono at 16 kHz, because the join runs the converter
        // over it. execute() returns only when the converter has ended, so the file is there
        // before the result names it.
        QProcess::execute(FfmpegUtils::program(),
                          {"-v", "error", "-f", "lavfi", "-i", "sine=frequency=440:duration=0.3",
                           "-ar", "16000", "-ac", "1", "-y", recording});
        sentence800::SentencePracticeSentenceResult result;
        result.sentenceNumber = number;
        result.sentence = sentence.sentence;
        result.score = 88;
        result.averageScore = 88;
        result.readTimes = 1;
        result.finishTime = QStringLiteral("1714962700000");
        result.audioPath = recording;
        // The results, read times and averages are all keyed by the sentence number, "1" and "2",
        // which has to be the one set on the sentence above.
        round.results.insert(number, result);
        round.readTimes.insert(number, 1);
        round.averageScores.insert(number, 88);
    }
    return round;
}

// The first group's recording, kept in the run's entry as the run keeps it once it is read.
BasicTrainRecording pendingKillKeepGroupRecording() {
    const QString recording = FileUtils::localRootPath() + kPendingKillBasicId + "_0.mp3";
    QFile file(recording);
    if (file.open(QIODevice::WriteOnly)) {
        file.write("ID3 the first group");
    }
    // Closed before the path is handed on, so that the bytes are on disk and not still in the
    // file's buffer.
    file.close();
    return BasicTrainPendingUploads::keepRecording(kPendingKillBasicId, pendingKillGroupKey(),
                                                   recording);
}

// Hands in the flow's finished work as the program does when the learner finishes it.
QCoro::Task<void> pendingKillHandIn(QString flow) {
    const std::function<bool()> noProceedCheck;
    if (flow == "basic training") {
        // The returned recording is not needed here: upload() finds the file through the entry
        // kept under the same paper id.
        pendingKillKeepGroupRecording();
        co_await BasicTrainPendingUploads::upload(pendingKillTraining(kPendingKillBasicId),
                                                  noProceedCheck);
    } else if (flow == "basic training group") {
        // Sends one group of a run that is still going on. No training form has been queued, so
        // there is nothing to post as a record. This name is not in the flow table; the group test
        // uses it directly.
        const BasicTrainRecording kept = pendingKillKeepGroupRecording();
        co_await BasicTrainPendingUploads::sendRecording(kPendingKillBasicId, kept);
    } else if (flow == "intensive training") {
        // Not awaited: it turns the event loop itself and returns when the hand-in has settled.
        pendingKillFinishIntensive();
    } else if (flow == "wrong-word retest") {
        wwrWriteRecording(kWwrTestId);
        WrongWordResultProvider provider{WrongWordResultModel{}};
        co_await provider.uploadWrongWords(wwrRetestedSet());
    } else {
        const SentenceRound round = pendingKillRound();
        SentenceRoundSubmission::Services services;
        // The real join with a stop put in front of it. A child told to stop inside the join dies
        // here, after the hand-in has begun and before a joined file exists; with another stop the
        // join goes ahead. The intensive run has no such hook and is killed through its converter
        // instead.
        services.merge = [](QStringList paths, QString output) {
            killChildStopsAt("inside-the-join");
            return FfmpegUtils::mergeDownloadedMp3FilesByFfmpeg(std::move(paths),
                                                                std::move(output));
        };
        const SentenceRoundSubmission submission(services);
        co_await submission.run(round, SentenceRoundSubmission::_buildFinalizeResults(round));
    }
}

// The program that finishes one piece of work and hands it in, run as a child by the tests
// below; it kills itself after the hand-in, elsewhere the test kills it.
TEST(PendingUploadsKillChild, DISABLED_HandsInTheFlow) {
    killChildStart();
    pendingKillSignIn();
    // In the cases with a held request the child never gets past this line: the server keeps back
    // its answer and the test kills the child while it waits.
    QCoro::waitFor(pendingKillHandIn(qEnvironmentVariable(kPendingKillFlowVariable)));
    killChildStopsAt("after-hand-in");
}

// The learner's run on the suite's stand-in, its storage manager on the stand-in's bucket.
class PendingUploadsKillTest : public KillTestSuite {
protected:
    void SetUp() override {
        KillTestSuite::SetUp();
        pendingKillSignIn();
        killTestStartProgram();
    }

    // The start's one retry step, as the main window runs it.
    static void retryAtStart() {
        // Goes through the hook that start-up installs instead of calling each retry by itself, so
        // a queue that start-up did not cover would show as an entry left behind.
        MainShellHooks hooks;
        installMainShellLoads(hooks);
        QCoro::waitFor(hooks.retryFailedMachinePapers({}));
    }

    // Takes the folder because the same queue is read in two places: the child's context folder
    // right after the kill, and here() once the test goes on.
    static std::vector<nlohmann::ordered_json> queued(const PendingKillFlow& flow,
                                                      const QString& folder) {
        return PendingUploadFile(QDir(folder).filePath(flow.queueFile), "id",
                                 appContext().localRecordDamageNotice())
            .entries();
    }

    // The name "x" serves only to get a path whose folder part is wanted.
    static QString here() { return QFileInfo(PendingUploadFile::besidePreferences("x")).path(); }

    // Nothing of the flow is left: no entry, no file in its work folders.
    static void expectNothingLeft(const PendingKillFlow& flow) {
        EXPECT_TRUE(queued(flow, here()).empty());
        // The work folders lie beside the queue file: basic_train_pending_uploads.json has
        // basic_train_pending_uploads_files. An upload that dropped its entry but kept the
        // recordings is caught by this second check.
        const QString files = QDir(here()).filePath(QFileInfo(flow.queueFile).completeBaseName() +
                                                    QStringLiteral("_files"));
        EXPECT_EQ(killChildFilesIn(files), QStringList());
    }

    // Every object the record names is stored.
    static void expectObjectsStored(const PendingKillFlow& flow) {
        for (const QString& key : flow.objectKeys) {
            EXPECT_EQ(fetchPublicObject(OssUtils::publicUrl(key)).status, 200) << key.toStdString();
        }
    }

    // The storage manager the context makes reads its endpoint from here.
    ScopedEnvironment storageEndpoint_{"SONARA_OSS_ENDPOINT",
                                       server->baseUrl().toString().toUtf8().chopped(1)};
    // Has to stay below storageEndpoint_: members are built in order of declaration, and the
    // context needs the endpoint to be set when it makes its storage manager.
    TestAppContext context_;
};

TEST_F(PendingUploadsKillTest, AKilledProgramLeavesTheWorkForTheNextStartWhichHandsItInOnce) {
    struct Case {
        QString name;
        QString stop;                 // where the child kills itself
        std::optional<QString> held;  // else the request inside which it is killed
        bool carriedOut = false;      // whether the service carried out the held request
    };
    for (const PendingKillFlow& flow : pendingKillFlows()) {
        // For basic training with its two objects this makes five cases: before the first file,
        // one for each PUT, the record's post, and after the hand-in. The retest has three objects
        // and so six cases; the intensive run and the round have two objects and the join, six
        // each.
        std::vector<Case> cases;
        const QString first = pendingKillObjectPath(flow.objectKeys.front());
        // Holds the same request as the first PUT case below, but the server does not carry it
        // out, so nothing is stored when the child dies. In the PUT case the object is stored and
        // only the answer is kept back.
        cases.push_back({"before the first file reached storage", "", first, false});
        for (const QString& key : flow.objectKeys) {
            cases.push_back({"inside the PUT of " + key, "", pendingKillObjectPath(key), true});
        }
        cases.push_back({"inside the record's post", "", flow.recordPath, true});
        cases.push_back({"right after the hand-in", "after-hand-in", std::nullopt, false});
        if (flow.joinsReadings) {
            cases.push_back({"inside the join of the readings", "inside-the-join", std::nullopt});
        }
        for (const Case& c : cases) {
            SCOPED_TRACE(flow.name + (": " + c.name).toStdString());
            ASSERT_TRUE(server->reset());
            if (c.held) {
                StandinServer::Script held(*c.held);
                // The delay of two minutes keeps the answer away long enough for the child to be
                // killed while it waits. handled() makes the server do the work first, which gives
                // the state where the service has the data and the program doesn't know it.
                ASSERT_TRUE(server->script(c.carriedOut ? held.handled().delayMs(120000)
                                                        : held.delayMs(120000)));
            }
            QProcessEnvironment environment;
            environment.insert(kPendingKillFlowVariable, flow.name);
            // The same address, cut in the same way, as the fixture gives this process, so the
            // child's uploads and the later retry meet in one bucket.
            environment.insert("SONARA_OSS_ENDPOINT", server->baseUrl().toString().chopped(1));
            QProcess child;
            runKillChild(kPendingKillChildTest, c.stop, c.held, *server, child, environment);
            const KillChildFolders folders = killChildFolders(child);
            // An empty folder name would make queued() look in the current directory and find
            // nothing, which the after-hand-in case would take for success.
            ASSERT_FALSE(folders.context.isEmpty());
            const bool handedIn = c.stop == "after-hand-in";
            const std::vector<nlohmann::ordered_json> left = queued(flow, folders.context);
            // The entry must still be there even when the service has already stored the record,
            // since the child never saw the answer. Only a finished hand-in leaves the queue
            // empty.
            EXPECT_EQ(left.size(), handedIn ? 0u : 1u);
            if (c.stop == "inside-the-join" && !left.empty()) {
                EXPECT_TRUE(left.front().contains("unjoined")) << "killed before the join ended";
            }

            // Every arrival of both runs is counted: the server is not reset before the retry.
            startAgainOnKillChild(folders);
            // Runs in the test process, which by now works on the killed child's folders.
            retryAtStart();
            // Holds also when the record was stored before the kill and is posted again: the
            // second post must not add a second record.
            EXPECT_EQ(flow.storedRecords(*server), 1) << "exactly one record";
            // An empty held never equals the path, so this is false for the cases that stop on
            // their own. When killed inside the post, one request came from the child and one from
            // the retry, 2 in all. In the other cases there is 1, sent by the child after a full
            // hand-in and otherwise by the retry.
            const bool postedTwice = c.held == flow.recordPath;
            EXPECT_EQ(server->requests(flow.recordPath).size(), postedTwice ? 2 : 1);
            expectObjectsStored(flow);
            expectNothingLeft(flow);
            removeKillChildFolders(folders);
        }
    }
}

TEST_F(PendingUploadsKillTest, AGroupRecordingKilledOrRefusedInItsPutGoesUpAtTheNextStart) {
    const PendingKillFlow basic = pendingKillFlows().front();
    const QString put = pendingKillObjectPath(pendingKillGroupKey());
    // The refused pass runs first and in this process, so it leaves folders empty; the killed pass
    // needs the child's folders to go on from and to remove at the end.
    for (const bool killed : {false, true}) {
        SCOPED_TRACE(killed ? "killed inside the PUT" : "the PUT refused");
        ASSERT_TRUE(server->reset());
        std::optional<KillChildFolders> folders;
        if (killed) {
            ASSERT_TRUE(server->script(StandinServer::Script(put).handled().delayMs(120000)));
            QProcessEnvironment environment;
            environment.insert(kPendingKillFlowVariable, "basic training group");
            environment.insert("SONARA_OSS_ENDPOINT", server->baseUrl().toString().chopped(1));
            QProcess child;
            runKillChild(kPendingKillChildTest, "", put, *server, child, environment);
            folders = killChildFolders(child);
            ASSERT_FALSE(folders->context.isEmpty());
            EXPECT_EQ(queued(basic, folders->context).size(), 1u);
            startAgainOnKillChild(*folders);
        } else {
            // Up to five requests are refused, so that attempts repeated within the hand-in are
            // turned down as well.
            ASSERT_TRUE(server->script(StandinServer::Script(put).status(500).times(5)));
            QCoro::waitFor(pendingKillHandIn("basic training group"));
            EXPECT_EQ(queued(basic, here()).size(), 1u);
            // Clears what is left of the scripted refusals, which the retry's PUT would otherwise
            // run into.
            ASSERT_TRUE(server->reset());
        }

        retryAtStart();
        const PublicObject stored = fetchPublicObject(OssUtils::publicUrl(pendingKillGroupKey()));
        EXPECT_EQ(stored.status, 200);
        EXPECT_EQ(stored.body, QByteArray("ID3 the first group"));
        // The entry holds only a recording, without a form to post, so the retry must send the
        // file and leave the record to the end of the run.
        EXPECT_TRUE(server->requests(basic.recordPath).isEmpty())
            << "a run in progress posts no record";
        expectNothingLeft(basic);
        if (folders) {
            removeKillChildFolders(*folders);
        }
    }
}

TEST_F(PendingUploadsKillTest, ARefusedRecordStaysQueuedAndTheNextStartHandsItIn) {
    for (const PendingKillFlow& flow : pendingKillFlows()) {
        SCOPED_TRACE(flow.name);
        ASSERT_TRUE(server->reset());
        ASSERT_TRUE(server->script(StandinServer::Script(flow.recordPath).status(500).times(5)));
        QCoro::waitFor(pendingKillHandIn(flow.name));
        // The entry has to outlive a refusal by the service just as it outlives a kill.
        EXPECT_EQ(queued(flow, here()).size(), 1u);
        EXPECT_EQ(flow.storedRecords(*server), 0);

        ASSERT_TRUE(server->reset());
        retryAtStart();
        EXPECT_EQ(flow.storedRecords(*server), 1);
        expectObjectsStored(flow);
        // Also clears the ground for the next pass, since the flows run in one context and two of
        // them share a queue file; a leftover would make the next count 2 instead of 1.
        expectNothingLeft(flow);
    }
}

// Queued work is the learner's own: the next learner's start on the same computer sends none of
// it, with their credentials or any; the learner's own next start hands it in.
TEST_F(PendingUploadsKillTest, AnotherLearnersStartSendsNothingOfTheQueuedWork) {
    for (const PendingKillFlow& flow : pendingKillFlows()) {
        SCOPED_TRACE(flow.name);
        ASSERT_TRUE(server->reset());
        ASSERT_TRUE(server->script(StandinServer::Script(flow.recordPath).status(500).times(5)));
        QCoro::waitFor(pendingKillHandIn(flow.name));
        // Asserted, because with an empty queue the checks below would pass without showing
        // anything.
        ASSERT_EQ(queued(flow, here()).size(), 1u);

        // Empties the request list, so the checks below see only what the other learner's start
        // sends, not the learner's own hand-in.
        ASSERT_TRUE(server->reset());
        pendingKillSwitchTo(QStringLiteral("456"));
        retryAtStart();
        EXPECT_TRUE(server->requests(flow.recordPath).isEmpty());
        // The files are checked as well as the record, because the uploads come before the post
        // and could go out even if no record followed.
        for (const QString& key : flow.objectKeys) {
            EXPECT_TRUE(server->requests(pendingKillObjectPath(key)).isEmpty())
                << key.toStdString();
        }

        // No reset in between. The work can be handed in here only if the other learner's start
        // left the entry queued, neither dropping it nor setting it aside.
        pendingKillSwitchTo(kPendingKillUser);
        retryAtStart();
        EXPECT_EQ(flow.storedRecords(*server), 1);
        expectObjectsStored(flow);
        expectNothingLeft(flow);
    }
}

}  // namespace
