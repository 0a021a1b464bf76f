#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <optional>
#include <vector>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QStringList>

#include <nlohmann/json.hpp>

#include "database/db_helper.h"
#include "database/dye_word_pin_dao.h"
#include "database/entity_registry.h"
#include "entity/dye_word_pin.h"
#include "framework/app_context.h"
#include "framework/app_init.h"
#include "framework/service_locator.h"
#include "lib_base/utils/preference_keys.h"
#include "lib_base/utils/sp_util.h"
#include "machine_exam_standin_fixture.h"
#include "page/exam/machine_exam/machine_result/machine_result_provider.h"
#include "utils/dart_number.h"
#include "utils/score_result/phoneme_utils.h"

namespace {

using ResultTestJson = nlohmann::ordered_json;

// Tests count the requests to this path to tell a download from a read of the database.
const QString kStoredOnlyPath =
    QStringLiteral("/content/zeltest/machine/result/123/kt_88_1797228000000.json");
const QString kCommentPath = QStringLiteral("/nuvoPay/zelTestDuxueScoreComment.do");

// The provider with its state open to the test, for the operations the pages call later.
class OpenResultProvider : public MachineResultProvider {
public:
    OpenResultProvider() : MachineResultProvider(MachineResultModel{}) {}
    MachineResultModel& edit() { return mutableState(); }
};

// Spreads one score over the whole word: "朋友" with 70 gets two equal entries, joined by a comma,
// in each of the three score lists. The pinyin is not derived from the word, so a word of two
// characters has to bring its own.
DyeWordPin resultPin(const QString& paperId, int64_t sub, const QString& word,
                     std::optional<double> score, const QString& dye = QStringLiteral("0"),
                     const QString& pinyin = QStringLiteral("shan1")) {
    DyeWordPin pin;
    pin.paperId = paperId;
    pin.sub = sub;
    pin.word = word;
    pin.score = score;
    pin.dye = dye;
    // A missing score is written as "0" in the lists while pin.score itself stays empty, which
    // keeps "no score" distinct from a score of zero.
    const QString each = score ? dart::doubleToString(*score) : QStringLiteral("0");
    QStringList scores;
    // size() counts UTF-16 units, which equals the number of characters for the words used here.
    for (qsizetype i = 0; i < word.size(); ++i) {
        scores.push_back(each);
    }
    pin.pinyin = pinyin;
    pin.consonantScore = pin.rhymeScore = pin.toneScore = scores.join(u',');
    return pin;
}

// A pin without a word shows up as "?", so it fails a comparison visibly instead of being left
// out.
QStringList resultWords(const DyeWordPinList& pins) {
    QStringList words;
    for (const auto& pin : pins) {
        words.push_back(pin->word.value_or(QStringLiteral("?")));
    }
    return words;
}

// Makes new pins on each call, so a test may change or remove them without touching another case.
DyeWordPinList resultPinList(const QStringList& words) {
    DyeWordPinList pins;
    for (const QString& word : words) {
        auto pin = std::make_shared<DyeWordPin>();
        pin->word = word;
        pins.push_back(pin);
    }
    return pins;
}

// Replies arrive through this thread's event loop, so a plain sleep would wait in vain. The
// condition is asked repeatedly and once more after the 15 second limit, so it must not change
// anything.
bool resultEventually(const std::function<bool()>& done) {
    QElapsedTimer waited;
    waited.start();
    while (!done() && waited.elapsed() < 15000) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    return done();
}

// The fixture exam with hand-worked values. Part one: ten characters, one lost (score 0),
// one weak ("1") and one wrong ("2"). Part two: "朋友" with one lost character ("04"). Part
// three: "爷", a comma and a character without score. Part four: one character. So N = 10 + 2
// + 2 = 14, M = 1 + 1 + 1 = 3, completeness = (1 - 3 / 14 * 3) * 100 = 35.7.
std::vector<DyeWordPin> handWorkedPins(const QString& paperId) {
    std::vector<DyeWordPin> pins;
    const QStringList characters = {"山", "水", "天", "地", "人", "大", "小", "上", "下", "中"};
    for (int i = 0; i < characters.size(); ++i) {
        // Index 1, "水", becomes the weak one and index 2, "天", the wrong one. Index 9, "中", keeps
        // dye "0" and is lost through its score of 0 alone.
        const QString dye = i == 1 ? QStringLiteral("1") : i == 2 ? QStringLiteral("2") : "0";
        pins.push_back(resultPin(paperId, 0, characters[i], i == 9 ? 0.0 : 90.0, dye));
    }
    // The dye has one digit per character, so "04" marks only "友". The score of 70 is not zero, so
    // the loss can come from the dye alone.
    pins.push_back(resultPin(paperId, 1, QStringLiteral("朋友"), 70.0, QStringLiteral("04"),
                             QStringLiteral("peng2,you3")));
    pins.push_back(resultPin(paperId, 2, QStringLiteral("爷"), 95.0));
    // The comma has a score of 0 like a lost character but counts in neither N nor M. The next pin
    // has no score and counts in both.
    pins.push_back(resultPin(paperId, 2, QStringLiteral("，"), 0.0));
    pins.push_back(resultPin(paperId, 2, QStringLiteral("好"), std::nullopt));
    // Part four stays outside the sum: with it N would be 15, and the completeness no longer 35.7.
    pins.push_back(resultPin(paperId, 3, QStringLiteral("我"), 88.0));
    return pins;
}

AiPaper resultPaper(const QString& id) {
    AiPaper paper;
    paper.id = id;
    return paper;
}

class MachineResultProviderTest : public MachineExamStandinTest {
protected:
    void SetUp() override {
        // The base signs in another user, so it has to run before the sign-in below, which
        // replaces that user.
        MachineExamStandinTest::SetUp();
        initializeEntityRegistry();
        setupServiceLocator(getIt());
        // A learner of an organisation: the teacher's comment is asked, no paper is changed.
        signIn({{"userId", "123"}, {"duxueUserOrg", 1}});
    }

    // Waits for the load itself. The teacher's comment can still be on its way when this returns,
    // so tests that need it wait again.
    void open(const AiPaper& paper, std::optional<AiPaper> previous = std::nullopt) {
        QCoro::waitFor(provider.initData(paper, true, std::move(previous)));
    }

    // A new provider for each test. As a member of the derived class it is destroyed before the
    // fixture's server.
    OpenResultProvider provider;
};

TEST_F(MachineResultProviderTest, AStoredExamLoadsFromTheDatabaseWithItsHandWorkedAnalyses) {
    const QString id = QStringLiteral("123_stored");
    DBHelper::insertAll(handWorkedPins(id));
    AiPaper paper = resultPaper(id);
    // The level is the number of limits the value has passed: 35 is past 31 but not 36, which
    // gives 1; 150 is past all four, which gives 4.
    paper.speed1 = 35;   // 31_36_67_80: level 1
    paper.speed2 = 150;  // 40_55_100_130: level 4
    paper.speed3 = 180;  // 120_155_205_235: level 2
    paper.speed4 = 0;
    paper.volume1 = paper.volume2 = paper.volume3 = 40;  // 15_35_60: level 2
    paper.volume4 = 70;                                  // level 3, no topic part
    paper.topicChoose = 0;
    open(paper);

    const MachineResultModel& state = provider.state();
    ASSERT_TRUE(state.dataLoaded);
    EXPECT_FALSE(state.loadError);
    EXPECT_EQ(state.aiPaper->id, id);
    // The pins are split by their sub value: 0 to the words, 1 to the terms, 2 to the article, 3
    // to the topic.
    EXPECT_EQ(state.wordPins->size(), 10u);
    EXPECT_EQ(resultWords(*state.termPins), QStringList{"朋友"});
    EXPECT_EQ(resultWords(*state.articlePins), (QStringList{"爷", "，", "好"}));
    EXPECT_EQ(resultWords(*state.topicPins), QStringList{"我"});
    EXPECT_FALSE(state.articleLines.empty());
    EXPECT_EQ(state.syntheticAvgScores->size(), 6u);

    ASSERT_EQ(state.currentTestSpots.size(), 5u);
    for (int x = 0; x < 5; ++x) {
        EXPECT_EQ(state.currentTestSpots[x].x(), x);
    }
    // (1 - 9 / 14) * 100 is 35.714..., so the expected value also shows the rounding to one
    // decimal.
    EXPECT_DOUBLE_EQ(state.currentTestSpots[4].y(), 35.7);
    EXPECT_TRUE(state.previousTestSpots.empty());

    // Only dye "1" makes a word weak and only "2" makes it wrong. The lost "中" and the term with
    // "04" belong in neither list.
    EXPECT_EQ(resultWords(state.weaknessWords), QStringList{"水"});
    EXPECT_EQ(resultWords(state.wrongWords), QStringList{"天"});

    EXPECT_EQ(state.speed1, 1);
    EXPECT_EQ(state.speed2, 4);
    EXPECT_EQ(state.speed3, 2);
    EXPECT_EQ(state.speed4, 0);
    // Levels 1, 4 and 2 lie apart, which picks the text about an uneven pace.
    EXPECT_EQ(state.speedEvaluate,
              QStringLiteral("请注意，您的整体语速呈现忽快忽慢的现象，需要及时纠正。会影"
                             "响您的吐字归音与词句的语流音变，造成分数不稳定。请稳定语速"
                             "，不急不慢，平缓适中。"));
    EXPECT_EQ(state.volume1, 2);
    EXPECT_EQ(state.volume4, 3);
    // The three parts at level 2 decide the text; the fourth is at level 3 but does not change it.
    EXPECT_EQ(state.volumeEvaluate, QStringLiteral("您的整体音量处于正常状态，请继续保持。"));
    EXPECT_EQ(server.requests(kStoredOnlyPath).size(), 0);
}

TEST_F(MachineResultProviderTest, MarksOnlyInTheResultFileAreDownloadedStoredAndThenReadBack) {
    const QString id = QStringLiteral("123_1797228000000");
    AiPaper paper = resultPaper(id);
    paper.wordResult = server.url(kStoredOnlyPath).toString();
    open(paper);

    const MachineResultModel& first = provider.state();
    ASSERT_TRUE(first.dataLoaded);
    EXPECT_EQ(resultWords(*first.wordPins), (QStringList{"北", "南"}));
    EXPECT_EQ(resultWords(*first.termPins), QStringList{"朋友"});
    EXPECT_EQ(resultWords(*first.articlePins), (QStringList{"爷", "爷"}));
    EXPECT_EQ(resultWords(*first.topicPins), QStringList{"我"});
    // All four parts are stored: 2 words, 1 term, 2 article pins and 1 topic pin make 6.
    EXPECT_EQ(DyeWordPinDao().getDyeWordPinListByAiPaper(id).size(), 6u);
    EXPECT_EQ(server.requests(kStoredOnlyPath).size(), 1);

    // With the state emptied, the second opening has to get its marks again. The request count
    // stays at 1, so they came from the database.
    provider.clear();
    open(paper);
    EXPECT_EQ(provider.state().wordPins->size(), 2u);
    EXPECT_EQ(server.requests(kStoredOnlyPath).size(), 1);
}

TEST_F(MachineResultProviderTest, NoStoredMarksAndNoResultFileLoadEmpty) {
    open(resultPaper(QStringLiteral("123_nothing")));
    const MachineResultModel& state = provider.state();
    // An exam without any marks counts as loaded, not as an error, and still gets its five points.
    EXPECT_TRUE(state.dataLoaded);
    EXPECT_FALSE(state.loadError);
    EXPECT_TRUE(state.wordPins->empty());
    EXPECT_TRUE(state.articlePins->empty());
    EXPECT_EQ(state.currentTestSpots.size(), 5u);
}

TEST_F(MachineResultProviderTest, APreviousExamAddsItsOwnFivePointsAndReopeningKeepsFive) {
    const QString id = QStringLiteral("123_now");
    const QString previousId = QStringLiteral("123_before");
    DBHelper::insertAll(handWorkedPins(id));
    // The previous exam: four characters, one lost: (1 - 1 / 4 * 3) * 100 = 25.0; its pause
    // pair stays uncombined.
    std::vector<DyeWordPin> previous;
    for (const char* word : {"甲", "乙", "丙"}) {
        previous.push_back(resultPin(previousId, 0, QString::fromUtf8(word), 80.0));
    }
    previous.push_back(resultPin(previousId, 0, QStringLiteral("丁"), 0.0));
    // The two pause marks have a score of 0 but must not count as lost characters: 25.0 holds only
    // with N = 4 and M = 1.
    previous.push_back(resultPin(previousId, 2, QStringLiteral("/"), 0.0));
    previous.push_back(resultPin(previousId, 2, QStringLiteral("/"), 0.0));
    DBHelper::insertAll(previous);

    // The second round would find ten points in a list if reopening added to the old ones.
    for (int opening = 0; opening < 2; ++opening) {
        open(resultPaper(id), resultPaper(previousId));
        const MachineResultModel& state = provider.state();
        ASSERT_EQ(state.currentTestSpots.size(), 5u);
        ASSERT_EQ(state.previousTestSpots.size(), 5u);
        EXPECT_DOUBLE_EQ(state.currentTestSpots[4].y(), 35.7);
        EXPECT_DOUBLE_EQ(state.previousTestSpots[4].y(), 25.0);
        for (int x = 0; x < 5; ++x) {
            EXPECT_EQ(state.previousTestSpots[x].x(), x);
        }
        provider.clear();
    }

    // A previous exam without marks still gives five points, from nothing.
    open(resultPaper(id), resultPaper(QStringLiteral("123_missing")));
    EXPECT_EQ(provider.state().previousTestSpots.size(), 5u);
    // With no characters N is 0, so the formula has nothing to divide by; the expected value is
    // 0.0.
    EXPECT_DOUBLE_EQ(provider.state().previousTestSpots[4].y(), 0.0);
}

TEST_F(MachineResultProviderTest, TwoQuickOpeningsEndShowingTheSecondExamOnly) {
    const QString slowId = QStringLiteral("123_1797228000000");
    const QString quickId = QStringLiteral("123_quick");
    DBHelper::insertAll(handWorkedPins(quickId));
    // The late answer holds a single word, so it could not be mistaken for the ten words of the
    // quick exam.
    ASSERT_TRUE(server.script(StandinServer::Script(kStoredOnlyPath)
                                  .body(R"({"wordResult":[{"w":"北","p":"běi","d":"0"}]})")
                                  .delayMs(400)));
    AiPaper slow = resultPaper(slowId);
    slow.wordResult = server.url(kStoredOnlyPath).toString();

    bool slowDone = false;
    // The captured references live in the lambda object, not in the coroutine's frame, so
    // slowOpening has to stay in scope until the task has ended.
    auto slowOpening = [&]() -> QCoro::Task<void> {
        co_await provider.initData(slow, true, std::nullopt);
        slowDone = true;
    };
    // A QCoro task runs at once up to its first suspension, so the slow opening is already under
    // way when clear() is called.
    QCoro::Task<void> first = slowOpening();
    provider.clear();
    open(resultPaper(quickId));
    // The checks below mean something only after the slow opening has ended, when its answer has
    // had its chance to overwrite the state.
    ASSERT_TRUE(resultEventually([&] { return slowDone; }));
    QCoro::waitFor(std::move(first));

    const MachineResultModel& state = provider.state();
    EXPECT_EQ(state.aiPaper->id, quickId);
    EXPECT_TRUE(state.dataLoaded);
    EXPECT_EQ(state.wordPins->size(), 10u);
    EXPECT_EQ(state.currentTestSpots.size(), 5u);
    EXPECT_DOUBLE_EQ(state.currentTestSpots[4].y(), 35.7);
}

TEST_F(MachineResultProviderTest, ALateCommentForAnotherPaperIsDropped) {
    const ResultTestJson comment = {
        {"success", true},
        {"code", 200},
        {"msg", "success"},
        {"data", {{"commentTitle", "旧点评"}, {"commentContent", "迟到的点评"}}}};
    // The two scripts for this path answer in the order given: the first request gets the comment
    // after 500 ms, the second gets its answer at once.
    ASSERT_TRUE(server.script(
        StandinServer::Script(kCommentPath).body(comment.dump().c_str()).delayMs(500)));
    // This answer has no data, so a comment in the final state could only come from the first
    // paper.
    const ResultTestJson none = {{"success", true}, {"code", 200}, {"msg", "success"}};
    ASSERT_TRUE(server.script(StandinServer::Script(kCommentPath).body(none.dump().c_str())));

    open(resultPaper(QStringLiteral("123_first")));
    provider.clear();
    open(resultPaper(QStringLiteral("123_second")));
    // This counts requests received, not answers delivered, so a further wait is needed.
    ASSERT_TRUE(resultEventually([&] { return server.requests(kCommentPath).size() == 2; }));
    // Both answers have come: the quick one for the second paper, then the late one.
    QElapsedTimer settle;
    settle.start();
    // 900 ms is longer than the 500 ms delay, so the late answer falls inside this wait.
    while (settle.elapsed() < 900) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    EXPECT_FALSE(provider.state().hasTaskComment);
    EXPECT_FALSE(provider.state().taskComment.has_value());
}

TEST_F(MachineResultProviderTest, TheTeachersCommentOfTheOpenPaperIsKept) {
    open(resultPaper(QStringLiteral("123_commented")));
    ASSERT_TRUE(resultEventually([&] { return provider.state().hasTaskComment; }));
    ASSERT_TRUE(provider.state().taskComment.has_value());
    EXPECT_EQ(provider.state().taskComment->adminName, QStringLiteral("王老师"));
    const QJsonArray asked = server.requests(kCommentPath);
    ASSERT_EQ(asked.size(), 1);
}

TEST_F(MachineResultProviderTest, ChangingTheTabPublishesANewStateWithTheRestUnchanged) {
    DBHelper::insertAll(handWorkedPins(QStringLiteral("123_tab")));
    open(resultPaper(QStringLiteral("123_tab")));
    // A copy, because the provider's own state changes below. The listener is added after the
    // opening, so it counts only the change of tab.
    const MachineResultModel before = provider.state();
    int published = 0;
    provider.addListener(
        [&](const MachineResultModel&, const MachineResultModel&) { ++published; });
    provider.changeTabIndex(2);
    EXPECT_EQ(published, 1);
    EXPECT_EQ(provider.state().currentTabIndex, 2);
    // Compares the shared pointers, so the new state must hold the very same list and not an equal
    // copy.
    EXPECT_EQ(provider.state().wordPins, before.wordPins);
    EXPECT_EQ(provider.state().currentTestSpots, before.currentTestSpots);
    EXPECT_EQ(provider.state().speedEvaluate, before.speedEvaluate);
}

TEST_F(MachineResultProviderTest, ClearEmptiesTheSharedListsInPlaceWithoutPublishing) {
    DBHelper::insertAll(handWorkedPins(QStringLiteral("123_clear")));
    open(resultPaper(QStringLiteral("123_clear")));
    // Copies the model but not the lists behind its pointers. That is why clear() also empties
    // what this copy shows, although no listener is told.
    const MachineResultModel published = provider.state();
    ASSERT_FALSE(published.wordPins->empty());
    int notified = 0;
    provider.addListener([&](const MachineResultModel&, const MachineResultModel&) { ++notified; });
    provider.clear();
    EXPECT_EQ(notified, 0);
    // The copy the pages hold shares the lists.
    EXPECT_TRUE(published.wordPins->empty());
    EXPECT_TRUE(published.articlePins->empty());
    EXPECT_TRUE(published.syntheticAvgScores->empty());
    EXPECT_FALSE(provider.state().dataLoaded);
    EXPECT_TRUE(provider.state().aiPaper->id.isEmpty());
    EXPECT_TRUE(provider.state().currentTestSpots.empty());
}

TEST(MachineResultSlashTest, PauseMarksCombineAsPairs) {
    struct Case {
        QStringList given;
        QStringList combined;
        QStringList scored;
    };
    // Two marks in a row become one "//", a single mark is dropped, and so is a pair at the very
    // start. Of three marks, two make the pair and the third goes. The scored part ends with the
    // first "//", or takes the whole list when there is none.
    const Case cases[] = {
        {{"a", "/", "/", "b", "/", "c"}, {"a", "//", "b", "c"}, {"a", "//"}},
        {{"/", "/", "a"}, {"a"}, {"a"}},
        {{"a", "/", "/", "/", "b"}, {"a", "//", "b"}, {"a", "//"}},
        {{"a", "b", "/", "c"}, {"a", "b", "c"}, {"a", "b", "c"}},
        {{"a", "b"}, {"a", "b"}, {"a", "b"}},
        {{}, {}, {}},
    };
    for (const Case& c : cases) {
        DyeWordPinList pins = resultPinList(c.given);
        // Changes the list in place, and the scored part below is taken from the combined list, so
        // the order of the two calls matters.
        MachineResultProvider::_combineSlash(pins);
        EXPECT_EQ(resultWords(pins), c.combined) << c.given.join(u' ').toStdString();
        EXPECT_EQ(resultWords(MachineResultProvider::_getArticle400Pins(pins)), c.scored)
            << c.given.join(u' ').toStdString();
    }
}

TEST(MachineResultSlashTest, AnEndMarkEndsTheScoredArticle) {
    DyeWordPinList pins = resultPinList({"a", "b", "c"});
    // The marked pin itself is still scored; only what follows it is cut off, so "b" stays and "c"
    // goes.
    pins[1]->isEndMark = true;
    EXPECT_EQ(resultWords(MachineResultProvider::_getArticle400Pins(pins)),
              (QStringList{"a", "b"}));
}

TEST(MachineResultTestAgainTest, APaperIndexGoesBackToItsChapterOrIsSkipped) {
    struct Case {
        int64_t testIndex;
        QString region;
        QString expectedRegion;
        // Empty together with an empty region means that the index is skipped.
        std::optional<int> expectedChapter;
    };
    // Indices from 100 to 299 lose 100, so 105 gives chapter 5 and 299 gives 199, while 7 stays 7.
    // For 2000 the region label decides: with one, the label is the target; without one, there is
    // no target.
    const Case cases[] = {
        {105, "", "", 5},
        {100, "", "", 0},
        {299, "", "", 199},
        {7, "", "", 7},
        {2000, "hunan-3", "hunan-3", std::nullopt},
        // No chapter has these indices: nothing is changed.
        {300, "", "", std::nullopt},
        {2000, "", "", std::nullopt},
        {-1, "", "", std::nullopt},
    };
    for (const Case& c : cases) {
        const auto target = MachineResultProvider::testAgainTarget(c.testIndex, c.region);
        EXPECT_EQ(target.regionLabel, c.expectedRegion) << c.testIndex;
        EXPECT_EQ(target.chapter, c.expectedChapter) << c.testIndex;
    }
}

}  // namespace
