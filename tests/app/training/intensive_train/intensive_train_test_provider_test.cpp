#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <optional>
#include <vector>

#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

#include <nlohmann/json.hpp>

#include "database/app_database.h"
#include "database/db_helper.h"
#include "database/dye_word_pin_dao.h"
#include "database/entity_registry.h"
#include "database/test_word_dao.h"
#include "database/train_ai_paper_dao.h"
#include "framework/app_context.h"
#include "framework/global_providers.h"
#include "framework/service_locator.h"
#include "framework/task_set.h"
#include "generated/json/base/dart_number.h"
#include "http/network_session.h"
#include "main/app_init.h"
#include "page/exam/basic_train/basic_train_pending_uploads.h"
#include "page/exam/basic_train/training_services.h"
#include "page/exam/intensive_train/intensive_train_test/intensive_train_test_provider.h"
#include "support/basic_train_word_store.h"
#include "support/manual_delay_scheduler.h"
#include "support/oss_standin_suite.h"
#include "support/pinned_score_train_engine.h"
#include "support/standin_run_fixture.h"
#include "training/train_word_texts.h"
#include "utils/file_utils.h"
#include "utils/oss_client.h"
#include "utils/oss_utils.h"

namespace {

using std::chrono::milliseconds;
using Attempt = PinnedScoreTrainEngine::Attempt;

Attempt scored(std::vector<PinnedScoreTrainEngine::PartScores> characters, int recordedMs = 1000) {
    return {std::move(characters), std::nullopt, false, recordedMs};
}

// One run over the provider with the engine stand-in's pinned scores, the seeded word store
// (some words collected, some frequent), the suite's stand-in for storage and the record, a
// hand-moved clock for the delayed steps, and the screen steps noted instead of shown.
class IntensiveTrainRunTest : public StandinRunTest {
protected:
    IntensiveTrainRunTest() : StandinRunTest(kRunUserId, kRunBucket) {}

    void SetUp() override {
        StandinRunTest::SetUp();
        basic_train_word_store::seed();
        provider = std::make_unique<IntensiveTrainTestProvider>(
            trainingServices(), IntensiveTrainTestModel{}, appContext().evaluationRun());
        provider->setEngine(engine);
        provider->setClock([this] { return nowMs; });
        IntensiveTrainSteps steps;
        steps.playCue = [this] { ++cues; };
        steps.showPauseDialog = [this](std::function<void()> onResume) {
            pauseDialogs.push_back(std::move(onResume));
        };
        steps.showLoading = [this](const QString& status) { loadings << status; };
        steps.dismissLoading = [this] { ++dismissals; };
        steps.toast = [this](const QString& message) { toasts << message; };
        steps.showResult = [this](std::shared_ptr<TrainAiPaper> paper, std::optional<int64_t>) {
            results.push_back(std::move(paper));
        };
        steps.leavePage = [this] { ++left; };
        steps.updateTrainWords = [this](std::vector<TestWord> words) {
            updatedWords = std::move(words);
        };
        provider->setSteps(steps);
    }

    void TearDown() override { settle(); }

    static TestWord seeded(const char* characters, const char* pinyin) {
        return basic_train_word_store::word(QString::fromUtf8(characters),
                                            QString::fromUtf8(pinyin));
    }

    static std::vector<TestWord> fourWords() {
        return {seeded("出生", "chū,shēng"), seeded("认真", "rèn,zhēn"), seeded("学习", "xué,xí"),
                seeded("朋友", "péng,yǒu")};
    }

    void settle() {
        ASSERT_TRUE(QTest::qWaitFor([] { return appContext().tasks().running() == 0; }, 20000));
    }

    void open(std::vector<TestWord> words, bool vsResult = false,
              std::optional<int64_t> taskId = std::nullopt) {
        appContext().tasks().start(
            provider->initData(IntensiveTrainType::frequent, taskId, IntensiveTrainResume{}));
        settle();
        IntensiveTrainTestModel& model = provider->mutableState();
        model.wordsList = std::make_shared<std::vector<TestWord>>(std::move(words));
        model.autoPlay = true;
        model.vsResult = vsResult;
        provider->initTrainProcess(0);
    }

    // The model audio ends, the preparation and its cue, the count-in, the reading and its
    // stop (by the learner, or after the 5 s), then the evaluation.
    void read(Attempt attempt, bool byHand = true) {
        engine->attempts.push_back(std::move(attempt));
        ASSERT_EQ(model().currentTrainStatus, TrainStatus::playingSampleAudio);
        provider->preparing();
        ASSERT_EQ(model().currentTrainStatus, TrainStatus::preparing);
        const int cuesBefore = cues;
        scheduler->advance(milliseconds(500));
        EXPECT_EQ(cues, cuesBefore + 1);
        scheduler->advance(milliseconds(500));
        ASSERT_EQ(model().currentTrainStatus, TrainStatus::preRecording);
        provider->stopRecordingManually();  // not yet: the count-in runs
        EXPECT_EQ(model().currentTrainStatus, TrainStatus::preRecording);
        scheduler->advance(milliseconds(1500));
        ASSERT_EQ(model().currentTrainStatus, TrainStatus::recording);
        if (byHand) {
            provider->stopRecordingManually();
        } else {
            scheduler->advance(milliseconds(3500));
        }
        settle();
    }

    const IntensiveTrainTestModel& model() const { return provider->state(); }

    QJsonObject postedRecord() const { return lastPostedBody(kSaveScore); }

    std::shared_ptr<PinnedScoreTrainEngine> engine = std::make_shared<PinnedScoreTrainEngine>();
    std::unique_ptr<IntensiveTrainTestProvider> provider;
    int64_t nowMs = 1'765'800'000'000;
    int cues = 0;
    std::vector<std::function<void()>> pauseDialogs;
    QStringList loadings;
    int dismissals = 0;
    QStringList toasts;
    std::vector<std::shared_ptr<TrainAiPaper>> results;
    int left = 0;
    std::optional<std::vector<TestWord>> updatedWords;
};

TEST(IntensiveTrainCodesTest, PartScoresBecomeDigitsAtEightyAndSixty) {
    const struct {
        std::optional<double> score;
        const char* digit;
    } parts[] = {{100.0, "0"}, {80.0, "0"}, {79.9, "1"},        {60.0, "1"},
                 {59.9, "2"},  {0.0, "2"},  {std::nullopt, "2"}};
    for (const auto& part : parts) {
        EXPECT_EQ(IntensiveTrainTestProvider::partCode(part.score), QString::fromLatin1(part.digit))
            << part.score.value_or(-1);
    }
    TestChar character;
    character.consonantScore = 85;
    character.rhymeScore = 61;
    EXPECT_EQ(IntensiveTrainTestProvider::charCode(character), QStringLiteral("012"))
        << "a missing tone score is poor";
}

TEST(IntensiveTrainCodesTest, ACorrectWordComesBackAThirdOfTheRestFurtherDown) {
    const struct {
        int index;
        int length;
        int position;
    } cases[] = {{0, 10, 4}, {0, 4, 2}, {1, 5, 3}, {3, 5, 5}, {8, 10, 10}, {2, 3, 3}};
    for (const auto& c : cases) {
        EXPECT_EQ(IntensiveTrainTestProvider::requeuePosition(c.index, c.length), c.position)
            << c.index << " of " << c.length;
    }
}

TEST(IntensiveTrainCodesTest, DedupeKeepsTheLatestReadingOfEachWordWithItsRecording) {
    const auto marks = [](QStringList words) {
        DyeWordPinList made;
        for (const QString& word : words) {
            made.push_back(std::make_shared<DyeWordPin>(
                DyeWordPin::fromWordAndPinyin(word, QStringLiteral("p"))));
        }
        return made;
    };
    const struct {
        QStringList words;
        QStringList paths;
        QStringList keptWords;
        QStringList keptPaths;
    } cases[] = {
        {{"A", "B", "A", "C"}, {"p1", "p2", "p3", "p4"}, {"B", "A", "C"}, {"p2", "p3", "p4"}},
        {{"A", "B", "C"}, {"p1", "p2"}, {"A", "B"}, {"p1", "p2"}},
        {{"A", "A", "A"}, {"p1", "", "p3"}, {"A"}, {"p3"}},
        {{}, {}, {}, {}},
    };
    for (const auto& c : cases) {
        DyeWordPinList list = marks(c.words);
        QStringList paths = c.paths;
        IntensiveTrainTestProvider::dedupeDyeWordPins(list, paths);
        QStringList kept;
        for (const auto& mark : list) {
            kept << mark->word.value_or(QString());
        }
        EXPECT_EQ(kept, c.keptWords) << c.words.join(u',').toStdString();
        EXPECT_EQ(paths, c.keptPaths) << c.words.join(u',').toStdString();
    }
}

TEST_F(IntensiveTrainRunTest, ReadingsBecomeCodesAndCorrectWordsComeBackFurtherDown) {
    open(fourWords());
    ASSERT_TRUE(model().trainAiPaper);
    EXPECT_TRUE(model().trainAiPaper->id.startsWith(kRunUserId + u'_'));
    EXPECT_EQ(model().dyeList, (QStringList{"444", "444"}));
    const struct {
        Attempt attempt;
        bool again;  // read the word again instead of going on
        QStringList codes;
        TrainStatus status;
        QStringList queue;
    } steps[] = {
        {scored({{95, 70, 30}, {95, 95, 95}}),
         true,
         {"012", "000"},
         TrainStatus::errorResult,
         {"出生", "认真", "学习", "朋友"}},
        {scored({{95, 95, 95}}),
         false,
         {"000", "000"},
         TrainStatus::successResult,
         {"出生", "认真", "出生", "学习", "朋友"}},
        {scored({{30, 30, 30}}),
         false,
         {"222", "222"},
         TrainStatus::errorResult,
         {"出生", "认真", "出生", "学习", "朋友"}},
        {scored({{95, 95, 95}}),
         false,
         {"000", "000"},
         TrainStatus::successResult,
         {"出生", "认真", "出生", "学习", "朋友"}},
        {scored({{95, 95, 95}}),
         false,
         {"000", "000"},
         TrainStatus::successResult,
         {"出生", "认真", "出生", "学习", "朋友", "学习"}},
        {scored({{70, 70, 70}}),
         false,
         {"111", "111"},
         TrainStatus::errorResult,
         {"出生", "认真", "出生", "学习", "朋友", "学习"}},
        {scored({{95, 95, 95}}),
         false,
         {"000", "000"},
         TrainStatus::finished,
         {"出生", "认真", "出生", "学习", "朋友", "学习"}},
    };
    int step = 0;
    for (const auto& s : steps) {
        SCOPED_TRACE(step++);
        read(s.attempt, step % 2 == 0);
        EXPECT_EQ(model().dyeList, s.codes);
        EXPECT_EQ(model().currentTrainStatus, s.status);
        EXPECT_TRUE(model().trainErrorMessage.isEmpty());
        EXPECT_EQ(trainWordTexts(*model().wordsList), s.queue);
        if (s.status == TrainStatus::finished) {
            break;
        }
        if (s.again) {
            provider->testAgain();
        } else {
            provider->goNext();
        }
    }
    ASSERT_EQ(model().dyeWordPinList->size(), 7u);
    const DyeWordPin& first = *model().dyeWordPinList->front();
    EXPECT_EQ(first.pinDye, QStringLiteral("012,000"));
    EXPECT_EQ(first.dye, QStringLiteral("20"));
    EXPECT_EQ(first.sub, 0);
    EXPECT_EQ(first.paperId, model().trainAiPaper->id);
    EXPECT_EQ(model().trainAiPaper->overCount, 7);
    EXPECT_EQ(engine->types, std::vector<int>(7, 1));
    EXPECT_TRUE(engine->references.front().contains(QStringLiteral("出")));
    // The last word closes the wrong extents and hands the queue to the word store.
    ASSERT_TRUE(updatedWords);
    for (const TestWord& word : *updatedWords) {
        EXPECT_GE(word.wrongExtent, 0);
        EXPECT_LE(word.wrongExtent, 2);
    }
}

TEST_F(IntensiveTrainRunTest, TheComparisonPlaysBothAudiosBeforeTheResult) {
    open(fourWords(), true);
    read(scored({{95, 95, 95}}));
    ASSERT_EQ(model().currentTrainStatus, TrainStatus::vsAudio);
    EXPECT_FALSE(model().playMyAudio);
    EXPECT_TRUE(model().myAudioUrl.endsWith(QStringLiteral("intensive0.mp3")));
    provider->playMyAudio();
    EXPECT_TRUE(model().playMyAudio);
    provider->onMyAudioFinished();
    EXPECT_FALSE(model().playMyAudio);
    EXPECT_EQ(model().currentTrainStatus, TrainStatus::successResult);
}

TEST_F(IntensiveTrainRunTest, PausingWhileRecordingDiscardsTheReadingAndResumingStartsAgain) {
    open(fourWords());
    engine->attempts.push_back(scored({{95, 95, 95}}));
    provider->preparing();
    scheduler->advance(milliseconds(2500));
    ASSERT_EQ(model().currentTrainStatus, TrainStatus::recording);
    ASSERT_TRUE(provider->isRecordingActive());
    const int secondsBefore = provider->trainSeconds();

    provider->changeExamStatus();
    settle();
    EXPECT_FALSE(model().training);
    EXPECT_EQ(pauseDialogs.size(), 1u);
    EXPECT_EQ(engine->stops, 1) << "the recording is stopped";
    EXPECT_FALSE(provider->isRecordingActive());
    EXPECT_TRUE(model().dyeWordPinList->empty()) << "and nothing is evaluated";
    EXPECT_FALSE(provider->isTiming());
    scheduler->advance(milliseconds(10000));
    settle();
    EXPECT_EQ(engine->stops, 1) << "the automatic stop came to nothing";
    EXPECT_EQ(provider->trainSeconds(), secondsBefore) << "a paused run is not timed";
    provider->preparing();
    EXPECT_EQ(model().currentTrainStatus, TrainStatus::recording) << "ignored while paused";

    pauseDialogs.front()();  // the dialog's "继续训练"
    EXPECT_TRUE(model().training);
    EXPECT_TRUE(provider->isTiming());
    EXPECT_EQ(model().currentTrainStatus, TrainStatus::playingSampleAudio);
    EXPECT_EQ(model().dyeList, (QStringList{"444", "444"}));
    engine->attempts.clear();
    read(scored({{95, 95, 95}}));
    EXPECT_EQ(model().currentTrainStatus, TrainStatus::successResult);
    EXPECT_EQ(model().dyeWordPinList->size(), 1u);
}

TEST_F(IntensiveTrainRunTest, PausingWhileAnalyzingDropsTheResultAndResumingStartsAgain) {
    open(fourWords());
    engine->gate = std::make_shared<QPromise<void>>();
    engine->gate->start();
    engine->attempts.push_back(scored({{95, 95, 95}}));
    provider->preparing();
    scheduler->advance(milliseconds(2500));
    provider->stopRecordingManually();
    ASSERT_EQ(model().currentTrainStatus, TrainStatus::analyzing);
    ASSERT_TRUE(provider->isStopping());

    // Leaving waits for the stop in flight, which every caller shares.
    appContext().tasks().start(provider->quitExam());
    appContext().tasks().start(provider->quitExam());
    provider->changeExamStatus(false);
    EXPECT_EQ(loadings, QStringList{QStringLiteral("请稍后...")});
    EXPECT_EQ(left, 0);
    engine->gate->finish();
    settle();
    EXPECT_EQ(engine->stops, 1);
    EXPECT_EQ(left, 1) << "the second leave found the wait already over";
    EXPECT_EQ(dismissals, 1);
    EXPECT_FALSE(provider->isStopping());
    EXPECT_TRUE(model().dyeWordPinList->empty()) << "the result of a paused run is dropped";
    EXPECT_EQ(model().currentTrainStatus, TrainStatus::analyzing);
    provider->changeExamStatus(false);
    EXPECT_EQ(model().currentTrainStatus, TrainStatus::playingSampleAudio);
}

TEST_F(IntensiveTrainRunTest, AReadingWithoutAUsableResultEndsInAnErrorWithItsMessage) {
    const QString noSpeech = IntensiveTrainTestProvider::kNoSpeechMessage;
    const struct {
        const char* name;
        Attempt attempt;
        bool dropWordStore;
        QString message;
    } cases[] = {
        {"no speech", {{}, QString(), false, 1000}, false, noSpeech},
        {"engine error",
         {{}, QStringLiteral("Error: evaluation timeout"), false, 1000},
         false,
         noSpeech},
        {"stop failed", {{}, std::nullopt, true, 1000}, false, noSpeech},
        {"not JSON", {{}, QStringLiteral("<html>"), false, 1000}, false, noSpeech},
        {"no characters",
         {{}, QStringLiteral(R"({"sentenceInfo":[]})"), false, 1000},
         false,
         noSpeech},
        {"word store gone", scored({{95, 95, 95}}), true,
         IntensiveTrainTestProvider::kStoreFailedMessage},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(AppDatabase::instance().startFresh());
        basic_train_word_store::seed();
        engine->attempts.clear();
        open(fourWords());
        if (c.dropWordStore && !c.attempt.fail) {
            AppDatabase::instance().database()->execute("DROP TABLE test_word");
        }
        read(c.attempt);
        EXPECT_EQ(model().currentTrainStatus, TrainStatus::errorResult);
        EXPECT_EQ(model().trainErrorMessage, c.message);
        EXPECT_TRUE(model().dyeWordPinList->empty());
        EXPECT_EQ(model().trainAiPaper->overCount, 0);
        EXPECT_FALSE(provider->isRecordingActive());
        // The learner can read it again.
        provider->testAgain();
        EXPECT_EQ(model().currentTrainStatus, TrainStatus::playingSampleAudio);
        EXPECT_TRUE(model().trainErrorMessage.isEmpty());
    }
}

TEST_F(IntensiveTrainRunTest, AFailedStopIsToldAndPassedOnToWhoeverWaitsForIt) {
    open(fourWords());
    engine->attempts.push_back({{}, std::nullopt, true, 1000});
    provider->preparing();
    scheduler->advance(milliseconds(500));
    scheduler->advance(milliseconds(500));
    scheduler->advance(milliseconds(1500));
    ASSERT_EQ(model().currentTrainStatus, TrainStatus::recording);
    auto threw = std::make_shared<std::optional<bool>>();
    appContext().tasks().start([](IntensiveTrainTestProvider* run,
                                  std::shared_ptr<std::optional<bool>> out) -> QCoro::Task<void> {
        try {
            auto stopping = run->stopRecording();
            co_await std::move(stopping);
            *out = false;
        } catch (const std::runtime_error&) {
            *out = true;
        }
    }(provider.get(), threw));
    ASSERT_TRUE(QTest::qWaitFor([threw] { return threw->has_value(); }, 20000));
    EXPECT_TRUE(threw->value());
    EXPECT_EQ(model().currentTrainStatus, TrainStatus::errorResult);
    EXPECT_EQ(model().trainErrorMessage, IntensiveTrainTestProvider::kNoSpeechMessage);
    EXPECT_FALSE(provider->isRecordingActive());
    EXPECT_FALSE(provider->isStopping());
}

TEST_F(IntensiveTrainRunTest, AFinishedRunIsStoredMergedAndUploaded) {
    open(fourWords(), false, 42);
    const QString id = model().trainAiPaper->id;
    // Every attempt records a little longer, so each kept mark's span is its own.
    int recordedMs = 1000;
    const auto next = [&recordedMs](std::vector<PinnedScoreTrainEngine::PartScores> scores) {
        recordedMs += 100;
        return scored(std::move(scores), recordedMs);
    };
    read(next({{30, 30, 30}}));  // 出生, again
    provider->testAgain();
    read(next({{95, 95, 95}}));  // 出生, queued again at 2
    provider->goNext();
    read(next({{30, 30, 30}}));  // 认真
    provider->goNext();
    read(next({{95, 95, 95}}));  // 出生 again
    provider->goNext();
    read(next({{70, 70, 70}}));  // 学习
    provider->goNext();
    read(next({{95, 95, 95}}));  // 朋友, the last
    ASSERT_EQ(model().currentTrainStatus, TrainStatus::finished);
    nowMs += 60000;
    provider->finishTrain();
    EXPECT_EQ(loadings, QStringList{QStringLiteral("数据处理中...")});
    settle();
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(dismissals, 1);
    EXPECT_TRUE(toasts.isEmpty());
    const TrainAiPaper& shown = *results.front();
    EXPECT_EQ(shown.id, id);

    // The latest reading of each word, in reading order, with its span of the merged audio.
    const std::vector<DyeWordPin> rows =
        DyeWordPinDao(appContext().database()).getDyeWordPinListByAiPaper(id);
    EXPECT_EQ(trainMarkTexts(rows), (QStringList{"认真:2", "出生:3", "学习:4", "朋友:5"}));
    const struct {
        int64_t start;
        int64_t ending;
    } spans[] = {{0, 1300}, {1300, 2700}, {2700, 4200}, {4200, 5800}};
    for (size_t i = 0; i < rows.size() && i < 4; ++i) {
        EXPECT_EQ(rows[i].start, spans[i].start) << i;
        EXPECT_EQ(rows[i].ending, spans[i].ending) << i;
    }
    const std::vector<TrainAiPaper> papers =
        TrainAiPaperDao(appContext().database()).getTrainAiPaperById(id);
    ASSERT_EQ(papers.size(), 1u);
    const TrainAiPaper& paper = papers.front();
    EXPECT_EQ(paper.localState, 0);
    EXPECT_EQ(paper.trainType, 2);
    EXPECT_EQ(paper.scoreType, QStringLiteral("常错字"));
    EXPECT_EQ(paper.subCount, 5);
    EXPECT_EQ(paper.overCount, 6);
    EXPECT_EQ(paper.wordCount, 4);
    EXPECT_EQ(paper.wrongCount, 2);
    EXPECT_EQ(paper.timeStamp, nowMs);
    EXPECT_EQ(paper.duxueStudentTaskDetailId, 42);
    EXPECT_EQ(paper.auFormat, QStringLiteral("mp3"));

    // The words file, then the merged recording, then the record, under their keys.
    const QString wordsKey = QStringLiteral("zeltest/train/result/kt_") +
                             dart::doubleToString(paper.score) + u'_' + id +
                             QStringLiteral(".json");
    const QString audioKey = QStringLiteral("zeltest/train/result/") + id + QStringLiteral(".mp3");
    const qsizetype wordsAt = requestIndex(u'/' + kRunBucket + u'/' + wordsKey);
    const qsizetype audioAt = requestIndex(u'/' + kRunBucket + u'/' + audioKey);
    const qsizetype postedAt = requestIndex(kSaveScore);
    ASSERT_GE(wordsAt, 0);
    ASSERT_GT(audioAt, wordsAt);
    ASSERT_GT(postedAt, audioAt);
    const PublicObject words = fetchPublicObject(OssUtils::publicUrl(wordsKey));
    ASSERT_EQ(words.status, 200);
    const QJsonObject file = QJsonDocument::fromJson(words.body).object();
    EXPECT_EQ(file["word"].toArray(), file["words"].toArray());
    QStringList uploaded;
    for (const auto& mark : file["words"].toArray()) {
        uploaded << mark.toObject()["w"].toString();
        EXPECT_TRUE(mark.toObject().contains("collect"));
        EXPECT_FALSE(mark.toObject().contains("sc"));
    }
    EXPECT_EQ(uploaded, (QStringList{"认真", "出生", "学习", "朋友"}));
    const PublicObject audio = fetchPublicObject(OssUtils::publicUrl(audioKey));
    ASSERT_EQ(audio.status, 200);
    EXPECT_GT(audio.body.size(), 1000);
    const QJsonObject posted = postedRecord();
    EXPECT_EQ(posted["wid"].toString(), id);
    EXPECT_EQ(posted["trainType"].toInt(), 2);
    EXPECT_EQ(posted["overCount"].toInt(), 6);
    EXPECT_EQ(posted["wordCount"].toInt(), 4);
    EXPECT_EQ(posted["auFormat"].toString(), QStringLiteral("mp3"));
    EXPECT_EQ(posted["wordsUrl"].toString(), OssUtils::publicUrl(wordsKey));
    EXPECT_EQ(posted["duxueStudentTaskDetailId"].toVariant().toString(), QStringLiteral("42"));
    EXPECT_TRUE(BasicTrainPendingUploads().uploads().empty());
}

TEST_F(IntensiveTrainRunTest, ARunWithoutRecordingsPostsNoAudio) {
    open({});
    settle();
    ASSERT_EQ(results.size(), 1u) << "an empty queue ends at once";
    EXPECT_EQ(requestIndex(u'/' + kRunBucket + QStringLiteral("/zeltest/train/result/") +
                           results.front()->id + QStringLiteral(".mp3")),
              -1);
    EXPECT_GE(requestIndex(kSaveScore), 0);
    EXPECT_EQ(postedRecord()["auFormat"].toString(), QString());
}

TEST_F(IntensiveTrainRunTest, ARecordingThatDoesNotGoUpHoldsBackTheRecordForTheRetry) {
    open({seeded("学习", "xué,xí")});
    const QString id = model().trainAiPaper->id;
    const QString audioPath =
        u'/' + kRunBucket + QStringLiteral("/zeltest/train/result/") + id + QStringLiteral(".mp3");
    ASSERT_TRUE(server->script(StandinServer::Script(audioPath).status(500)));
    read(scored({{95, 95, 95}}));
    provider->finishTrain();
    settle();
    ASSERT_EQ(results.size(), 1u) << "the result page opens once the attempts are over";
    EXPECT_EQ(requestIndex(kSaveScore), -1) << "not posted with an address that does not exist";
    const std::vector<BasicTrainPendingUpload> pending = BasicTrainPendingUploads().uploads();
    ASSERT_EQ(pending.size(), 1u);
    EXPECT_EQ(pending.front().paperId, id);
    ASSERT_EQ(pending.front().recordings.size(), 1u);
    const BasicTrainRecording& kept = pending.front().recordings.front();
    const QString audioKey = audioPath.mid(kRunBucket.size() + 2);
    EXPECT_EQ(kept.key, audioKey);
    EXPECT_EQ(kept.path, BasicTrainPendingUploads::keptRecordingPath(id, audioKey))
        << "a copy of the store's own, which the next run cannot overwrite";
    EXPECT_TRUE(QFileInfo::exists(kept.path));
    EXPECT_FALSE(pending.front().unjoined) << "joined, so the retry does not join it again";
    EXPECT_EQ(QFileInfo(kept.path).dir().entryList(QDir::Files), QStringList{id + ".mp3"})
        << "the readings it was joined from are gone";

    EXPECT_EQ(QCoro::waitFor(BasicTrainPendingUploads::retryAll()), 1);
    EXPECT_TRUE(BasicTrainPendingUploads().uploads().empty());
    EXPECT_FALSE(QFileInfo::exists(kept.path));
    EXPECT_EQ(postedRecord()["wid"].toString(), id);
    EXPECT_EQ(fetchPublicObject(OssUtils::publicUrl(audioPath.mid(kRunBucket.size() + 2))).status,
              200);
}

TEST_F(IntensiveTrainRunTest, ARunClosedDuringItsJoinIsJoinedAndHandedInByTheNextStart) {
    open({seeded("学习", "xué,xí"), seeded("朋友", "péng,yǒu")});
    const QString id = model().trainAiPaper->id;
    read(scored({{95, 95, 95}}, 1200));
    provider->goNext();
    read(scored({{70, 70, 70}}, 1500));
    provider->finishTrain();
    // Queued before the join, which now runs: the page goes with the program meanwhile.
    const std::vector<BasicTrainPendingUpload> queued = BasicTrainPendingUploads().uploads();
    ASSERT_EQ(queued.size(), 1u);
    ASSERT_TRUE(queued.front().unjoined);
    const QStringList readings = queued.front().unjoined->readings;
    ASSERT_EQ(readings.size(), 2);
    for (const QString& reading : readings) {
        EXPECT_TRUE(QFileInfo(reading).isFile()) << reading.toStdString();
        EXPECT_TRUE(reading.endsWith(QStringLiteral(".pcm"))) << "what the join reads";
    }
    provider.reset();
    settle();
    EXPECT_TRUE(results.empty());
    EXPECT_EQ(requestIndex(kSaveScore), -1);

    EXPECT_EQ(QCoro::waitFor(BasicTrainPendingUploads::retryAll()), 1);
    EXPECT_TRUE(BasicTrainPendingUploads().uploads().empty());
    const QJsonObject posted = postedRecord();
    EXPECT_EQ(posted["wid"].toString(), id);
    EXPECT_EQ(posted["trainType"].toInt(), 2);
    EXPECT_EQ(posted["overCount"].toInt(), 2);
    EXPECT_EQ(posted["auFormat"].toString(), QStringLiteral("mp3"));
    const QString audioKey = QStringLiteral("zeltest/train/result/") + id + QStringLiteral(".mp3");
    const PublicObject audio = fetchPublicObject(OssUtils::publicUrl(audioKey));
    ASSERT_EQ(audio.status, 200);
    EXPECT_GT(audio.body.size(), 1000);
    // Each word with its span of the recording joined at the retry.
    const PublicObject words = fetchPublicObject(posted["wordsUrl"].toString());
    ASSERT_EQ(words.status, 200);
    const QJsonArray marks = QJsonDocument::fromJson(words.body).object()["words"].toArray();
    ASSERT_EQ(marks.size(), 2);
    EXPECT_EQ(marks[0].toObject()["s"].toInt(), 0);
    EXPECT_EQ(marks[0].toObject()["e"].toInt(), 1200);
    EXPECT_EQ(marks[1].toObject()["s"].toInt(), 1200);
    EXPECT_EQ(marks[1].toObject()["e"].toInt(), 2700);
}

TEST_F(IntensiveTrainRunTest, AFailedDatabaseSaveClosesTheLoadingAndSaysSo) {
    open({seeded("学习", "xué,xí")});
    read(scored({{95, 95, 95}}));
    AppDatabase::instance().database()->execute("DROP TABLE train_ai_paper");
    provider->finishTrain();
    settle();
    EXPECT_TRUE(results.empty());
    EXPECT_EQ(loadings, QStringList{QStringLiteral("数据处理中...")});
    EXPECT_EQ(dismissals, 1);
    EXPECT_EQ(toasts, QStringList{IntensiveTrainTestProvider::kSaveFailedMessage});
    EXPECT_EQ(requestIndex(kSaveScore), -1) << "nothing is uploaded";
    EXPECT_TRUE(BasicTrainPendingUploads().uploads().empty()) << "nor left for the next start";
    // The learner leaves; the run is reset, not stored again.
    appContext().tasks().start(provider->quitExam());
    settle();
    EXPECT_EQ(left, 1);
    provider->clear();
    EXPECT_TRUE(model().wordsList->empty());
}

TEST_F(IntensiveTrainRunTest, ARunLeftAfterTwoWordsIsStoredAndGoesOnWhereItStopped) {
    std::vector<TestWord> words = fourWords();
    words.push_back(seeded("中国", "zhōng,guó"));
    open(words);
    const QString id = model().trainAiPaper->id;
    read(scored({{95, 95, 95}}));  // 出生, queued again at 3
    provider->goNext();
    read(scored({{30, 30, 30}}));  // 认真
    scheduler->advance(milliseconds(4000));
    provider->clear();

    const std::vector<TrainAiPaper> stored =
        TrainAiPaperDao(appContext().database()).getTrainAiPaperById(id);
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_EQ(stored.front().localState, 1);
    EXPECT_EQ(stored.front().overCount, 2);
    EXPECT_EQ(stored.front().subCount, 6);
    EXPECT_EQ(stored.front().trainType, 2);
    EXPECT_EQ(stored.front().wrongCount, 1);
    const std::vector<DyeWordPin> marks =
        DyeWordPinDao(appContext().database()).getDyeWordPinListByAiPaper(id);
    EXPECT_EQ(trainMarkTexts(marks),
              (QStringList{"出生:0", "认真:1", "学习:-1", "朋友:-1", "中国:-1"}));
    const std::optional<std::vector<TestWord>> cached =
        IntensiveTrainTestProvider::getCachedWordsList(id);
    ASSERT_TRUE(cached);
    EXPECT_EQ(trainWordTexts(*cached),
              (QStringList{"出生", "认真", "学习", "出生", "朋友", "中国"}));
    const auto audio = IntensiveTrainTestProvider::getCachedAudioUrls(id);
    ASSERT_TRUE(audio);
    EXPECT_EQ(audio->size(), 2u);

    // The practice tab continues it from its rows.
    IntensiveTrainResume resume;
    resume.resumeTrainAiPaper = stored.front();
    resume.resumeDyeWordPins = marks;
    appContext().tasks().start(
        provider->initData(IntensiveTrainType::frequent, std::nullopt, std::move(resume)));
    settle();
    EXPECT_FALSE(IntensiveTrainTestProvider::getCachedWordsList(id));
    EXPECT_FALSE(IntensiveTrainTestProvider::getCachedAudioUrls(id));
    EXPECT_EQ(model().trainAiPaper->id, id);
    EXPECT_EQ(model().currentWordIndex, 2);
    EXPECT_EQ(trainWordTexts(*model().wordsList), trainWordTexts(*cached));
    ASSERT_EQ(model().dyeWordPinList->size(), 2u);
    EXPECT_EQ(*model().allAudioUrls, (QStringList{audio->at(QStringLiteral("出生_chū,shēng")),
                                                  audio->at(QStringLiteral("认真_rèn,zhēn"))}));
    EXPECT_EQ(provider->trainSeconds(), 0);
    provider->initTrainProcess(model().currentWordIndex);
    for (int i = 2; i < 6; ++i) {
        read(scored({{70, 70, 70}}));
        if (i < 5) {
            provider->goNext();
        }
    }
    ASSERT_EQ(model().currentTrainStatus, TrainStatus::finished);
    scheduler->advance(milliseconds(3000));
    provider->finishTrain();
    settle();
    ASSERT_EQ(results.size(), 1u);
    const std::vector<TrainAiPaper> finished =
        TrainAiPaperDao(appContext().database()).getTrainAiPaperById(id);
    ASSERT_EQ(finished.size(), 1u);
    EXPECT_EQ(finished.front().localState, 0);
    EXPECT_EQ(finished.front().overCount, 6);
    EXPECT_EQ(finished.front().duration, provider->trainSeconds())
        << "only the seconds since it went on";
    EXPECT_EQ(trainMarkTexts(DyeWordPinDao(appContext().database()).getDyeWordPinListByAiPaper(id)),
              (QStringList{"认真:1", "学习:2", "出生:3", "朋友:4", "中国:5"}));
}

TEST_F(IntensiveTrainRunTest, AResumeWithoutCachesTakesTheGivenWordsAndNoRecordings) {
    TrainAiPaper paper;
    paper.id = kRunUserId + QStringLiteral("_1000");
    paper.overCount = 3;
    std::vector<DyeWordPin> marks;
    for (const auto& [word, sub] :
         std::vector<std::pair<const char*, int>>{{"出生", 0}, {"认真", 1}, {"学习", -1}}) {
        DyeWordPin mark =
            DyeWordPin::fromWordAndPinyin(QString::fromUtf8(word), QStringLiteral("p"));
        mark.sub = sub;
        marks.push_back(mark);
    }
    IntensiveTrainResume resume;
    resume.resumeTrainAiPaper = paper;
    resume.resumeDyeWordPins = marks;
    resume.resumeWordsList = std::make_shared<std::vector<TestWord>>(fourWords());
    const auto given = resume.resumeWordsList;
    appContext().tasks().start(
        provider->initData(IntensiveTrainType::collect, 7, std::move(resume)));
    settle();
    EXPECT_EQ(model().wordsList, given) << "the page's own queue";
    EXPECT_EQ(model().currentWordIndex, 2) << "the marks that were read";
    EXPECT_EQ(*model().allAudioUrls, (QStringList{QString(), QString()}));
    EXPECT_EQ(model().trainAiPaper->wordType, 1);
    EXPECT_EQ(model().taskId, std::optional<int64_t>(7));
}

TEST_F(IntensiveTrainRunTest, ResetsKeepTheSwitchesAndOnlyAWordInFlightGoesBack) {
    open(fourWords());
    IntensiveTrainTestModel& model = provider->mutableState();
    model.autoPlay = false;
    model.vsResult = false;
    model.resultShowTime = 4.7;
    provider->resetState();
    EXPECT_FALSE(provider->state().autoPlay);
    EXPECT_FALSE(provider->state().vsResult);
    EXPECT_DOUBLE_EQ(provider->state().resultShowTime, 4.7);
    EXPECT_TRUE(provider->state().wordsList->empty());

    const struct {
        TrainStatus from;
        TrainStatus to;
    } cases[] = {{TrainStatus::preparing, TrainStatus::playingSampleAudio},
                 {TrainStatus::recording, TrainStatus::playingSampleAudio},
                 {TrainStatus::analyzing, TrainStatus::playingSampleAudio},
                 {TrainStatus::vsAudio, TrainStatus::vsAudio},
                 {TrainStatus::successResult, TrainStatus::successResult},
                 {TrainStatus::errorResult, TrainStatus::errorResult},
                 {TrainStatus::finished, TrainStatus::finished}};
    for (const auto& c : cases) {
        provider->mutableState().currentTrainStatus = c.from;
        provider->resetTrainState();
        EXPECT_EQ(provider->state().currentTrainStatus, c.to)
            << trainStatusName(c.from).toStdString();
    }
}

// A reset while the word is on its way must stop that way: no count-in, no recording, no result.
TEST_F(IntensiveTrainRunTest, AResetWordInFlightNeitherCountsInNorRecordsNorScores) {
    const struct {
        const char* name;
        milliseconds into;
        TrainStatus at;
    } cases[] = {{"preparing", milliseconds(500), TrainStatus::preparing},
                 {"counting in", milliseconds(1500), TrainStatus::preRecording},
                 {"recording", milliseconds(2500), TrainStatus::recording}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        open(fourWords());
        engine->stops = 0;
        engine->attempts.push_back(scored({{95, 95, 95}}));
        provider->preparing();
        scheduler->advance(c.into);
        ASSERT_EQ(model().currentTrainStatus, c.at);
        provider->resetTrainState();
        settle();
        scheduler->advance(milliseconds(20000));
        settle();
        EXPECT_EQ(model().currentTrainStatus, TrainStatus::playingSampleAudio);
        EXPECT_FALSE(provider->isRecordingActive());
        EXPECT_TRUE(model().dyeWordPinList->empty());
        EXPECT_EQ(engine->stops, c.at == TrainStatus::preparing ? 0 : 1);
        engine->attempts.clear();
    }
}

TEST_F(IntensiveTrainRunTest, WithoutAutoPlayAWordStartsAtItsPreparation) {
    appContext().tasks().start(
        provider->initData(IntensiveTrainType::collect, std::nullopt, IntensiveTrainResume{}));
    settle();
    provider->mutableState().wordsList = std::make_shared<std::vector<TestWord>>(fourWords());
    provider->mutableState().autoPlay = false;
    provider->initTrainProcess(0);
    EXPECT_EQ(model().currentTrainStatus, TrainStatus::preparing);
    EXPECT_EQ(model().trainAiPaper->wordType, 1);
}

}  // namespace
