/*
 * Checks the course chapter page, first through two free functions fed with plain entities, then
 * as a whole page pushed onto the exam navigator with test services behind it. The page tests
 * follow one path: open() pushes the page and hands back its state object, showsStatus() waits for
 * the load to end, and the test then reads widgets from that state or taps them. What a tap did is
 * read back from the widgets, the provider's model, the navigator's top route or the requests
 * counted by the fixture.
 */
#include <gtest/gtest.h>

#include <QLineEdit>

#include "config/size_extension.h"
#include "framework/global_providers.h"
#include "framework/vodu_vodez.h"
#include "lib_base/utils/preference_keys.h"
#include "lib_base/utils/sp_util.h"
#include "lib_base/widgets/image_item.h"
#include "motion_wait.h"
#include "page/exam/normal_exam/normal_exam_chapter_provider.h"
#include "page/exam/normal_exam/widget/normal_exam_chapter_expansion_tile.h"
#include "page/windows/practice/page/normal_exam/article_reading/article_reading_desk_top_page.h"
#include "page/windows/practice/page/normal_exam/normal_exam_chapter/normal_exam_chapter_desk_top_page.h"
#include "page/windows/practice/page/normal_exam/topic/topic_desktop_page.h"
#include "support/course_pages_fixture.h"
#include "support/normal_exam_services.h"
#include "support/standin_paths.h"
#include "support/test_app_context.h"
#include "widget/desktop/desktop_load_state_view.h"
#include "widget/text/custom_text.h"

namespace {

// Takes an optional so that a case can build a lesson with no name at all, which is not the same
// as an empty name.
NormalExamCourseContentEntity lessonNamed(std::optional<QString> name) {
    NormalExamCourseContentEntity lesson;
    lesson.contentName = std::move(name);
    return lesson;
}

}  // namespace

// The full-width brackets depend on the subtitle alone: a missing title with 常用字 still gives
// （常用字）, while an empty and a missing subtitle both leave the bare title.
TEST(NormalExamChapterTextsTest, TabLabelsBracketANonEmptySubtitle) {
    const struct {
        std::optional<QString> title;
        std::optional<QString> subtitle;
        const char* label;
    } cases[] = {
        {QStringLiteral("基础篇"), QStringLiteral("常用字"), "基础篇（常用字）"},
        {QStringLiteral("提高篇"), QStringLiteral(""), "提高篇"},
        {QStringLiteral("提高篇"), std::nullopt, "提高篇"},
        {std::nullopt, QStringLiteral("常用字"), "（常用字）"},
        {std::nullopt, std::nullopt, ""},
    };
    for (const auto& c : cases) {
        NormalExamCourseDetailEntity detail;
        detail.tabTitle = c.title;
        detail.tabSubTitle = c.subtitle;
        EXPECT_EQ(normalExamCourseTabLabel(detail), QString::fromUtf8(c.label)) << c.label;
    }
}

// The three chapters hold 3, no and 1 lessons, so the empty keyword gives 4 and counts the
// nameless lesson too. 韵母 is found in "韵母 an" and inside "后鼻韵母 ang", which makes 2. Matching
// respects case: b finds "声母 b p" but B finds nothing.
TEST(NormalExamChapterTextsTest, MatchingCountsLessonsWhoseNameHoldsTheKeyword) {
    NormalExamCourseChapterEntity first;
    first.contents = std::vector{lessonNamed(QStringLiteral("声母 b p")),
                                 lessonNamed(QStringLiteral("韵母 an")), lessonNamed(std::nullopt)};
    // Its contents stay unset, so the count has to step over a chapter without a lesson list and
    // still reach the one after it.
    NormalExamCourseChapterEntity withoutContents;
    NormalExamCourseChapterEntity second;
    second.contents = std::vector{lessonNamed(QStringLiteral("后鼻韵母 ang"))};
    NormalExamCourseDetailEntity detail;
    detail.chapters = std::vector{first, withoutContents, second};
    const struct {
        const char* keyword;
        int count;
    } cases[] = {{"", 4}, {"韵母", 2}, {"b", 1}, {"B", 0}, {"鼻", 1}, {"无", 0}};
    for (const auto& c : cases) {
        EXPECT_EQ(normalExamMatchingContentCount(detail, QString::fromUtf8(c.keyword)), c.count)
            << c.keyword;
    }
    // With no chapters there is nothing to count, even for a null keyword.
    EXPECT_EQ(normalExamMatchingContentCount(NormalExamCourseDetailEntity(), QString()), 0);
}

class NormalExamChapterDeskTopPageTest : public CoursePagesTest {
protected:
    // Removes the stored study mode before the base class tears down, because that value helps
    // decide which page a lesson opens and would otherwise carry over into a later test.
    void TearDown() override {
        testPreferences().remove(PreferenceKeys::articleReadingStudyModeIndex);
        CoursePagesTest::TearDown();
    }

    // Pushes the page and waits until its state object is visible. The result of the wait is
    // dropped, so after a timeout the caller gets whatever the last poll found, null if there was
    // no state; callers therefore assert on the pointer before using it.
    NormalExamChapterState* open(const QString& courseId, int64_t type) {
        NormalExamChapterDeskTopPageArgs args{courseId, type, false};
        // The arguments are captured by value, so the builder does not depend on this call's
        // locals.
        ones().to(
            [args] { return new NormalExamChapterDeskTopPage(args, testNormalExamServices()); });
        NormalExamChapterState* state = nullptr;
        (void)QTest::qWaitFor([&] {
            // Route and state are looked up afresh on every poll, since the new page need not be
            // in place at the first one. A route without a page counts as not ready.
            Route* route = examNavigator()->currentRoute();
            state = route && route->page() ? route->page()->findChild<NormalExamChapterState*>()
                                           : nullptr;
            return state && state->isVisible();
        });
        // The push's slide runs over a picture of the page's first frame.
        EXPECT_TRUE(waitForStillApp());
        return state;
    }

    // Fetches the load state view again on each poll and treats a null view as not there yet.
    // Returns false if the status does not appear before the wait runs out.
    static bool showsStatus(NormalExamChapterState* state, DesktopLoadStatus status) {
        return QTest::qWaitFor([state, status] {
            return state->loadStateView() && state->loadStateView()->status() == status;
        });
    }

    // Null when the page shows no tiles, as in the empty-search and error views, because
    // qobject_cast passes null through. chapterHeaders() then returns an empty list.
    static NormalExamChapterExpansionTile* tiles(NormalExamChapterState* state) {
        return qobject_cast<NormalExamChapterExpansionTile*>(state->chapterTiles());
    }
    static QStringList chapterHeaders(NormalExamChapterState* state) {
        QStringList headers;
        if (NormalExamChapterExpansionTile* tile = tiles(state)) {
            for (const CatalogueChapter* chapter : tile->chapters()) {
                // Takes just the first text of the header, the chapter title. value(0) yields an
                // empty string for a header without texts, where an index would be out of range.
                headers << textsUnder(chapter->header()).value(0);
            }
        }
        return headers;
    }

    // Setting the text does not filter by itself; the tap on the button applies it. The button is
    // found anew for each search, so no pointer to it is kept across the rebuild that follows.
    void searchFor(NormalExamChapterState* state, const QString& text) {
        state->searchField()->setText(text);
        tapper.tap(state->findChild<QWidget*>(QStringLiteral("chapterSearchButton")));
        settle();
    }

    // Returns the model by value, so a wait has to call this again on each poll to see a change.
    static NormalExamChapterModel chapterModel() {
        return globalProvider().read(normalExamChapterProvider);
    }
};

TEST_F(NormalExamChapterDeskTopPageTest, ShowsTheBannerVariantTabsAndChaptersOfTheCourse) {
    NormalExamChapterState* state = open(QStringLiteral("bc-1"), 1);
    ASSERT_NE(state, nullptr);
    ASSERT_TRUE(showsStatus(state, DesktopLoadStatus::success));
    ASSERT_TRUE(settled());
    settle();
    ASSERT_NE(state->banner(), nullptr);
    const QStringList banner = textsUnder(state->banner());
    EXPECT_TRUE(banner.contains(QStringLiteral("单音节字词")));
    EXPECT_TRUE(banner.contains(
        QStringLiteral("按声母、韵母分组练习常用单音节字，先跟读再测试，逐字给出评分。")));
    ASSERT_NE(state->courseIcon(), nullptr);
    EXPECT_EQ(state->searchField()->placeholderText(), QStringLiteral("请输入标题/作者"));
    ASSERT_NE(state->courseTabs(), nullptr);
    EXPECT_EQ(textsUnder(state->courseTabs()), (QStringList{"基础篇（常用字）", "提高篇"}));
    EXPECT_EQ(chapterHeaders(state), (QStringList{"第一章 声母练习", "第二章 韵母练习"}));
    grab(QStringLiteral("chapter_desk_top_page"));

    const QList<QWidget*> tabs =
        state->courseTabs()->findChildren<QWidget*>(QStringLiteral("chapterCourseTab"));
    ASSERT_EQ(tabs.size(), 2);
    // The selected tab changes nothing; the other shows its variant without a new load.
    tapper.tap(tabs[0]);
    settle();
    EXPECT_EQ(chapterModel().selectedCourseDetailIndex, 0);
    tapper.tap(tabs[1]);
    ASSERT_TRUE(QTest::qWaitFor([] { return chapterModel().selectedCourseDetailIndex == 1; }));
    settle();
    EXPECT_TRUE(textsUnder(state->banner())
                    .contains(QStringLiteral("易错字专项：平翘舌、前后鼻音与边鼻音的对比练习。")));
    EXPECT_EQ(chapterHeaders(state), QStringList{"第一章 易错字"});
    // The count includes the load made on opening, so 1 means that switching tabs sent no request.
    EXPECT_EQ(requestCount(kBaseCourseDetailPath), 1);
}

TEST_F(NormalExamChapterDeskTopPageTest, SearchAppliesTheTrimmedKeywordOnlyWhenPressed) {
    NormalExamChapterState* state = open(QStringLiteral("bc-1"), 1);
    ASSERT_NE(state, nullptr);
    ASSERT_TRUE(showsStatus(state, DesktopLoadStatus::success));
    const QStringList all{"第一章 声母练习", "第二章 韵母练习"};
    // Typed but not applied: nothing is filtered.
    state->searchField()->setText(QStringLiteral("韵母"));
    settle();
    EXPECT_EQ(chapterHeaders(state), all);

    // The rows run in order on one page, so each starts from the result of the row before. The
    // blank keyword after 不存在的课 thus also shows that the empty view gives way to the full list
    // again.
    const struct {
        const char* typed;
        const char* keyword;
        QStringList chapters;  // empty: the empty-search view
    } cases[] = {
        {" 韵母 ", "韵母", {"第二章 韵母练习"}},
        {"不存在的课", "不存在的课", {}},
        {"   ", "", all},
        {"", "", all},
        {"声母 b", "声母 b", {"第一章 声母练习"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        searchFor(state, QString::fromUtf8(c.typed));
        // Only the outer spaces go: " 韵母 " is applied as "韵母" and three spaces become an empty
        // keyword that filters nothing, while "声母 b" keeps its inner space.
        EXPECT_EQ(state->searchKeyword(), QString::fromUtf8(c.keyword));
        // The field keeps what was typed across the rebuild.
        EXPECT_EQ(state->searchField()->text(), QString::fromUtf8(c.typed));
        EXPECT_NE(state->banner(), nullptr);
        EXPECT_NE(state->courseTabs(), nullptr);
        if (c.chapters.isEmpty()) {
            ASSERT_NE(state->emptySearchView(), nullptr);
            EXPECT_TRUE(
                textsUnder(state->emptySearchView()).contains(QStringLiteral("暂无相关内容")));
            EXPECT_EQ(state->chapterTiles(), nullptr);
            grab(QStringLiteral("chapter_desk_top_search_empty"));
        } else {
            EXPECT_EQ(state->emptySearchView(), nullptr);
            EXPECT_EQ(chapterHeaders(state), c.chapters);
        }
        if (QString::fromUtf8(c.keyword) == QStringLiteral("韵母")) {
            grab(QStringLiteral("chapter_desk_top_search_result"));
        }
    }
    // The keyword holds for the other variant too.
    searchFor(state, QStringLiteral("平翘舌"));
    // The keyword finds nothing in the first variant but one chapter in the second, so the chapter
    // shown after the tab tap can only come from filtering the newly selected variant.
    EXPECT_NE(state->emptySearchView(), nullptr);
    tapper.tap(state->courseTabs()->findChildren<QWidget*>(QStringLiteral("chapterCourseTab"))[1]);
    ASSERT_TRUE(QTest::qWaitFor([] { return chapterModel().selectedCourseDetailIndex == 1; }));
    settle();
    EXPECT_EQ(state->searchKeyword(), QStringLiteral("平翘舌"));
    EXPECT_EQ(chapterHeaders(state), QStringList{"第一章 易错字"});
}

// The type picks the lesson's page: 3 opens the topic page, 1 and 2 the reading page. The type is
// also handed on to that page as its textType.
TEST_F(NormalExamChapterDeskTopPageTest, ACourseOfOneVariantShowsNoTabsAndALessonOpensItsPage) {
    const struct {
        const char* courseId;
        int64_t type;
        const char* page;
    } cases[] = {
        {"bc-3", 2, "ArticleReadingDeskTopPage"},
        {"bc-4", 3, "TopicDesktopPage"},
        {"bc-2", 1, "ArticleReadingDeskTopPage"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.courseId);
        NormalExamChapterState* state = open(QString::fromLatin1(c.courseId), c.type);
        ASSERT_NE(state, nullptr);
        ASSERT_TRUE(showsStatus(state, DesktopLoadStatus::success));
        settle();
        EXPECT_EQ(state->courseTabs(), nullptr);
        ASSERT_NE(tiles(state), nullptr);
        ASSERT_FALSE(tiles(state)->chapters().empty());
        // Kept to compare with the top route after the tap, which must hold a different page.
        const QWidget* page = examNavigator()->currentRoute()->page();
        // The chapter page was itself pushed through ones(), so the recorded names are cleared to
        // leave only the page the lesson opens.
        ones().clearPageNames();
        // The second row of the first chapter; indexes count from zero, hence the contentIndex of
        // 1 expected below.
        tapper.tap(tiles(state)->chapters()[0]->children()[1]);
        settle();
        EXPECT_EQ(ones().pageNames(), QStringList{c.page});
        Route* top = examNavigator()->currentRoute();
        ASSERT_NE(top->page(), page);
        if (c.type == 3) {
            auto* topic = qobject_cast<TopicDesktopPage*>(top->page());
            ASSERT_NE(topic, nullptr);
            EXPECT_EQ(topic->arguments().textType, 3);
        } else {
            auto* reading = qobject_cast<ArticleReadingDeskTopPage*>(top->page());
            ASSERT_NE(reading, nullptr);
            EXPECT_EQ(reading->arguments().textType, c.type);
            EXPECT_EQ(reading->arguments().contentIndex, 1);
        }
        // One pop for the lesson's page and one for the chapter page, so that the next row starts
        // from the same route as this one.
        examNavigator()->pop();
        examNavigator()->pop();
        settle();
    }
}

TEST_F(NormalExamChapterDeskTopPageTest, AFailedLoadShowsOnlyTheErrorViewAndItsRetryLoadsAgain) {
    NormalExamChapterState* state = open(QStringLiteral("ne-base-fail"), 1);
    ASSERT_NE(state, nullptr);
    ASSERT_TRUE(showsStatus(state, DesktopLoadStatus::error));
    settle();
    EXPECT_EQ(state->banner(), nullptr);
    EXPECT_EQ(state->courseTabs(), nullptr);
    EXPECT_EQ(state->chapterTiles(), nullptr);
    // The error view must be at least as tall as the scaled 520; int() drops the fraction and one
    // more pixel is allowed for rounding in the layout.
    EXPECT_GE(state->loadStateView()->height(), int(SizeExtension::setWidth(520)) - 1);
    ASSERT_NE(state->loadStateView()->retryButton(), nullptr);
    grab(QStringLiteral("chapter_desk_top_error"));
    QTest::mouseClick(state->loadStateView()->retryButton(), Qt::LeftButton);
    // Two requests are the opening load and the retry. The count is what tells that a new load
    // began, since the status is error both before and after it.
    ASSERT_TRUE(QTest::qWaitFor([] { return requestCount(kBaseCourseDetailPath) == 2; }));
    EXPECT_TRUE(showsStatus(state, DesktopLoadStatus::error));
    // The retry must ask for the same course that was opened.
    EXPECT_EQ(lastRequest(kBaseCourseDetailPath).value("query").toString().contains("ne-base-fail"),
              true);
}
