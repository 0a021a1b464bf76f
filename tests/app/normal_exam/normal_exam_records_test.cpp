/*
 * Follows exam papers from the database table through the record provider to the cards on screen,
 * covering filtering, order, badges, deletion, failures and the way to the result page. A test
 * fills the fresh table with store() and then either pushes the page with open() and works on its
 * cards, or calls the provider through records() without a page. Both ways end in the same
 * provider state, so the tests can compare what is shown with what is held. Papers have to be
 * stored before open(), because that is when the page loads them. The database, the result page
 * builder and the size metrics are global, so SetUp and TearDown put them in place and reset them
 * around each test.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <vector>

#include <QDir>
#include <QFile>
#include <QStringList>
#include <QTest>

#include <nlohmann/json.hpp>

#include "config/size_config.h"
#include "database/ai_paper_dao.h"
#include "database/app_database.h"
#include "database/db_helper.h"
#include "database/entity_registry.h"
#include "framework/app_context.h"
#include "framework/global_providers.h"
#include "framework/task_set.h"
#include "framework/vodu_vodez.h"
#include "lib_base/route/app_navigation.h"
#include "lib_base/slidable/slidable.h"
#include "lib_base/slidable/slidable_action.h"
#include "lib_base/widgets/image_item.h"
#include "lib_base/widgets/text_view.h"
#include "motion_wait.h"
#include "new/base/page_builders/normal_exam_result_page_builder.h"
#include "new/route/navigator_wrapper.h"
#include "page/exam/normal_exam/normal_exam_record_provider.h"
#include "page/exam/normal_exam/record_page/normal_exam_record_page.h"
#include "page/exam/normal_exam/record_page/normal_exam_record_page_builder.h"
#include "support/controls_grab.h"
#include "support/controls_tap.h"
#include "support/paper_ids.h"
#include "support/provider_container.h"
#include "support/route_test_pages.h"
#include "utils/file_utils.h"
#include "widget/text/custom_text.h"

namespace {

const QString kContent = QStringLiteral("c1");
constexpr QSize kWindow(432, 864);
// A minute of local time, so the cards show their own times.
constexpr int64_t kMinuteMs = 60'000;
constexpr int64_t kAfternoonMs = 1'797'228'000'000;

// The type is the same for all papers, so tests differ only in id, time, score, content and
// course. Without a course argument the paper carries an empty string, not a missing value.
AiPaper recordsPaper(const QString& id, int64_t timeStamp, double score,
                     const QString& contentId = kContent, const QString& courseId = QString()) {
    AiPaper paper;
    paper.id = id;
    paper.type = 1;
    paper.timeStamp = timeStamp;
    paper.score = score;
    paper.contentId = contentId;
    paper.courseId = courseId;
    return paper;
}

// Looked up on every call instead of being kept, so it comes from the container that SetUp
// installed for the running test.
NormalExam& records() {
    return globalProvider().readNotifier(normalExamRecordProvider);
}

// The paper table of a fresh database and a tab navigator in a shown window, on which the
// record page is pushed the way its opener pushes it. The result page is a stand-in that keeps
// what it was opened with.
class NormalExamRecordsTest : public testing::Test {
protected:
    void SetUp() override {
        installProviderContainer();
        initializeEntityRegistry();
        FileUtils::initFileLocalPath();
        // A fatal failure here skips the test body, but TearDown still runs. The tab pointer is
        // null then, and deleting null does nothing.
        ASSERT_TRUE(AppDatabase::instance().startFresh());
        // Fixes the measured size at 432 by 864, so the layout does not depend on the screen the
        // test runs on.
        SizeConfig::instance().setMetricsSource([] { return WindowMetrics{QSizeF(kWindow), 1.0}; });
        window.resize(kWindow);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        host = std::make_unique<FakeMainTabHost>(QList<NavigatorKey*>{&key});
        tab = showExamTestTab(key, &window);
        // Cleared once the tab is up, so that the names read later are those of pages the test
        // itself opened.
        ones().clearPageNames();
        // The builder is global and this lambda holds the fixture's address, so TearDown has to
        // replace it before the fixture is gone. The plain widget it returns is why the result
        // page later appears under the name QWidget.
        NormalExamResultPageBuilder::set([this](const NormalExamResultPageArgs& args) {
            results.push_back(args);
            return new QWidget;
        });
    }

    void TearDown() override {
        // The tab and its pages go first, while the host, the database and the window are still
        // there for them.
        delete tab;
        releaseClosedRoutes();
        host.reset();
        // A task left running could reach into the database or provider state of the next test, so
        // the count has to drop to zero first.
        EXPECT_TRUE(QTest::qWaitFor([] { return appContext().tasks().running() == 0; }));
        NormalExamResultPageBuilder::set({});
        SizeConfig::instance().setMetricsSource([] { return WindowMetrics{}; });
    }

    // Writes straight to the table and tells no page or provider about it, so papers stored after
    // open() would not appear by themselves.
    static void store(const std::vector<AiPaper>& papers) {
        DBHelper::insertAll(appContext().database(), papers);
    }

    // Pushes the page for `contentId` and waits until its papers are in.
    NormalExamRecordPageState* open(const QString& contentId = kContent) {
        NormalExamRecordPageArgs args;
        args.contentId = contentId;
        ones().to(
            NormalExamRecordPageBuilder::pageOf(args, QStringLiteral("NormalExamRecordPage")));
        NormalExamRecordPageState* shown = nullptr;
        (void)QTest::qWaitFor([&] {
            // Evaluated again on each round of the wait, since the route and its page may not
            // exist yet on the first ones.
            const Route* route = tab->navigator()->currentRoute();
            QWidget* top = route ? route->page() : nullptr;
            auto* page = qobject_cast<NormalExamRecordPage*>(top);
            if (!page && top) {
                page = top->findChild<NormalExamRecordPage*>();  // inside the tab's page box
            }
            shown = page ? page->state() : nullptr;
            // Both conditions are needed: a page without loaded papers has no cards to check, and
            // a finished load alone says nothing about the page being on screen.
            return shown && records().state().loadStatus == DesktopLoadStatus::success;
        });
        // Cards still moving with the transition would make taps and grabs land in the wrong
        // place. The result is null if the page never came up, so callers check it before use.
        EXPECT_TRUE(waitForStillApp());  // the push transition
        return shown;
    }

    // The texts follow the order of the cards from first to last, which is what the tests use to
    // check sorting.
    static QStringList summaries(const NormalExamRecordPageState& page) {
        QStringList texts;
        for (const Slidable* card : page.cards()) {
            texts << card->findChild<CustomText*>(QStringLiteral("recordSummary"))->displayedText();
        }
        return texts;
    }

    // An ASSERT in here only returns from this helper, so callers check HasFatalFailure() before
    // they go on.
    static void pressDelete(Slidable* card) {
        (void)card->controller()->openEndActionPane();
        // The ratio is negative while the end pane opens and reaches -0.2 when it is fully out, so
        // -0.15 means three quarters of the pane is uncovered and the action can be clicked.
        ASSERT_TRUE(QTest::qWaitFor([card] { return card->controller()->ratio() < -0.15; }));
        auto* remove = card->findChild<SlidableAction*>();
        ASSERT_NE(remove, nullptr);
        QTest::mouseClick(remove, Qt::LeftButton, {}, remove->rect().center());
        // Handles only what the click has queued so far. The delete may end later, so callers wait
        // for its outcome themselves.
        QCoreApplication::processEvents();
    }

    // A size of 1 means that just the tab's own first page is left and the record page has been
    // popped.
    QStringList tabPages() const { return shownPageClasses(*tab->navigator()); }

    QWidget window;
    // Declared before the host, which holds its address, so that it is destroyed after it.
    NavigatorKey key;
    std::unique_ptr<FakeMainTabHost> host;
    NavigatorWrapper* tab = nullptr;
    std::vector<NormalExamResultPageArgs> results;
    ControlsTapper tapper;
};

TEST_F(NormalExamRecordsTest, PapersStoredAtTimesOneTwoThreeShowTheLastFirst) {
    const auto at = [](int minute) { return kAfternoonMs + minute * kMinuteMs; };
    // Inserted out of order on purpose. The fourth paper is the newest but belongs to c2, so it
    // would come first if the content were not filtered.
    store({recordsPaper("p2", at(2), 85), recordsPaper("p1", at(1), 71),
           recordsPaper("p3", at(3), 93.5),
           recordsPaper("other", at(4), 99, QStringLiteral("c2"))});
    NormalExamRecordPageState* page = open();
    ASSERT_NE(page, nullptr);

    // The provider holds the table's papers oldest first, while the cards run newest first. Card 0
    // is therefore p3, not the first entry of aiPapers.
    EXPECT_EQ(paperIds(records().state().aiPapers), (QStringList{"p1", "p2", "p3"}));
    // Scores are shown with one decimal, so 85 becomes 85.0, and the grade in front is derived
    // from the score.
    EXPECT_EQ(summaries(*page),
              (QStringList{QStringLiteral("一级乙等  93.5分"), QStringLiteral("二级乙等  85.0分"),
                           QStringLiteral("三级甲等  71.0分")}));
    EXPECT_TRUE(records().state().dataLoaded);
    EXPECT_EQ(page->emptyView(), nullptr);
    EXPECT_TRUE(saveControlGrab(window, QStringLiteral("normal_exam_records")));

    // Slid aside, the newest card uncovers its delete action over a fifth of its width.
    Slidable* newest = page->cards().at(0);
    (void)newest->controller()->openEndActionPane();
    ASSERT_TRUE(QTest::qWaitFor([newest] { return newest->controller()->ratio() <= -0.2; }));
    EXPECT_TRUE(waitForStillApp());
    // The tolerance of one pixel covers a card width that does not divide evenly by five.
    EXPECT_NEAR(newest->endActionPane()->width(), newest->width() / 5.0, 1.0);
    EXPECT_EQ(newest->findChild<SlidableAction*>()->findChild<TextView*>()->displayedText(),
              QStringLiteral("删除"));
    EXPECT_TRUE(saveControlGrab(window, QStringLiteral("normal_exam_records_slid")));
}

TEST_F(NormalExamRecordsTest, AGivenListShowsOnlyTheRequestedContentAndCourse) {
    const std::vector<AiPaper> given = {
        recordsPaper("a", 1, 80, kContent, QStringLiteral("k1")),
        recordsPaper("b", 2, 80, QStringLiteral("c2"), QStringLiteral("k1")),
        recordsPaper("c", 3, 80, kContent, QStringLiteral("k2")),
        recordsPaper("d", 4, 80, kContent, QStringLiteral("k1")),
    };
    // This row matches the content as well, so it would turn up in the results if the table were
    // read despite a given list.
    store({recordsPaper("stored", 5, 80)});
    struct Case {
        std::optional<QString> courseId;
        QStringList shown;
    };
    // No course means no course filter, which leaves d, c and a by falling time. k1 also drops c,
    // and k3 matches nothing, which still counts as a successful load. Paper b has other content
    // and is left out throughout.
    const Case cases[] = {
        {std::nullopt, {"d", "c", "a"}},
        {QStringLiteral("k1"), {"d", "a"}},
        {QStringLiteral("k3"), {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.courseId.value_or(QStringLiteral("no course")).toStdString());
        const int64_t before = records().state().triggerRefresh;
        // Blocks until the coroutine has finished while the event loop keeps running, so the state
        // can be read on the next line.
        QCoro::waitFor(records().getLocalRecordList(kContent, given, c.courseId));
        EXPECT_EQ(paperIds(records().state().aiPapers), c.shown);
        EXPECT_EQ(records().state().loadStatus, DesktopLoadStatus::success);
        // The counter goes up by one for each load, even when the load finds no papers.
        EXPECT_EQ(records().state().triggerRefresh, before + 1);
    }
    // An empty list reads the table instead.
    QCoro::waitFor(records().getLocalRecordList(kContent, std::vector<AiPaper>{}));
    EXPECT_EQ(paperIds(records().state().aiPapers), QStringList{"stored"});
}

TEST_F(NormalExamRecordsTest, ABadgeComesFromTheGradeAndAScoreBelowSixtyShowsTheDefault) {
    // The paper with 88 has the later time, so it is card 0 and the one with 55 is card 1.
    store({recordsPaper("low", 1, 55), recordsPaper("mid", 2, 88)});
    NormalExamRecordPageState* page = open();
    ASSERT_NE(page, nullptr);
    ASSERT_EQ(page->cards().size(), 2);
    const auto badgeOf = [page](int card) {
        return page->cards()
            .at(card)
            ->findChild<ImageItem*>(QStringLiteral("recordBadge"))
            ->source();
    };
    EXPECT_EQ(badgeOf(0),
              QStringLiteral("assets/image/machine_exam/result/examgrade_img_2jia.png"));
    // A score of 55 earns no grade, so the text says so, while the badge falls back to the 3yi
    // image instead of staying blank.
    EXPECT_EQ(summaries(*page).at(1), QStringLiteral("不入级  55.0分"));
    EXPECT_EQ(badgeOf(1), QStringLiteral("assets/image/machine_exam/result/examgrade_img_3yi.png"));
}

TEST_F(NormalExamRecordsTest, DeletingTheOnlyPaperLeavesTheEmptyViewThatLeadsBack) {
    store({recordsPaper("only", 1, 75)});
    NormalExamRecordPageState* page = open();
    ASSERT_NE(page, nullptr);
    ASSERT_EQ(page->cards().size(), 1);
    const int64_t before = records().state().triggerRefresh;

    pressDelete(page->cards().at(0));
    ASSERT_FALSE(HasFatalFailure());
    // The delete runs on after the click, and the empty view is the visible sign that it and the
    // reload are done.
    ASSERT_TRUE(QTest::qWaitFor([page] { return page->emptyView() != nullptr; }));
    // Checks the table itself, since an empty list on screen would not prove that the row is gone.
    EXPECT_TRUE(AiPaperDao(appContext().database()).getAiPaperById(QStringLiteral("only")).empty());
    EXPECT_TRUE(records().state().aiPapers.empty());
    EXPECT_EQ(records().state().triggerRefresh, before + 2) << "the reload and the delete";
    EXPECT_TRUE(page->cards().isEmpty());
    auto* trainNow = page->trainNowButton()->findChild<CustomText*>();
    ASSERT_NE(trainNow, nullptr);
    EXPECT_EQ(trainNow->displayedText(), QStringLiteral("立即训练"));
    EXPECT_TRUE(saveControlGrab(window, QStringLiteral("normal_exam_records_empty")));

    tapper.tap(page->trainNowButton());
    // The button leads back by popping the record page, which takes effect only after a
    // transition.
    EXPECT_TRUE(QTest::qWaitFor([this] { return tabPages().size() == 1; }));
}

TEST_F(NormalExamRecordsTest, AFailingDeleteLeavesTheCard) {
    store({recordsPaper("kept", 1, 75)});
    NormalExamRecordPageState* page = open();
    ASSERT_NE(page, nullptr);
    ASSERT_EQ(page->cards().size(), 1);
    // The trigger makes SQLite abort any delete on this table while reads still work, so the
    // delete fails but the paper can still be loaded.
    AppDatabase::instance().database()->execute(
        "CREATE TRIGGER keep_papers BEFORE DELETE ON ai_paper BEGIN SELECT RAISE(ABORT, 'locked'); "
        "END");

    pressDelete(page->cards().at(0));
    ASSERT_FALSE(HasFatalFailure());
    // A failed delete changes nothing on screen that could be waited for, so the test waits until
    // no task is running.
    EXPECT_TRUE(QTest::qWaitFor([] { return appContext().tasks().running() == 0; }));
    QCoreApplication::processEvents();
    EXPECT_EQ(paperIds(records().state().aiPapers), QStringList{"kept"});
    // The failure must not spill into the load status, which still describes the earlier load of
    // the list.
    EXPECT_EQ(records().state().loadStatus, DesktopLoadStatus::success);
    ASSERT_EQ(page->cards().size(), 1);
    EXPECT_EQ(page->emptyView(), nullptr);
}

TEST_F(NormalExamRecordsTest, AFailingQueryEndsInTheErrorStatusWithNoPapers) {
    // Puts a paper into the state first. Without it, the list would be empty from the start and
    // the last check would prove nothing.
    QCoro::waitFor(
        records().getLocalRecordList(kContent, std::vector<AiPaper>{recordsPaper("given", 1, 80)}));
    ASSERT_EQ(records().state().aiPapers.size(), 1u);
    // With the table gone the next query has to fail, and that must clear the earlier paper
    // instead of leaving it beside an error status.
    AppDatabase::instance().database()->execute("DROP TABLE ai_paper");

    QCoro::waitFor(records().getLocalRecordList(kContent));
    EXPECT_EQ(records().state().loadStatus, DesktopLoadStatus::error);
    EXPECT_TRUE(records().state().aiPapers.empty());
}

TEST_F(NormalExamRecordsTest, TheFileListingHoldsThePlainFilesOfTheDataFolderOnly) {
    const QDir root(FileUtils::localRootPath());
    // The subfolder is there to be left out. The names are compared exactly, so any other plain
    // file that set-up put into this folder would break the test.
    ASSERT_TRUE(root.mkpath(QStringLiteral("folder")));
    for (const QString& name : {QStringLiteral("a.json"), QStringLiteral("b.mp3")}) {
        QFile file(root.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    // This call is not a coroutine, so its result can be read right away.
    records().getRecordList();
    QStringList names;
    for (const QFileInfo& file : records().state().files) {
        names << file.fileName();
    }
    // The order of the listing is not part of what is checked.
    names.sort();
    EXPECT_EQ(names, (QStringList{"a.json", "b.mp3"}));
    EXPECT_TRUE(records().state().dataLoaded);
    EXPECT_TRUE(records().courseName().isEmpty());

    // A missing folder must give an empty list, replacing the two names found before.
    ASSERT_TRUE(QDir(FileUtils::localRootPath()).removeRecursively());
    records().getRecordList();
    EXPECT_TRUE(records().state().files.isEmpty());
}

TEST_F(NormalExamRecordsTest, ATapOpensTheResultPageWithThePaperAndAnEmptyItem) {
    store({recordsPaper("p1", 1, 81)});
    NormalExamRecordPageState* page = open();
    ASSERT_NE(page, nullptr);
    ASSERT_EQ(page->cards().size(), 1);
    EXPECT_EQ(ones().pageNames(), QStringList{"NormalExamRecordPage"});

    // The tap goes to the card's content, not to the delete action that lies beside it when the
    // card is slid aside.
    tapper.tap(page->cards().at(0)->child());
    ASSERT_EQ(results.size(), 1u);
    ASSERT_TRUE(results[0].aiPaper && results[0].testSubject);
    EXPECT_EQ(results[0].aiPaper->id, QStringLiteral("p1"));
    EXPECT_EQ(results[0].aiPaper->score, 81);
    // The item is passed on but left blank, with no id and no texts, so the result page must take
    // its data from the paper.
    EXPECT_FALSE(results[0].testSubject->id.has_value());
    EXPECT_TRUE(results[0].testSubject->texts.empty());
    EXPECT_EQ(ones().pageNames(), (QStringList{"NormalExamRecordPage", "QWidget"}));
}

TEST_F(NormalExamRecordsTest, LeavingThePageEmptiesTheListsInPlace) {
    store({recordsPaper("p1", 1, 81)});
    ASSERT_NE(open(), nullptr);
    const int64_t refresh = records().state().triggerRefresh;
    int heard = 0;
    // Added after open(), so the notifications of the first load are not counted.
    const int64_t listener = records().addListener(
        [&heard](const NormalExamRecordModel&, const NormalExamRecordModel&) { ++heard; });

    ones().back();
    ASSERT_TRUE(QTest::qWaitFor([this] { return tabPages().size() == 1; }));
    // Lets go of the popped page, so that its clean-up is over before the state is checked.
    releaseClosedRoutes();
    // Removed before the test ends because the callback writes to a local variable.
    records().removeListener(listener);
    EXPECT_FALSE(records().state().dataLoaded);
    EXPECT_TRUE(records().state().aiPapers.empty());
    EXPECT_EQ(records().state().triggerRefresh, refresh);
    // The lists are emptied without telling listeners and without raising the refresh counter, so
    // nothing is rebuilt for a page that is going away.
    EXPECT_EQ(heard, 0);
}

}  // namespace
