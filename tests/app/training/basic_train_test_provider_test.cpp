#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <optional>
#include <set>
#include <stdexcept>
#include <vector>

#include <QCoroTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStringList>
#include <QTest>

#include <nlohmann/json.hpp>

#include "common/provider/practice_provider.h"
#include "database/app_database.h"
#include "database/db_helper.h"
#include "database/dye_word_pin_dao.h"
#include "database/entity_registry.h"
#include "database/train_ai_paper_dao.h"
#include "database/train_data_dao.h"
#include "entity/train_data.h"
#include "framework/app_context.h"
#include "framework/global_providers.h"
#include "framework/service_locator.h"
#include "framework/task_set.h"
#include "http/network_session.h"
#include "main/app_init.h"
#include "page/exam/basic_train/basic_train_pending_uploads.h"
#include "page/exam/basic_train/basic_train_test_provider.h"
#include "page/exam/basic_train/training_services.h"
#include "support/engine_result_fixture.h"
#include "support/event_loop_settle.h"
#include "support/installed_ui_presenter.h"
#include "support/manual_delay_scheduler.h"
#include "support/oss_standin_suite.h"
#include "support/standin_run_fixture.h"
#include "support/test_app_context.h"
#include "utils/file_utils.h"
#include "utils/oss_client.h"
#include "utils/oss_utils.h"
#include "utils/toast_utils.h"

namespace {

using std::chrono::milliseconds;

// The stand-in's owner, so that its records service takes the posted papers.
const QString kSaveScorePath = QStringLiteral("/nuvoPay/zelTest/words/saveScore.do");

// Every group reads "教学" and "学习", the four characters of the words result fixture.
std::vector<TestWord> basicTrainRunWords() {
    // The order matters: the result fixture's characters are matched to these words one after
    // another, so a change here needs the same change in result_words.json. Each group holds two
    // words, which is where the tests' word counts come from, such as 6 for three groups.
    TestWord teach;
    teach.word = QStringLiteral("教学");
    teach.pinyin = QStringLiteral("jiào,xué");
    teach.type = QStringLiteral("5");
    TestWord learn;
    learn.word = QStringLiteral("学习");
    learn.pinyin = QStringLiteral("xué,xí");
    learn.type = QStringLiteral("4");
    return {teach, learn};
}

// The words result with every phoneme and tone scored `score`; a silent end leaves the last
// three characters without any score, as a reading that stopped early.
QString basicTrainRunResult(double score, bool silentEnd = false) {
    // The parse works on a fresh copy of the fixture at each call, so one test's scores never
    // reach another's.
    nlohmann::json result =
        nlohmann::json::parse(engineResultFixture("result_words.json").toStdString());
    // Taken by reference, as are the items below, so that the scores are written into `result`
    // itself; copies would leave the fixture's own scores in the dumped text.
    auto& characters = result["sentenceInfo"][0]["characters"];
    for (size_t i = 0; i < characters.size(); ++i) {
        // With four characters, `i + 3 >= 4` holds for 1, 2 and 3, so a silent end leaves a score
        // on the first character alone. The test is written as a sum because `size() - 3` would
        // wrap around for fewer than three characters.
        const double value = silentEnd && i + 3 >= characters.size() ? 0.0 : score;
        auto& character = characters[i];
        character["overall"] = value;
        character["phn"] = value;
        character["toneScore"] = value;
        for (auto& phoneme : character["phonemes"]) {
            phoneme["score"] = value;
        }
    }
    // The total keeps `score` even with a silent end, so an early stop shows only in the marks of
    // the single characters.
    result["overall"] = score;
    return QString::fromStdString(result.dump());
}

// An engine that answers each stop with the next queued result and keeps what it was asked to
// record; every recording leaves a small file to upload.
class ScriptedTrainEngine : public TrainEngine {
public:
    void startRecord(const QString& refText, const QString& savePath, int type) override {
        texts.append(refText);
        paths.append(savePath);
        types.push_back(type);
        // The file closes when this function returns, so its bytes are on disk before a later
        // upload opens it. The last test compares exactly these bytes with what storage received.
        QFile file(savePath);
        if (file.open(QIODevice::WriteOnly)) {
            file.write("ID3 recording");
        }
    }
    QCoro::Task<EngineReply> stopRecord() override {
        ++stops;
        // The first result is copied out before it is erased. A stop with nothing queued still
        // answers, with a reply read from an empty string, so a test that expects a score has to
        // queue one result for each stop.
        QString next = results.empty() ? QString() : results.front();
        if (!results.empty()) {
            results.erase(results.begin());
        }
        co_return EngineReply::read(next);
    }
    QString getAudioOnlineUrl() const override { return QString(); }

    // Used up from the front, one for each stop; `read` appends to the back.
    std::vector<QString> results;
    // `texts`, `paths` and `types` grow together in startRecord, so the same index in all three
    // belongs to one recording.
    QStringList texts;
    QStringList paths;
    std::vector<int> types;
    int stops = 0;
};

// A run over the scripted engine, fixed groups and a hand-moved clock, on the suite's stand-in.
class BasicTrainRunTest : public StandinRunTest {
protected:
    BasicTrainRunTest() : StandinRunTest(kRunUserId, kRunBucket) {}

    void SetUp() override {
        StandinRunTest::SetUp();
        // Built only after the base set-up, because the constructor is handed the app context's
        // services, database and preferences.
        provider = std::make_unique<BasicTrainTestProvider>(
            trainingServices(), BasicTrainTestModel{}, appContext().evaluationRun(),
            BasicTrainRunStore(appContext().database(), appContext().entityRegistry(),
                               testPreferences()));
        provider->setEngine(engine);
        BasicTrainGroupSources sources;
        // These lambdas are plain functions that return the task of a member coroutine. The
        // coroutine keeps its own copies of the arguments and `this`, so nothing in it depends on
        // the lambda object still being there.
        sources.selectGroup = [this](BasicTrainGroupQuery query) {
            return selectGroup(std::move(query));
        };
        sources.mergeAudio = [this](std::vector<TestWord> words, int groupIndex) {
            return mergeAudio(std::move(words), groupIndex);
        };
        provider->setGroupSources(sources);
        // The clock reads `nowMs` at each call, so a test moves time simply by adding to that
        // field, even in the middle of a recording.
        provider->setClock([this] { return nowMs; });
        BasicTrainFinishSteps steps;
        // The steps only note what they were given, so a test can count how often a run reached
        // each of them.
        steps.showResult = [this](std::shared_ptr<TrainAiPaper> paper) {
            shownPapers.push_back(std::move(paper));
        };
        steps.updateTrainWords = [this](std::vector<TestWord> words) {
            raisedWords.insert(raisedWords.end(), words.begin(), words.end());
        };
        steps.refreshTasks = [this] { ++taskRefreshes; };
        steps.leaveRun = [this](QString message) { leftWith.append(message); };
        provider->setFinishSteps(steps);
        // Counts presses that the provider otherwise ignores as well, which is how a test tells an
        // ignored press from one that never arrived.
        provider->onActionClick = [this] { ++actionClicks; };
    }

    // Running tasks may still use the provider and, through its lambdas, the fields of this
    // fixture, so they have to end before the fixture is destroyed.
    void TearDown() override { settle(); }

    QCoro::Task<BasicTrainGroup> selectGroup(BasicTrainGroupQuery query) {
        // Noted before the failing and empty cases are decided, so `queries` counts each load that
        // was tried and not just those that gave words.
        queries.push_back(query);
        if (failingGroups.contains(query.groupIndex)) {
            // Thrown inside a coroutine, so the error is kept in the returned task and reaches the
            // provider where it awaits the group, as a failing store query would.
            throw std::runtime_error("the word store failed");
        }
        BasicTrainGroup group;
        if (emptyGroups.contains(query.groupIndex)) {
            co_return group;
        }
        group.words = basicTrainRunWords();
        QStringList texts;
        // The text to read and the marks come from the same pins in the same order, so the
        // provider's text and its marks cannot drift apart. The first run test checks that the
        // engine is asked for just this text.
        for (const auto& pin : toDyeWordPins(group.words, query.paperId)) {
            texts.append(pin->getTestWordPin());
            group.pins.push_back(*pin);
        }
        group.testText = texts.join(QLatin1Char(' '));
        co_return group;
    }

    // Downloads take a turn of the event loop, as the real ones do.
    QCoro::Task<QString> mergeAudio(std::vector<TestWord>, int groupIndex) {
        co_await QCoro::sleepFor(milliseconds(1));
        // Checked after the suspension, so the failure arrives while the provider is already
        // waiting for the audio, not during the call itself.
        if (failMerge) {
            throw std::runtime_error("the model audio did not download");
        }
        co_return QDir(context.folder())
            .filePath(QStringLiteral("mergedAudio%1.mp3").arg(groupIndex));
    }

    void settle() {
        // Waits until no task is running, for 15 s at most. The assertion leaves only this helper:
        // after a timeout the test is marked as failed but its next lines still run.
        ASSERT_TRUE(QTest::qWaitFor([] { return appContext().tasks().running() == 0; }, 15000));
    }

    void start(QCoro::Task<void> task) {
        appContext().tasks().start(std::move(task));
        settle();
    }

    // A press whose preparation waits on the test's clock.
    void press() {
        // Does not use `start`, which would wait for the task to end: the preparation ends only
        // when the test advances the scheduler, so that wait would run into its time limit.
        // Turning the event loop once is enough to bring the run to `preparing`.
        appContext().tasks().start(provider->clickActionButton());
        settleEventLoop();
    }

    void open(int wordCount, std::optional<int64_t> taskId = std::nullopt,
              BasicTrainType type = BasicTrainType::all,
              std::optional<TrainTypeModelEntity> entity = std::nullopt) {
        // The settle inside `start` means that the first group's words and audio have been loaded,
        // or have failed, by the time this returns.
        start(provider->initData(type, 0, taskId, std::move(entity), wordCount));
    }

    // One attempt at the current group: the press, the preparation, 15 s of reading that took
    // `spentSeconds` on the page's clock, and the press that submits it.
    void read(const QString& result, int spentSeconds = 20) {
        // Queued before the press, since the engine takes it only when the submitting press stops
        // the recording.
        engine->results.push_back(result);
        press();
        // The preparation lasts 1500 ms on the manual scheduler; the settle then lets the
        // recording begin before the state is checked.
        scheduler->advance(milliseconds(1500));
        settle();
        ASSERT_EQ(provider->state().currentTrainState, TrainStatus::processing);
        // One millisecond over the limit, because exactly 15000 ms is still refused. This clock
        // decides whether the press may submit, while `spentSeconds` is the time that the paper
        // adds up.
        nowMs += 15001;
        provider->setupCurrentTestSpendTime(spentSeconds);
        start(provider->clickActionButton());
    }

    void next() {
        // nextTest returns before the next group is loaded, so the wait has to follow here; a test
        // about calls that overlap uses the provider directly.
        provider->nextTest();
        settle();
    }

    const BasicTrainTestModel& model() const { return provider->state(); }
    const TrainAiPaper& paper() const { return *provider->state().trainAiPaper; }

    // Paper "123_1000": a whole-range run of five groups with three passed and stored, each
    // group's two marks under its own `sub`.
    TrainAiPaper storeUnfinishedPaper(const QString& scoreSubType = QString(),
                                      const QString& multiSubType = QString(),
                                      int64_t wordType = 0) {
        TrainAiPaper stored;
        stored.id = QStringLiteral("123_1000");
        stored.trainType = 1;
        stored.wordType = wordType;
        stored.subCount = 5;
        stored.overCount = 3;
        stored.localState = 1;
        // Three groups of two words. A resume compares this number with the word count the run is
        // opened with, so the tests open the paper with 6.
        stored.wordCount = 6;
        stored.duration = 60;
        stored.timeStamp = 1000;
        stored.scoreSubType = scoreSubType;
        stored.scoreMultiSubType = multiSubType;
        DBHelper::insertAll(appContext().database(), std::vector<TrainAiPaper>{stored});
        std::vector<DyeWordPin> pins;
        for (int64_t g = 0; g < 3; ++g) {
            for (const auto& pin : toDyeWordPins(basicTrainRunWords(), stored.id)) {
                // Groups 0, 1 and 2 get sub 0, 1 and 2 and the marks 70, 71 and 72, so a restored
                // mark shows which group it came from.
                pin->sub = g;
                pin->score = 70.0 + double(g);
                pins.push_back(*pin);
            }
        }
        DBHelper::insertAll(appContext().database(), pins, true);
        return stored;
    }

    std::shared_ptr<ScriptedTrainEngine> engine = std::make_shared<ScriptedTrainEngine>();
    std::unique_ptr<BasicTrainTestProvider> provider;
    // A new paper's id ends in this value, so two runs that need different ids must be opened at
    // different times.
    int64_t nowMs = 1'700'000'000'000;
    std::vector<BasicTrainGroupQuery> queries;
    // Both sets hold group indexes counted from 0 and are looked up on each load, so they have to
    // be filled before the run is opened.
    std::set<int> emptyGroups;
    std::set<int> failingGroups;
    bool failMerge = false;
    std::vector<std::shared_ptr<TrainAiPaper>> shownPapers;
    std::vector<TestWord> raisedWords;
    int taskRefreshes = 0;
    QStringList leftWith;
    int actionClicks = 0;
};

QString basicTrainToast() {
    // Gives the toast on show now, or an empty string when there is none, so a comparison with an
    // expected message simply fails if no toast came up.
    const auto& shown = toastUtils().current();
    return shown ? shown->message : QString();
}

TEST(BasicTrainGroupCountsTest, GroupsRuleTimesAndShiftFollowTheWordCount) {
    const struct {
        int words;
        int groups;
        int ruleTimes;
        bool plus;
    } cases[] = {
        {0, 1, 1, false},    {1, 1, 1, false},    {20, 1, 1, false},   {40, 2, 1, false},
        {60, 3, 1, false},   {80, 4, 1, false},   {100, 5, 1, false},  {101, 6, 1, false},
        {120, 6, 1, false},  {150, 8, 1, false},  {200, 10, 2, false}, {240, 12, 2, true},
        {241, 13, 2, false}, {300, 15, 3, false}, {400, 20, 4, false},
    };
    for (const auto& c : cases) {
        const BasicTrainGroupCounts counts = basicTrainGroupCounts(c.words);
        EXPECT_EQ(counts.subCount, c.groups) << c.words;
        EXPECT_EQ(counts.ruleTimes, c.ruleTimes) << c.words;
        EXPECT_EQ(counts.plus, c.plus) << c.words;
    }
}

TEST_F(BasicTrainRunTest, AThreeGroupRunFailsOncePassesAtTheLowerMarkAndUploadsItsResult) {
    open(60, 77);
    ASSERT_EQ(model().subCount, 3);
    const QString id = paper().id;
    EXPECT_TRUE(id.startsWith(kRunUserId + QLatin1Char('_')));

    read(basicTrainRunResult(100));
    EXPECT_EQ(model().currentTrainState, TrainStatus::finished);
    EXPECT_EQ(engine->texts.front(), model().testText);
    EXPECT_EQ(engine->types.front(), 1);
    next();
    ASSERT_EQ(model().currentSubIndex, 1);
    EXPECT_EQ(model().currentTrainState, TrainStatus::notStart);
    // The group being read counts as well: index 1 of 3 gives (1 + 1) / 3.
    EXPECT_DOUBLE_EQ(model().progress, 2.0 / 3.0);

    read(basicTrainRunResult(45));
    const double lowScore = model().currentSubScore;
    // The fixture's score has to lie between the two pass marks, or the steps below would prove
    // nothing: under 60 it fails the first time, from 30 up it passes once the mark is lowered.
    ASSERT_LT(lowScore, 60.0);
    ASSERT_GE(lowScore, 30.0);
    EXPECT_EQ(model().currentTrainState, TrainStatus::notStart);
    EXPECT_EQ(model().wrongState, 2);
    EXPECT_EQ(provider->lowestScore(), 30.0);
    // The same reading passes now, as the first failure lowered the mark to 30. Passing puts the
    // mark back to 60, so the help lasts for this group only.
    read(basicTrainRunResult(45));
    EXPECT_EQ(model().currentTrainState, TrainStatus::finished);
    EXPECT_EQ(provider->lowestScore(), 60.0);
    next();

    read(basicTrainRunResult(100));
    ASSERT_EQ(shownPapers.size(), 1u);
    const TrainAiPaper& finished = *shownPapers.front();
    EXPECT_EQ(finished.id, id);
    EXPECT_EQ(finished.overCount, 3);
    EXPECT_EQ(finished.localState, 2);
    EXPECT_EQ(finished.trainType, 1);
    EXPECT_EQ(finished.wordType, 0);
    EXPECT_EQ(finished.scoreType, QStringLiteral("综合训练"));
    EXPECT_EQ(finished.wordCount, 6);
    // Three passing attempts of 20 s make 60; with the failed one it would be 80.
    EXPECT_EQ(finished.duration, 60);  // the failed attempt's time is not counted
    EXPECT_EQ(finished.duxueStudentTaskDetailId, 77);
    // One entry for each scored reading and not for each group: 1 + 2 + 1 with the failed attempt.
    EXPECT_EQ(model().testCharsList->size(), 4u);
    EXPECT_EQ(taskRefreshes, 1);

    for (int group = 0; group < 3; ++group) {
        // The request path is the bucket followed by the object key, so the name stands there
        // twice.
        const QString key =
            QStringLiteral("/zeltest/zeltest/train/result/%1_%2.mp3").arg(id).arg(group);
        EXPECT_GE(server->requests(key).size(), 1) << key.toStdString();
    }
    ASSERT_TRUE(finished.wordsUrl.has_value());
    const std::optional<QString> wordsKey = OssUtils::keyFromPublicUrl(*finished.wordsUrl);
    ASSERT_TRUE(wordsKey.has_value());
    EXPECT_TRUE(wordsKey->startsWith(QStringLiteral("zeltest/train/result/kt_")));
    EXPECT_TRUE(wordsKey->endsWith(QLatin1Char('_') + id + QStringLiteral(".json")));
    const PublicObject wordsFile = fetchPublicObject(OssUtils::publicUrl(*wordsKey));
    ASSERT_EQ(wordsFile.status, 200);
    const QJsonArray groups =
        QJsonDocument::fromJson(wordsFile.body).object()["wordsList"].toArray();
    ASSERT_EQ(groups.size(), 3);
    for (const auto& group : groups) {
        ASSERT_EQ(group.toArray().size(), 2);
        const QJsonObject pin = group.toArray()[0].toObject();
        EXPECT_EQ(pin["w"].toString(), QStringLiteral("教学"));
        EXPECT_TRUE(pin.contains("collect"));
        EXPECT_FALSE(pin.contains("sc"));
    }

    // The words file is up before the record is posted.
    const QJsonArray all = server->requests();
    // The loop keeps the last match of each kind, so the comparison below holds only if the last
    // words upload came before the last post. As `wordsAt` is at least 0 by then, it also proves
    // that a post was found, which makes `all[postAt]` a valid item.
    qsizetype wordsAt = -1;
    qsizetype postAt = -1;
    for (qsizetype i = 0; i < all.size(); ++i) {
        const QString path = all[i].toObject()["path"].toString();
        if (path == QLatin1Char('/') + kRunBucket + QLatin1Char('/') + *wordsKey) {
            wordsAt = i;
        } else if (path == kSaveScorePath) {
            postAt = i;
        }
    }
    ASSERT_GE(wordsAt, 0);
    ASSERT_GT(postAt, wordsAt);
    const QJsonObject posted =
        QJsonDocument::fromJson(all[postAt].toObject()["body"].toString().toUtf8()).object();
    EXPECT_EQ(posted["wid"].toString(), id);
    EXPECT_EQ(posted["overCount"].toInt(), 3);
    EXPECT_EQ(posted["duxueStudentTaskDetailId"].toString(), QStringLiteral("77"));
    EXPECT_TRUE(BasicTrainPendingUploads().uploads().empty());

    std::multiset<int64_t> subs;
    for (const DyeWordPin& pin :
         DyeWordPinDao(appContext().database()).getDyeWordPinListByAiPaper(id)) {
        subs.insert(pin.sub.value_or(-1));
    }
    // Two marks for each of the three groups. A mark stored without its group would show up as -1.
    EXPECT_EQ(subs, (std::multiset<int64_t>{0, 0, 1, 1, 2, 2}));
    const std::vector<TrainAiPaper> storedPapers =
        TrainAiPaperDao(appContext().database()).getAllTrainAiPaper();
    ASSERT_EQ(storedPapers.size(), 1u);
    EXPECT_EQ(storedPapers.front().localState, 2);
}

TEST_F(BasicTrainRunTest, AnUnfinishedPaperIsResumedAtItsNextGroup) {
    storeUnfinishedPaper();

    // The unfinished-run entry opens it with the number of words it scored.
    open(6);

    EXPECT_EQ(paper().id, QStringLiteral("123_1000"));
    EXPECT_EQ(model().currentSubIndex, 3);
    // Group index 3 of 5 is the fourth group: (3 + 1) / 5.
    EXPECT_DOUBLE_EQ(model().progress, 0.8);
    EXPECT_EQ(model().ruleTimes, 1);
    // The three stored groups come back from their marks and the fourth is loaded anew, so both
    // lists have an entry for every index up to the current one.
    ASSERT_EQ(model().testWordList->size(), 4u);
    ASSERT_EQ(model().dyeWornPinList->size(), 4u);
    EXPECT_EQ((*model().testWordList)[2][1].word, QStringLiteral("学习"));
    EXPECT_DOUBLE_EQ((*model().testWordList)[2][1].score, 72.0);
    // The characters of earlier readings are not restored with the paper; only the words and their
    // marks are.
    EXPECT_TRUE(model().testCharsList->empty());
    ASSERT_FALSE(queries.empty());
    EXPECT_EQ(queries.back().groupIndex, 3);
    EXPECT_EQ(queries.back().paperId, QStringLiteral("123_1000"));
    EXPECT_EQ(model().currentTrainState, TrainStatus::notStart);
}

TEST_F(BasicTrainRunTest, AResumeNeedsTheSameSubTypesSyllableAndWordCount) {
    const auto single = [](std::vector<QString> items, QString combinePy) {
        TrainTypeModelEntity entity;
        // The entity keeps the same type and word type in each case, so a refused resume can only
        // come from the picked items, the syllable or the word count.
        entity.type = 1;
        entity.wordType = 7;
        std::vector<SelectSingleContent> picked;
        for (const QString& item : items) {
            picked.push_back({item, 0, QStringLiteral("声母")});
        }
        entity.selectSingleContentList = picked;
        entity.combinePy = combinePy;
        return entity;
    };
    const struct {
        const char* name;
        QString storedSub;
        QString storedMulti;
        BasicTrainType type;
        std::optional<TrainTypeModelEntity> entity;
        int wordCount;
        bool resumes;
    } cases[] = {
        {"same run", {}, {}, BasicTrainType::all, std::nullopt, 6, true},
        {"other word count", {}, {}, BasicTrainType::all, std::nullopt, 200, false},
        {"same picked items",
         {},
         QStringLiteral("b/p"),
         BasicTrainType::single,
         single({QStringLiteral("b"), QStringLiteral("p")}, {}),
         6,
         true},
        {"other picked items",
         {},
         QStringLiteral("b/p"),
         BasicTrainType::single,
         single({QStringLiteral("b"), QStringLiteral("d")}, {}),
         6,
         false},
        {"same syllable",
         QStringLiteral("ba"),
         {},
         BasicTrainType::single,
         single({QStringLiteral("b"), QStringLiteral("a")}, QStringLiteral("ba")),
         6,
         true},
        {"a syllable on one item",
         QStringLiteral("b"),
         {},
         BasicTrainType::single,
         single({QStringLiteral("b")}, QStringLiteral("ba")),
         6,
         false},
    };
    for (const auto& c : cases) {
        // Each case needs an empty database: the stored paper has the same id every time, and a
        // paper left by the case before could be resumed instead.
        ASSERT_TRUE(AppDatabase::instance().startFresh());
        storeUnfinishedPaper(c.storedSub, c.storedMulti, static_cast<int64_t>(c.type));

        open(c.wordCount, std::nullopt, c.type, c.entity);

        EXPECT_EQ(paper().id == QStringLiteral("123_1000"), c.resumes) << c.name;
        EXPECT_EQ(model().currentSubIndex, c.resumes ? 3 : 0) << c.name;
        provider->clear();
        settle();
    }
}

TEST_F(BasicTrainRunTest, AResumeThatFailsAfterTakingThePaperStartsAFreshRecord) {
    storeUnfinishedPaper();
    // Only group 3 fails, the one the resume has to load. Group 0 still loads, so the run that
    // starts over can open.
    failingGroups = {3};

    open(6);

    EXPECT_NE(paper().id, QStringLiteral("123_1000"));
    EXPECT_EQ(paper().overCount, 0);
    EXPECT_EQ(model().currentSubIndex, 0);
    // One group and not four: the groups already restored are dropped along with the resume.
    ASSERT_EQ(model().testWordList->size(), 1u);
    const std::vector<TrainAiPaper> stored =
        TrainAiPaperDao(appContext().database()).getAllTrainAiPaper();
    // The old paper stays as it was with its three groups, and the new run has no row before it
    // has passed a group.
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_EQ(stored.front().overCount, 3);
}

TEST_F(BasicTrainRunTest, TheButtonPreparesRecordsAndSubmitsOnlyAfterFifteenSeconds) {
    open(20);
    press();
    EXPECT_EQ(model().currentTrainState, TrainStatus::preparing);
    press();  // pressing while preparing changes nothing
    // One millisecond short of the preparation: no recording may have begun yet.
    scheduler->advance(milliseconds(1499));
    EXPECT_TRUE(engine->paths.isEmpty());
    scheduler->advance(milliseconds(1));
    settle();
    ASSERT_EQ(model().currentTrainState, TrainStatus::processing);
    ASSERT_EQ(engine->paths.size(), 1);
    EXPECT_TRUE(engine->paths.front().endsWith(paper().id + QStringLiteral("_0.mp3")));

    // Exactly 15000 ms is refused and keeps the recording going; the single millisecond added
    // below lets the same recording be submitted.
    nowMs += 15000;
    start(provider->clickActionButton());
    EXPECT_EQ(basicTrainToast(), QStringLiteral("录音超过15秒后方可提交"));
    EXPECT_EQ(model().currentTrainState, TrainStatus::processing);
    EXPECT_EQ(engine->stops, 0);

    nowMs += 1;
    engine->results.push_back(basicTrainRunResult(100));
    start(provider->clickActionButton());
    EXPECT_EQ(engine->stops, 1);
    // Twenty words make one group, so its pass ends the run at once.
    EXPECT_EQ(shownPapers.size(), 1u);
    // The first press, the one during the preparation, the refused submit and the accepted one.
    EXPECT_EQ(actionClicks, 4);
}

TEST_F(BasicTrainRunTest, PressesWhileBusyOrFinishedOnlyReachThePage) {
    open(40);
    for (const TrainStatus status :
         {TrainStatus::preparing, TrainStatus::analyzing, TrainStatus::finished}) {
        BasicTrainTestModelChanges changes;
        changes.currentTrainState = status;
        // The state is set directly, because `preparing` and `analyzing` pass by within a normal
        // run and are hard to hold still for a press.
        provider->setState(model().copyWith(changes));
        const int clicks = actionClicks;

        press();
        // Longer than the 1500 ms preparation, so a preparation wrongly begun by the press would
        // show as a recording.
        scheduler->advance(milliseconds(2000));
        settle();

        EXPECT_EQ(model().currentTrainState, status);
        EXPECT_EQ(actionClicks, clicks + 1);
        EXPECT_TRUE(engine->paths.isEmpty());
    }
}

TEST_F(BasicTrainRunTest, ClosingDuringThePreparationStartsNoRecording) {
    open(20);
    press();
    provider->clear();
    // The full preparation time still passes after the close, so the waiting press does wake up
    // and has to notice that its run is gone.
    scheduler->advance(milliseconds(1500));
    settle();
    EXPECT_TRUE(engine->paths.isEmpty());
    EXPECT_EQ(model().currentTrainState, TrainStatus::notStart);
}

TEST_F(BasicTrainRunTest, ClosingWhileTheRunIsHandedInPostsNothingAndLeavesItQueued) {
    open(20);
    const QString id = paper().id;
    const QString recordingPath =
        QStringLiteral("/zeltest/zeltest/train/result/") + id + QStringLiteral("_0.mp3");
    // The slow answer keeps the recording's upload open long enough for the page to close in the
    // middle of it.
    ASSERT_TRUE(server->script(StandinServer::Script(recordingPath).delayMs(1500)));
    engine->results.push_back(basicTrainRunResult(100));
    press();
    scheduler->advance(milliseconds(1500));
    settle();
    nowMs += 15001;
    // Started without settling: waiting for the task would let the upload finish, and the close
    // would come too late.
    appContext().tasks().start(provider->clickActionButton());
    ASSERT_TRUE(QTest::qWaitFor([&] { return server->requests(recordingPath).size() == 1; }));
    // Scored and queued before the first upload: a program closed now loses nothing.
    std::vector<BasicTrainPendingUpload> pending = BasicTrainPendingUploads().uploads();
    ASSERT_EQ(pending.size(), 1u);
    EXPECT_TRUE(pending.front().hasRecord());

    // The page closes and the next run opens before the recording is up.
    provider->clear();
    nowMs += 1000;
    // The settle in `open` also waits for the closed run's delayed upload, so the checks below see
    // what that run did after its upload returned: no post, no result page and no change to the
    // new run's state.
    open(20);
    ASSERT_NE(paper().id, id);

    EXPECT_TRUE(shownPapers.empty());
    EXPECT_TRUE(server->requests(kSaveScorePath).isEmpty());
    EXPECT_EQ(paper().overCount, 0);
    EXPECT_TRUE(model().testCharsList->empty());
    EXPECT_EQ(model().currentTrainState, TrainStatus::notStart);
    pending = BasicTrainPendingUploads().uploads();
    ASSERT_EQ(pending.size(), 1u) << "the closed run's record waits for the retry";
    EXPECT_EQ(pending.front().paperId, id);
}

TEST_F(BasicTrainRunTest, ThePassMarkIsFullAgainAtEveryNewRun) {
    open(40);
    read(basicTrainRunResult(45));
    // The failed reading lowered the mark, and the run closes without a pass that would put it
    // back, so only opening a new run can do so.
    ASSERT_EQ(provider->lowestScore(), 30.0);
    provider->clear();

    open(40);

    EXPECT_EQ(provider->lowestScore(), 60.0);
    read(basicTrainRunResult(45));
    EXPECT_EQ(model().wrongState, 2);
}

TEST_F(BasicTrainRunTest, AReadingThatStopsEarlyIsReadAgainOncePerGroup) {
    open(40);
    read(basicTrainRunResult(100, true));
    EXPECT_EQ(model().wrongState, 1);
    EXPECT_EQ(model().currentTrainState, TrainStatus::notStart);
    // Stopping early is not a failed score: the group is read again at the full mark, and its
    // index is remembered so that this happens once.
    EXPECT_EQ(provider->lowestScore(), 60.0);
    EXPECT_EQ(provider->retriedGroups(), (std::set<int>{0}));

    read(basicTrainRunResult(100, true));
    // The same reading is now judged by its score, whatever that gives, instead of being sent back
    // as unfinished again. Both readings were scored, hence the two entries.
    EXPECT_NE(model().wrongState, 1);
    EXPECT_EQ(model().testCharsList->size(), 2u);
}

TEST_F(BasicTrainRunTest, AResultWithNothingToScoreSendsTheGroupBackWithAToast) {
    const struct {
        QString result;
        QString toast;
    } cases[] = {
        {QStringLiteral("Error: evaluation timeout"), QStringLiteral("评测失败，请重试")},
        {QString(), QStringLiteral("结果为空，请重试")},
    };
    InstalledOverlayPresenter presenter;
    open(40);
    for (const auto& c : cases) {
        read(c.result);
        EXPECT_EQ(model().currentTrainState, TrainStatus::notStart) << c.result.toStdString();
        EXPECT_EQ(basicTrainToast(), c.toast) << c.result.toStdString();
        // A reply without a score adds no reading, unlike a failed attempt.
        EXPECT_TRUE(model().testCharsList->empty());
    }
    read(basicTrainRunResult(100));
    EXPECT_EQ(model().currentTrainState, TrainStatus::finished);
}

TEST_F(BasicTrainRunTest, AGroupWithoutWordsEndsTheRunWithAMessage) {
    emptyGroups = {0};
    open(40);
    ASSERT_EQ(leftWith.size(), 1);
    EXPECT_FALSE(leftWith.front().isEmpty());

    // The button stays usable on the page but has no group to record, so the press ends at once
    // with a toast and `start` can wait for it.
    start(provider->clickActionButton());
    EXPECT_EQ(basicTrainToast(), QStringLiteral("准备中请稍后"));
    EXPECT_EQ(model().currentTrainState, TrainStatus::notStart);
}

TEST_F(BasicTrainRunTest, AFailedModelAudioKeepsTheGroupsInStep) {
    failMerge = true;
    open(60);
    ASSERT_EQ(model().testWordList->size(), 1u);
    // Words and marks are added to their lists before the audio is fetched, so a failed download
    // leaves `audioPrepared` false but the group can still be read.
    EXPECT_FALSE(model().audioPrepared);
    EXPECT_FALSE(model().testText.isEmpty());

    read(basicTrainRunResult(100));
    next();

    // The run moved on to the group it appended, readable without its model audio.
    EXPECT_EQ(model().currentSubIndex, 1);
    EXPECT_EQ(model().testWordList->size(), 2u);
    EXPECT_EQ(model().dyeWornPinList->size(), 2u);
    EXPECT_FALSE(model().audioPrepared);
    EXPECT_EQ(model().currentTrainState, TrainStatus::notStart);
}

TEST_F(BasicTrainRunTest, TwoCallsOfNextTestLoadOneGroup) {
    open(60);
    read(basicTrainRunResult(100));
    provider->nextTest();
    // Called before the event loop turns, while the first call is still waiting for its group's
    // audio. A second load would move the run on by two and skip a group.
    provider->nextTest();
    settle();
    // One query from opening the run and one for group 1.
    EXPECT_EQ(queries.size(), 2u);
    EXPECT_EQ(model().currentSubIndex, 1);
    EXPECT_TRUE(model().audioPrepared);
    EXPECT_EQ(model().audioPlayerKey, 2);
    // The marks know their group from the start.
    for (const auto& pin : (*model().dyeWornPinList)[1]) {
        EXPECT_EQ(pin->sub, 1);
        EXPECT_EQ(pin->paperId, paper().id);
    }
}

TEST_F(BasicTrainRunTest, ClosingCountsWhatTheRunAddedOnce) {
    BasicTrainFinishSteps steps;
    // Only the real totals step is set here; the others stay empty, because no run in this test
    // reaches its last group: three of the five are passed in all.
    steps.refreshTrainData = desktopBasicTrainFinishSteps(trainingServices()).refreshTrainData;
    provider->setFinishSteps(steps);

    // An empty run adds nothing.
    open(100);
    provider->clear();
    settle();
    EXPECT_FALSE(TrainDataDao(appContext().database()).query().has_value());

    // Two of five groups passed.
    open(100);
    read(basicTrainRunResult(100), 20);
    next();
    read(basicTrainRunResult(100), 25);
    provider->clear();
    settle();
    std::optional<TrainData> totals = TrainDataDao(appContext().database()).query();
    ASSERT_TRUE(totals.has_value());
    EXPECT_EQ(totals->trainCount1, 1);
    EXPECT_EQ(totals->totalExamCount, 1);
    // 20 s + 25 s, and two words for each of the two groups.
    EXPECT_EQ(totals->totalDuration, 45);
    EXPECT_EQ(totals->totalWordCount, 4);
    EXPECT_EQ(globalProvider().read(practiceProvider).trainData.totalDuration, 45);

    // The same paper resumed: one more group, no second training.
    open(4);
    // Opened with 4, the words scored so far, the stored paper is found again and goes on at its
    // third group.
    ASSERT_EQ(model().currentSubIndex, 2);
    read(basicTrainRunResult(100), 30);
    provider->clear();
    settle();
    totals = TrainDataDao(appContext().database()).query();
    ASSERT_TRUE(totals.has_value());
    EXPECT_EQ(totals->trainCount1, 1);
    EXPECT_EQ(totals->totalExamCount, 1);
    // Only what came on top of the earlier close is added: 45 + 30 s and 4 + 2 words, while the
    // run still counts as one training.
    EXPECT_EQ(totals->totalDuration, 75);
    EXPECT_EQ(totals->totalWordCount, 6);
}

TEST_F(BasicTrainRunTest, ARefusedRecordWaitsInTheRetryStore) {
    // The refusal answers a single request, so the retry further down gets through as the second
    // one.
    ASSERT_TRUE(server->script(StandinServer::Script(kSaveScorePath).status(500)));
    open(20);
    read(basicTrainRunResult(100));
    // The user gets the result page even though the record was refused; the post is made up for
    // later.
    ASSERT_EQ(shownPapers.size(), 1u);
    const std::vector<BasicTrainPendingUpload> pending = BasicTrainPendingUploads().uploads();
    ASSERT_EQ(pending.size(), 1u);
    EXPECT_EQ(pending.front().paperId, shownPapers.front()->id);

    // Turns the event loop until the retry is done, since the test body is not a coroutine. The
    // returned number is how many queued runs went through.
    const int retried = QCoro::waitFor(BasicTrainPendingUploads::retryAll());

    EXPECT_EQ(retried, 1);
    EXPECT_TRUE(BasicTrainPendingUploads().uploads().empty());
    EXPECT_EQ(server->requests(kSaveScorePath).size(), 2);
}

TEST_F(BasicTrainRunTest, AWordsFileThatDoesNotGoUpHoldsBackTheRecord) {
    open(20);
    read(basicTrainRunResult(100));
    ASSERT_EQ(shownPapers.size(), 1u);
    const TrainAiPaper& first = *shownPapers.front();
    ASSERT_EQ(server->requests(kSaveScorePath).size(), 1);
    provider->clear();
    settle();

    // The same reading again gives the same score, so the next run's words file is known.
    nowMs = 1'800'000'000'000;
    const QString id = kRunUserId + QStringLiteral("_1800000000000");
    QString wordsKey = *OssUtils::keyFromPublicUrl(*first.wordsUrl);
    wordsKey.replace(first.id, id);
    ASSERT_TRUE(server->script(
        StandinServer::Script(QLatin1Char('/') + kRunBucket + QLatin1Char('/') + wordsKey)
            .status(403)
            .times(2)));
    open(20);
    ASSERT_EQ(paper().id, id);
    read(basicTrainRunResult(100));

    ASSERT_EQ(shownPapers.size(), 2u);
    // Still the one post of the first run: a record is not sent while the words file it points to
    // is not up.
    EXPECT_EQ(server->requests(kSaveScorePath).size(), 1);
    const std::vector<BasicTrainPendingUpload> pending = BasicTrainPendingUploads().uploads();
    ASSERT_EQ(pending.size(), 1u);
    EXPECT_EQ(pending.front().paperId, id);
    EXPECT_EQ(pending.front().wordsKey, wordsKey);
}

TEST_F(BasicTrainRunTest, AGroupRecordingRefusedByStorageWaitsInTheQueueAndGoesUpWithTheRun) {
    open(40);
    ASSERT_EQ(model().subCount, 2);
    const QString id = paper().id;
    const QString firstKey = QStringLiteral("zeltest/train/result/%1_0.mp3").arg(id);
    const QString firstPut = QLatin1Char('/') + kRunBucket + QLatin1Char('/') + firstKey;
    ASSERT_TRUE(server->script(StandinServer::Script(firstPut).status(500)));

    read(basicTrainRunResult(100));
    ASSERT_EQ(model().currentTrainState, TrainStatus::finished);
    std::vector<BasicTrainPendingUpload> pending = BasicTrainPendingUploads().uploads();
    ASSERT_EQ(pending.size(), 1u) << "the refused recording is owed";
    // The run is not finished yet, so the queue holds the recording alone, without a record to
    // post.
    EXPECT_FALSE(pending.front().hasRecord());
    ASSERT_EQ(pending.front().recordings.size(), 1u);
    EXPECT_EQ(pending.front().recordings.front().key, firstKey);
    // The queue keeps a path and not the content, so the file has to stay on disk until the upload
    // succeeds.
    EXPECT_TRUE(QFileInfo::exists(pending.front().recordings.front().path));

    next();
    read(basicTrainRunResult(100));
    ASSERT_EQ(shownPapers.size(), 1u);
    // The refused recording goes up before the record is posted, which is why the queue is empty
    // after a single post.
    EXPECT_EQ(server->requests(firstPut).size(), 2) << "sent again with the finished run";
    EXPECT_EQ(fetchPublicObject(OssUtils::publicUrl(firstKey)).status, 200);
    EXPECT_EQ(server->requests(kSaveScorePath).size(), 1);
    EXPECT_TRUE(BasicTrainPendingUploads().uploads().empty());
}

TEST_F(BasicTrainRunTest, TheLastGroupsRecordingRefusedKeepsTheWholeRunForTheRetry) {
    open(20);
    const QString id = paper().id;
    const QString key = QStringLiteral("zeltest/train/result/%1_0.mp3").arg(id);
    const QString put = QLatin1Char('/') + kRunBucket + QLatin1Char('/') + key;
    ASSERT_TRUE(server->script(StandinServer::Script(put).status(500)));

    read(basicTrainRunResult(100));
    // With one group its recording belongs to the finished run, so the refusal holds back the
    // record too; the result page is shown all the same.
    ASSERT_EQ(shownPapers.size(), 1u);
    EXPECT_TRUE(server->requests(kSaveScorePath).isEmpty()) << "not posted without its recording";
    const std::vector<BasicTrainPendingUpload> pending = BasicTrainPendingUploads().uploads();
    ASSERT_EQ(pending.size(), 1u);
    EXPECT_TRUE(pending.front().hasRecord());
    ASSERT_EQ(pending.front().recordings.size(), 1u);
    EXPECT_EQ(pending.front().recordings.front().key, key);

    EXPECT_EQ(QCoro::waitFor(BasicTrainPendingUploads::retryAll()), 1);
    // The retry reads the file from disk, so storage ends up with the very bytes that the scripted
    // engine wrote.
    EXPECT_EQ(fetchPublicObject(OssUtils::publicUrl(key)).body, QByteArray("ID3 recording"));
    EXPECT_EQ(server->requests(kSaveScorePath).size(), 1);
    EXPECT_TRUE(BasicTrainPendingUploads().uploads().empty());
}

}  // namespace
