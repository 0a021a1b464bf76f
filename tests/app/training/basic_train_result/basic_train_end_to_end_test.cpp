#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

#include <nlohmann/json.hpp>

#include "database/dye_word_pin_dao.h"
#include "database/train_ai_paper_dao.h"
#include "database/train_data_dao.h"
#include "entity/train_data.h"
#include "framework/app_context.h"
#include "framework/event_bus_util.h"
#include "lib_audio_record/audio_utils.h"
#include "new/base/page_builders/basic_train_result_desktop_page_builder.h"
#include "page/exam/basic_train/basic_train_pending_uploads.h"
#include "page/exam/basic_train/basic_train_result_desktop_page.h"
#include "page/exam/basic_train/basic_train_test_provider.h"
#include "page/exam/basic_train/training_services.h"
#include "page/exam/basic_train/widget/basic_train_result_review_words.h"
#include "page/exam/basic_train/widget/basic_train_result_word_sections.h"
#include "service/unsaved_results.h"
#include "support/basic_train_word_store.h"
#include "support/oss_standin_suite.h"
#include "support/pinned_score_train_engine.h"
#include "training/basic_train_result/basic_train_result_pages_fixture.h"
#include "utils/ai_paper_utils.h"
#include "utils/oss_client.h"
#include "utils/oss_utils.h"
#include "utils/pending_upload_file.h"
#include "widget/audio_player/mic_audio_player.h"
#include "widget/dialog/unsaved_results_dialogs.h"
#include "widget/text/custom_text.h"

namespace {

const QString kFlowBucket = QStringLiteral("zeltest");
const QString kFlowSaveScore = QStringLiteral("/nuvoPay/zelTest/words/saveScore.do");

// The group read as written: every character with the reading of its mark, so that the engine
// hears each polyphone in the reading the run asked for.
QString flowReadingOf(const DyeWordPinList& pins) {
    QStringList units;
    for (const auto& pin : pins) {
        const QString word = pin->word.value_or(QString());
        const QStringList syllables = pin->pinyin.value_or(QString()).split(u',');
        if (syllables.size() != word.size()) {
            units << pin->getTestWordPin();
            continue;
        }
        QString unit;
        for (qsizetype i = 0; i < word.size(); ++i) {
            unit += word[i] + u'(' + AiPaperUtils::pinTone2num(syllables[i]) + u')';
        }
        units << unit;
    }
    return units.join(u' ');
}

// Where the desktop test page would be: it clears the run when it goes, as that page does.
class FlowTestPageStandIn : public QWidget {
public:
    ~FlowTestPageStandIn() override {
        globalProvider().readNotifier(basicTrainTestProvider).clear();
    }
};

QStringList flowWordTexts(const std::vector<TestWord>& words) {
    QStringList texts;
    for (const TestWord& word : words) {
        texts << word.word;
    }
    return texts;
}

QStringList flowPinTexts(const DyeWordPinList& pins) {
    QStringList texts;
    for (const auto& pin : pins) {
        texts << pin->word.value_or(QString());
    }
    return texts;
}

// A whole basic run as the app does it: the real run, word selection on the seeded word store,
// model readings merged from the stand-in's content host, the offline engine's scoring with
// pinned scores, the app's own steps after the run (the result page replaces the test page),
// and the desktop result page reading everything back through the result provider.
class BasicTrainEndToEndTest : public BasicTrainResultPagesTest {
protected:
    void SetUp() override {
        BasicTrainResultPagesTest::SetUp();
        ServiceSettings settings = TestAppContext::loopbackSettings();
        settings.apiBase = server.baseUrl().toString();
        // The content host serves the readings and the bucket's objects at their keys.
        settings.contentBase = server.baseUrl().toString();
        TestAppContext::current().useSettings(settings);
        OssUtils::setSettings(
            OssSettings{server.baseUrl(), kFlowBucket, QStringLiteral("cn-hangzhou")});
        ASSERT_TRUE(QCoro::waitFor(initStandinStorageClient()));
        basic_train_word_store::seed();

        // A group's reading lasts as long as twenty words take.
        engine->audioMs = 30000;
        engine->readings = [] {
            const auto& groups = *model().dyeWornPinList;
            const auto index = static_cast<size_t>(model().currentSubIndex);
            return index < groups.size() ? flowReadingOf(groups[index]) : QString();
        };
        run().setEngine(engine);
        run().setClock([this] { return nowMs; });
        BasicTrainGroupSources sources;
        sources.selectGroup = [](BasicTrainGroupQuery query) {
            return selectBasicTrainGroup(trainingServices(), std::move(query));
        };
        sources.mergeAudio = [this](std::vector<TestWord> words, int groupIndex) {
            serveReadingsOf(words);
            return mergeBasicTrainGroupAudio(std::move(words), groupIndex);
        };
        run().setGroupSources(sources);
        BasicTrainResultDesktopPageBuilder::set(
            [this](const BasicTrainResultDesktopPageArgs& args) -> QWidget* {
                opened = args;
                return new BasicTrainResultDesktopPage(
                    trainingServices(),
                    {args.trainAiPaper ? *args.trainAiPaper : TrainAiPaper(), args.taskId},
                    reminderHooks(), media.environment());
            });
        subscription = EventBusUtil::getInstance().on<EventUpTask>(
            [this](const EventUpTask& event) { heardTasks << event; });
        openTestPage();
    }

    void openTestPage() {
        ones().to([]() -> QWidget* { return new FlowTestPageStandIn; });
        ASSERT_TRUE(QTest::qWaitFor([this] { return navigator()->canPop(); }, 5000));
    }

    // The learner leaves the test page in the middle of the run.
    void leaveTestPage() {
        popToRoot();
        waitForTasks();
    }

    void TearDown() override {
        closeDialogs();
        popToRoot();
        settleOnMediaClock();
        BasicTrainResultPagesTest::TearDown();
    }

    // The content host has the readings of the seeded words; the outline's words the run may
    // choose as well get one of them, so that every group has its whole model audio.
    void serveReadingsOf(const std::vector<TestWord>& words) {
        const QString folder = QStringLiteral(SONARA_TEST_SOURCE_DIR
                                              "/../standins/services/data/content/zeltest/v5/new/");
        QFile sample(folder + QStringLiteral("ni3hao3.mp3"));
        ASSERT_TRUE(sample.open(QIODevice::ReadOnly));
        const QByteArray reading = sample.readAll();
        for (const QString& url : AudioUtils::getUrlsByTestWords(words)) {
            const QString name = url.section(u'/', -1);
            if (!QFileInfo::exists(folder + name)) {
                ASSERT_TRUE(
                    server.script(StandinServer::Script(QStringLiteral("/zeltest/v5/new/") + name)
                                      .body(reading)
                                      .contentType(QStringLiteral("audio/mpeg"))
                                      .times(10)));
            }
        }
    }

    static BasicTrainTestProvider& run() {
        return globalProvider().readNotifier(basicTrainTestProvider);
    }
    static const BasicTrainTestModel& model() { return run().state(); }

    TaskReminderHooks reminderHooks() {
        TaskReminderHooks hooks;
        hooks.request = [this](int64_t taskId, int, double score) {
            remindedTasks << taskId;
            remindedScores << score;
            return flowReminderAnswer();
        };
        return hooks;
    }

    static QCoro::Task<std::optional<JsonValue>> flowReminderAnswer() {
        co_return JsonValue(nlohmann::ordered_json::parse(
            R"({"scoreReachesTarget":false,"targetCount":3,"completeCount":1,
                "studentTaskComplete":0,"taskPoint":5,"detailTitle":"综合训练","targetScore":80})"));
    }

    void open(int wordCount, std::optional<int64_t> taskId = std::nullopt) {
        appContext().tasks().start(
            run().initData(BasicTrainType::all, 0, taskId, std::nullopt, wordCount));
        waitForTasks();
        keepLoadedGroup();
    }

    // One attempt at the current group with every character pinned to `score`: the press, the
    // preparation, 15 s of reading that took `spentSeconds` on the page's clock, the submit.
    void read(int score, int spentSeconds = 20) {
        engine->attempts.push_back(PinnedScoreTrainEngine::uniform(score));
        appContext().tasks().start(run().clickActionButton());
        ASSERT_TRUE(QTest::qWaitFor(
            [] { return model().currentTrainState == TrainStatus::processing; }, 5000));
        nowMs += 15001;
        run().setupCurrentTestSpendTime(spentSeconds);
        appContext().tasks().start(run().clickActionButton());
        // The last group's pass opens the result page, whose players wait on the media clock.
        settleOnMediaClock();
        waitForTasks();
    }

    void next() {
        run().nextTest();
        waitForTasks();
        keepLoadedGroup();
    }

    // The words of each group as the run loaded them; the run forgets them when it closes.
    void keepLoadedGroup() {
        const auto& groups = *model().testWordList;
        if (groups.size() > loadedGroups.size()) {
            loadedGroups.push_back(groups.back());
        }
    }

    // The result page that replaced the test page, once its loads and sections are done.
    BasicTrainResultDesktopPage* resultPage() {
        auto* page = waitForTop<BasicTrainResultDesktopPage>();
        if (!page) {
            return nullptr;
        }
        // The replaced test page goes, and clears the run.
        releaseClosedRoutes();
        EXPECT_TRUE(QTest::qWaitFor(
            [this] {
                return resultProvider().state().standardAudioPaths.size() ==
                       static_cast<qsizetype>(loadedGroups.size());
            },
            10000))
            << "the standard audio of every group";
        settleOnMediaClock();
        settlePage();
        return page;
    }

    // The page's sections wait for its frames and its players for the media clock: both move
    // on until nothing waits.
    void settleOnMediaClock() {
        for (int turn = 0; turn < 500 && appContext().tasks().running() != 0; ++turn) {
            window.settleShows();
            media.scheduler.advance(500);
            QTest::qWait(20);
        }
    }

    // The index of the first request to `path`, -1 when there is none.
    qsizetype requestIndex(const QString& path) const {
        const QJsonArray all = server.requests();
        for (qsizetype i = 0; i < all.size(); ++i) {
            if (all[i].toObject()["path"].toString() == path) {
                return i;
            }
        }
        return -1;
    }

    QJsonObject postedRecord() const {
        const qsizetype at = requestIndex(kFlowSaveScore);
        if (at < 0) {
            return {};
        }
        return QJsonDocument::fromJson(server.requests()[at].toObject()["body"].toString().toUtf8())
            .object();
    }

    std::shared_ptr<PinnedScoreTrainEngine> engine = std::make_shared<PinnedScoreTrainEngine>();
    int64_t nowMs = 1'765'800'000'000;
    std::vector<std::vector<TestWord>> loadedGroups;
    std::optional<BasicTrainResultDesktopPageArgs> opened;
    QList<EventUpTask> heardTasks;
    EventSubscription subscription;
    QList<int64_t> remindedTasks;
    QList<double> remindedScores;
};

TEST_F(BasicTrainEndToEndTest, AThreeGroupRunShowsItsStoredMarksAndReadingsOnTheResultPage) {
    open(60);
    ASSERT_EQ(model().subCount, 3);
    const QString id = model().trainAiPaper->id;
    read(100);
    ASSERT_EQ(model().currentTrainState, TrainStatus::finished);
    next();
    read(45);
    ASSERT_EQ(model().wrongState, 2) << "below the pass mark";
    read(45);
    ASSERT_EQ(model().currentTrainState, TrainStatus::finished) << "passed at the lower mark";
    next();
    read(100);

    BasicTrainResultDesktopPage* page = resultPage();
    ASSERT_NE(page, nullptr);
    ASSERT_EQ(loadedGroups.size(), 3u);
    for (const auto& words : loadedGroups) {
        EXPECT_FALSE(words.empty());
        EXPECT_LE(words.size(), 20u);
    }
    ASSERT_TRUE(opened && opened->trainAiPaper);
    EXPECT_FALSE(opened->taskId);
    EXPECT_TRUE(heardTasks.isEmpty());
    EXPECT_TRUE(remindedTasks.isEmpty());

    // The page shows the paper as it was stored.
    const std::vector<TrainAiPaper> stored =
        TrainAiPaperDao(appContext().database()).getAllTrainAiPaper();
    ASSERT_EQ(stored.size(), 1u);
    const TrainAiPaper& paper = stored.front();
    EXPECT_EQ(paper.id, id);
    EXPECT_EQ(paper.localState, 2);
    EXPECT_EQ(paper.overCount, 3);
    EXPECT_EQ(paper.duration, 60) << "the failed attempt's time is not counted";
    EXPECT_EQ(page->args().trainAiPaper.id, id);
    EXPECT_DOUBLE_EQ(page->args().trainAiPaper.score, paper.score);
    BasicTrainResultCard* card = page->scoreCard();
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->durationText(), BasicTrainResultProvider::formatDurationHMS(paper.duration));
    EXPECT_EQ(card->scoreText(), QString::number(paper.score, 'f', 2));

    // The review's groups are the run's groups, in order, under their own numbers.
    const BasicTrainResultModel& result = resultProvider().state();
    ASSERT_EQ(result.allWords.size(), 3u);
    for (size_t g = 0; g < 3; ++g) {
        SCOPED_TRACE(g);
        const ResultWordGroup& group = result.allWords[g];
        EXPECT_EQ(group.sub, static_cast<int64_t>(g));
        EXPECT_EQ(flowPinTexts(group.pins).join(u' ').toStdString(),
                  flowWordTexts(loadedGroups[g]).join(u' ').toStdString());
        // The standard reading of the review is made of the readings the run played.
        QStringList reviewUrls;
        for (const auto& pin : group.pins) {
            reviewUrls << BasicTrainResultProvider::standardAudioUrl(*pin);
        }
        EXPECT_EQ(reviewUrls.join(u' ').toStdString(),
                  AudioUtils::getUrlsByTestWords(loadedGroups[g]).join(u' ').toStdString());
        ASSERT_LT(static_cast<qsizetype>(g), result.standardAudioPaths.size());
        EXPECT_GT(QFileInfo(result.standardAudioPaths[static_cast<qsizetype>(g)]).size(), 1000);
        // The learner's recording of the group went up under the key the review plays.
        const QString ownUrl = BasicTrainResultProvider::ownRecordingUrl(paper, group.sub);
        EXPECT_EQ(fetchPublicObject(ownUrl).status, 200) << ownUrl.toStdString();
    }

    QList<QWidget*> sections = page->wordSections();
    ASSERT_EQ(sections.size(), 3);
    auto* review = qobject_cast<BasicTrainResultReviewWords*>(sections.last());
    ASSERT_NE(review, nullptr);
    EXPECT_EQ(review->groupCount(), 3);
    ASSERT_TRUE(review->standardPlayer() && review->ownPlayer());
    EXPECT_EQ(review->standardPlayer()->audioUrl(), result.standardAudioPaths.first());
    EXPECT_EQ(review->ownPlayer()->audioUrl(), BasicTrainResultProvider::ownRecordingUrl(paper, 0));

    // The words file holds the run's groups, and went up before the record was posted.
    const std::optional<QString> wordsUrl = page->args().trainAiPaper.wordsUrl;
    ASSERT_TRUE(wordsUrl);
    const std::optional<QString> wordsKey = OssUtils::keyFromPublicUrl(*wordsUrl);
    ASSERT_TRUE(wordsKey);
    const PublicObject wordsFile = fetchPublicObject(*wordsUrl);
    ASSERT_EQ(wordsFile.status, 200);
    const QJsonArray groups =
        QJsonDocument::fromJson(wordsFile.body).object()["wordsList"].toArray();
    ASSERT_EQ(groups.size(), 3);
    for (qsizetype g = 0; g < groups.size(); ++g) {
        QStringList texts;
        for (const auto& pin : groups[g].toArray()) {
            texts << pin.toObject()["w"].toString();
        }
        EXPECT_EQ(texts.join(u' ').toStdString(),
                  flowWordTexts(loadedGroups[static_cast<size_t>(g)]).join(u' ').toStdString())
            << g;
    }
    const qsizetype wordsAt = requestIndex(QLatin1Char('/') + kFlowBucket + u'/' + *wordsKey);
    ASSERT_GE(wordsAt, 0);
    EXPECT_GT(requestIndex(kFlowSaveScore), wordsAt);
    const QJsonObject posted = postedRecord();
    EXPECT_EQ(posted["wid"].toString(), id);
    EXPECT_EQ(posted["overCount"].toInt(), 3);
    EXPECT_EQ(posted["wordsUrl"].toString(), *wordsUrl);
    EXPECT_FALSE(posted.contains("duxueStudentTaskDetailId"));
    EXPECT_TRUE(BasicTrainPendingUploads().uploads().empty());
    EXPECT_EQ(page->waitingNotice(), nullptr) << "handed in: nothing waits";

    // The test page went and took the run with it.
    EXPECT_TRUE(model().testWordList->empty());
    EXPECT_NE(model().trainAiPaper->id, id);

    grab(QStringLiteral("basic_train_end_to_end_result"));
}

TEST_F(BasicTrainEndToEndTest, ARunTheServiceRefusedSaysOnItsResultPageThatItWaitsForTheUpload) {
    ASSERT_TRUE(server.script(StandinServer::Script(kFlowSaveScore).status(500)));
    open(20);
    const QString id = model().trainAiPaper->id;
    read(100);

    BasicTrainResultDesktopPage* page = resultPage();
    ASSERT_NE(page, nullptr);
    ASSERT_NE(page->waitingNotice(), nullptr);
    EXPECT_TRUE(page->waitingNotice()->isVisible());
    const auto* notice = qobject_cast<const CustomText*>(page->waitingNotice());
    ASSERT_NE(notice, nullptr);
    EXPECT_EQ(notice->span().text, QStringLiteral("已保存，待上传"));
    EXPECT_TRUE(BasicTrainPendingUploads::isWaiting(id));
    grab(QStringLiteral("basic_train_end_to_end_result_waiting"));
}

// The folder made immutable while it lives (chattr, which needs root): nothing new can be
// written in it, as on a full or read-only disk.
class ImmutableFolder {
public:
    explicit ImmutableFolder(QString folder) : folder_(std::move(folder)) {
        made_ = QProcess::execute(QStringLiteral("chattr"), {QStringLiteral("+i"), folder_}) == 0;
    }
    ~ImmutableFolder() {
        if (made_) {
            QProcess::execute(QStringLiteral("chattr"), {QStringLiteral("-i"), folder_});
        }
    }
    ImmutableFolder(const ImmutableFolder&) = delete;
    ImmutableFolder& operator=(const ImmutableFolder&) = delete;

    bool made() const { return made_; }

private:
    QString folder_;
    bool made_ = false;
};

TEST_F(BasicTrainEndToEndTest, ARunThatCanBeNeitherKeptNorSentIsHeldAndTheLearnerIsTold) {
    ASSERT_TRUE(server.script(StandinServer::Script(kFlowSaveScore).status(500)));
    open(20);
    const ImmutableFolder queueFolder(
        QFileInfo(PendingUploadFile::besidePreferences(QStringLiteral("x"))).path());
    if (!queueFolder.made()) {
        GTEST_SKIP() << "chattr +i needs root";
    }
    read(100);

    BasicTrainResultDesktopPage* page = resultPage();
    ASSERT_NE(page, nullptr);
    window.settleShows();
    EXPECT_TRUE(appContext().unsavedResults().hasPending());
    EXPECT_TRUE(window.openTags().contains(QString::fromLatin1(kUnsavedResultHeldDialogTag)))
        << window.openTags().join(u',').toStdString();
    EXPECT_EQ(page->waitingNotice(), nullptr) << "held, not queued";
    grab(QStringLiteral("basic_train_end_to_end_result_held"));
    appContext().unsavedResults().giveUp();
}

TEST_F(BasicTrainEndToEndTest, ATaskRunOpensItsResultWithTheTaskAndReminds) {
    open(20, 42);
    ASSERT_EQ(model().subCount, 1);
    const QString id = model().trainAiPaper->id;
    read(100);

    BasicTrainResultDesktopPage* page = resultPage();
    ASSERT_NE(page, nullptr);
    window.settleShows();
    EXPECT_EQ(page->args().taskId, std::optional<int64_t>(42));
    ASSERT_EQ(heardTasks.size(), 1);
    EXPECT_EQ(heardTasks.front().taskId, 42);
    EXPECT_EQ(remindedTasks, QList<int64_t>{42});
    ASSERT_EQ(remindedScores.size(), 1);
    EXPECT_DOUBLE_EQ(remindedScores.front(), page->args().trainAiPaper.score);
    EXPECT_TRUE(window.openTags().contains(TaskReminderDialog::kTag));

    const QJsonObject posted = postedRecord();
    EXPECT_EQ(posted["wid"].toString(), id);
    EXPECT_EQ(posted["duxueStudentTaskDetailId"].toVariant().toString(), QStringLiteral("42"));
    const std::vector<TrainAiPaper> stored =
        TrainAiPaperDao(appContext().database()).getAllTrainAiPaper();
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_EQ(stored.front().duxueStudentTaskDetailId, 42);
}

TEST_F(BasicTrainEndToEndTest, ARunLeftAfterOneGroupGoesOnWithItsStoredWordsAndCountsOnce) {
    open(60);
    const QString id = model().trainAiPaper->id;
    read(100);
    ASSERT_EQ(model().currentTrainState, TrainStatus::finished);
    leaveTestPage();
    ASSERT_EQ(TrainDataDao(appContext().database()).query().value_or(TrainData()).trainCount1, 1);

    // The unfinished-run entry opens it with the number of words it scored.
    const std::optional<TrainAiPaper> unfinished =
        TrainAiPaperDao(appContext().database()).getUnfinishedBasicTrainAiPaper(0);
    ASSERT_TRUE(unfinished);
    openTestPage();
    loadedGroups.clear();
    open(static_cast<int>(unfinished->wordCount));
    ASSERT_EQ(model().trainAiPaper->id, id);
    ASSERT_EQ(model().currentSubIndex, 1);
    ASSERT_EQ(model().testWordList->size(), 2u);
    loadedGroups.insert(loadedGroups.begin(), model().testWordList->front());
    read(100);
    next();
    read(100);

    BasicTrainResultDesktopPage* page = resultPage();
    ASSERT_NE(page, nullptr);
    const BasicTrainResultModel& result = resultProvider().state();
    ASSERT_EQ(result.allWords.size(), 3u);
    for (size_t g = 0; g < 3; ++g) {
        EXPECT_EQ(result.allWords[g].sub, static_cast<int64_t>(g));
        EXPECT_EQ(flowPinTexts(result.allWords[g].pins).join(u' ').toStdString(),
                  flowWordTexts(loadedGroups[g]).join(u' ').toStdString())
            << g;
    }
    EXPECT_EQ(result.standardAudioPaths.size(), 3);
    EXPECT_EQ(postedRecord()["overCount"].toInt(), 3);
    const TrainData totals = TrainDataDao(appContext().database()).query().value_or(TrainData());
    EXPECT_EQ(totals.trainCount1, 1) << "a resumed run is the same training";
    EXPECT_EQ(totals.totalDuration, 60);
}

}  // namespace
