#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <vector>

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

#include <nlohmann/json.hpp>

#include "database/app_database.h"
#include "database/dye_word_pin_dao.h"
#include "entity/dye_word_pin.h"
#include "entity/online_param_model.h"
#include "framework/app_context.h"
#include "framework/service_locator.h"
#include "framework/task_set.h"
#include "http/network_session.h"
#include "lib_audio_record/media_engines.h"
#include "main/app_init.h"
#include "mock_exam/machine_test_fakes.h"
#include "new/base/page_builders/machine_result_desktop_page.h"
#include "page/exam/machine_exam/machine_test/machine_test_page_steps.h"
#include "page/exam/machine_exam/machine_test/machine_test_provider.h"
#include "page/exam/machine_exam/mock_exam_services.h"
#include "run_tree_speech_fixture.h"
#include "score_pins.h"
#include "standin_recognition_texts.h"
#include "standin_server.h"
#include "support/audio_test_fakes.h"
#include "support/clog_tail.h"
#include "support/end_to_end_checks.h"
#include "support/oss_standin_suite.h"
#include "support/provider_container.h"
#include "support/scoped_environment.h"
#include "utils/file_utils.h"
#include "utils/oss_client.h"
#include "utils/oss_utils.h"
#include "utils/xf_topic_speech_recognition_utils.h"
#include "wav_fixture.h"

namespace {

// The stand-in's record service belongs to this user.
constexpr char kEndToEndUserId[] = "123";
// Each part records this long from a WAV that lasts longer, so the stop ends every recording.
constexpr int kEndToEndSpokenMs = 2500;
// runPart waits kEndToEndSpokenMs + 500 = 3000 ms before it stops a part, so 4000 ms leaves about
// a second of sound unread.
constexpr int kEndToEndWavMs = 4000;
constexpr int kEndToEndChapter = 0;

// Every character the paper and the recognised topic hold, pinned to full marks.
constexpr const char* kEndToEndCharacters[] = {"天", "山", "新", "闻", "花", "园", "春",
                                               "来", "到", "今", "气", "很", "好", "我",
                                               "们", "去", "公", "散", "步"};

// The flow log's tags, each group led by its full tag; a tag starting "-" continues the stage
// and operation of the one before it.
constexpr const char* kFlowTagGroups[] = {
    "00-setInterruptExam",
    "00-setReadySpeech",
    "03-setSkipTopicTitles-start -invalidCount -end",
    "03-startRecording-start -articleQuoteReady -clearTopicOsrText -topicBranch "
    "-topicWindows-start -topicWindows-pathReady -topicWindows-end -engineBranch -engineStartEnd "
    "-end",
    "04-stopRecording-start -resetTestIndex-start -resetTestIndex-end -interruptBranch-start "
    "-interruptBranch-end -validType -topicCheck -topicStop-start -topicWindows-loadingDialog "
    "-topicWindows-stopRecord-start -topicWindows-stopRecord-end -topicStop-end "
    "-engineResult-start -engineResult-end -saveEngineResult-end -engineResult-error "
    "-parseEngineMetrics-start -parseEngineMetrics-end -updateDyePins-end -readInfo-start "
    "-readInfo-end -testCharListReady -estimateType-engineError -estimateType-normal "
    "-estimateType-skip -end",
    "04-setupReadCountAndReadTime-start -end",
    "04-updateDyePins-start -end",
    "05-checkReadOk-start -topicTime -topicEffectiveTime-start -topicEffectiveTime-ready "
    "-topicEffectiveTimeOk -topicEffectiveTimeNotEnough -topicTimeNotEnough -readNotComplete -end",
    "06-updateSubject-start -engineClosed -testSubjectReady -realReadCountReady -stopTimeReady "
    "-recordTimeReady -realReadTimeReady -dyeWordPinsReady -scoreReady -topicReduce-start "
    "-topicReduce-end -articleEP-start -articleEP-end -orgReduceReady -clearTopicDyePins "
    "-updateStateReady -error -end",
    "06-updateAiPaper-start -end",
    "07-calResult-start -metaReady -ratioReady -scoreReady -speedReady -volumeReady -idReady "
    "-regionReady -dyePinsPaperInfoReady -specialScoreReady -end",
    "07-updateLocalResult-start -beforeDb -snrReduceReady -dbInsert-start -dbInsert-end "
    "-dbInsert-timeout -dbInsert-error -aiPaperDbReady -dyePinsDbReady -skipDyePinsDb -error -end",
    "07-uploadResult-start -urlPathDbUpdate-end -urlPathDbUpdate-error -stateUploadingReady "
    "-wordResultJsonReady -machinePaperUploaded -topicRecognitionJsonUpload-end "
    "-topicRecognitionBind-end -topicRecognition-error -wordResultStateReady -taskRefresh-end "
    "-toneScoreUpload-end -toneAvgRefresh-end -weekRecordRefresh-end -error -end",
    "08-next-start -finalIndexReady -finishBranch-start -calResult-start -calResult-end -taskIdSet "
    "-updateLocalResult-start -updateLocalResult-end -uploadResult-start -uploadResult-end "
    "-uploadResult-error -refreshMachineExamScoreTotal-start -refreshMachineExamScoreTotal-end "
    "-wrongWordsReady -delayedRefresh-start -updateTrainWords-end -refreshRegionScore-end "
    "-refreshChapterScore-end -delayedRefresh-end -dismissWindowsLoading -dismissDialog-end "
    "-machineResultRoute-start -machineResultRoute-end -singleResultBranch-start "
    "-singleResultSubjectReady -topicSingleResultRoute-start -topicSingleResultRoute-end "
    "-normalSingleResultRoute-start -normalSingleResultRoute-end -nextSubject -error -end",
    "08-quitExam-start -end",
    "08-restartExam-start -end",
    "08-showInterruptDialog-start -end",
    "08-showSkipTopicDialog-start -cancel -confirm -end",
    "09-directToMachineResultPage-start -desktopBranch -desktopRoute-start -desktopRoute-end "
    "-desktopRefresh-end -end",
};

// The tags that setting a test up writes, in their order.
const QStringList kInitDataTags{"01-initData-start",
                                "01-initData-resetDesktopSpeechRetryCount",
                                "01-initData-clearCalculationLog",
                                "00-initAiPaper-start",
                                "00-initAiPaper-end",
                                "01-initData-aiPaperReady",
                                "01-initData-submitDurationReady",
                                "01-initData-onlineModeReady",
                                "01-initData-textSizeReady",
                                "01-initData-articleTitleReady",
                                "01-initData-taskReady",
                                "01-initData-stateReady",
                                "01-initData-articleTestTitleReady",
                                "01-initData-end"};
// The tags of the other steps around a test: its first part, the topic, its seconds, its end.
const QStringList kOtherTestTags{"00-setDefaultTestIndex", "03-setTopicTitle-start",
                                 "03-setTopicTitle-end",   "03-updateSubTestTime",
                                 "10-clear-start",         "10-clear-end"};

// Expands the groups into full tags. "06-updateAiPaper-start -end" has the stem "06-updateAiPaper"
// and gives "06-updateAiPaper-start" and "06-updateAiPaper-end". The split is on single spaces, so
// a group written over several string pieces needs the space at the end of each piece but the
// last; without it two tags would merge into one.
QStringList flowTagList() {
    QStringList tags;
    for (const char* group : kFlowTagGroups) {
        const QStringList words = QString::fromLatin1(group).split(u' ');
        const QString lead = words.first();
        // The stage and operation: the first two parts of the leading tag.
        const QString stem = lead.section(u'-', 0, 1);
        tags.append(lead);
        // Starts at 1 because the leading tag is already complete. The other words bring their own
        // dash, so they join the stem without a separator.
        for (qsizetype i = 1; i < words.size(); ++i) {
            tags.append(stem + words[i]);
        }
    }
    return tags;
}

// The tag of each flow line, in the order written.
QStringList flowTagsOf(const QStringList& lines) {
    // A line counts when it begins with the log tag and an opening bracket, and its flow tag is
    // what stands before the next closing bracket: after the prefix, "08-next-end] more" gives
    // "08-next-end". A line that merely mentions the log tag further on is dropped.
    const QString prefix = MachineExamFlowLog::kFlowLogTag + u'[';
    QStringList tags;
    for (const QString& line : lines) {
        if (line.startsWith(prefix)) {
            tags.append(line.mid(prefix.size()).section(u']', 0, 0));
        }
    }
    return tags;
}

// The result screens' builder as the test registers it: it keeps what it was asked to build.
class RecordingMachineResultPage : public MachineResultDesktopPage {
public:
    // Keeps a copy of the arguments and builds no widget, which is enough here because
    // ResultBuildingShell ignores the returned pointer.
    QWidget* build(const MachineResultPageArgs& args) override {
        built.push_back(args);
        return nullptr;
    }
    QWidget* buildPart(const MachinePartResultArgs& args) override {
        builtParts.push_back(args);
        return nullptr;
    }

    std::vector<MachineResultPageArgs> built;
    std::vector<MachinePartResultArgs> builtParts;
};

// The recording shell whose results go to the registered builder, as the desktop's navigation
// hands them on.
class ResultBuildingShell : public RecordingMachineTestShell {
public:
    // The builder has to be called before the arguments are moved into the base class; the other
    // way round it would see a moved-from value. With no builder registered the base class still
    // gets the arguments.
    void openMachineResult(MachineResultPageArgs args) override {
        if (const auto page = machineResultDesktopPage()) {
            page->build(args);
        }
        RecordingMachineTestShell::openMachineResult(std::move(args));
    }
    void openPartResult(MachinePartResultArgs args) override {
        if (const auto page = machineResultDesktopPage()) {
            page->buildPart(args);
        }
        RecordingMachineTestShell::openPartResult(std::move(args));
    }
};

// Fills in the word and its pinyin and leaves the other fields at their defaults. A word of two
// characters takes its syllables separated by a comma, as in "xīn,wén".
std::shared_ptr<DyeWordPin> endToEndMark(const QString& word, const QString& pinyin) {
    auto mark = std::make_shared<DyeWordPin>();
    mark->word = word;
    mark->pinyin = pinyin;
    return mark;
}

// Wraps a task so that its end can be polled from a test that keeps the event loop turning. The
// flag is set after success and after a standard exception alike, so a failed run shows up in the
// later checks and not as an endless wait. It is shared because the coroutine may still be running
// when a timed-out assertion has already left the caller.
QCoro::Task<> endToEndSettle(QCoro::Task<void> task, std::shared_ptr<bool> done) {
    try {
        co_await std::move(task);
    } catch (const std::exception&) {
        // The test checks what the run left behind.
    }
    *done = true;
}

// Turns a standard exception into false, so that the outcome of a task can be asserted through
// QCoro::waitFor.
QCoro::Task<bool> endToEndSucceeded(QCoro::Task<void> task) {
    try {
        co_await std::move(task);
        co_return true;
    } catch (const std::exception&) {
        co_return false;
    }
}

// A paper run from the first part to its result, headless: a WAV read as the microphone, the
// reading parts evaluated by the engine stand-in of the run tree with every character pinned to
// full marks, the topic streamed to the stand-in's cloud recognition, the paper saved into a
// fresh database and uploaded to the stand-in's storage and record service.
class MachineTestEndToEnd : public RunTreeSpeechFixture {
protected:
    MachineTestEndToEnd() : RunTreeSpeechFixture(true) {}

    // The order matters: the server must run before its address goes into the environment and the
    // settings, the WAV and the pins are written before variables name them, and the context
    // exists before the session and settings are put into it. The provider comes last, on top of
    // the installed services.
    void SetUp() override {
        RunTreeSpeechFixture::SetUp();
        // A skip here leaves SetUp at once and the test body does not run, but googletest still
        // calls TearDown, with the provider and the context still null.
        if (mediaBackend().hasDefaultInput()) {
            GTEST_SKIP() << "the capture device would be recorded instead of the WAV";
        }
        ASSERT_TRUE(server.isRunning());
        // The length is read from the member, so a derived fixture can change it in its
        // constructor, which runs before SetUp.
        ASSERT_TRUE(WavFixture{.samples = toneSamples(wavMs, 8000)}.writeTo(wavPath()));
        writePins();
        const QByteArray base = server.baseUrl().toString().toUtf8();
        // The variables are held in a vector of the fixture and not in locals, since they must
        // stay set while the test body runs, until TearDown clears the vector.
        environment.push_back(
            std::make_unique<ScopedEnvironment>("SONARA_AUDIO_INPUT_WAV", wavPath().toUtf8()));
        environment.push_back(
            std::make_unique<ScopedEnvironment>(soe::kScorePinsVariable, pinsPath().toUtf8()));
        environment.push_back(std::make_unique<ScopedEnvironment>("SONARA_OSR_ENDPOINT", base));
        environment.push_back(std::make_unique<ScopedEnvironment>("SONARA_XFYUN_ENDPOINT", base));

        context = std::make_unique<TestAppContext>(nullptr, &engine.messenger(), media);
        // A new container for each test keeps provider state from carrying over from the test
        // before.
        globalProvider().setContainer(std::make_shared<ProviderContainer>());
        auto session = std::make_shared<FixedNetworkSession>();
        session->setUserId(QString::fromLatin1(kEndToEndUserId));
        context->useNetworkSession(session);
        ServiceSettings settings = TestAppContext::loopbackSettings();
        settings.apiBase = server.baseUrl().toString();
        settings.contentBase = server.baseUrl().toString();
        context->useSettings(settings);
        // The name "zeltest" is also the first part of the path in endToEndPublicUrl; the two must
        // change together or the tests would look for the uploads in the wrong place.
        OssUtils::setSettings(
            {server.baseUrl(), QStringLiteral("zeltest"), QStringLiteral("cn-hangzhou")});
        ASSERT_TRUE(QCoro::waitFor(initStandinStorageClient()));
        FileUtils::initFileLocalPath();
        initializeEntityRegistry();
        ASSERT_TRUE(AppDatabase::instance().startFresh());
        // The locator has to be filled before the online parameters can be fetched from it and
        // altered.
        setupServiceLocator(getIt());
        // Every topic segment is transcribed a second time; the longer text is kept.
        getIt().get<OnlineParamModel>().xf_topic_speech_param =
            JsonMap(nlohmann::ordered_json{{"isOpen", 1}, {"textLengthPerSecond", 0}});
        ASSERT_TRUE(server.transcriptionStatuses({4}));

        provider =
            std::make_unique<MachineTestProvider>(MachineTestModel{}, installedMockExamServices());
        provider->setShell(shell);
        MachineTestFinishSteps finish;
        finish.uploadResult = [this](std::optional<int64_t> taskId) {
            return provider->uploadResult(taskId);
        };
        provider->setFinishSteps(finish);
        provider->setUploadRefresh({});
        setMachineResultDesktopPage(resultPage);
    }

    // Takes things down roughly against the order of SetUp: the builder is unregistered first
    // because that registration is global, the provider goes before the context it works in, and
    // the base fixture comes last. Resetting a null pointer does nothing, so this also holds after
    // a skipped SetUp.
    void TearDown() override {
        setMachineResultDesktopPage(nullptr);
        provider.reset();
        context.reset();
        environment.clear();
        RunTreeSpeechFixture::TearDown();
    }

    QString wavPath() const { return QDir(temp.path()).filePath(QStringLiteral("input.wav")); }
    QString pinsPath() const { return QDir(temp.path()).filePath(QStringLiteral("pins.json")); }

    // The expected scores rest on these pins. A character that is added to a reading text but not
    // to kEndToEndCharacters would no longer be pinned, and the part's full marks before deduction
    // could not be counted on.
    void writePins() {
        QString characters;
        for (const char* character : kEndToEndCharacters) {
            characters += QString::fromUtf8(character);
        }
        ASSERT_TRUE(writeFullMarkPins(pinsPath(), characters));
    }

    // The page's arguments of the paper: the marks and reference texts of the three reading
    // parts, and the two topic titles of a full exam.
    static MachineTestPageArgs pageArgs(bool isFastExam, bool isSingleTest = false,
                                        std::optional<int> singleTextIndex = std::nullopt) {
        MachineTestPageArgs args;
        args.articleTitle = QStringLiteral("作品1号");
        args.machineChapterIndex = kEndToEndChapter;
        args.machineIsFastExam = isFastExam;
        args.taskId = std::nullopt;
        // The outer index is the part: 0 for the characters, 1 for the words, 2 for the passage.
        // Their 2, 2 and 6 marks are the numbers the tests later expect in the database and the
        // result file. The passage's full stop has no mark.
        args.machineDyeWordPinData = {
            {endToEndMark(QStringLiteral("天"), QStringLiteral("tiān")),
             endToEndMark(QStringLiteral("山"), QStringLiteral("shān"))},
            {endToEndMark(QStringLiteral("新闻"), QStringLiteral("xīn,wén")),
             endToEndMark(QStringLiteral("花园"), QStringLiteral("huā,yuán"))},
            {endToEndMark(QStringLiteral("春"), QStringLiteral("chūn")),
             endToEndMark(QStringLiteral("天"), QStringLiteral("tiān")),
             endToEndMark(QStringLiteral("来"), QStringLiteral("lái")),
             endToEndMark(QStringLiteral("到"), QStringLiteral("dào")),
             endToEndMark(QStringLiteral("花"), QStringLiteral("huā")),
             endToEndMark(QStringLiteral("园"), QStringLiteral("yuán"))}};
        // The index is the part here too. The first three entries are strings, the first two with
        // pinyin and a tone digit after each character; the topic's entry is an array of titles,
        // which is why runPart reads a string for parts below 3 alone.
        args.machineTestData = {
            JsonValue(nlohmann::ordered_json("天(tian1)山(shan1)")),
            JsonValue(nlohmann::ordered_json("新(xin1)闻(wen2)花(hua1)园(yuan2)")),
            JsonValue(nlohmann::ordered_json("春天来到花园。"))};
        if (!isFastExam) {
            args.machineTestData.push_back(
                JsonValue(nlohmann::ordered_json::array({"我的家乡", "我喜欢的季节"})));
        }
        args.isSingleTest = isSingleTest;
        args.singleTextIndex = singleTextIndex;
        return args;
    }

    // Sets the test up as the page does when it opens.
    void openPage(const MachineTestPageArgs& args) {
        // The order of these calls is fixed by the flow log test, which expects the tag of the
        // default index first, then those of initData, then those of updateAiPaper. A whole exam
        // starts at part 0, a single test at its own index.
        provider->setDefaultTestIndex(args.singleTextIndex.value_or(0));
        MachineTestInitOptions options;
        options.isSingleTest = args.isSingleTest;
        options.singleTestIndex = args.singleTextIndex;
        provider->initData(args.machineChapterIndex, args.machineIsFastExam, args.articleTitle,
                           args.taskId, options);
        provider->updateAiPaper();
        ASSERT_TRUE(QCoro::waitFor(endToEndSucceeded(provider->getArticleParams())));
        // A fast exam and a single test skip this call, so the list of tags expected of a fast
        // exam has none from setTopicTitle.
        if (!args.machineIsFastExam && !args.isSingleTest) {
            provider->setTopicTitle({QStringLiteral("我的家乡"), QStringLiteral("我喜欢的季节")}, 0,
                                    QStringLiteral("machine_exam"));
        }
        // The steps refer to the provider and keep the page's arguments, from which runPart takes
        // the reading texts, so openPage must come before any runPart.
        page = std::make_unique<MachineTestPageSteps>(*provider, appContext().tasks(), args,
                                                      nullptr, nullptr, false);
    }

    // Records the running part from the WAV to its end and submits it as the page does; the
    // topic-too-short dialog, when it opens, is answered with "显示报告".
    void runPart(int seconds) {
        // The part and the number of results are noted before the recording starts, because the
        // stop changes them and the last wait compares against them.
        const int part = provider->state().currentTestIndex;
        const size_t resultsBefore = shell->results.size() + shell->partResults.size();
        QString text = QStringLiteral("命题说话");
        if (part < 3) {
            text = QString::fromStdString(
                page->args().machineTestData[part].json().get<std::string>());
        } else {
            provider->setReadySpeech(true);
        }
        // The recording runs as a background task while qWait turns the event loop; blocking the
        // thread here would keep the recorder from being served.
        appContext().tasks().start(provider->startRecording(text, part));
        QTest::qWait(kEndToEndSpokenMs + 500);
        // Tells the provider how long the part took, independently of the real wait of 3000 ms.
        // With 3 for the topic the talk counts as short and the dialog branch below is taken.
        provider->updateSubTestTime(seconds);
        auto stopped = std::make_shared<bool>(false);
        // The stop is started as a task and not awaited, since this function has to stay free to
        // answer the dialog that may open on the way.
        appContext().tasks().start(endToEndSettle(page->stopRecording(), stopped));
        // The test's own condition for expecting the dialog: 30 s still counts as too short, 31 s
        // would not. The count must be exactly 1, so a test can run this branch once per shell.
        if (part == 3 && seconds <= 30) {
            ASSERT_TRUE(QTest::qWaitFor(
                [this] { return shell->count(MachineTestDialog::topicTooShort) == 1; }, 60000));
            shell->last().onPositive();
        }
        // The end of the stop is not yet the end of the part. The second wait holds until the
        // provider is on another part or, for a last or single part, until the shell has one more
        // result than before. Leaving earlier would let the next runPart read the old index.
        ASSERT_TRUE(QTest::qWaitFor([stopped] { return *stopped; }, 60000)) << part;
        ASSERT_TRUE(QTest::qWaitFor(
            [this, part, resultsBefore] {
                return provider->state().currentTestIndex != part ||
                       shell->results.size() + shell->partResults.size() > resultsBefore;
            },
            60000))
            << part;
    }

    QJsonObject lastPost(const QString& path) { return lastPostedBody(server, path); }

    StandinServer server;
    // The recorders' clock, the event loop's unless a test drives it by hand.
    std::shared_ptr<MediaScheduler> media;
    // A member and not the constant itself, so that a fixture with a longer talk can set its own
    // length.
    int wavMs = kEndToEndWavMs;
    std::vector<std::unique_ptr<ScopedEnvironment>> environment;
    std::unique_ptr<TestAppContext> context;
    std::shared_ptr<ResultBuildingShell> shell = std::make_shared<ResultBuildingShell>();
    std::shared_ptr<RecordingMachineResultPage> resultPage =
        std::make_shared<RecordingMachineResultPage>();
    std::unique_ptr<MachineTestProvider> provider;
    std::unique_ptr<MachineTestPageSteps> page;
};

// Builds the address of a file in the test's upload folder. Given no name it is the address of the
// folder, which is what the paper keeps as its urlPath.
QString endToEndPublicUrl(const QString& name) {
    return OssUtils::publicUrl(QStringLiteral("zeltest/test_org/") + name);
}

// Pinned to full marks, a reading part keeps its score less the part's fixed deduction above
// 60: 6 for the characters, 7 for the words, 5.9 for the passage. A talk of 3 s is too short to
// score by itself, so the topic is estimated from the reading parts: (94 * 0.35 + 93 * 0.35 +
// 94.1 * 0.3) * 0.97 = 90.8696. The total by the ratios 0.27, 0.27, 0.26 and 0.2:
// 25.38 + 25.11 + 24.466 + 18.18 = 93.136.
TEST_F(MachineTestEndToEnd, AFullExamIsRecordedScoredSavedAndUploaded) {
    openPage(pageArgs(false));
    // A failed ASSERT inside a helper returns from that helper alone, so the test has to ask for
    // the failure itself before it goes on to use what the helper should have set up.
    ASSERT_FALSE(HasFatalFailure());
    const QString paperId = provider->state().aiPaper->id;
    for (int part = 0; part < 4; ++part) {
        runPart(part == 3 ? 3 : 2);
        ASSERT_FALSE(HasFatalFailure()) << part;
    }

    // Taken after the last part, when the scores are in. The topic's 90.8696 is kept as 90.9,
    // which gives the 18.18 = 90.9 * 0.2 in the sum, and the total 93.136 is kept as 93.1. The
    // comparisons are exact, so an unrounded score would fail them.
    const AiPaper& paper = *provider->state().aiPaper;
    EXPECT_EQ(paper.wordScore, 94.0);
    EXPECT_EQ(paper.termScore, 93.0);
    EXPECT_EQ(paper.articleScore, 94.1);
    EXPECT_EQ(paper.topicScore, 90.9);
    EXPECT_EQ(paper.score, 93.1);
    EXPECT_EQ(shell->count(MachineTestDialog::topicTooShort), 1);

    // One row and the marks of the three reading parts; the estimated topic keeps none.
    EXPECT_EQ(storedPaperScores(paperId), std::vector<double>{93.1});
    EXPECT_EQ(DyeWordPinDao(appContext().database()).getDyeWordPinListByAiPaper(paperId).size(),
              2u + 2u + 6u);

    // The recordings, the result file and the topic's transcript in storage.
    for (const QString part : {"_word.mp3", "_term.mp3", "_article.mp3", "_topic.mp3"}) {
        const PublicObject recording = fetchPublicObject(endToEndPublicUrl(paperId + part));
        EXPECT_EQ(recording.status, 200) << part.toStdString();
        EXPECT_GT(recording.body.size(), 0) << part.toStdString();
    }
    // The score is part of the file's name, so finding the file under "kt_93.1_" also confirms the
    // total that was uploaded.
    const PublicObject result =
        fetchPublicObject(endToEndPublicUrl(QStringLiteral("result/kt_93.1_") + paperId + ".json"));
    ASSERT_EQ(result.status, 200);
    const QJsonObject marks = QJsonDocument::fromJson(result.body).object();
    EXPECT_EQ(marks["wordResult"].toArray().size(), 2);
    EXPECT_EQ(marks["articleResult"].toArray().size(), 6);
    EXPECT_TRUE(marks.contains("topicResult"));
    const PublicObject transcript =
        fetchPublicObject(endToEndPublicUrl("result/" + paperId + "_topic_recognition.json"));
    ASSERT_EQ(transcript.status, 200);
    const QJsonArray segments = QJsonDocument::fromJson(transcript.body).array();
    // The short talk makes one segment. It carries two texts because SetUp turned the second
    // transcription on: the streamed sentence and the later transcript.
    ASSERT_EQ(segments.size(), 1);
    EXPECT_EQ(segments[0].toObject()["txContent"].toString(), StandinRecognitionTexts::kSentence);
    EXPECT_EQ(segments[0].toObject()["xfContent"].toString(), StandinRecognitionTexts::kTranscript);

    // The record posted, and listed by the record service afterwards.
    const QJsonObject posted = lastPost(QStringLiteral("/nuvoPay/scores/desktop/modifyScore.do"));
    EXPECT_EQ(posted["id"].toString(), paperId);
    EXPECT_EQ(posted["score"].toDouble(), 93.1);
    // Reads the record back through the service, under the user id that SetUp gave the session;
    // with another id in either place the paper would not be found in the list.
    const PublicObject listed = fetchPublicObject(
        server.url(QStringLiteral("/nuvoPay/scores/desktop/get.do?userId=") + kEndToEndUserId)
            .toString());
    const QJsonArray records = QJsonDocument::fromJson(listed.body).object()["data"].toArray();
    ASSERT_FALSE(records.isEmpty());
    EXPECT_EQ(records.last().toObject()["id"].toString(), paperId);
    EXPECT_EQ(paper.urlPath, endToEndPublicUrl(QString()));

    // The result page asked for with the saved paper.
    ASSERT_EQ(resultPage->built.size(), 1u);
    EXPECT_EQ(resultPage->built[0].aiPaper->id, paperId);
    EXPECT_EQ(resultPage->built[0].aiPaper->score, 93.1);
    EXPECT_FALSE(resultPage->built[0].marks.has_value());
    // Nothing of the run is left waiting.
    EXPECT_TRUE(QTest::qWaitFor([] { return appContext().tasks().running() == 0; }, 10000));
}

// Without the topic the total keeps its weight on an empty topic score:
// 25.38 + 25.11 + 24.466 + 0 = 74.956.
TEST_F(MachineTestEndToEnd, AFastExamEndsAfterThePassageAndKeepsTheTopicWeight) {
    openPage(pageArgs(true));
    ASSERT_FALSE(HasFatalFailure());
    const QString paperId = provider->state().aiPaper->id;
    for (int part = 0; part < 3; ++part) {
        runPart(2);
        ASSERT_FALSE(HasFatalFailure()) << part;
    }

    // The total 74.956 is kept as 75.0. The three ratios are not scaled up to make good the
    // missing 0.2, so even full reading marks stay well below 100.
    const AiPaper& paper = *provider->state().aiPaper;
    EXPECT_EQ(paper.articleScore, 94.1);
    EXPECT_EQ(paper.topicScore, 0.0);
    EXPECT_EQ(paper.score, 75.0);
    EXPECT_EQ(storedPaperScores(paperId), std::vector<double>{75.0});
    // The name holds the score with its one decimal even when that is zero: "75.0", not "75".
    const PublicObject result =
        fetchPublicObject(endToEndPublicUrl(QStringLiteral("result/kt_75.0_") + paperId + ".json"));
    ASSERT_EQ(result.status, 200);
    // The absence of the topic is checked after the file was fetched with status 200, as an empty
    // or missing body would lack the key as well.
    EXPECT_FALSE(QJsonDocument::fromJson(result.body).object().contains("topicResult"));
    EXPECT_EQ(fetchPublicObject(endToEndPublicUrl(paperId + "_topic.mp3")).status, 404);
    EXPECT_EQ(lastPost(QStringLiteral("/nuvoPay/scores/desktop/modifyScore.do"))["id"].toString(),
              paperId);
    ASSERT_EQ(resultPage->built.size(), 1u);
    EXPECT_EQ(resultPage->built[0].aiPaper->score, 75.0);
}

// The flow tags of one reading part, from its start to the step to the next part.
QStringList readingPartFlowTags(int part, bool last) {
    // Calls made inside a step put their tags between those of the caller: the pair of
    // 04-updateDyePins stands before "04-stopRecording-updateDyePins-end", and comes a second time
    // inside 06-updateSubject. Moving such a call in the provider therefore moves its tags here.
    // Part 2, the passage, has tags of its own in two places.
    QStringList tags{"03-startRecording-start"};
    if (part == 2) {
        tags << "03-startRecording-articleQuoteReady";
    }
    tags << "03-startRecording-clearTopicOsrText"
         << "03-startRecording-engineBranch"
         << "03-startRecording-engineStartEnd"
         << "03-startRecording-end"
         << "03-updateSubTestTime"
         << "04-stopRecording-start"
         << "04-stopRecording-validType"
         << "04-stopRecording-topicCheck"
         << "04-stopRecording-engineResult-start"
         << "04-stopRecording-engineResult-end"
         << "04-stopRecording-saveEngineResult-end"
         << "04-stopRecording-parseEngineMetrics-start"
         << "04-stopRecording-parseEngineMetrics-end"
         << "04-updateDyePins-start"
         << "04-updateDyePins-end"
         << "04-stopRecording-updateDyePins-end"
         << "04-stopRecording-readInfo-start"
         << "04-setupReadCountAndReadTime-start"
         << "04-setupReadCountAndReadTime-end"
         << "04-stopRecording-readInfo-end"
         << "04-stopRecording-testCharListReady"
         << "04-stopRecording-estimateType-normal"
         << "04-stopRecording-end"
         << "05-checkReadOk-start"
         << "05-checkReadOk-end"
         << "06-updateSubject-start"
         << "06-updateSubject-testSubjectReady"
         << "06-updateSubject-realReadCountReady"
         << "06-updateSubject-realReadTimeReady"
         << "06-updateSubject-dyeWordPinsReady"
         << "06-updateSubject-scoreReady";
    if (part == 2) {
        tags << "06-updateSubject-articleEP-start"
             << "06-updateSubject-articleEP-end";
    }
    tags << "06-updateSubject-orgReduceReady"
         << "06-updateAiPaper-start"
         << "06-updateAiPaper-end"
         << "04-updateDyePins-start"
         << "04-updateDyePins-end"
         << "06-updateSubject-updateStateReady"
         << "06-updateSubject-end"
         << "08-next-start"
         << "08-next-finalIndexReady";
    // After the last part 08-next goes into its finish branch, so the tags that follow, with the
    // closing "08-next-end", are added by the caller.
    if (!last) {
        tags << "08-next-nextSubject"
             << "08-next-end";
    }
    return tags;
}

// A fast exam writes the flow log's tags, and only those, in the order of its steps.
TEST_F(MachineTestEndToEnd, AFastExamWritesItsFlowTagsInOrder) {
    // The log is followed from before openPage, because the first expected tags are written while
    // the test is set up.
    ClogTail log;
    openPage(pageArgs(true));
    ASSERT_FALSE(HasFatalFailure());
    for (int part = 0; part < 3; ++part) {
        runPart(2);
        ASSERT_FALSE(HasFatalFailure()) << part;
    }
    // Waits for the running tasks and then for the tag of the delayed refresh. Reading the log any
    // earlier could cut the list short at its end, where the tone scores and that refresh write
    // their tags.
    ASSERT_TRUE(QTest::qWaitFor([] { return appContext().tasks().running() == 0; }, 10000));
    // The refresh a second after the result page.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            return flowTagsOf(log.linesWith(MachineExamFlowLog::kFlowLogTag))
                .contains(QStringLiteral("08-next-delayedRefresh-end"));
        },
        10000));

    // The tags are read once, so the check for unknown tags and the check of the order look at the
    // same list.
    const QStringList tags = flowTagsOf(log.linesWith(MachineExamFlowLog::kFlowLogTag));
    const QStringList known = flowTagList();
    // Names each tag that no table knows. A new tag in the flow has to be added to the tables, and
    // to the expected order below as well if a fast exam writes it.
    for (const QString& tag : tags) {
        EXPECT_TRUE(known.contains(tag) || kInitDataTags.contains(tag) ||
                    kOtherTestTags.contains(tag))
            << tag.toStdString();
    }
    QStringList expected{"00-setDefaultTestIndex"};
    expected << kInitDataTags << "06-updateAiPaper-start"
             << "06-updateAiPaper-end";
    for (int part = 0; part < 3; ++part) {
        expected << readingPartFlowTags(part, part == 2);
    }
    // The steps of the finish are nested: the 07 tags stand between the start and end tags that
    // 08-next writes around each call. The dbInsert pair comes twice, once before the paper is
    // reported as stored and once before its marks are.
    expected << "08-next-finishBranch-start"
             << "08-next-calResult-start"
             << "07-calResult-start"
             << "07-calResult-metaReady"
             << "07-calResult-idReady"
             << "07-calResult-regionReady"
             << "07-calResult-speedReady"
             << "07-calResult-volumeReady"
             << "07-calResult-dyePinsPaperInfoReady"
             << "07-calResult-specialScoreReady"
             << "07-calResult-ratioReady"
             << "07-calResult-scoreReady"
             << "07-calResult-end"
             << "08-next-calResult-end"
             << "08-next-updateLocalResult-start"
             << "07-updateLocalResult-start"
             << "07-updateLocalResult-beforeDb"
             << "07-updateLocalResult-snrReduceReady"
             << "07-updateLocalResult-dbInsert-start"
             << "07-updateLocalResult-dbInsert-end"
             << "07-updateLocalResult-aiPaperDbReady"
             << "07-updateLocalResult-dbInsert-start"
             << "07-updateLocalResult-dbInsert-end"
             << "07-updateLocalResult-dyePinsDbReady"
             << "07-updateLocalResult-end"
             << "08-next-updateLocalResult-end"
             << "08-next-uploadResult-start"
             << "07-uploadResult-start"
             << "07-uploadResult-stateUploadingReady"
             << "07-uploadResult-urlPathDbUpdate-end"
             << "07-uploadResult-wordResultJsonReady"
             << "07-uploadResult-machinePaperUploaded"
             << "07-uploadResult-wordResultStateReady"
             << "07-uploadResult-taskRefresh-end"
             << "07-uploadResult-weekRecordRefresh-end"
             << "07-uploadResult-end"
             << "08-next-uploadResult-end"
             << "08-next-refreshMachineExamScoreTotal-start"
             << "08-next-refreshMachineExamScoreTotal-end"
             << "08-next-wrongWordsReady"
             << "08-next-dismissWindowsLoading"
             << "08-next-dismissDialog-end"
             << "08-next-machineResultRoute-start"
             << "09-directToMachineResultPage-start"
             << "09-directToMachineResultPage-desktopBranch"
             << "09-directToMachineResultPage-desktopRoute-start"
             << "09-directToMachineResultPage-desktopRoute-end"
             << "09-directToMachineResultPage-desktopRefresh-end"
             << "09-directToMachineResultPage-end"
             << "08-next-machineResultRoute-end"
             << "08-next-end"
             // The tone scores go up while the result page opens; the refresh follows a second
             // later.
             << "07-uploadResult-toneScoreUpload-end"
             << "07-uploadResult-toneAvgRefresh-end"
             << "08-next-delayedRefresh-start"
             << "08-next-delayedRefresh-end";
    // Joined into one text per side because googletest shows unequal texts of several lines as a
    // diff, which points at the tag that is missing or out of place.
    EXPECT_EQ(tags.join(u'\n').toStdString(), expected.join(u'\n').toStdString());
}

// A single test scores its one part as the paper's total, is saved and not uploaded, and opens
// the part's result.
TEST_F(MachineTestEndToEnd, ASingleTestScoresItsPartAndOpensThePartResult) {
    // Index 1 picks the words, so runPart finds the provider on part 1 and reads the second text.
    openPage(pageArgs(false, true, 1));
    ASSERT_FALSE(HasFatalFailure());
    const QString paperId = provider->state().aiPaper->id;
    runPart(2);
    ASSERT_FALSE(HasFatalFailure());

    // The part's score of 93 becomes the total as it is. Weighted by its ratio it would have been
    // 93 * 0.27 = 25.11.
    const AiPaper& paper = *provider->state().aiPaper;
    EXPECT_EQ(paper.termScore, 93.0);
    EXPECT_EQ(paper.score, 93.0);
    EXPECT_EQ(paper.type, 3);
    EXPECT_EQ(storedPaperScores(paperId), std::vector<double>{93.0});
    // Two marks are stored, those of the words; the parts that were not taken add none.
    EXPECT_EQ(DyeWordPinDao(appContext().database()).getDyeWordPinListByAiPaper(paperId).size(),
              2u);
    EXPECT_TRUE(
        server.requests(QStringLiteral("/nuvoPay/scores/desktop/modifyScore.do")).isEmpty());
    EXPECT_TRUE(resultPage->built.empty());
    ASSERT_EQ(resultPage->builtParts.size(), 1u);
    EXPECT_EQ(resultPage->builtParts[0].machineSingleTestIndex, 1);
    EXPECT_EQ(resultPage->builtParts[0].testSubject, provider->state().termTest);
    EXPECT_EQ(resultPage->builtParts[0].aiPaper->id, paperId);
}

// The topic streamed over a minute on a hand-driven clock: one segment cut at 50 s and the rest
// at the stop, each recognised by the stand-in, joined in order into the text the engine scores
// the talk against.
class MachineTestTopicStream : public MachineTestEndToEnd {
protected:
    // The clock and the length are set in the constructor because SetUp hands the one to the
    // context and writes the WAV from the other. The raw pointer is taken before the shared
    // pointer is moved and stays valid as long as the fixture holds media.
    MachineTestTopicStream() {
        auto clock = std::make_shared<FakeMediaScheduler>();
        fakeClock = clock.get();
        media = std::move(clock);
        wavMs = 70000;
    }

    // Runs the event loop while the clock moves on by `stepMs` per 10 ms, until `done` holds or
    // `limitMs` of the clock have passed.
    template <typename Done>
    bool driveUntil(Done done, qint64 stepMs, qint64 limitMs) {
        // The limit is counted on the fake clock. Steps of 1000 up to 50000 make 50 turns, about
        // half a second of real time; steps of 10 up to 15000 make 1500 turns, about 15 s. The
        // condition is asked before each turn and once more at the end, so reaching it on the last
        // step still counts, and it must bear being called many times.
        for (qint64 passed = 0; passed < limitMs && !done(); passed += stepMs) {
            QTest::qWait(10);
            fakeClock->advance(stepMs);
        }
        return done();
    }

    FakeMediaScheduler* fakeClock = nullptr;
};

TEST_F(MachineTestTopicStream, SegmentsAreRecognisedJoinedScoredAndTheirTextsUploaded) {
    const QString sentence = QString::fromUtf8(StandinRecognitionTexts::kSentence);
    const QString transcript = QString::fromUtf8(StandinRecognitionTexts::kTranscript);
    const struct {
        const char* name;
        bool secondTranscription;
        QString joined;
        bool uploaded;
    } cases[] = {
        {"the cloud sentences", false, sentence + sentence, false},
        {"the longer second transcriptions", true, transcript + transcript, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // SetUp runs once for both cases, so what the first one left has to be cleared here: the
        // server's requests and files, its transcription answers, and the shell's results, which
        // the last wait would otherwise find filled already.
        ASSERT_TRUE(server.reset());
        ASSERT_TRUE(server.transcriptionStatuses({4}));
        getIt().get<OnlineParamModel>().xf_topic_speech_param = JsonMap(nlohmann::ordered_json{
            {"isOpen", c.secondTranscription ? 1 : 0}, {"textLengthPerSecond", 0}});
        shell->results.clear();
        openPage(pageArgs(false));
        ASSERT_FALSE(HasFatalFailure());
        // Goes straight to the topic. The reading parts are left out, as this test looks at the
        // texts and not at the scores.
        provider->setDefaultTestIndex(3);
        const QString paperId = provider->state().aiPaper->id;

        provider->setReadySpeech(true);
        appContext().tasks().start(provider->startRecording(QStringLiteral("命题说话"), 3));
        // The clock runs on from one case to the next, so the 50 s are measured from its value at
        // this start.
        const qint64 started = fakeClock->nowMs();
        // Up to the first cut only the clock is at work: a second of it per turn.
        ASSERT_TRUE(driveUntil([this, started] { return fakeClock->nowMs() >= started + 50000; },
                               1000, 50000));
        // The first segment, cut at 50 s, is recognised while the talk goes on; the clock keeps
        // near the real one while the stand-in answers.
        ASSERT_TRUE(driveUntil(
            [this] { return !provider->state().aiPaper->topicOsrText.isEmpty(); }, 10, 15000));
        // Half of the joined text is the text of one segment, so at this point the first segment
        // has arrived and nothing of the second.
        EXPECT_EQ(provider->state().aiPaper->topicOsrText, c.joined.left(c.joined.size() / 2));

        provider->updateSubTestTime(60);
        auto stopped = std::make_shared<bool>(false);
        appContext().tasks().start(endToEndSettle(page->stopRecording(), stopped));
        // Both cases share the shell, so a newly opened dialog is told by a rise in the count and
        // not by a fixed number.
        const int dialogsBefore = shell->count(MachineTestDialog::topicTooShort);
        bool answered = false;
        ASSERT_TRUE(driveUntil(
            [this, stopped, dialogsBefore, &answered] {
                // This condition is polled on each turn; the flag sees to it that the dialog is
                // answered once. Answering it within the condition lets the clock go on while the
                // stop waits.
                if (shell->count(MachineTestDialog::topicTooShort) > dialogsBefore && !answered) {
                    answered = true;
                    shell->last().onPositive();
                }
                return *stopped && !shell->results.empty();
            },
            10, 60000));

        // The engine scored the talk against both segments' texts, in order.
        QString scored;
        // Puts the scored characters back together into one text; an entry without a character
        // adds nothing. A lost segment or a swapped order of differing texts would show here.
        for (const TestChar& character : provider->lastTestChars()) {
            scored += character.cn.value_or(QString());
        }
        EXPECT_EQ(scored, c.joined);

        const PublicObject texts =
            fetchPublicObject(endToEndPublicUrl("result/" + paperId + "_topic_recognition.json"));
        // Collected before the branch because both cases need it: without an upload there must be
        // no registration, and with one there must be a single registration for the two segments
        // together.
        const QJsonArray registrations =
            server.requests(QStringLiteral("/nuvoPay/scores/saveTopicRecognition.do"));
        if (!c.uploaded) {
            EXPECT_EQ(texts.status, 404);
            EXPECT_TRUE(registrations.isEmpty());
            continue;
        }
        ASSERT_EQ(texts.status, 200);
        const QJsonArray segments = QJsonDocument::fromJson(texts.body).array();
        // One entry for the segment cut at 50 s and one for the rest at the stop, each with both
        // of its texts.
        ASSERT_EQ(segments.size(), 2);
        for (const QJsonValue& segment : segments) {
            EXPECT_EQ(segment.toObject()["txContent"].toString(), sentence);
            EXPECT_EQ(segment.toObject()["xfContent"].toString(), transcript);
        }
        ASSERT_EQ(registrations.size(), 1);
        // The server lists a request as an object whose body is a string, so the posted JSON has
        // to be parsed a second time.
        const QJsonObject registration =
            QJsonDocument::fromJson(registrations[0].toObject()["body"].toString().toUtf8())
                .object();
        EXPECT_EQ(registration["id"].toString(), paperId);
    }
}

}  // namespace
