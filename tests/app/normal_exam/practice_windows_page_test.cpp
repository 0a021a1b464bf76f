/*
 * Checks how base courses are sorted into kinds and tabs, and how the desktop course grid loads,
 * filters and opens them. The first test calls the classifying functions directly on hand-built
 * entities. The others open the page by its route against scripted or default answers of the
 * course list, wait for a load status, then read the texts under the grid's items or tap their
 * buttons. The fixture swaps the page builders for recorders, so a tap shows up as stored
 * arguments or a counter instead of a real page. A test has to wait for the status first, since
 * the helpers that read items dereference the current tab page.
 */
#include <gtest/gtest.h>

#include <optional>

#include "common/provider/practice_provider.h"
#include "config/size_extension.h"
#include "framework/global_providers.h"
#include "lib_base/click/touch_ripple.h"
#include "lib_base/widgets/tab_bar_widget.h"
#include "new/base/page_builders/rkl_chapter_desk_top_page_builder.h"
#include "page/windows/practice/normal_exam_chapter_desk_top_page_builder.h"
#include "page/windows/practice/page/exam_content_page.h"
#include "page/windows/practice/page/practice_windows_page.h"
#include "support/course_pages_fixture.h"
#include "widget/desktop/desktop_load_state_view.h"
#include "widget/desktop/desktop_tab_bar.h"
#include "widget/text/custom_text.h"

namespace {

// Used both to script the answer and to count requests, so a test that expects one load must count
// exactly this path.
const QString kBaseCoursesPath =
    QStringLiteral("/nuvoPay/zelTestBaseCourse/v3/listAllBaseCourse.do");

// Sets just the id and the two type fields and leaves the rest at its defaults, so a difference
// between two results can only come from the types.
NormalExamBaseCourseEntity courseOf(std::optional<int64_t> txtType, std::optional<int64_t> txtType2,
                                    std::optional<QString> courseId = QStringLiteral("c1")) {
    NormalExamBaseCourseEntity course;
    course.courseId = std::move(courseId);
    course.txtType = txtType;
    course.txtType2 = txtType2;
    return course;
}

// Stands for the pages the course grid opens.
QWidget* openedStandIn() {
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("examCourseOpened"));
    return page;
}

}  // namespace

// The two fields are not read alike. With types 2 and 6 the label is "字" from the second field,
// the course is listed under both word and article, and yet the chapter type is 2 from the first.
// Chapter type folds 6 and 7 into 1, keeps 4 as 4 and turns an absent type into 0.
TEST(ExamCourseKindTest, KindLabelTabsAndChapterTypeFollowTheTypeFields) {
    using T = NormalExamType;
    // An empty label with no tabs marks a course of no known kind. It still has the green colour
    // of "文" and is still listed under "all".
    const struct Case {
        std::optional<int64_t> txtType;
        std::optional<int64_t> txtType2;
        const char* label;
        QRgb color;
        std::vector<NormalExamType> tabs;  // besides "全部"
        int64_t chapterType;
    } cases[] = {
        {1, std::nullopt, "字", 0xFFFC7B9B, {T::word}, 1},
        {1, 7, "词", 0xFFFC7B9B, {T::term}, 1},
        {1, 6, "字", 0xFFFC7B9B, {T::word}, 1},
        {6, std::nullopt, "字", 0xFFFC7B9B, {T::word}, 1},
        {7, std::nullopt, "词", 0xFFFC7B9B, {T::term}, 1},
        {2, std::nullopt, "文", 0xFF47D6B4, {T::article}, 2},
        {2, 6, "字", 0xFFFC7B9B, {T::word, T::article}, 2},  // listed under both kinds
        {3, std::nullopt, "题", 0xFF67C0F7, {T::topic}, 3},
        {5, std::nullopt, "绕", 0xFFFFAD4D, {T::rkl}, 5},
        {4, std::nullopt, "", 0xFF47D6B4, {}, 4},
        {std::nullopt, std::nullopt, "", 0xFF47D6B4, {}, 0},
    };
    for (const Case& c : cases) {
        // The trace prints -1 for an absent field, which keeps it apart from the type numbers in
        // the table.
        SCOPED_TRACE(testing::Message()
                     << c.txtType.value_or(-1) << "/" << c.txtType2.value_or(-1));
        const NormalExamBaseCourseEntity course = courseOf(c.txtType, c.txtType2);
        const ExamCourseKindLabel label = ExamCourseKindLabel::of(course);
        EXPECT_EQ(label.text, QString::fromUtf8(c.label));
        EXPECT_EQ(label.color, QColor::fromRgba(c.color));
        EXPECT_EQ(examCourseChapterType(course), c.chapterType);
        // Walks through the page's own tab list instead of the expected tabs, so a course that
        // turns up under a wrong tab fails as well as one that is missing.
        for (NormalExamType tab : PracticeWindowsPage::kTabTypes) {
            const bool expected =
                tab == T::all || std::find(c.tabs.begin(), c.tabs.end(), tab) != c.tabs.end();
            EXPECT_EQ(matchesCourse(tab, course), expected) << toString(tab).toStdString();
        }
    }
}

// Both recording builders capture this fixture, so they may not outlive it: SetUp installs them
// after the base set-up and TearDown empties them before the base tear-down.
class PracticeWindowsPageTest : public CoursePagesTest {
protected:
    void SetUp() override {
        CoursePagesTest::SetUp();
        NormalExamChapterDeskTopPageBuilder::set(
            [this](const NormalExamChapterDeskTopPageArgs& args) -> QWidget* {
                openedChapter = args;
                return openedStandIn();
            });
        RklChapterDeskTopPageBuilder::set([this](const RklChapterDeskTopPageArgs&) -> QWidget* {
            ++openedRkl;
            return openedStandIn();
        });
    }
    void TearDown() override {
        NormalExamChapterDeskTopPageBuilder::set({});
        RklChapterDeskTopPageBuilder::set({});
        CoursePagesTest::TearDown();
    }

    PracticeWindowsPage* openPage() {
        return openByRoute<PracticeWindowsPage>(QStringLiteral("/tab3/training"));
    }

    // Polls while the event loop runs and gives false when the wait times out. The tab page and
    // its view are looked up on each poll, because either may still be null early in the load.
    static bool loaded(PracticeWindowsPage* page, DesktopLoadStatus status) {
        return QTest::qWaitFor([page, status] {
            DesktopLoadStateView* view =
                page->tabPage() ? page->tabPage()->state()->loadStateView() : nullptr;
            return view && view->status() == status;
        });
    }

    // Needs a current tab page, so call it after loaded() has succeeded. The tests take the order
    // of the found children as the order of the courses.
    static QList<QWidget*> items(const PracticeWindowsPage* page) {
        return page->tabPage()->findChildren<QWidget*>(QStringLiteral("examCourseItem"));
    }
    // In an item's texts the kind label comes at 0 and the title at 1. value() gives an empty
    // string for an item with too few texts, so the comparison fails instead of the access.
    static QStringList titlesOf(const PracticeWindowsPage* page) {
        QStringList titles;
        for (const QWidget* item : items(page)) {
            titles << textsUnder(item).value(1);
        }
        return titles;
    }

    // Taps the ripple inside the tab as a user would, then settles, so that tabPage() is read
    // after the switch. An index past the last tab throws from at().
    void selectTab(PracticeWindowsPage* page, int index) {
        auto* bar = page->findChild<ExamContentState*>()->tabBar();
        tapper.tap(bar->tabs().at(size_t(index))->findChild<TouchRipple*>());
        settle();
    }

    // A null id or an absent second type leaves its key out of the JSON altogether, which is how
    // the tests get a course that has no id to open.
    static Json course(const char* id, const char* title, int txtType,
                       std::optional<int> txtType2 = std::nullopt) {
        Json c = {{"title", title},
                  {"subTitle", "小标题"},
                  {"version24", 1},
                  {"txtType", txtType},
                  {"contentNum", 3}};
        if (id) {
            c["courseId"] = id;
        }
        if (txtType2) {
            c["txtType2"] = *txtType2;
        }
        return c;
    }

    // Empty until a chapter page is requested. Together with the counter below it tells which of
    // the two builders a tap reached, or that it reached neither.
    std::optional<NormalExamChapterDeskTopPageArgs> openedChapter;
    int openedRkl = 0;
};

// The expected lists are subsets of one answer: "单音节对比" appears under tab 0 and tab 1, for
// example. The request count is read after six tab selections and must still be one, so the tabs
// have to filter courses they share.
TEST_F(PracticeWindowsPageTest, EachTabShowsItsCoursesAndSwitchingSendsNoRequest) {
    PracticeWindowsPage* page = openPage();
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(loaded(page, DesktopLoadStatus::success));
    const struct {
        int tab;
        QStringList titles;
        QStringList labels;
    } cases[] = {
        {0,
         {"单音节字词", "多音节词语", "绕口令", "朗读短文", "命题说话", "单音节对比"},
         {"字", "词", "绕", "文", "题", "字"}},
        {1, {"单音节字词", "单音节对比"}, {"字", "字"}},
        {2, {"多音节词语"}, {"词"}},
        {3, {"朗读短文"}, {"文"}},
        {4, {"命题说话"}, {"题"}},
        {5, {"绕口令"}, {"绕"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tab);
        selectTab(page, c.tab);
        EXPECT_EQ(page->tabController()->index(), c.tab);
        // Stops the test here, as the lines below dereference the tab page.
        ASSERT_NE(page->tabPage(), nullptr);
        EXPECT_EQ(page->tabPage()->type(), PracticeWindowsPage::kTabTypes[c.tab]);
        EXPECT_EQ(titlesOf(page), c.titles);
        QStringList labels;
        for (const QWidget* item : items(page)) {
            labels << textsUnder(item).value(0);
        }
        EXPECT_EQ(labels, c.labels);
        if (c.tab == 0) {
            // Fixes the order of texts in an item: label, title, subtitle, lesson count, button.
            // titlesOf() and the label loop above depend on the first two places.
            const QStringList first = textsUnder(items(page).front());
            EXPECT_EQ(first,
                      (QStringList{"字", "单音节字词", "常用字声韵调逐字练", "20课时", "去训练"}));
            // A course served without a lesson count.
            EXPECT_EQ(textsUnder(items(page).back()),
                      (QStringList{"字", "单音节对比", "易混字对比练习", "0课时", "去训练"}));
            EXPECT_TRUE(saveControlGrab(*page->tabPage(), QStringLiteral("practice_course_grid")));
            grab(QStringLiteral("practice_training_all"));
        } else if (c.tab == 3) {
            grab(QStringLiteral("practice_training_article"));
        }
    }
    EXPECT_EQ(requestCount(kBaseCoursesPath), 1);
}

// The answer is scripted to come late, so that three tabs can be visited while the load is still
// running. It holds one article course, which belongs to tabs 0 and 3 only.
TEST_F(PracticeWindowsPageTest, EveryTabShowsTheLoadingViewUntilTheCoursesArrive) {
    ASSERT_TRUE(scriptData(kBaseCoursesPath, Json::array({course("a", "短文甲", 2)}), 1500));
    PracticeWindowsPage* page = openPage();
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(loaded(page, DesktopLoadStatus::loading));
    for (int tab : {0, 4, 5}) {
        selectTab(page, tab);
        // Fetched again after each switch, because the view belongs to the state of the tab page
        // now shown.
        DesktopLoadStateView* view = page->tabPage()->state()->loadStateView();
        ASSERT_EQ(view->status(), DesktopLoadStatus::loading) << tab;
        EXPECT_EQ(view->text()->span().text, QStringLiteral("加载中..."));
        EXPECT_GE(view->height(), int(SizeExtension::setWidth(180)));
    }
    grab(QStringLiteral("practice_training_loading"));
    // The loop ended on tab 5, which lists tongue twisters. The single course has type 2, so
    // success here means an empty grid with its notice and not an item.
    ASSERT_TRUE(loaded(page, DesktopLoadStatus::success));
    // A loaded tab without a course of its kind is empty.
    EXPECT_TRUE(items(page).isEmpty());
    EXPECT_TRUE(textsUnder(page->tabPage()).contains(QStringLiteral("暂无课程")));
    // Shows that the course did arrive and that the empty grid came from the filter.
    selectTab(page, 3);
    EXPECT_EQ(titlesOf(page), QStringList{"短文甲"});
}

TEST_F(PracticeWindowsPageTest, AFailedLoadOffersARetryThatReloadsForEveryTab) {
    ASSERT_TRUE(scriptFailure(kBaseCoursesPath));
    PracticeWindowsPage* page = openPage();
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(loaded(page, DesktopLoadStatus::error));
    selectTab(page, 2);
    DesktopLoadStateView* view = page->tabPage()->state()->loadStateView();
    ASSERT_EQ(view->status(), DesktopLoadStatus::error);
    EXPECT_EQ(view->text()->span().text, QStringLiteral("加载失败，请点击重试"));
    ASSERT_NE(view->retryButton(), nullptr);
    grab(QStringLiteral("practice_training_error"));
    // Taken right before the click, so the difference counts the retry alone and not the first
    // load or the tab switch.
    const int before = requestCount(kBaseCoursesPath);
    QTest::mouseClick(view->retryButton(), Qt::LeftButton);
    ASSERT_TRUE(loaded(page, DesktopLoadStatus::success));
    EXPECT_EQ(requestCount(kBaseCoursesPath), before + 1);
    EXPECT_EQ(titlesOf(page), QStringList{"多音节词语"});
}

// A tap has three outcomes: the chapter page, the tongue twister page, or a toast when the course
// has no id. Types 6 and 7 reach the chapter page as type 1, while "p2" keeps type 2 although its
// second field is 6. The missing id matters for both destinations, as items 5 and 6 show.
TEST_F(PracticeWindowsPageTest, GoToTrainOpensTheChapterPageOrTheTongueTwisterCatalogue) {
    ASSERT_TRUE(scriptData(kBaseCoursesPath, Json::array({
                                                 course("w1", "字一", 1),
                                                 course("w7", "词七", 7),
                                                 course("w6", "字六", 6),
                                                 course("p2", "文二", 2, 6),
                                                 course("r5", "绕五", 5),
                                                 course(nullptr, "绕无号", 5),
                                                 course(nullptr, "文无号", 2),
                                             })));
    PracticeWindowsPage* page = openPage();
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(loaded(page, DesktopLoadStatus::success));
    // The item number is the course's place in the scripted array, which holds because the tab
    // shown first lists all seven.
    const struct Case {
        int item;
        std::optional<QString> chapterOf;  // the chapter page's course id; none: not opened
        int64_t chapterType;
        bool rkl;
    } cases[] = {
        {0, QStringLiteral("w1"), 1, false}, {1, QStringLiteral("w7"), 1, false},
        {2, QStringLiteral("w6"), 1, false}, {3, QStringLiteral("p2"), 2, false},
        {4, std::nullopt, 0, true},          {5, std::nullopt, 0, false},
        {6, std::nullopt, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        // Clears what the last round recorded. Otherwise the page opened for item 3 would still be
        // there when item 4 is checked.
        openedChapter.reset();
        openedRkl = 0;
        toasts_.clear();
        const int routesBefore = examNavigator()->routes().size();
        // Looked up in each round, so no button pointer is carried over the opening and closing of
        // a page.
        const QList<QWidget*> buttons =
            page->tabPage()->findChildren<QWidget*>(QStringLiteral("examCourseGo"));
        ASSERT_EQ(buttons.size(), 7);
        tapper.tap(buttons[c.item]);
        settle();
        const bool opens = c.chapterOf || c.rkl;
        EXPECT_EQ(openedChapter.has_value(), c.chapterOf.has_value());
        // The expectation above does not end the test, so the value is checked again before it is
        // read.
        if (c.chapterOf && openedChapter) {
            EXPECT_EQ(openedChapter->courseId, *c.chapterOf);
            EXPECT_EQ(openedChapter->courseType, c.chapterType);
            EXPECT_FALSE(openedChapter->isSchoolCustom);
        }
        EXPECT_EQ(openedRkl, c.rkl ? 1 : 0);
        // The toast and the new route exclude each other: a tap that opens nothing has to say so,
        // and one that opens a page must stay silent.
        EXPECT_EQ(toasts_.contains(QStringLiteral("课程加载失败")), !opens);
        EXPECT_EQ(examNavigator()->routes().size(), routesBefore + (opens ? 1 : 0));
        // Pops only what the tap pushed. After a refused tap the top route is the course page
        // itself, and a pop would close it under the remaining rounds.
        if (opens) {
            examNavigator()->pop();
            settle();
        }
    }
}
