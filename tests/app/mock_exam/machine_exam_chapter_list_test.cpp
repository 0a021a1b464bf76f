/*
 * Tests how the machine exam provider counts its papers, loads one and hands it to a test page,
 * and how the exam home's buttons act on that state. Requests go to a scripted local server whose
 * log shows how often a list was really read. The base fixture fixes the clock and clears the
 * registered page builders; two derived fixtures register builders that record their arguments and
 * return blank widgets. Some tests use the fixture's own provider, while the login and button
 * tests use the global one. Coroutines start when called and are finished with waitFor.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include <QCoroTask>
#include <QJsonArray>
#include <QJsonObject>
#include <QRegularExpression>
#include <QWidget>

#include <nlohmann/json.hpp>

#include "entity/line_content_entity.h"
#include "framework/app_context.h"
#include "framework/vodu_vodez.h"
#include "lib_base/utils/preference_keys.h"
#include "lib_base/utils/sp_util.h"
#include "new/base/page_builders/machine_test_page_builder.h"
#include "new/utils/session_services.h"
#include "page/exam/machine_exam/chapter_practise/chapter_practice_page_builder.h"
#include "page/exam/machine_exam/machine_exam_page_actions.h"
#include "page/exam/machine_exam/machine_exam_provider.h"
#include "page/exam/machine_exam/real_mode_exam/real_mode_test_desktop_page.h"
#include "support/machine_exam_standin_fixture.h"
#include "utils/lock_service.h"

namespace {

using Json = nlohmann::ordered_json;

const QString kChapterDefaultPath =
    QStringLiteral("/content/zeltest/test_machine/pc/v3/test_machine.xml");
// The org77 in the path goes with the duxueUserOrg 77 of the users signed in below.
const QString kChapterOrganisationPath =
    QStringLiteral("/content/zeltest/test_machine_duxue/org77/new251209/test_machine.xml");
const QString kChapterVersionPath = QStringLiteral("/nuvoPay/scores/pc/testMachineVersion.do");

// The failure of a task that gives a value, or the empty text when it succeeds.
template <class T>
QCoro::Task<QString> chapterListFailureOf(QCoro::Task<T> task) {
    try {
        // An exception inside the task is thrown again at this co_await, which turns it into text
        // a test can compare. The task's value is dropped, so a test that needs it must call
        // again.
        co_await std::move(task);
    } catch (const std::exception& error) {
        co_return QString::fromUtf8(error.what());
    }
    co_return QString();
}

// The test data entry as text.
QString chapterListText(const JsonValue& value) {
    // Throws if the entry is not a string, so a wrong type fails the test instead of reading as
    // empty text.
    return QString::fromStdString(value.json().get<std::string>());
}

// The marks of a shown part: its one line's words.
DyeWordPinList chapterListLineWords(const JsonValue& value) {
    // These are EXPECT checks because ASSERT cannot be used in a function that returns a value. On
    // an empty array the at(0) below throws, which still fails the test.
    EXPECT_TRUE(value.json().is_array());
    EXPECT_EQ(value.json().size(), 1u);
    return LineContentEntity::fromJson(value.json().at(0)).wordList;
}

QStringList chapterListTexts(const JsonValue& value) {
    QStringList texts;
    for (const auto& text : value.json()) {
        texts.append(QString::fromStdString(text.get<std::string>()));
    }
    return texts;
}

// The derived fixtures call this SetUp first and add their page builders afterwards. TearDown here
// serves them too.
class MachineExamChapterListTest : public MachineExamStandinTest {
protected:
    void SetUp() override {
        MachineExamStandinTest::SetUp();
        // The fixed time makes the time in request queries predictable: it comes back as
        // t=1700000000000 in the organisation test.
        provider.setClock([] { return int64_t{1700000000000}; });
    }
    void TearDown() override {
        // The builders live outside the fixture, and those of the derived fixtures capture it by
        // this. They must be cleared before the fixture is destroyed, or a later call would use a
        // dead object.
        MachineTestPageBuilder::set({});
        RealModeTestDesktopPageBuilder::set({});
        ChapterPracticePageBuilder::set({});
        ones().clearPageNames();
    }

    void setRegion(const QString& region) {
        // The region is a preference of the session, not part of the user given to signIn, so a
        // test sets the two separately.
        sessionStore().putString(PreferenceKeys::region, region);
    }

    // The counts as the exam home reads them.
    struct Counts {
        // The order matters, because the tests fill this by position: {3, 2, 3, ...} is three
        // default, two organisation and three regional papers.
        int defaultCount;
        int duXueCount;
        int regionCount;
        QString cachedRegion;
        QStringList titles;
        bool operator==(const Counts&) const = default;
    };
    Counts counts() const {
        const MachineExamModel& s = provider.state();
        return {s.defaultChapterCount, s.duXueChapterCount, s.regionChapterCount, s.cachedRegion,
                s.titleRegion};
    }
    void presetCounts(const Counts& preset) {
        // Starts from the current state, so that fields other than the counts, the region and the
        // titles stay as they are.
        MachineExamModel next = provider.state();
        next.defaultChapterCount = preset.defaultCount;
        next.duXueChapterCount = preset.duXueCount;
        next.regionChapterCount = preset.regionCount;
        next.cachedRegion = preset.cachedRegion;
        next.titleRegion = preset.titles;
        provider.setState(std::move(next));
    }

    // Belongs to one test. It is not the provider that globalProvider() gives, so a change here
    // does not show there.
    MachineExamProvider provider;
};

TEST_F(MachineExamChapterListTest, APreloadCountsEachSourceOfTheLearner) {
    // The server offers three default papers. A cap of "2" lowers that to 2, while a cap that is
    // no number leaves 3. For the region that cannot be addressed the regional count is 0 and
    // cachedRegion stays empty, although the preference is set.
    const struct {
        const char* name;
        Json user;
        QString region;
        Counts expected;
    } cases[] = {
        {"no organisation, no region", {{"userId", "u42"}}, {}, {3, 0, 0, {}, {}}},
        {"organisation and region",
         {{"userId", "u42"}, {"duxueUserOrg", 77}},
         "湖南",
         {3, 2, 3, "湖南", {"机构试卷一", "机构试卷二"}}},
        {"a cap below the default papers",
         {{"userId", "u42"}, {"duxueParam", {{"test_machine_max_count", "2"}}}},
         {},
         {2, 0, 0, {}, {}}},
        {"a cap that is no number",
         {{"userId", "u42"}, {"duxueParam", {{"test_machine_max_count", ""}}}},
         {},
         {3, 0, 0, {}, {}}},
        {"a region the regional papers cannot be addressed for",
         {{"userId", "u42"}},
         "火星",
         {3, 0, 0, {}, {}}},
    };
    for (const auto& c : cases) {
        signIn(c.user);
        setRegion(c.region);
        // A new provider for each case, so that counts from the case before cannot pass for fresh
        // ones.
        MachineExamProvider fresh;
        QCoro::waitFor(fresh.preloadChapterList());
        const MachineExamModel& s = fresh.state();
        EXPECT_EQ((Counts{s.defaultChapterCount, s.duXueChapterCount, s.regionChapterCount,
                          s.cachedRegion, s.titleRegion}),
                  c.expected)
            << c.name;
        // Counting loads no paper.
        EXPECT_TRUE(s.topic.isEmpty()) << c.name;
    }
}

TEST_F(MachineExamChapterListTest, CallersDuringAPreloadShareItAndALaterCallCountsAgain) {
    // Both calls are made before the event loop runs, so the second finds the first still in
    // flight. One request to each path shows that they shared the work.
    auto first = provider.preloadChapterList();
    auto second = provider.preloadChapterList();
    QCoro::waitFor(std::move(first));
    QCoro::waitFor(std::move(second));
    EXPECT_EQ(server.requests(kChapterDefaultPath).size(), 1);
    EXPECT_EQ(server.requests(kChapterVersionPath).size(), 1);
    EXPECT_EQ(provider.state().defaultChapterCount, 3);

    // Sets the count to 0, so that the 3 below can only come from a new count.
    presetCounts({0, 0, 0, {}, {}});
    QCoro::waitFor(provider.preloadChapterList());
    EXPECT_EQ(provider.state().defaultChapterCount, 3);
}

TEST_F(MachineExamChapterListTest, TheExamHomeWaitsForAPreloadInFlightAndUsesItsCounts) {
    auto preload = provider.preloadChapterList();
    QCoro::waitFor(provider.initData(std::nullopt, {.onlyLoadRegionList = true}));
    // The preload was not waited for here, so its being ready shows that initData waited for it.
    EXPECT_TRUE(preload.isReady());
    // The exam home trusted the preload's count instead of reading the list itself.
    EXPECT_EQ(server.requests(kChapterDefaultPath).size(), 1);
    EXPECT_EQ(provider.state().defaultChapterCount, 3);
    QCoro::waitFor(std::move(preload));
}

TEST_F(MachineExamChapterListTest, AFailedPreloadLeavesTheCountsAndStillCompletes) {
    // Up to three requests for the version are answered with status 500.
    ASSERT_TRUE(server.script(StandinServer::Script(kChapterVersionPath).status(500).times(3)));
    // The preset differs from what the server would give, 4 against 3 default papers for instance,
    // so a partial update would show. The wait below also shows that the failure is not thrown to
    // the caller.
    presetCounts({4, 1, 2, "湖南", {"旧标题"}});
    QCoro::waitFor(provider.preloadChapterList());
    EXPECT_EQ(counts(), (Counts{4, 1, 2, "湖南", {"旧标题"}}));
}

TEST_F(MachineExamChapterListTest, AReloadRunsOnlyWhileNoDefaultPaperWasCounted) {
    presetCounts({5, 0, 0, {}, {}});
    // With five papers counted the reload answers false and sends no request at all.
    EXPECT_FALSE(QCoro::waitFor(provider.reloadChapterListIfEmpty()));
    EXPECT_EQ(server.requests(kChapterVersionPath).size(), 0);
    EXPECT_EQ(server.requests(kChapterDefaultPath).size(), 0);

    // This first read of the list is request one. The count is then set to 0 to allow the reload,
    // whose own read makes the second request.
    QCoro::waitFor(provider.preloadChapterList());
    presetCounts({0, 0, 0, {}, {}});
    EXPECT_TRUE(QCoro::waitFor(provider.reloadChapterListIfEmpty()));
    EXPECT_EQ(provider.state().defaultChapterCount, 3);
    // The kept copy was dropped, so the list was read again.
    EXPECT_EQ(server.requests(kChapterDefaultPath).size(), 2);
}

TEST_F(MachineExamChapterListTest, AReloadKeepsTheRegionalCountWhenItsStepFails) {
    signIn({{"userId", "u42"}, {"duxueUserOrg", 77}});
    setRegion(QStringLiteral("火星"));
    // The default count of 0 lets the reload run. The 6 and the 5 are values the server would not
    // give, so the result tells a new count from a kept one: 6 becomes 2, and 5 stays.
    presetCounts({0, 6, 5, "湖南", {"旧标题"}});
    EXPECT_TRUE(QCoro::waitFor(provider.reloadChapterListIfEmpty()));
    // The regional count stays but the region becomes the preference's; the organisation's
    // papers are counted anew.
    EXPECT_EQ(counts(), (Counts{3, 2, 5, "火星", {"机构试卷一", "机构试卷二"}}));
}

TEST_F(MachineExamChapterListTest, AReloadFindingNoDefaultPaperAnswersFalse) {
    // A valid list without papers: the reload runs but still counts 0, and its answer follows the
    // count, not the fact that it ran.
    ASSERT_TRUE(server.script(
        StandinServer::Script(kChapterDefaultPath).body("<resources></resources>").times(3)));
    EXPECT_FALSE(QCoro::waitFor(provider.reloadChapterListIfEmpty()));
    EXPECT_EQ(provider.state().defaultChapterCount, 0);
}

TEST_F(MachineExamChapterListTest, AnOrganisationPaperLoadsAndReleasesTheLock) {
    signIn({{"userId", "u42"}, {"duxueUserOrg", 77}});
    MachineExamModel locked = provider.state();
    // False is the locked state, so the test can see the lock being released.
    locked.isRandomExam = false;
    provider.setState(locked);
    QCoro::waitFor(provider.changeDuXUeChapter(1));
    const MachineExamModel& s = provider.state();
    EXPECT_TRUE(s.isRandomExam);
    // The stored flag is true together with isRandomExam, so true here goes with the released
    // lock, despite its name.
    EXPECT_TRUE(sessionStore().getBool(QStringLiteral("lockMachineExamChapter")));
    EXPECT_EQ(s.currentChapterIndex, 1);
    EXPECT_TRUE(s.isDuXuePaper);
    EXPECT_TRUE(s.regionTestIndex.isEmpty());
    EXPECT_EQ(s.topic, QStringList({"机构话题三", "机构话题四"}));
    const auto requests = server.requests(kChapterOrganisationPath);
    // The list may be read more than once, so the test asks for at least one request and looks at
    // the last.
    ASSERT_GE(requests.size(), 1);
    EXPECT_EQ(requests.last().toObject().value("query").toString(), "t=1700000000000");
}

TEST_F(MachineExamChapterListTest, AnOrganisationPaperPastTheFileFails) {
    signIn({{"userId", "u42"}, {"duxueUserOrg", 77}});
    // The organisation has two papers, so index 5 lies past the end. The exception reaches the
    // caller with its text unchanged.
    EXPECT_EQ(QCoro::waitFor(chapterListFailureOf(provider.changeDuXUeChapter(5))),
              "test_machine_words is empty or chapter is out of range");
}

TEST(MachineExamTestDataTextTest, PassagesAndTopicsAreCutAsTheTestPagesTakeThem) {
    // The title in 《》, the reading in brackets, the @ and everything from 节选自 on are dropped, and
    // #* becomes the line break.
    EXPECT_EQ(
        MachineExamProvider::testDataPassage("《春》春天(chūn tiān)来了@。#*小草绿了。节选自某书"),
        "春天来了。\n小草绿了。");
    EXPECT_EQ(MachineExamProvider::testDataPassage("没有出处的短文"), "没有出处的短文");
    // Topics are parted by a backslash followed by the letter n, two characters in the text. A
    // real line break, as in the check below, does not part them.
    EXPECT_EQ(MachineExamProvider::testDataTopics("我的家乡(xiāng)\\n我的朋友"),
              QStringList({"我的家乡", "我的朋友"}));
    EXPECT_EQ(MachineExamProvider::testDataTopics("一行\n还是一行"),
              QStringList({"一行\n还是一行"}));
}

TEST_F(MachineExamChapterListTest, TheBuiltInPaperComesInTheThreeListForm) {
    // Run once for its failure text, so that a failing load shows its message here; the next line
    // calls again for the lists.
    ASSERT_EQ(QCoro::waitFor(chapterListFailureOf(provider.getTestData(1))), QString());
    const MachineExamTestLists lists = QCoro::waitFor(provider.getTestData(1));
    ASSERT_EQ(lists.testContent.size(), 4u);
    ASSERT_EQ(lists.testData.size(), 4u);
    // Three mark lists against four parts, because the topics carry no marks.
    ASSERT_EQ(lists.dyeWordPinData.size(), 3u);

    // The same paper loaded as the exam home loads it.
    ASSERT_TRUE(QCoro::waitFor(provider._loadChapter(1, std::nullopt)));
    const MachineExamModel& loaded = provider.state();
    EXPECT_EQ(chapterListLineWords(lists.testContent[0]).size(), loaded.dyeWordPins.size());
    EXPECT_EQ(chapterListLineWords(lists.testContent[1]).size(), loaded.dyeTermPins.size());
    EXPECT_EQ(lists.dyeWordPinData[0].size(), loaded.dyeWordPins.size());
    EXPECT_EQ(lists.dyeWordPinData[1].size(), loaded.dyeTermPins.size());
    EXPECT_FALSE(lists.dyeWordPinData[2].empty());
    EXPECT_EQ(chapterListText(lists.testData[0]), loaded.testWordString);
    EXPECT_EQ(chapterListText(lists.testData[1]), loaded.testTermString);
    // The passage without the readings the exam home keeps, the same in both lists (no erhua
    // marking).
    const QString passage = chapterListText(lists.testContent[2]);
    EXPECT_FALSE(passage.isEmpty());
    EXPECT_FALSE(passage.contains(u'('));
    EXPECT_FALSE(passage.contains(QStringLiteral("节选自")));
    // The loaded article keeps its readings, so 春天(chūn tiān) there has to match 春天 here. The
    // remove works in place and the state is const, hence the copy.
    EXPECT_EQ(passage, QString(loaded.article).remove(QRegularExpression("\\([^)]*\\)")));
    EXPECT_EQ(chapterListText(lists.testData[2]), passage);
    EXPECT_EQ(chapterListTexts(lists.testContent[3]), loaded.topic);
    EXPECT_EQ(chapterListTexts(lists.testData[3]), loaded.topic);
}

TEST_F(MachineExamChapterListTest, APaperTheBuiltInSetDoesNotHoldFails) {
    // One index below the range, the one right after paper 1, which the test above loads, and one
    // far beyond.
    for (const int index : {-1, 2, 1000}) {
        const QString failure = QCoro::waitFor(chapterListFailureOf(provider.getTestData(index)));
        EXPECT_TRUE(failure.contains("has no paper")) << index << failure.toStdString();
    }
}

TEST_F(MachineExamChapterListTest, TheLoginStartsThePreloadWithoutWaiting) {
    startMachineExamChapterPreload();
    MachineExamProvider& shared = globalProvider().readNotifier(machineExamProvider);
    // Still 0, because the answers need the event loop, which has not run since the start.
    EXPECT_EQ(shared.state().defaultChapterCount, 0);
    // Joins the preload that the login started: the list is requested once in total.
    QCoro::waitFor(shared.preloadChapterList());
    EXPECT_EQ(shared.state().defaultChapterCount, 3);
    EXPECT_EQ(server.requests(kChapterDefaultPath).size(), 1);
}

// ---- starting a test ----

class MachineExamStartTest : public MachineExamChapterListTest {
protected:
    void SetUp() override {
        MachineExamChapterListTest::SetUp();
        // Records what the page would receive and returns a blank widget, so that no real test
        // page is built.
        MachineTestPageBuilder::set([this](const MachineTestPageArgs& args) {
            opened.push_back(args);
            return new QWidget;
        });
        RealModeTestDesktopPageBuilder::set([this](const RealModeTestDesktopPageArgs& args) {
            roomOpened.push_back(args);
            return new QWidget;
        });
        // Asks for chapter 101; the tests below find the loaded paper at index 1.
        QCoro::waitFor(provider.initData(std::nullopt, {.chapterIndex = 101}));
        // A fatal failure in SetUp keeps the test body from running on a paper that did not load.
        ASSERT_FALSE(provider.state().loadError);
    }

    std::vector<MachineTestPageArgs> opened;
    std::vector<RealModeTestDesktopPageArgs> roomOpened;
};

TEST_F(MachineExamStartTest, AFullTestCarriesAllFourPartsOfTheLoadedPaper) {
    const auto room = QCoro::waitFor(provider.goTest(false, {.taskId = 9}));
    // No value means that goTest opened the page itself; with isRealModeExam it returns something
    // to build the page with.
    EXPECT_FALSE(room.has_value());
    ASSERT_EQ(opened.size(), 1u);
    const MachineTestPageArgs& args = opened[0];
    const MachineExamModel& s = provider.state();
    EXPECT_FALSE(args.machineIsFastExam);
    EXPECT_FALSE(args.isSingleTest);
    EXPECT_EQ(args.taskId, std::optional<int64_t>(9));
    EXPECT_EQ(args.machineChapterIndex, 1);
    EXPECT_EQ(args.articleTitle, s.articleTitle);
    ASSERT_EQ(args.machineTestContent.size(), 4u);
    // The characters travel as an array holding one line, the form chapterListLineWords reads.
    EXPECT_EQ(args.machineTestContent[0].json(), Json::array({s.wordLine[0].toJson()}));
    EXPECT_EQ(args.machineTestContent[1].json(), Json::array({s.termLine[0].toJson()}));
    EXPECT_EQ(chapterListText(args.machineTestContent[2]), s.article);
    EXPECT_EQ(chapterListTexts(args.machineTestContent[3]), s.topic);
    ASSERT_EQ(args.machineTestData.size(), 4u);
    EXPECT_EQ(chapterListText(args.machineTestData[0]), s.testWordString);
    EXPECT_EQ(chapterListText(args.machineTestData[1]), s.testTermString);
    // The test data takes testingArticle, while the shown content above takes article; the two are
    // separate fields of the state.
    EXPECT_EQ(chapterListText(args.machineTestData[2]), s.testingArticle);
    EXPECT_EQ(chapterListTexts(args.machineTestData[3]), s.topic);
    ASSERT_EQ(args.machineDyeWordPinData.size(), 3u);
    EXPECT_EQ(args.machineDyeWordPinData[0], s.dyeWordPins);
    EXPECT_EQ(args.machineDyeWordPinData[1], s.dyeTermPins);
    EXPECT_EQ(args.machineDyeWordPinData[2], s.dyeArticlePins);
    // The page is recorded under its class name, and the builder returns a plain QWidget.
    EXPECT_EQ(ones().pageNames(), QStringList({"QWidget"}));
}

TEST_F(MachineExamStartTest, AFastTestCarriesHalfTheCharactersAndWordsAndNoTopic) {
    const MachineExamModel& s = provider.state();
    // The sizes must be certain before the iterators below step 50 and 25 places in. Half of 100
    // characters and half of 50 words are what a fast test carries.
    ASSERT_EQ(s.dyeWordPins.size(), 100u);
    ASSERT_EQ(s.dyeTermPins.size(), 50u);
    QCoro::waitFor(provider.goTest(true));
    ASSERT_EQ(opened.size(), 1u);
    const MachineTestPageArgs& args = opened[0];
    EXPECT_TRUE(args.machineIsFastExam);
    ASSERT_EQ(args.machineTestContent.size(), 3u);
    ASSERT_EQ(args.machineTestData.size(), 3u);
    ASSERT_EQ(args.machineDyeWordPinData.size(), 3u);
    const DyeWordPinList firstWords(s.dyeWordPins.begin(), s.dyeWordPins.begin() + 50);
    const DyeWordPinList firstTerms(s.dyeTermPins.begin(), s.dyeTermPins.begin() + 25);
    EXPECT_EQ(args.machineDyeWordPinData[0], firstWords);
    EXPECT_EQ(args.machineDyeWordPinData[1], firstTerms);
    EXPECT_EQ(args.machineDyeWordPinData[2], s.dyeArticlePins);
    // The shown line is built anew from the shortened marks, so that text and marks have the same
    // length; the state's own wordLine would hold all 100.
    EXPECT_EQ(args.machineTestContent[0].json(),
              Json::array({LineContentEntity::wordPins(firstWords).toJson()}));
    EXPECT_EQ(args.machineTestContent[1].json(),
              Json::array({LineContentEntity::wordPins(firstTerms).toJson()}));
    EXPECT_EQ(chapterListText(args.machineTestContent[2]), s.article);
    EXPECT_EQ(chapterListText(args.machineTestData[0]),
              s.testWordString.split(u' ').mid(0, 50).join(u' '));
    // mid gives fewer entries without complaint when the text is short, so the comparison above
    // would not notice; the count is checked on its own.
    EXPECT_EQ(chapterListText(args.machineTestData[0]).split(u' ').size(), 50);
    EXPECT_EQ(chapterListText(args.machineTestData[1]),
              s.testTermString.split(u' ').mid(0, 25).join(u' '));
    EXPECT_EQ(chapterListText(args.machineTestData[1]).split(u' ').size(), 25);
    EXPECT_EQ(chapterListText(args.machineTestData[2]), s.testingArticle);
}

TEST_F(MachineExamStartTest, TheExamRoomTestPageIsHandedBackWithItsChapter) {
    MachineExamModel regional = provider.state();
    // Just the index is changed, no other paper is loaded, so the title and the lists still come
    // from the paper of SetUp.
    regional.currentChapterIndex = 2000;
    provider.setState(regional);
    const struct {
        const char* name;
        std::optional<int> chapterIndex;
        bool isFastExam;
        int expected;
    } cases[] = {
        {"no chapter given: the loaded paper's", std::nullopt, false, 2000},
        {"a given chapter", 7, true, 7},
    };
    // Without a chapter the state's 2000 is passed on; a given 7 takes its place. The page gets
    // three parts in a fast test and four in a full one.
    for (const auto& c : cases) {
        roomOpened.clear();
        const auto room = QCoro::waitFor(provider.goTest(
            c.isFastExam, {.chapterIndex = c.chapterIndex, .isRealModeExam = true, .taskId = 3}));
        EXPECT_TRUE(opened.empty()) << c.name;
        ASSERT_TRUE(room.has_value()) << c.name;
        // The returned value is a function that builds the page. The builder therefore records its
        // arguments at this call, not in goTest, and the widget belongs to the caller, who deletes
        // it.
        delete (*room)();
        ASSERT_EQ(roomOpened.size(), 1u) << c.name;
        const RealModeTestDesktopPageArgs& args = roomOpened[0];
        EXPECT_EQ(args.chapterIndex, c.expected) << c.name;
        EXPECT_EQ(args.isFastExam, c.isFastExam) << c.name;
        EXPECT_EQ(args.articleTitle, provider.state().articleTitle) << c.name;
        EXPECT_EQ(args.taskId, std::optional<int64_t>(3)) << c.name;
        EXPECT_EQ(args.lists.testContent.size(), c.isFastExam ? 3u : 4u) << c.name;
    }
}

TEST_F(MachineExamStartTest, ASinglePartOpensTheTestPageForThatPartAlone) {
    // Index 3 is the topics, the last of the four parts counted from 0. The page still receives
    // all four parts and picks by singleTextIndex.
    QCoro::waitFor(provider.goSingleTest(3));
    ASSERT_EQ(opened.size(), 1u);
    const MachineTestPageArgs& args = opened[0];
    EXPECT_TRUE(args.isSingleTest);
    EXPECT_EQ(args.singleTextIndex, std::optional<int>(3));
    EXPECT_FALSE(args.machineIsFastExam);
    EXPECT_FALSE(args.taskId.has_value());
    EXPECT_EQ(args.machineChapterIndex, 1);
    EXPECT_EQ(args.machineTestContent.size(), 4u);
    EXPECT_EQ(chapterListTexts(args.machineTestData[3]), provider.state().topic);
}

TEST_F(MachineExamStartTest, WithoutARegisteredTestPageNothingOpens) {
    // Takes back the builder that SetUp registered. goTest then finishes without an error and
    // without opening a page.
    MachineTestPageBuilder::set({});
    QCoro::waitFor(provider.goTest(false));
    EXPECT_TRUE(ones().pageNames().isEmpty());
}

// ---- the exam home's app bar ----

class MachineExamActionsTest : public MachineExamChapterListTest {
protected:
    // Registers a recording builder for the practice page, in the same way as the start tests do
    // for theirs.
    void SetUp() override {
        MachineExamChapterListTest::SetUp();
        ChapterPracticePageBuilder::set([this](const ChapterPracticePageArgs& args) {
            practice.push_back(args);
            return new QWidget;
        });
    }

    // The page actions are given no provider and work on the global one, so these tests must
    // change the state here and not in the fixture's provider.
    MachineExamProvider& shared() { return globalProvider().readNotifier(machineExamProvider); }

    std::vector<ChapterPracticePageArgs> practice;
};

TEST_F(MachineExamActionsTest, TheLockShowsThePaperLockAndATapSwitchesIt) {
    MachineExamPageActions actions(appContext().tasks(), {});
    ASSERT_TRUE(shared().state().isRandomExam);
    auto buttons = actions.action();
    ASSERT_FALSE(buttons.empty());
    EXPECT_EQ(buttons[0].icon, "assets/image/machine_exam/actionbar_ic_lock_open.png");
    // The tap changes the state and the stored lock together: isRandomExam turns false and
    // LockService loads a locked paper.
    buttons[0].onTap();
    EXPECT_FALSE(shared().state().isRandomExam);
    EXPECT_TRUE(LockService(sessionStore()).load().isLocked);
    // The buttons are made from the state at the time of the call, so action() is called again to
    // see the closed lock.
    EXPECT_EQ(actions.action()[0].icon, "assets/image/machine_exam/actionbar_ic_lock.png");
}

TEST_F(MachineExamActionsTest, PractiseIsOfferedUnlessTheLearnerPractisesOrganisationPapers) {
    // A set paper type decides by itself: 1 offers practice even in an organisation with papers,
    // and 2 withholds it even without one. With no type set, practice is withheld when the
    // learner's organisation has papers.
    const struct {
        const char* name;
        Json user;
        int duXueCount;
        std::optional<int> paperType;
        bool offered;
    } cases[] = {
        {"no organisation, no paper type", {{"userId", "u42"}}, 0, std::nullopt, true},
        {"organisation papers, no paper type",
         {{"userId", "u42"}, {"duxueUserOrg", 77}},
         2,
         std::nullopt,
         false},
        {"organisation without papers",
         {{"userId", "u42"}, {"duxueUserOrg", 77}},
         0,
         std::nullopt,
         true},
        {"paper type 2", {{"userId", "u42"}}, 0, 2, false},
        {"paper type 1 in an organisation", {{"userId", "u42"}, {"duxueUserOrg", 77}}, 2, 1, true},
    };
    for (const auto& c : cases) {
        signIn(c.user);
        if (c.paperType) {
            sessionStore().putInt(PreferenceKeys::paperType, *c.paperType);
        } else {
            // The store lasts through the loop, so a type left from another case has to be
            // removed.
            sessionStore().remove(PreferenceKeys::paperType);
        }
        MachineExamModel next = shared().state();
        next.duXueChapterCount = c.duXueCount;
        shared().setState(next);
        const auto buttons = MachineExamPageActions(appContext().tasks(), {}).action();
        // The count is tested first, since without the practice button there may be no second
        // entry to look at.
        const bool offered = buttons.size() == 2 && buttons[1].label == QStringLiteral("练习");
        EXPECT_EQ(offered, c.offered) << c.name;
    }
}

TEST_F(MachineExamActionsTest, PractisePausesTheVideoAndOpensTheLoadedPaper) {
    int paused = 0;
    MachineExamPageActions actions(appContext().tasks(), [&paused] { ++paused; });
    MachineExamModel loaded = shared().state();
    // The state was copied, so the change takes effect with the setState below.
    loaded.currentChapterIndex = 4;
    shared().setState(loaded);
    QCoro::waitFor(actions.openChapterPractice());
    ASSERT_EQ(practice.size(), 1u);
    EXPECT_EQ(paused, 1);
    EXPECT_EQ(practice[0].chapterIndex, 4);
    // No regional paper is loaded, so the index 4 passes through as it is, with no province and no
    // version.
    EXPECT_TRUE(practice[0].provincePinyin.isEmpty());
    EXPECT_FALSE(practice[0].version.has_value());
    EXPECT_FALSE(practice[0].isPublisher);

    setRegion(QStringLiteral("湖南"));
    const struct {
        QString label;
        int expected;
    } regional[] = {{"hunan-3", 2}, {"hunan-x", 0}};
    for (const auto& c : regional) {
        // Empties the record, so that the size check below counts this round's page alone.
        practice.clear();
        loaded.currentChapterIndex = 2000;
        loaded.regionTestIndex = c.label;
        shared().setState(loaded);
        QCoro::waitFor(actions.openChapterPractice());
        ASSERT_EQ(practice.size(), 1u) << c.label.toStdString();
        EXPECT_EQ(practice[0].chapterIndex, c.expected) << c.label.toStdString();
        EXPECT_EQ(practice[0].provincePinyin, "hunan") << c.label.toStdString();
        EXPECT_TRUE(practice[0].version.has_value()) << c.label.toStdString();
    }
}

}  // namespace
