#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include <QCoreApplication>
#include <QFile>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>

#include <nlohmann/json.hpp>

#include "common/provider/app_providers.h"
#include "config/size_extension.h"
#include "framework/app_context.h"
#include "framework/event_bus_util.h"
#include "framework/global_providers.h"
#include "framework/service_locator.h"
#include "lib_base/custom_scroll/kx_scroll_view.h"
#include "lib_base/route/navigator.h"
#include "lib_base/utils/preference_keys.h"
#include "lib_base/utils/sp_util.h"
#include "main/app_init.h"
#include "network/sentence_800/sentence_api.h"
#include "new/utils/session_services.h"
#include "page/sentence_800/practice_record/practice_record_page.h"
#include "page/sentence_800/sentence_800_services.h"
#include "page/sentence_800/sentence_learning/sentence_learning_page.h"
#include "page/sentence_800/sentence_practice/sentence_practice_page.h"
#include "page/sentence_800/sentence_practice/widgets/practice_list_views.h"
#include "page/sentence_800/sentence_practice/widgets/segmented_tabs.h"
#include "page/sentence_800/sentence_practice/widgets/sentence_card.h"
#include "page/sentence_800/sentence_practice/widgets/stat_cards.h"
#include "page/sentence_800/sentence_practice/widgets/tab_navigation.h"
#include "support/controls_grab.h"
#include "support/controls_tap.h"
#include "support/floating_clearance.h"
#include "support/http_test_fixture.h"
#include "support/provider_container.h"
#include "support/scoped_environment.h"
#include "support/sentence_800/sentence_task_outcome.h"

namespace {

using sentence800::SentenceApi;
using sentence800::SentenceItem;
using sentence800::SentencePracticePreferenceStore;
using sentence800::SentencePracticeType;
using Json = nlohmann::ordered_json;

// Prefix shared by the scripted replies, the request counts and the directly posted round, so an
// endpoint is named the same way in each of them.
const QString kHomeService = QStringLiteral("/zelTestDuxue/commonSentence/");

// Builds one sentence of a list reply. The text and pinyin are fixed because the tests that use it
// tell sentences apart by number and group them by the two category names.
Json homeSentenceJson(const QString& number, const QString& category, const QString& sub) {
    return {{"sentenceNumber", number.toStdString()},
            {"sentence", "你好。"},
            {"sentenceWithPinyin", "你好(nǐ hǎo)。"},
            {"catName", category.toStdString()},
            {"subCatName", sub.toStdString()}};
}

// Builds the data part of a daily reply. An empty roundId is still sent, as an empty string, which
// lets a test tell an empty round from a real one.
Json homeDaily(const QString& level, bool allManuallyMastered, Json sentences,
               const QString& roundId = QStringLiteral("round_1")) {
    return {{"roundId", roundId.toStdString()},
            {"level", level.toStdString()},
            {"allManuallyMastered", allManuallyMastered},
            {"sentences", std::move(sentences)}};
}

// Keeps the order of the list, so comparing the result checks the order as well as the membership.
std::vector<QString> numbersOf(const std::vector<SentenceItem>& sentences) {
    std::vector<QString> numbers;
    for (const SentenceItem& sentence : sentences) {
        numbers.push_back(sentence.sentenceNumber);
    }
    return numbers;
}

// Returns a pointer into the given list, or null when the number is absent. A reload may replace
// the list, so look the sentence up again afterwards instead of keeping the pointer.
const SentenceItem* findSentence(const std::vector<SentenceItem>& sentences,
                                 const QString& number) {
    for (const SentenceItem& sentence : sentences) {
        if (sentence.sentenceNumber == number) {
            return &sentence;
        }
    }
    return nullptr;
}

// The home page as the root of a shown navigator, against the stand-in's fixture learner "123",
// with the feature's files in a temporary HOME.
class SentencePracticePageTest : public HttpStandinTest {
protected:
    // Stores learner "123" before a page exists, because the state file used by one of the tests
    // carries that id in its name. Each test also gets a new provider container, so global
    // provider state does not carry over from the test before.
    void SetUp() override {
        HttpStandinTest::SetUp();
        // A fatal failure here makes gtest skip the test body, so no test runs without its own
        // HOME directory.
        ASSERT_TRUE(home_.isValid());
        sessionStore().putObject(PreferenceKeys::userInfo, Json{{"userId", "123"}});
        setupServiceLocator(getIt());  // the level-test switch reaches the tab state through it
        globalProvider().setContainer(std::make_shared<ProviderContainer>());
    }

    void TearDown() override {
        // The order matters: the navigator and its page go first, then the tasks they started get
        // up to five seconds to finish, and last the objects waiting in deleteLater are destroyed.
        // Otherwise work from this test could run on into the next one.
        navigator_.reset();
        EXPECT_TRUE(QTest::qWaitFor([] { return appContext().tasks().running() == 0; }, 5000));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // A fresh home page, once its first load is applied.
    SentencePracticePage* open() {
        // The previous navigator is destroyed before its successor is built, so two navigators are
        // not alive at once with the same key_. Tests that loop over cases call open() again and
        // must drop the page pointer from the earlier call.
        navigator_.reset();
        Navigator::Options options;
        options.key = &key_;
        // Answers whatever route is asked for with the practice page, which makes it the root
        // whose page is fetched below.
        options.onGenerateRoute = [](const RouteSettings& settings) {
            return std::make_unique<Route>(settings,
                                           new SentencePracticePage(sentence800Services()));
        };
        navigator_ = std::make_unique<Navigator>(options);
        navigator_->resize(1229, 768);
        navigator_->show();
        auto* page = qobject_cast<SentencePracticePage*>(navigator_->routes().front()->page());
        // ASSERT macros return void and cannot be used in a function that returns a value. The
        // failure is therefore only recorded here, and callers check the pointer themselves before
        // using it.
        EXPECT_NE(page, nullptr);
        EXPECT_TRUE(page && idle(*page));
        return page;
    }

    // Waits up to five seconds until the loading flag is down and no task runs. It returns at once
    // if a reload has not begun yet, so after an event or a pop the tests first wait for a sign of
    // that reload, such as a higher request count, and only then call this.
    static bool idle(const SentencePracticePage& page) {
        return QTest::qWaitFor(
            [&] { return !page.isLoading() && appContext().tasks().running() == 0; }, 5000);
    }

    // Waits for the coroutine to end and reports its error text on failure. It suits calls that
    // finish by themselves; a start that pushes a page is handed to the app's tasks instead, so
    // the test can go on to inspect that page.
    static void run(QCoro::Task<void> task) {
        const auto outcome = settle(std::move(task));
        EXPECT_TRUE(outcome.value) << outcome.errorText().toStdString();
    }

    // The page pushed over the home, once it is on top.
    template <class Page>
    Page* pushed() {
        // Two routes mean the home plus one pushed page. Null comes back both when nothing was
        // pushed within three seconds and when the page on top has another type, so one null check
        // in the caller covers both.
        if (!QTest::qWaitFor([&] { return navigator_->routes().size() == 2; }, 3000)) {
            return nullptr;
        }
        return qobject_cast<Page*>(navigator_->currentRoute()->page());
    }

    static void answer(const QString& endpoint, const Json& data, int times = 1) {
        const Json envelope = {{"success", true}, {"code", 200}, {"msg", "ok"}, {"data", data}};
        ASSERT_TRUE(server().script(StandinServer::Script(kHomeService + endpoint)
                                        .body(QByteArray::fromStdString(envelope.dump()))
                                        .times(times)));
    }

    // Scripts HTTP 500 for the given number of requests. The number has to match the loads the
    // test expects to fail, or a leftover refusal would hit a later request.
    static void refuse(const QString& endpoint, int times) {
        ASSERT_TRUE(server().script(
            StandinServer::Script(kHomeService + endpoint).status(500).times(times)));
    }

    // Counts since the server's record began, including the first load made by open(). Tests
    // therefore compare with a baseline taken earlier or include that first request in the
    // expected number.
    static qsizetype requestCount(const QString& endpoint) {
        return server().requests(kHomeService + endpoint).size();
    }

    // Opening with WriteOnly truncates, so an existing file is replaced and not appended to. The
    // file is closed when the function returns, before the page can read it.
    void writeHomeFile(const QString& name, const QByteArray& bytes) {
        QFile file(home_.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    // Gives JSON null when the file cannot be opened and a discarded value when it does not parse,
    // because exceptions are turned off. Neither equals an expected object, so both cases show up
    // as a failed comparison.
    static Json savedPreferences() {
        QFile file(SentencePracticePreferenceStore::prefFile());
        if (!file.open(QIODevice::ReadOnly)) {
            return nullptr;
        }
        return Json::parse(file.readAll().toStdString(), nullptr, false);
    }

    // Must stay above homeVariable_, whose initializer reads its path. Members are destroyed in
    // reverse order, so the environment object also goes before the directory does.
    QTemporaryDir home_;
    ScopedEnvironment homeVariable_{"HOME", home_.path().toUtf8()};
    ControlsTapper tapper_;
    NavigatorKey key_;
    // Declared after key_ because the navigator is given the key's address and has to be destroyed
    // before it.
    std::unique_ptr<Navigator> navigator_;
};

// A saved tab wins when it is a usable number, as with 2. Otherwise the level decides: tab 0 with
// a level, tab 1 without, which is how 5, the text "2" and broken JSON end up there. The category
// is matched by name: "学习工作" is the third group and gives index 2, while an unknown name or a
// number falls back to 0.
TEST_F(SentencePracticePageTest, TheTabIsRestoredFromTheLevelOrTheFileAndTheCategoryByName) {
    const struct {
        const char* name;
        // No value means the file does not exist, which is a different case from a file with
        // unusable content.
        std::optional<QByteArray> preferences;
        bool hasLevel;
        int tab;
        int category;
    } cases[] = {
        {"no file, a level", std::nullopt, true, 0, 0},
        {"no file, no level", std::nullopt, false, 1, 0},
        {"tab 5", R"({"selectedTabIndex":5})", true, 0, 0},
        {"tab as text", R"({"selectedTabIndex":"2"})", true, 0, 0},
        {"tab 2", R"({"selectedTabIndex":2})", false, 2, 0},
        {"not JSON", "selectedTabIndex=2", false, 1, 0},
        {"a list", "[2]", true, 0, 0},
        {"the third category", R"({"selectedTabIndex":1,"selectedCategoryName":"学习工作"})", true,
         1, 2},
        {"a gone category", R"({"selectedTabIndex":1,"selectedCategoryName":"旅行"})", true, 1, 0},
        {"a category number", R"({"selectedTabIndex":1,"selectedCategoryName":2})", true, 1, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one HOME, so without this a case that expects no file would read the one
        // written by the case before.
        QFile::remove(SentencePracticePreferenceStore::prefFile());
        if (c.preferences) {
            writeHomeFile(QStringLiteral(".lunet_sentence_practice_pref.json"), *c.preferences);
        }
        if (!c.hasLevel) {
            // A level of two blanks must count as no level. The cases with a level need no script,
            // since the fixture's daily reply has one.
            answer("dailyList", homeDaily(QStringLiteral("  "), false, Json::array()));
        }
        SentencePracticePage* page = open();
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(page->selectedTabIndex(), c.tab);
        EXPECT_EQ(page->selectedCategoryIndex(), c.category);
        // The page, the tab row and the segments each report a selected index, and the three must
        // agree after the restore.
        EXPECT_EQ(page->tabNavigation()->selectedIndex(), c.tab);
        EXPECT_EQ(page->tabNavigation()->tabs()->selectedIndex(), c.tab);
    }
}

// The saved file is changed behind the page's back between two loads. The tab chosen in the
// meantime stays at 2 although the file now says 0, while the category moves from index 1 to 2
// because its name is looked up again.
TEST_F(SentencePracticePageTest, TheTabIsRestoredOnceButTheCategoryAfterEveryLoad) {
    writeHomeFile(QStringLiteral(".lunet_sentence_practice_pref.json"),
                  R"({"selectedTabIndex":1,"selectedCategoryName":"生活起居"})");
    SentencePracticePage* page = open();
    ASSERT_NE(page, nullptr);
    ASSERT_EQ(page->selectedCategoryIndex(), 1);
    // Choosing a tab writes the file at once and keeps the category name already there, as the
    // comparison below shows.
    run(page->_selectTab(2));
    EXPECT_EQ(savedPreferences(), Json::parse(R"({"selectedTabIndex":2,
                                                 "selectedCategoryName":"生活起居"})"));
    // Another learner's choice in the file: the tab stays, the category follows the file.
    writeHomeFile(QStringLiteral(".lunet_sentence_practice_pref.json"),
                  R"({"selectedTabIndex":0,"selectedCategoryName":"学习工作"})");
    run(page->_loadData(true));
    EXPECT_EQ(page->selectedTabIndex(), 2);
    EXPECT_EQ(page->selectedCategoryIndex(), 2);
}

// With nine mastered sentences in the list, a server figure of 3 is raised to 9, while 12 is kept.
// The practised count has no such rule and is shown as the server sent it.
TEST_F(SentencePracticePageTest, TheMasteredCountIsTheLargerOfTheServersAndTheAllLists) {
    // The fixture's all list holds nine mastered sentences.
    const struct {
        int64_t server;
        int64_t shown;
    } cases[] = {{3, 9}, {12, 12}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.server);
        answer("userStat", {{"practicedCount", 18}, {"masteredCount", c.server}});
        SentencePracticePage* page = open();
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(page->userStat().masteredCount, c.shown);
        EXPECT_EQ(page->userStat().practicedCount, 18);
        const auto* stats = page->findChild<StatCardsRow*>();
        ASSERT_NE(stats, nullptr);
        // The second card carries the mastered figure with its unit attached, for example "9句".
        EXPECT_EQ(stats->cards().at(1)->figure(), QString::number(c.shown) + "句");
    }
}

TEST_F(SentencePracticePageTest, TheLearnersStateFileOverridesTheServersMasteredMarks) {
    // The server has 4 mastered and 1 not; the learner unmarked 4 and marked 1.
    writeHomeFile(QStringLiteral(".lunet_mastered_sentence_states_123.json"),
                  R"({"4":false,"1":true})");
    SentencePracticePage* page = open();
    ASSERT_NE(page, nullptr);
    // Both lists are checked because the learner's marks have to reach the whole list and the
    // daily one alike.
    for (const auto* list : {&page->allData().list, &page->dailyData().sentences}) {
        ASSERT_NE(findSentence(*list, "4"), nullptr);
        EXPECT_FALSE(findSentence(*list, "4")->mastered);
        EXPECT_TRUE(findSentence(*list, "1")->mastered);
        EXPECT_TRUE(findSentence(*list, "23")->mastered);  // no entry: the server's mark
    }
    // One mark is taken away and one added, so the count is 9 - 1 + 1 = 9. The figure alone would
    // not reveal an ignored state file; the checks per sentence above do that.
    EXPECT_EQ(page->userStat().masteredCount, 9);
    // A daily sentence the server calls mastered joins the run's mastered numbers.
    EXPECT_TRUE(SentenceApi::masteredSentenceNumbers().contains("43"));
}

TEST_F(SentencePracticePageTest, AFavouriteOfThisRunSurvivesAFailedFavouriteReply) {
    run(SentenceApi::loadMasteredFromDisk());  // binds the caches to the learner
    SentenceApi::favoritedSentenceNumbers().insert("2");
    // Only the first favourites request fails, so the reload further down gets the fixture's list.
    refuse("favoriteList", 1);
    SentencePracticePage* page = open();
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(page->favoriteData().list.empty());
    for (const auto* list : {&page->allData().list, &page->dailyData().sentences}) {
        EXPECT_TRUE(findSentence(*list, "2")->favorited);
        // Without the reply the server's favourites are not known.
        EXPECT_FALSE(findSentence(*list, "1")->favorited);
    }
    // The fixture's favourites are 1, 3, 18, 27, 44 and 60. Sentence 1 becomes a favourite through
    // this reply, while 2 is not in it and stays one only because this run's set still holds it.
    run(page->_loadData(true));
    EXPECT_EQ(page->favoriteData().list.size(), 6u);
    EXPECT_TRUE(findSentence(page->allData().list, "1")->favorited);
    EXPECT_TRUE(findSentence(page->allData().list, "2")->favorited);
}

// A silent reload fetches the figures, the daily list and the favourites again but reuses a whole
// list it already has. The refresh event is the forced case and fetches that list too.
TEST_F(SentencePracticePageTest, ASilentReloadKeepsTheAllListUnlessItIsForced) {
    SentencePracticePage* page = open();
    ASSERT_NE(page, nullptr);
    ASSERT_EQ(requestCount("allList"), 1);
    const qsizetype stats = requestCount("userStat");
    // The scripted list has one sentence against the fixture's 60, so the list size reveals
    // whether the page used a new reply or kept the old one.
    answer("allList", Json{{"list", Json::array({homeSentenceJson("1", "A", "a")})}}, 3);
    answer("favoriteList", Json{{"list", Json::array()}});

    run(page->_loadData(true));
    EXPECT_EQ(requestCount("allList"), 1);
    EXPECT_EQ(page->allData().list.size(), 60u);
    // The empty favourites reply was applied, which proves that the reload took place and left out
    // just the whole list.
    EXPECT_TRUE(page->favoriteData().list.empty());
    EXPECT_EQ(requestCount("userStat"), stats + 1);
    EXPECT_EQ(requestCount("dailyList"), 2);

    // The refresh event reloads silently with a fresh all list.
    EventBusUtil::getInstance().fire(EventSentence800Refresh{});
    ASSERT_TRUE(QTest::qWaitFor([] { return requestCount("allList") == 2; }));
    ASSERT_TRUE(idle(*page));
    EXPECT_EQ(numbersOf(page->allData().list), std::vector<QString>{"1"});
    EXPECT_FALSE(page->isLoading());
}

TEST_F(SentencePracticePageTest, CategoriesKeepTheOrderInWhichTheyFirstAppear) {
    answer("allList",
           Json{{"list",
                 Json::array({homeSentenceJson("1", "B", "b1"), homeSentenceJson("2", "A", "a1"),
                              homeSentenceJson("3", "B", "b2"), homeSentenceJson("4", "B", "b1"),
                              homeSentenceJson("5", "", "")})}});
    // Without a level and without a saved tab the page opens on tab 1, where the category chips
    // and the category's sentences are shown. The tab index 1 saved at the end of this test comes
    // from here as well.
    answer("dailyList", homeDaily(QString(), false, Json::array()));
    SentencePracticePage* page = open();
    ASSERT_NE(page, nullptr);
    const std::vector<CategoryGroup> groups = page->_categoryGroups();
    // Five sentences fall into three groups: B comes first because sentence 1 names it, then A,
    // then a group with an empty name for sentence 5, which is not dropped.
    ASSERT_EQ(groups.size(), 3u);
    EXPECT_EQ(groups[0].name, "B");
    EXPECT_EQ(groups[1].name, "A");
    EXPECT_EQ(groups[2].name, "");
    ASSERT_EQ(groups[0].subCategories.size(), 2u);
    EXPECT_EQ(groups[0].subCategories[0].name, "b1");
    EXPECT_EQ(numbersOf(groups[0].subCategories[0].sentences), (std::vector<QString>{"1", "4"}));
    // The category is flattened one sub-category after the other. Sentences 1 and 4 belong to b1
    // and 3 to b2, so the order is 1, 4, 3 and not the list's 1, 3, 4.
    EXPECT_EQ(numbersOf(page->_selectedCategorySentences()), (std::vector<QString>{"1", "4", "3"}));
    // Asking again must give the same groups and not add to the earlier ones.
    EXPECT_EQ(page->_categoryGroups().size(), 3u);
    EXPECT_EQ(page->tabNavigation()->categoryChip(0)->isVisible(), true);
    // The three groups have chips 0 to 2; an index past them gives null.
    EXPECT_EQ(page->tabNavigation()->categoryChip(3), nullptr);

    page->_selectCategory(7);  // outside the groups: ignored
    EXPECT_EQ(page->selectedCategoryIndex(), 0);
    tapper_.tap(page->tabNavigation()->categoryChip(1));
    EXPECT_EQ(page->selectedCategoryIndex(), 1);
    EXPECT_EQ(numbersOf(page->_currentSentences()), std::vector<QString>{"2"});
    // The file stores the category's name and not its position, which lets the choice be found
    // again when the order of the groups changes.
    EXPECT_EQ(savedPreferences(),
              Json::parse(R"({"selectedTabIndex":1,"selectedCategoryName":"A"})"));
}

TEST_F(SentencePracticePageTest, StartingOnTheAllTabRunsOverTheWholeListFromTheCategory) {
    writeHomeFile(QStringLiteral(".lunet_sentence_practice_pref.json"),
                  R"({"selectedTabIndex":1,"selectedCategoryName":"学习工作"})");
    SentencePracticePage* page = open();
    ASSERT_NE(page, nullptr);
    ASSERT_NE(page->startButton(), nullptr);
    EXPECT_EQ(page->startButton()->title(), "开始练习");
    EXPECT_EQ(page->bottomSpacerHeight(), 70);
    // What is practised differs from what is shown: the round takes the whole list of 60, while
    // the visible category starts at sentence 42.
    EXPECT_EQ(page->_practiceSourceSentences().size(), 60u);
    EXPECT_EQ(page->_currentSentences().front().sentenceNumber, "42");

    tapper_.tap(page->startButton()->tapArea());
    auto* learning = pushed<SentenceLearningPage>();
    ASSERT_NE(learning, nullptr);
    EXPECT_EQ(learning->round().sentences.size(), 60u);
    // The round opens at the first sentence of the chosen category. Number 42 is the 42nd in the
    // list, hence index 41.
    EXPECT_EQ(learning->currentIndex(), 41);
    EXPECT_EQ(learning->round().sentences[41].sentenceNumber, "42");
    EXPECT_EQ(learning->title(), "全部句子");
    EXPECT_EQ(learning->round().practiceType, SentencePracticeType::all);
    // A round id belongs to the daily practice; a round over the whole list has none.
    EXPECT_FALSE(learning->round().roundId);
    EXPECT_TRUE(learning->initialResults().empty());

    // Back on the home: a silent reload with a fresh all list, the category kept.
    const qsizetype all = requestCount("allList");
    ASSERT_TRUE(navigator_->pop());
    // Closing the learning page forces a fresh whole list, unlike closing the records page, which
    // leaves that list alone.
    ASSERT_TRUE(QTest::qWaitFor([&] { return requestCount("allList") == all + 1; }));
    ASSERT_TRUE(idle(*page));
    EXPECT_EQ(page->selectedCategoryIndex(), 2);
}

TEST_F(SentencePracticePageTest, StartingOnTheDailyTabPassesTodaysRoundOrNone) {
    const struct {
        const char* name;
        QString roundId;
        std::optional<QString> passed;
    } cases[] = {
        {"a round", "round_7", QStringLiteral("round_7")},
        {"an empty round", "", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The script covers the first load only. The reload after the pop gets the fixture's daily
        // list, which no longer matters to this case.
        answer("dailyList", homeDaily("二级甲等", false,
                                      Json::array({homeSentenceJson("7", "A", "a"),
                                                   homeSentenceJson("8", "A", "b")}),
                                      c.roundId));
        SentencePracticePage* page = open();
        ASSERT_NE(page, nullptr);
        ASSERT_EQ(page->selectedTabIndex(), 0);
        // Daily cards carry their sub-category and take no taps.
        const auto rows = page->findChildren<_FlatSentenceRow*>();
        // A row holds two cards, so two sentences make a single row.
        ASSERT_EQ(rows.size(), 1);
        EXPECT_EQ(rows[0]->left()->tapArea(), nullptr);
        EXPECT_EQ(rows[0]->left()->scoreBadge(), nullptr);

        appContext().tasks().start(page->_handleStartPractice());
        auto* learning = pushed<SentenceLearningPage>();
        ASSERT_NE(learning, nullptr);
        EXPECT_EQ(numbersOf(learning->round().sentences), (std::vector<QString>{"7", "8"}));
        EXPECT_EQ(learning->currentIndex(), 0);
        EXPECT_EQ(learning->title(), "每日20句");
        EXPECT_EQ(learning->round().practiceType, SentencePracticeType::daily);
        // The empty id from the server has to arrive as no value, not as an empty string.
        EXPECT_EQ(learning->round().roundId, c.passed);
        ASSERT_TRUE(navigator_->pop());
        ASSERT_TRUE(idle(*page));
    }
}

// The learner's round reaches the service while the learning page is open; the figures follow
// once it closes.
TEST_F(SentencePracticePageTest, AHandedInRoundShowsInTheFiguresWhenTheRoundCloses) {
    SentencePracticePage* page = open();
    ASSERT_NE(page, nullptr);
    ASSERT_EQ(page->selectedTabIndex(), 0);
    EXPECT_EQ(page->userStat().practicedCount, 18);
    EXPECT_EQ(page->userStat().masteredCount, 9);
    EXPECT_EQ(page->userStat().practiceDays, 3);

    appContext().tasks().start(page->_handleStartPractice());
    auto* learning = pushed<SentenceLearningPage>();
    ASSERT_NE(learning, nullptr);
    Json sentences = Json::array();
    // Scores all twenty sentences of the round, using the numbers the learning page really
    // received, so the posted round matches the one that is open.
    for (const SentenceItem& sentence : learning->round().sentences) {
        sentences.push_back(
            {{"sentenceNumber", sentence.sentenceNumber.toStdString()}, {"score", 95}});
    }
    ASSERT_EQ(sentences.size(), 20u);
    const Json round = {{"userId", "123"},
                        {"roundId", learning->round().roundId.value_or(QString()).toStdString()},
                        {"practiceId", "sentence_123_1"},
                        {"practiceType", "daily"},
                        {"score", 95},
                        {"sentences", sentences}};
    // The test hands the round in itself, in place of the learning page. It must arrive before the
    // pop, because closing the page triggers the reload that fetches the new figures.
    server().send("POST", kHomeService + "finishRound", QByteArray::fromStdString(round.dump()),
                  QStringLiteral("application/json"));
    ASSERT_TRUE(navigator_->pop());

    // The practice days go from 3 to 4 in this round, so that change signals that the new figures
    // have been applied. The others follow as 18 + 2 = 20 practised and 9 + 17 = 26 mastered.
    ASSERT_TRUE(QTest::qWaitFor([&] { return page->userStat().practiceDays == 4; }));
    ASSERT_TRUE(idle(*page));
    EXPECT_EQ(page->userStat().practicedCount, 20) << "two of today's were new";
    EXPECT_EQ(page->userStat().masteredCount, 26) << "17 of today's were not mastered yet";
    const auto* stats = page->findChild<StatCardsRow*>();
    ASSERT_NE(stats, nullptr);
    EXPECT_EQ(stats->cards().at(0)->figure(), "20句");
}

TEST_F(SentencePracticePageTest, TheRightCardOfTheSecondFavouriteRowOpensPositionThree) {
    writeHomeFile(QStringLiteral(".lunet_sentence_practice_pref.json"),
                  R"({"selectedTabIndex":2})");
    SentencePracticePage* page = open();
    ASSERT_NE(page, nullptr);
    const auto rows = page->findChildren<_FlatSentenceRow*>();
    ASSERT_EQ(rows.size(), 3);  // six favourites
    ASSERT_NE(rows[1]->right(), nullptr);
    EXPECT_EQ(rows[1]->right()->tagChip() != nullptr, true);

    // Rows and positions count from 0 with two cards to a row, so the right card of row 1 is
    // position 1 * 2 + 1 = 3, which is sentence 27.
    tapper_.tap(rows[1]->right()->tapArea());
    auto* learning = pushed<SentenceLearningPage>();
    ASSERT_NE(learning, nullptr);
    EXPECT_EQ(learning->currentIndex(), 3);
    EXPECT_EQ(numbersOf(learning->round().sentences),
              (std::vector<QString>{"1", "3", "18", "27", "44", "60"}));
    EXPECT_EQ(learning->title(), "收藏句子");
    EXPECT_EQ(learning->round().practiceType, SentencePracticeType::favorite);
    ASSERT_TRUE(navigator_->pop());
    EXPECT_TRUE(idle(*page));
}

TEST_F(SentencePracticePageTest, TheRecordEntryOpensTheRecordsAndReloadsSilentlyAfter) {
    SentencePracticePage* page = open();
    ASSERT_NE(page, nullptr);
    tapper_.tap(page->tabNavigation()->recordTapArea());
    ASSERT_NE(pushed<PracticeRecordPage>(), nullptr);
    // Taken while the records page is open, so the one extra request expected below can only come
    // from the return to the home.
    const qsizetype stats = requestCount("userStat");
    ASSERT_TRUE(navigator_->pop());
    ASSERT_TRUE(QTest::qWaitFor([&] { return requestCount("userStat") == stats + 1; }));
    ASSERT_TRUE(idle(*page));
    // Still the single request of the first load: coming back from the records reuses the whole
    // list.
    EXPECT_EQ(requestCount("allList"), 1);
}

TEST_F(SentencePracticePageTest, AtTheEndTheLastRowOfCardsLiesAboveTheStartButton) {
    // The daily pairs, and a category's headings with its odd last card.
    const struct {
        const char* tab;
        QByteArray preferences;
    } tabs[] = {
        {"daily", R"({"selectedTabIndex":0})"},
        {"all", R"({"selectedTabIndex":1,"selectedCategoryName":"生活起居"})"},
    };
    for (const auto& tab : tabs) {
        writeHomeFile(QStringLiteral(".lunet_sentence_practice_pref.json"), tab.preferences);
        SentencePracticePage* page = open();
        ASSERT_NE(page, nullptr);
        ASSERT_NE(page->startButton(), nullptr);
        for (const QSize& size : kMainWindowContentSizes) {
            const QString name =
                QString::fromLatin1(tab.tab) + QLatin1Char('_') + mainWindowSizeName(size);
            SCOPED_TRACE(name.toStdString());
            navigator_->resize(size);
            QScrollBar& bar = *page->scrollView()->verticalScrollBar();
            // A result of 0 means the last card just touches the button's edge; a negative one
            // would mean the button covers part of it at the end of the scroll.
            EXPECT_GE(clearanceAtTheEnd<SentenceCard>(bar, *page->scrollView()->widget(),
                                                      *page->startButton(), *navigator_),
                      0);
            // If the content fitted without scrolling, the clearance would say nothing about the
            // end of the list.
            EXPECT_GT(bar.maximum(), 0) << "the list scrolls";
            saveControlGrab(*navigator_, QStringLiteral("sentence_home_end_") + name);
        }
    }
}

// The reason for an empty daily tab decides the text: no level first, then everything mastered by
// hand, then the plain message. Only the missing level brings a button, which leads to the test
// and not to a practice.
TEST_F(SentencePracticePageTest, AnEmptyDailyTabExplainsItselfAndMaySendTheLearnerToTheTest) {
    const struct {
        const char* name;
        QString level;
        bool allMastered;
        QString text;
        std::optional<QString> button;
    } cases[] = {
        {"no level", "", false, "完成普通话水平等级测试后，系统将智能为您推荐每日学习句子。",
         QStringLiteral("前往测试")},
        {"all mastered", "二级甲等", true, "全部句子你已手动点击“已掌握”，当前无推荐句子练习。",
         std::nullopt},
        {"nothing today", "二级甲等", false, "当前暂无内容。", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The first case switches the app's current index to 1. Resetting it keeps that value from
        // leaking into the following cases.
        globalProvider().readNotifier(appProvider).setState(AppModel{});
        answer("dailyList", homeDaily(c.level, c.allMastered, Json::array()));
        SentencePracticePage* page = open();
        ASSERT_NE(page, nullptr);
        // Without a level the page would open on tab 1, so the daily tab is chosen explicitly. The
        // empty reply covers one request, so this also relies on the choice not fetching the daily
        // list again.
        run(page->_selectTab(0));
        ASSERT_NE(page->emptyView(), nullptr);
        EXPECT_EQ(page->emptyView()->text(), c.text);
        EXPECT_EQ(page->startButton() != nullptr, c.button.has_value());
        // The space below the list is 70 when a button floats over it and 16 when there is none.
        EXPECT_EQ(page->bottomSpacerHeight(), c.button ? 70 : 16);
        if (c.button) {
            EXPECT_EQ(page->startButton()->title(), *c.button);
            tapper_.tap(page->startButton()->tapArea());
            EXPECT_TRUE(QTest::qWaitFor(
                [] { return globalProvider().read(appProvider).currentIndex == 1; }, 2000));
        }
        // With nothing to practise, starting must end without pushing a page, so the home stays
        // the sole route.
        run(page->_handleStartPractice());
        EXPECT_EQ(navigator_->routes().size(), 1);
    }
}

TEST_F(SentencePracticePageTest, ChoosingATabWhoseListIsEmptyReloads) {
    answer("favoriteList", Json{{"list", Json::array()}});
    // Two refusals: one for the first load and one for the reload caused by choosing the
    // favourites tab.
    refuse("allList", 2);
    SentencePracticePage* page = open();
    ASSERT_NE(page, nullptr);
    ASSERT_EQ(page->selectedTabIndex(), 0);
    ASSERT_TRUE(page->allData().list.empty());

    // The favourites were empty, so choosing the tab loads again and gets the fixture's six. The
    // whole list is requested too, because a silent reload can keep that list only if it has one.
    run(page->_selectTab(2));
    EXPECT_EQ(requestCount("favoriteList"), 2);
    EXPECT_EQ(page->favoriteData().list.size(), 6u);
    EXPECT_EQ(requestCount("allList"), 2);  // the silent load still lacked it

    // The all tab reloads, and with the list still missing asks for it once more.
    refuse("allList", 2);
    // Drops messages from the earlier failed loads, so the comparison below sees just those of the
    // next choice.
    toasts_.clear();
    // The count goes from 2 to 4, one request by the silent reload and one made for this tab. Both
    // fail, yet the learner sees a single message.
    run(page->_selectTab(1));
    EXPECT_EQ(requestCount("allList"), 4);
    EXPECT_EQ(toasts_, QStringList{"加载全部句子失败"});
    EXPECT_EQ(page->emptyView()->text(), "当前暂无内容。");

    // Once it comes, the all tab shows it.
    toasts_.clear();
    // Tab 1 is already selected here. Choosing it again still loads, because its list is empty.
    run(page->_selectTab(1));
    EXPECT_EQ(page->allData().list.size(), 60u);
    EXPECT_TRUE(toasts_.isEmpty());
}

// The three cases fit the available width less 108, held between 210 and 270: 350 gives 242, 300
// would give 192 and is raised to 210, and 500 would give 392 and is cut to 270.
TEST_F(SentencePracticePageTest, TheTabRowGivesTheSegmentsTheWidthLessRoomClamped) {
    const struct {
        qreal available;
        qreal tabs;
    } cases[] = {{500, 270}, {300, 210}, {350, 242}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.available);
        EXPECT_EQ(TabNavigation::tabsWidth(c.available), c.tabs);
        TabNavigation row({}, {}, {}, 1, std::nullopt, {});
        row.resize(SizeExtension::setWidthPx(c.available), SizeExtension::setWidthPx(60));
        row.show();
        // Qt posts layout requests and handles them later in the event loop. Delivering them here
        // makes the geometry final before it is measured.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        EXPECT_EQ(row.tabs()->width(), SizeExtension::setWidthPx(c.tabs));
        // The tolerance of one pixel allows for the integer rounding of the rectangle's centre and
        // of half the width.
        EXPECT_NEAR(row.tabs()->geometry().center().x(), row.width() / 2, 1);
    }
}

// The row keeps its own selection, so a tap shows at once without waiting for the page. It takes
// over the page's index only when that differs from the one passed before.
TEST_F(SentencePracticePageTest, TheTabRowFollowsThePageAndReportsEveryTap) {
    std::vector<int> chosen;
    TabNavigation row({}, [&](int index) { chosen.push_back(index); }, {"A", "B"}, 1, 0, {});
    row.resize(SizeExtension::setWidthPx(500), SizeExtension::setWidthPx(80));
    row.show();
    ASSERT_NE(row.categoryRow(), nullptr);
    tapper_.tap(row.tabs()->segment(1));  // the highlighted one: still reported
    tapper_.tap(row.tabs()->segment(2));
    EXPECT_EQ(chosen, (std::vector<int>{1, 2}));
    EXPECT_EQ(row.selectedIndex(), 2);
    // The category row belongs to tab 1 and is gone as soon as tab 2 is tapped.
    EXPECT_EQ(row.categoryRow(), nullptr);
    // The page still passes tab 1: nothing new for the row.
    row.didUpdateWidget({"A", "B"}, 1, 0);
    EXPECT_EQ(row.selectedIndex(), 2);
    // The page's value now changes from 1 to 0, so the row gives up its own 2 and follows.
    row.didUpdateWidget({"A", "B"}, 0, 0);
    EXPECT_EQ(row.selectedIndex(), 0);
    EXPECT_EQ(row.tabs()->selectedIndex(), 0);
}

TEST_F(SentencePracticePageTest, GrabsOfTheThreeTabsAndOfTheDailyTabWithoutALevel) {
    const struct {
        const char* grab;
        QByteArray preferences;
        bool hasLevel;
    } cases[] = {
        {"sentence800_home_daily", R"({"selectedTabIndex":0})", true},
        {"sentence800_home_all", R"({"selectedTabIndex":1,"selectedCategoryName":"生活起居"})",
         true},
        {"sentence800_home_favorite", R"({"selectedTabIndex":2})", true},
        {"sentence800_home_daily_no_level", R"({"selectedTabIndex":0})", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.grab);
        writeHomeFile(QStringLiteral(".lunet_sentence_practice_pref.json"), c.preferences);
        if (!c.hasLevel) {
            // The saved tab 0 still wins when there is no level, so this grab shows the daily tab
            // in its empty state.
            answer("dailyList", homeDaily(QString(), false, Json::array()));
        }
        SentencePracticePage* page = open();
        ASSERT_NE(page, nullptr);
        // The highlight slides from the first tab to the restored one.
        const _SegmentedTabs& tabs = *page->tabNavigation()->tabs();
        // Waits for the slide to end, since a grab taken earlier would catch the highlight between
        // two tabs. The target is the index times a third of the width: for tab 2 and a width of
        // 270 that is 180.
        ASSERT_TRUE(QTest::qWaitFor([&] {
            return tabs.highlightRect().left() == tabs.selectedIndex() * tabs.width() / 3.0;
        }));
        EXPECT_TRUE(saveControlGrab(*navigator_, c.grab));
    }
}

}  // namespace
