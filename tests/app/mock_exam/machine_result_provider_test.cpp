/*
 * Checks the provider behind the machine result page against a database, a scripted local server
 * and values worked out by hand. Most tests store marks or script a result file, load a paper with
 * open(), and then read the provider's state. Calling clear() stands for the page being closed,
 * and several tests call it while a load or a comment request is still running, to show that late
 * answers change nothing. The rules for letters, pause marks and repeated papers are called
 * directly at the places where no load is needed.
 */
#include <gtest/gtest.h>

#include <algorithm>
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
#include "database/wrong_word_dao.h"
#include "entity/dye_word_pin.h"
#include "entity/wrong_word.h"
#include "framework/app_context.h"
#include "framework/service_locator.h"
#include "generated/json/base/dart_number.h"
#include "lib_base/utils/preference_keys.h"
#include "lib_base/utils/sp_util.h"
#include "main/app_init.h"
#include "page/exam/machine_exam/machine_result/machine_result_provider.h"
#include "page/exam/machine_exam/mock_exam_services.h"
#include "service/online_args/online_param_provider.h"
#include "support/machine_exam_standin_fixture.h"
#include "support/standin_paths.h"
#include "utils/score_result/phoneme_utils.h"

namespace {

using ResultTestJson = nlohmann::ordered_json;

// The server records the requests on this path; counting them tells a download from a read out of
// the database.
const QString kStoredOnlyPath =
    QStringLiteral("/content/zeltest/machine/result/123/kt_88_1797228000000.json");

// The provider with its state open to the test, for the operations the pages call later.
class OpenResultProvider : public MachineResultProvider {
public:
    OpenResultProvider()
        : MachineResultProvider(MachineResultModel{}, installedMockExamServices()) {}
    // Gives a reference to the state itself, so a test can put letters or flags in place without
    // loading a paper.
    MachineResultModel& edit() { return mutableState(); }
};

// Builds a mark whose initial, final and tone scores all repeat the one score, once for each
// character of the word and joined by commas. "朋友" with 70 therefore gets two entries in each
// list. Without a score the lists hold "0" while pin.score itself stays empty.
DyeWordPin machineResultPin(const QString& paperId, int64_t sub, const QString& word,
                            std::optional<double> score, const QString& dye = QStringLiteral("0"),
                            const QString& pinyin = QStringLiteral("shan1")) {
    DyeWordPin pin;
    pin.paperId = paperId;
    pin.sub = sub;
    pin.word = word;
    pin.score = score;
    pin.dye = dye;
    const QString each = score ? dart::doubleToString(*score) : QStringLiteral("0");
    QStringList scores;
    for (qsizetype i = 0; i < word.size(); ++i) {
        scores.push_back(each);
    }
    pin.pinyin = pinyin;
    pin.consonantScore = pin.rhymeScore = pin.toneScore = scores.join(u',');
    return pin;
}

QStringList resultWords(const DyeWordPinList& pins) {
    QStringList words;
    for (const auto& pin : pins) {
        // A mark without a word shows up as "?", so it still counts in the comparisons.
        words.push_back(pin->word.value_or(QStringLiteral("?")));
    }
    return words;
}

DyeWordPinList resultPinList(const QStringList& words) {
    DyeWordPinList pins;
    for (const QString& word : words) {
        auto pin = std::make_shared<DyeWordPin>();
        pin->word = word;
        pins.push_back(pin);
    }
    return pins;
}

// Keeps the event loop going until the condition holds, for at most 15 seconds, since the answers
// arrive through that loop. The condition is asked once more at the end, so a change in the last
// pass still counts.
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
        const QString dye = i == 1 ? QStringLiteral("1") : i == 2 ? QStringLiteral("2") : "0";
        // The last character is the lost one: its score is 0, while the marks "1" and "2" of the
        // second and third go with a score of 90.
        pins.push_back(machineResultPin(paperId, 0, characters[i], i == 9 ? 0.0 : 90.0, dye));
    }
    pins.push_back(machineResultPin(paperId, 1, QStringLiteral("朋友"), 70.0, QStringLiteral("04"),
                                    QStringLiteral("peng2,you3")));
    pins.push_back(machineResultPin(paperId, 2, QStringLiteral("爷"), 95.0));
    // The comma's 0 is not a lost character. Counting it would give N = 15 and M = 4, a
    // completeness of 20.0 instead of 35.7.
    pins.push_back(machineResultPin(paperId, 2, QStringLiteral("，"), 0.0));
    // A missing score counts as lost and stays in the total. Leaving the character out would give
    // 2 lost of 13, which is 53.8.
    pins.push_back(machineResultPin(paperId, 2, QStringLiteral("好"), std::nullopt));
    // Part four is outside the sum; with it, N would be 15 and the completeness 40.0.
    pins.push_back(machineResultPin(paperId, 3, QStringLiteral("我"), 88.0));
    return pins;
}

AiPaper machineResultPaper(const QString& id) {
    AiPaper paper;
    paper.id = id;
    return paper;
}

class MachineResultProviderTest : public MachineExamStandinTest {
protected:
    // Runs the base set-up first, then registers the entities and services, and signs the learner
    // in last.
    void SetUp() override {
        MachineExamStandinTest::SetUp();
        initializeEntityRegistry();
        setupServiceLocator(getIt());
        // A learner of an organisation: the teacher's comment is asked, no paper is changed.
        signIn({{"userId", "123"}, {"duxueUserOrg", 1}});
    }

    // Waits until initData has ended. The request for the teacher's comment can still be running
    // then, so tests about the comment wait for it separately.
    void open(const AiPaper& paper, std::optional<AiPaper> previous = std::nullopt) {
        QCoro::waitFor(provider.initData(paper, true, std::move(previous)));
    }

    // A member of the fixture is built before SetUp runs, so the provider's constructor must not
    // rely on anything registered there. Tests that load more than one paper share this object and
    // call clear() between the loads.
    OpenResultProvider provider;
};

TEST_F(MachineResultProviderTest, AStoredExamLoadsFromTheDatabaseWithItsHandWorkedAnalyses) {
    const QString id = QStringLiteral("123_stored");
    DBHelper::insertAll(appContext().database(), handWorkedPins(id));
    AiPaper paper = machineResultPaper(id);
    // The numbers in the comments are lower bounds, and the level is how many of them the value
    // has reached. 35 reaches 31 but not 36, level 1; 150 is past all four, level 4; 180 reaches
    // 120 and 155, level 2. The volumes work the same way with three bounds.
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
    // The fifth point is the completeness, rounded to one decimal: 35.714 becomes 35.7.
    EXPECT_DOUBLE_EQ(state.currentTestSpots[4].y(), 35.7);
    EXPECT_TRUE(state.previousTestSpots.empty());

    // Neither list takes in "朋友", whose mark only has a lost character, nor "中", which is lost by
    // its score.
    EXPECT_EQ(resultWords(state.weaknessWords), QStringList{"水"});
    EXPECT_EQ(resultWords(state.wrongWords), QStringList{"天"});

    EXPECT_EQ(state.speed1, 1);
    EXPECT_EQ(state.speed2, 4);
    EXPECT_EQ(state.speed3, 2);
    EXPECT_EQ(state.speed4, 0);
    // Levels 1, 4 and 2 in the first three parts lead to the text about a speed that swings
    // between fast and slow.
    EXPECT_EQ(state.speedEvaluate,
              QStringLiteral("请注意，您的整体语速呈现忽快忽慢的现象，需要及时纠正。会影"
                             "响您的吐字归音与词句的语流音变，造成分数不稳定。请稳定语速"
                             "，不急不慢，平缓适中。"));
    EXPECT_EQ(state.volume1, 2);
    EXPECT_EQ(state.volume4, 3);
    // The overall text stays at normal although volume4 has level 3.
    EXPECT_EQ(state.volumeEvaluate, QStringLiteral("您的整体音量处于正常状态，请继续保持。"));
    // The marks were in the database, so the result file was never asked for.
    EXPECT_EQ(server.requests(kStoredOnlyPath).size(), 0);
}

TEST_F(MachineResultProviderTest, TheLettersAndCategoriesAreScoredAndSortedWeakestFirst) {
    const QString id = QStringLiteral("123_letters");
    DBHelper::insertAll(appContext().database(), handWorkedPins(id));
    open(machineResultPaper(id));
    const MachineResultModel& state = provider.state();
    // "shan1" scores 90 and "peng2,you3" 70; "y" never counts as an initial.
    QStringList initials;
    for (const Letters& entry : state.smLetters) {
        initials.push_back(entry.letter);
    }
    // "p" has 70 and "sh" 90, so "p" comes first.
    EXPECT_EQ(initials, (QStringList{"p", "sh"}));
    QStringList finals;
    for (const Letters& entry : state.ymLetters) {
        finals.push_back(entry.letter);
    }
    // Equal scores keep the finals table's order ("ou" before "eng").
    EXPECT_EQ(finals, (QStringList{"ou", "eng", "an"}));
    for (const auto* list :
         {&state.smPronounceAnalysis, &state.ymPronounceAnalysis, &state.tonePronounceAnalysis}) {
        // The comparison is strict, so neighbours with equal averages count as sorted.
        EXPECT_TRUE(std::is_sorted(list->begin(), list->end(), [](const auto& a, const auto& b) {
            return a.averageScore < b.averageScore;
        }));
    }
    EXPECT_EQ(state.smPronounceAnalysis.size(), provider.aiPaperPhonemeSubBySM.size());
}

// The provider's initials are listed weakest first, and the extra ones start at the fourth entry:
// the first three, "b", "p" and "m", never appear in the results.
TEST_F(MachineResultProviderTest, TheExtraWeakInitialsDependOnTheScoreBand) {
    provider.edit().smLetters = {{"b", 10}, {"p", 20}, {"m", 30}, {"f", 40},
                                 {"d", 50}, {"t", 60}, {"n", 70}, {"l", 80}};
    struct Case {
        double score;
        QStringList names;
    };
    // Above 90 there are no extra initials, from 80 to 90 there are two, and below 80 four. The
    // bounds 90 and 80 both belong to the middle band. NaN fails both comparisons and so ends up
    // in the middle band as well.
    const Case cases[] = {
        {95, {}},
        {90.5, {}},
        {90, {"f", "d"}},
        {80, {"f", "d"}},
        {79.9, {"f", "d", "t", "n"}},
        {std::numeric_limits<double>::quiet_NaN(), {"f", "d"}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(provider.getExtraLetters(c.score), c.names) << c.score;
    }
    // With four entries just one is left after the first three. The result is then shorter, and
    // nothing past the end of the list is read.
    provider.edit().smLetters.resize(4);
    EXPECT_EQ(provider.getExtraLetters(70), QStringList{"f"});
}

TEST_F(MachineResultProviderTest, TheWeakInitialHintNeedsNamedLettersUntilItIsDismissed) {
    struct Case {
        QString text;
        bool shown;
    };
    // The hint needs the phrase with plain brackets and at least one letter between them. A lone
    // space in the brackets is not enough.
    const Case cases[] = {
        {"", false},
        {"声母整体掌握较好。", false},
        {"本次测试相对薄弱的有( )。", false},
        {"本次测试相对薄弱的有（zh、ch）。", false},  // full-width brackets are not the phrase
        {"本次测试相对薄弱的有(zh、ch、sh)。，建议进行{单项训练}", true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(provider._shouldShowWeakConsonantHint(c.text), c.shown) << c.text.toStdString();
    }

    // Sets the flag by hand, so that the first dismissal has something to change and the second
    // has not.
    provider.edit().showWeakConsonantHint = true;
    int published = 0;
    provider.addListener([&](const MachineResultModel&, const MachineResultModel& next) {
        ++published;
        EXPECT_FALSE(next.showWeakConsonantHint);
    });
    provider.dismissWeakConsonantHint();
    EXPECT_EQ(published, 1);
    // The hint is already gone, so a second dismissal must not notify the listeners again.
    provider.dismissWeakConsonantHint();
    EXPECT_EQ(published, 1);
    // This text names a letter and would have shown the hint before. The provider remembers the
    // dismissal apart from the flag in its state.
    EXPECT_FALSE(
        provider._shouldShowWeakConsonantHint(QStringLiteral("本次测试相对薄弱的有(zh)。")));
}

// Calls the letter calculation directly. Several finals are shown under the same name, and the
// list must hold such a name once, with the entry that has a score.
TEST(MachineResultLettersTest, EachShownNameIsListedOnceWithTheScoredEntry) {
    const auto pin = [](const QString& word, const QString& pinyin) {
        auto mark = std::make_shared<DyeWordPin>();
        mark->sub = 0;
        mark->word = word;
        mark->pinyin = pinyin;
        mark->score = 80;
        mark->dye = QStringLiteral("0");
        mark->consonantScore = mark->rhymeScore = mark->toneScore = QStringLiteral("80");
        return mark;
    };
    const auto names = [](const std::vector<Letters>& letters) {
        QStringList shown;
        for (const Letters& entry : letters) {
            shown.push_back(entry.letter);
        }
        return shown;
    };
    // A default user is enough here, as the marks come in through the argument.
    const UserInfo learner;
    const std::vector<Letters> onlyU =
        machine_result::_calculateLetterList({{pin(QStringLiteral("不"), "bù")}, learner});
    const std::vector<Letters> both = machine_result::_calculateLetterList(
        {{pin(QStringLiteral("不"), "bù"), pin(QStringLiteral("绿"), "lǜ")}, learner});
    for (const auto* letters : {&onlyU, &both}) {
        const QStringList shown = names(*letters);
        EXPECT_EQ(shown.count(QStringLiteral("ü")), 1);
        EXPECT_EQ(shown.count(QStringLiteral("üan")), 1);
        EXPECT_EQ(shown.count(QStringLiteral("ün")), 1);
        EXPECT_FALSE(shown.contains(QStringLiteral("u")));
        // Three fewer than the two tables together, one for each of "ü", "üan" and "ün", which the
        // lists show once.
        EXPECT_EQ(letters->size(), static_cast<size_t>(PhonemeUtils::shengMu().size() +
                                                       PhonemeUtils::yunMu().size() - 3));
    }
    // The name must be in the list: indexOf gives -1 for an unknown one, which as a size_t would
    // be an index far past the end.
    const auto scoreOf = [&names](const std::vector<Letters>& letters, const QString& name) {
        return letters[static_cast<size_t>(names(letters).indexOf(name))].score;
    };
    // Although "不" is the only word, the "ü" entry has a score, so the merge kept the scored entry
    // and not an empty one of the same name.
    EXPECT_GT(scoreOf(onlyU, QStringLiteral("ü")), 0);
    // Both words score 80, so the second one leaves the value as it was.
    EXPECT_EQ(scoreOf(both, QStringLiteral("ü")), scoreOf(onlyU, QStringLiteral("ü")));
    EXPECT_GT(scoreOf(both, QStringLiteral("l")), 0);
}

TEST_F(MachineResultProviderTest, MarksOnlyInTheResultFileAreDownloadedStoredAndThenReadBack) {
    const QString id = QStringLiteral("123_1797228000000");
    AiPaper paper = machineResultPaper(id);
    paper.wordResult = server.url(kStoredOnlyPath).toString();
    // No marks are stored under this id, so the provider has to fetch them from the address in
    // wordResult.
    open(paper);

    const MachineResultModel& first = provider.state();
    ASSERT_TRUE(first.dataLoaded);
    EXPECT_EQ(resultWords(*first.wordPins), (QStringList{"北", "南"}));
    EXPECT_EQ(resultWords(*first.termPins), QStringList{"朋友"});
    // The repeated character stays in the list twice; marks are not merged by their word.
    EXPECT_EQ(resultWords(*first.articlePins), (QStringList{"爷", "爷"}));
    EXPECT_EQ(resultWords(*first.topicPins), QStringList{"我"});
    // Two characters, one term, two marks of the article and one of the topic make six rows.
    EXPECT_EQ(DyeWordPinDao(appContext().database()).getDyeWordPinListByAiPaper(id).size(), 6u);
    EXPECT_EQ(server.requests(kStoredOnlyPath).size(), 1);

    // Empties the state, so the marks checked after the second opening cannot be left over from
    // the first.
    provider.clear();
    open(paper);
    EXPECT_EQ(provider.state().wordPins->size(), 2u);
    // Still one request: the second opening read the stored rows.
    EXPECT_EQ(server.requests(kStoredOnlyPath).size(), 1);
}

TEST_F(MachineResultProviderTest, AResultFileThatCannotBeReadStoresNothingAndLoadsEmpty) {
    // In the last case one part is a proper list and another is not. The whole file is then
    // refused, so no half of an exam is stored.
    const struct {
        const char* how;
        int status;
        const char* body;
    } cases[] = {
        {"missing", 404, R"({"code":404})"},
        {"empty", 200, ""},
        {"no JSON", 200, "<html>busy</html>"},
        {"a part that is no list", 200, R"({"wordResult":[{"w":"北"}],"termResult":5})"},
    };
    // The cases share one id, so a row stored by one of them would be found by the next and fail
    // it.
    const QString id = QStringLiteral("123_1797228000000");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.how);
        ASSERT_TRUE(
            server.script(StandinServer::Script(kStoredOnlyPath).status(c.status).body(c.body)));
        AiPaper paper = machineResultPaper(id);
        paper.wordResult = server.url(kStoredOnlyPath).toString();
        provider.clear();
        open(paper);
        // An unreadable file counts as an exam without marks and not as a failed load.
        EXPECT_TRUE(provider.state().dataLoaded);
        EXPECT_FALSE(provider.state().loadError);
        EXPECT_TRUE(provider.state().wordPins->empty());
        EXPECT_TRUE(DyeWordPinDao(appContext().database()).getDyeWordPinListByAiPaper(id).empty());
    }
}

TEST_F(MachineResultProviderTest, NoStoredMarksAndNoResultFileLoadEmpty) {
    open(machineResultPaper(QStringLiteral("123_nothing")));
    const MachineResultModel& state = provider.state();
    EXPECT_TRUE(state.dataLoaded);
    EXPECT_FALSE(state.loadError);
    EXPECT_TRUE(state.wordPins->empty());
    EXPECT_TRUE(state.articlePins->empty());
    // The chart gets its five points even when there is nothing to score.
    EXPECT_EQ(state.currentTestSpots.size(), 5u);
}

TEST_F(MachineResultProviderTest, APreviousExamAddsItsOwnFivePointsAndReopeningKeepsFive) {
    const QString id = QStringLiteral("123_now");
    const QString previousId = QStringLiteral("123_before");
    DBHelper::insertAll(appContext().database(), handWorkedPins(id));
    // The previous exam: four characters, one lost: (1 - 1 / 4 * 3) * 100 = 25.0; its pause
    // pair stays uncombined.
    std::vector<DyeWordPin> previous;
    for (const char* word : {"甲", "乙", "丙"}) {
        previous.push_back(machineResultPin(previousId, 0, QString::fromUtf8(word), 80.0));
    }
    previous.push_back(machineResultPin(previousId, 0, QStringLiteral("丁"), 0.0));
    // The pause marks have a score of 0 but are not characters. Counted, they would make 3 lost of
    // 6 and push the completeness down to -50.
    previous.push_back(machineResultPin(previousId, 2, QStringLiteral("/"), 0.0));
    previous.push_back(machineResultPin(previousId, 2, QStringLiteral("/"), 0.0));
    DBHelper::insertAll(appContext().database(), previous);

    // Opening the same pair twice shows that the points are built anew and not added to the
    // earlier ones, which would make ten.
    for (int opening = 0; opening < 2; ++opening) {
        open(machineResultPaper(id), machineResultPaper(previousId));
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

    // A previous exam whose marks were never stored is not charted at 0: it has no points.
    open(machineResultPaper(id), machineResultPaper(QStringLiteral("123_missing")));
    EXPECT_TRUE(provider.state().dataLoaded);
    EXPECT_EQ(provider.state().currentTestSpots.size(), 5u);
    EXPECT_TRUE(provider.state().previousTestSpots.empty());
}

// The page is closed while the result file is still on its way. Neither an answer with marks nor a
// server error may reach the state afterwards.
TEST_F(MachineResultProviderTest, ALoadStillRunningWhenItsPageClosesPublishesNothing) {
    struct Case {
        const char* name;
        int status;
    };
    for (const Case& test : {Case{"analysed", 200}, Case{"failed", 500}}) {
        SCOPED_TRACE(test.name);
        // The delay of 300 ms keeps the request open while clear() runs below; without it there
        // would be no late answer to test.
        ASSERT_TRUE(server.script(StandinServer::Script(kStoredOnlyPath)
                                      .status(test.status)
                                      .body(R"({"wordResult":[{"w":"北","p":"běi","d":"0"}]})")
                                      .delayMs(300)));
        // An id for each case, so that rows stored by the first cannot serve the second without a
        // request.
        AiPaper closed = machineResultPaper(QStringLiteral("123_closed_") + test.name);
        closed.wordResult = server.url(kStoredOnlyPath).toString();
        bool done = false;
        // The coroutine reads its captures through the lambda object, so the lambda and the
        // variables it refers to must live until the load has ended. That is why it has a name
        // instead of being called where it is written.
        auto opening = [&]() -> QCoro::Task<void> {
            co_await provider.initData(closed, true, std::nullopt);
            done = true;
        };
        // A QCoro task starts at once and runs to its first wait, so the load is under way when
        // the next line clears the provider.
        QCoro::Task<void> load = opening();
        provider.clear();
        // The state is checked after the late load has run to its end. Checked earlier, it would
        // look empty in either case.
        ASSERT_TRUE(resultEventually([&] { return done; }));
        QCoro::waitFor(std::move(load));
        // The next result page finds the provider as the closed page left it.
        EXPECT_FALSE(provider.state().dataLoaded);
        EXPECT_FALSE(provider.state().loadError);
        EXPECT_TRUE(provider.state().wordPins->empty());
    }
}

TEST_F(MachineResultProviderTest, TwoQuickOpeningsEndShowingTheSecondExamOnly) {
    const QString slowId = QStringLiteral("123_1797228000000");
    const QString quickId = QStringLiteral("123_quick");
    DBHelper::insertAll(appContext().database(), handWorkedPins(quickId));
    // The first exam's file takes 400 ms, long enough for the second exam, read from the database,
    // to overtake it.
    ASSERT_TRUE(server.script(StandinServer::Script(kStoredOnlyPath)
                                  .body(R"({"wordResult":[{"w":"北","p":"běi","d":"0"}]})")
                                  .delayMs(400)));
    AiPaper slow = machineResultPaper(slowId);
    slow.wordResult = server.url(kStoredOnlyPath).toString();

    bool slowDone = false;
    auto slowOpening = [&]() -> QCoro::Task<void> {
        co_await provider.initData(slow, true, std::nullopt);
        slowDone = true;
    };
    QCoro::Task<void> first = slowOpening();
    // The first page closes while its file is still loading, and the second opens right after.
    provider.clear();
    open(machineResultPaper(quickId));
    // Waits for the slow load to finish, since that is the moment when it could overwrite the
    // second exam.
    ASSERT_TRUE(resultEventually([&] { return slowDone; }));
    QCoro::waitFor(std::move(first));

    const MachineResultModel& state = provider.state();
    EXPECT_EQ(state.aiPaper->id, quickId);
    EXPECT_TRUE(state.dataLoaded);
    // The slow file holds a single mark, so ten marks can only be those of the second exam.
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
    // The first answer carries a comment but comes after 500 ms, when the second paper is already
    // open.
    ASSERT_TRUE(server.script(
        StandinServer::Script(kScoreCommentPath).body(comment.dump().c_str()).delayMs(500)));
    const ResultTestJson none = {{"success", true}, {"code", 200}, {"msg", "success"}};
    // Queued behind the late answer, for the second paper: a success without data, so any comment
    // found at the end would belong to the first paper.
    ASSERT_TRUE(server.script(StandinServer::Script(kScoreCommentPath).body(none.dump().c_str())));

    open(machineResultPaper(QStringLiteral("123_first")));
    // The first paper's request takes the late answer before the second paper asks.
    ASSERT_TRUE(resultEventually([&] { return server.requests(kScoreCommentPath).size() == 1; }));
    provider.clear();
    open(machineResultPaper(QStringLiteral("123_second")));
    ASSERT_TRUE(resultEventually([&] { return server.requests(kScoreCommentPath).size() == 2; }));
    // Both answers have come once both requests have ended.
    ASSERT_TRUE(resultEventually([] { return appContext().tasks().running() == 0; }));
    EXPECT_FALSE(provider.state().hasTaskComment);
    EXPECT_FALSE(provider.state().taskComment.has_value());
}

TEST_F(MachineResultProviderTest, TheTeachersCommentOfTheOpenPaperIsKept) {
    open(machineResultPaper(QStringLiteral("123_commented")));
    // open() can return before the comment has come, so the test waits for the flag.
    ASSERT_TRUE(resultEventually([&] { return provider.state().hasTaskComment; }));
    ASSERT_TRUE(provider.state().taskComment.has_value());
    EXPECT_EQ(provider.state().taskComment->adminName, QStringLiteral("王老师"));
    const QJsonArray asked = server.requests(kScoreCommentPath);
    ASSERT_EQ(asked.size(), 1);
}

TEST_F(MachineResultProviderTest, ChangingTheTabPublishesANewStateWithTheRestUnchanged) {
    DBHelper::insertAll(appContext().database(), handWorkedPins(QStringLiteral("123_tab")));
    open(machineResultPaper(QStringLiteral("123_tab")));
    // A copy and not a reference, because the provider's own state changes with the tab and there
    // would be nothing left to compare with.
    const MachineResultModel before = provider.state();
    int published = 0;
    provider.addListener(
        [&](const MachineResultModel&, const MachineResultModel&) { ++published; });
    provider.changeTabIndex(2);
    EXPECT_EQ(published, 1);
    EXPECT_EQ(provider.state().currentTabIndex, 2);
    EXPECT_EQ(provider.state().wordPins, before.wordPins);
    EXPECT_EQ(provider.state().currentTestSpots, before.currentTestSpots);
    EXPECT_EQ(provider.state().speedEvaluate, before.speedEvaluate);
}

TEST_F(MachineResultProviderTest, ClearEmptiesTheSharedListsInPlaceWithoutPublishing) {
    DBHelper::insertAll(appContext().database(), handWorkedPins(QStringLiteral("123_clear")));
    open(machineResultPaper(QStringLiteral("123_clear")));
    // Copying the state does not copy the marks: the copy refers to the same lists as the
    // provider, as a page's copy does.
    const MachineResultModel published = provider.state();
    // Makes sure that there was something to empty; otherwise the checks after clear() would pass
    // on a load that had failed.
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
    // The state still has a paper after clear(), but one with an empty id.
    EXPECT_TRUE(provider.state().aiPaper->id.isEmpty());
    EXPECT_TRUE(provider.state().currentTestSpots.empty());
}

TEST_F(MachineResultProviderTest, SwitchedOnRetestsCollectTheWrongWordsOnceAndRefreshThem) {
    const QString id = QStringLiteral("123_retest");
    DBHelper::insertAll(appContext().database(), handWorkedPins(id));
    open(machineResultPaper(id));
    // With the retest switch not turned on, the wrong words of the exam are not collected, though
    // the marks contain two.
    EXPECT_FALSE(provider.state().hasWrongWord);
    EXPECT_FALSE(provider.wrongWordRetestModel.has_value());

    // Changes the switch in the global provider, where the result provider looks it up on loading.
    // The paper has to be opened again for it to take effect.
    OnlineParamProvider& remote = globalProvider().readNotifier(onlineParamProvider);
    OnlineParamModel switchedOn = remote.state();
    switchedOn.wrong_word_retest = WrongWordRetestModel{};
    switchedOn.wrong_word_retest->switchStr = QStringLiteral("on");
    remote.setState(switchedOn);

    provider.clear();
    open(machineResultPaper(id));
    const MachineResultModel& state = provider.state();
    ASSERT_TRUE(state.hasWrongWord);
    ASSERT_TRUE(state.wrongWord.has_value());
    // Weak or wrong marks of the three parts: "水" (1) and "天" (2); "朋友" only lost one.
    QStringList words;
    for (const DyeWordPin& pin : state.wrongWord->getAllWordList()) {
        words.push_back(pin.word.value_or(QString()));
    }
    EXPECT_EQ(words, (QStringList{"水", "天"}));
    ASSERT_TRUE(provider.wrongWordRetestModel.has_value());
    // The -1 stands for a missing id. If the second opening had no id either, the comparison below
    // would still fail, as an empty optional does not equal -1.
    const int64_t setId = state.wrongWord->id.value_or(-1);

    // A second opening with the same range finds the stored set.
    provider.clear();
    open(machineResultPaper(id));
    ASSERT_TRUE(provider.state().wrongWord.has_value());
    EXPECT_EQ(provider.state().wrongWord->id, setId);

    // A copy is changed and written straight to the database, so the provider knows nothing of the
    // new counts until refreshWrongWord reads them.
    WrongWord retested = *provider.state().wrongWord;
    retested.correctCount = 1;
    retested.testCount = 1;
    WrongWordDao(appContext().database()).updateWrongWord(retested);
    QCoro::waitFor(provider.refreshWrongWord());
    EXPECT_EQ(provider.state().wrongWord->correctCount, 1);
    EXPECT_EQ(provider.state().wrongWord->testCount, 1);
}

TEST(MachineResultSlashTest, PauseMarksCombineAsPairs) {
    struct Case {
        QStringList given;
        QStringList combined;
        QStringList scored;
    };
    // Two neighbouring marks become one "//"; a single one, the third of three, and a pair at the
    // very start are dropped. The scored article runs up to and including the last "//", as in
    // "a", "//" out of "a", "//", "b", "c". Without a "//" it is the whole list.
    const Case cases[] = {
        {{"a", "/", "/", "b", "/", "c"}, {"a", "//", "b", "c"}, {"a", "//"}},
        {{"/", "/", "a"}, {"a"}, {"a"}},
        {{"a", "/", "/", "/", "b"}, {"a", "//", "b"}, {"a", "//"}},
        {{"a", "b", "/", "c"}, {"a", "b", "c"}, {"a", "b", "c"}},
        {{"a", "b"}, {"a", "b"}, {"a", "b"}},
        {{}, {}, {}},
    };
    for (const Case& c : cases) {
        // Built anew for every case, because _combineSlash changes the list it is given.
        DyeWordPinList pins = resultPinList(c.given);
        MachineResultProvider::_combineSlash(pins);
        EXPECT_EQ(resultWords(pins), c.combined) << c.given.join(u' ').toStdString();
        // Works on the list that was just combined: it looks for "//", which exists only after
        // that step.
        EXPECT_EQ(resultWords(MachineResultProvider::_getArticle400Pins(pins)), c.scored)
            << c.given.join(u' ').toStdString();
    }
}

TEST(MachineResultSlashTest, AnEndMarkEndsTheScoredArticle) {
    DyeWordPinList pins = resultPinList({"a", "b", "c"});
    // The mark with the flag is still scored, and what follows it is cut off.
    pins[1]->isEndMark = true;
    EXPECT_EQ(resultWords(MachineResultProvider::_getArticle400Pins(pins)),
              (QStringList{"a", "b"}));
}

TEST(MachineResultTestAgainTest, APaperIndexGoesBackToItsChapterOrIsSkipped) {
    struct Case {
        int64_t testIndex;
        QString region;
        QString expectedRegion;
        std::optional<int> expectedChapter;
    };
    // Indices from 100 to 299 lose 100 to give the chapter, so 105 becomes 5, and a small one such
    // as 7 is the chapter already. 2000 counts only together with a region, which is then returned
    // without a chapter.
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
