/*
 * Shows three course dialogs in a root navigator window and checks what each one hands back: the
 * position of a tapped row as the route's result, an index through a callback, or a whole content
 * object through a callback. The tests share one path: show the dialog, wait until its transition
 * ends, act through the tapper, then wait for the future of the closed route. Two small builders
 * make numbered rows, so a position can be recognised by its text.
 */
#include <gtest/gtest.h>

#include <QLayout>
#include <QScrollBar>
#include <QTest>

#include "lib_base/custom_scroll/kx_scroll_view.h"
#include "lib_base/dialog/dialog_util.h"
#include "lib_base/dialog_slide/dialog_slide.h"
#include "lib_base/lottie/lottie_view.h"
#include "motion_wait.h"
#include "new/dialog/dialog_course_all_content.h"
#include "new/dialog/dialog_course_article_tab.h"
#include "new/dialog/dialog_course_list.h"
#include "new/pages/exam/course/course_content/course_content_widget.h"
#include "support/controls_grab.h"
#include "support/controls_tap.h"
#include "support/root_navigator_window.h"

namespace {

// The names count from 1 while positions count from 0, so contents[2] is called 易错字第3讲.
std::vector<GetCourseDataCourseChapterListCourseContents> courseContents(int count) {
    std::vector<GetCourseDataCourseChapterListCourseContents> contents(count);
    for (int i = 0; i < count; ++i) {
        contents[i].contentName = QStringLiteral("易错字第%1讲").arg(i + 1);
    }
    return contents;
}

std::vector<CourseListDataChaptersContentsEssays> courseEssays(int count) {
    std::vector<CourseListDataChaptersContentsEssays> essays(count);
    for (int i = 0; i < count; ++i) {
        essays[i].title = QStringLiteral("范文%1").arg(i + 1);
        essays[i].tag = QStringLiteral("一级甲等");
    }
    return essays;
}

class CourseDialogsTest : public ::testing::Test {
protected:
    void TearDown() override {
        // A closed dialog may still be waiting for its deferred delete. Sending those events here,
        // with a null receiver for every object, keeps it from living on into the next test.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // Lets the routes' transitions end.
    void settle() { EXPECT_TRUE(waitForStillApp()); }

    RootNavigatorWindow w;
    ControlsTapper tapper;
};

// The playing index decides where the list starts: 29 of 30 rows ends at the bottom, 0 stays at
// the top, and 40, which matches no row, is ignored.
TEST_F(CourseDialogsTest, TheCourseListScrollsToThePlayingRowAndClosesWithAPosition) {
    const struct {
        const char* name;
        int count;
        int current;
        bool atEnd;  // else at the top
    } cases[] = {
        {"the first row stays at the top", 30, 0, false},
        {"the last row of a long list scrolls to the end", 30, 29, true},
        {"an index outside the list leaves it at the top", 30, 40, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto* dialog = new DialogCourseList(courseContents(c.count), c.current);
        QFuture<QVariant> result = DialogUtil::showDialogBottom(dialog);
        settle();
        QScrollBar* bar = dialog->scrollView()->verticalScrollBar();
        // With nothing to scroll, the maximum would be 0 and both expected positions would be the
        // same, so the check below would prove nothing.
        ASSERT_GT(bar->maximum(), 0);
        EXPECT_EQ(bar->value(), c.atEnd ? bar->maximum() : 0);
        if (c.current == 0) {
            EXPECT_TRUE(dialog->rowAt(0)->findChild<LottieView*>()->isLoaded())
                << "the playing row carries the animation";
            EXPECT_EQ(dialog->rowAt(1)->findChild<LottieView*>(), nullptr);
            EXPECT_TRUE(saveControlGrab(w.window, QStringLiteral("dialog_course_list")));
            // Row 2 is not the playing row 0, so the result 2 can only come from the tap and not
            // from the index passed in.
            tapper.tap(dialog->rowAt(2));
        } else {
            tapper.tap(dialog->closeButton());
        }
        ASSERT_TRUE(QTest::qWaitFor([&] { return result.isFinished(); }));
        if (c.current == 0) {
            EXPECT_EQ(result.result(), QVariant(2));
        } else {
            EXPECT_FALSE(result.result().isValid()) << "the close icon gives no position";
        }
        // The closing transition has to end before the next case shows its dialog in the same
        // window.
        settle();
    }
}

// rowOf() counts in the given list and not in the order shown, so the same row 0 is compared
// before and after the reversal.
TEST_F(CourseDialogsTest, TheReversedArticleListPutsTheFirstEssayAtTheBottom) {
    std::vector<int> selected;
    auto* dialog = new DialogCourseArticleTab(
        courseEssays(4), 1, [&selected](int index) { selected.push_back(index); });
    dialog->resize(300, 600);
    QFuture<QVariant> closed = DialogSlide::show(dialog);
    settle();
    EXPECT_LT(dialog->rowOf(0)->y(), dialog->rowOf(3)->y()) << "the given order runs down";
    EXPECT_TRUE(saveControlGrab(w.window, QStringLiteral("dialog_course_article_tab")));

    tapper.tap(dialog->orderButton());
    EXPECT_TRUE(dialog->reversed());
    QCoreApplication::processEvents();
    // The rows' new places are computed now. Without this the y values below could still be those
    // from before the reversal.
    dialog->layout()->activate();
    EXPECT_GT(dialog->rowOf(0)->y(), dialog->rowOf(3)->y()) << "reversed, the first is lowest";
    const QWidget* first = dialog->rowOf(0);
    // The lower edge of row 0 is mapped into the dialog's coordinates. In a dialog 600 high it has
    // to lie below 450.
    EXPECT_GT(first->mapTo(dialog, QPoint(0, first->height())).y(), dialog->height() * 3 / 4)
        << "and the list starts at the bottom";
    EXPECT_TRUE(saveControlGrab(w.window, QStringLiteral("dialog_course_article_tab_reversed")));

    tapper.tap(dialog->rowOf(3));
    // Row 3 is now shown first, yet the callback gets 3 and not 0.
    EXPECT_EQ(selected, std::vector<int>{3}) << "the position in the given list";
    ASSERT_TRUE(QTest::qWaitFor([&] { return closed.isFinished(); }));
}

TEST_F(CourseDialogsTest, TheChapterContentsHandTheTappedContentBack) {
    CourseListDataChapters chapter;
    chapter.chapterName = QStringLiteral("第一章 命题说话");
    for (const char* name : {"我的家乡", "我喜爱的书刊", "难忘的旅行"}) {
        CourseListDataChaptersContents content;
        content.contentName = QString::fromUtf8(name);
        // The id repeats the name, so the expected id below says which row was tapped.
        content.contentId = QString::fromUtf8(name);
        chapter.contents.push_back(content);
    }
    std::vector<QString> chosen;
    auto* dialog = new DialogCourseAllContent(
        chapter, [&chosen](const auto& content) { chosen.push_back(content.contentId); });
    QFuture<QVariant> closed = DialogUtil::showDialogBottom(dialog);
    settle();
    auto* list = qobject_cast<CourseContentWidget*>(dialog->contentList());
    ASSERT_NE(list, nullptr);
    // The tapped row belongs to chapter 0, which has to be open from the start.
    ASSERT_TRUE(list->isExpanded(0));
    EXPECT_TRUE(saveControlGrab(w.window, QStringLiteral("dialog_course_all_content")));
    tapper.tap(list->lessonRowOf(0, 1));
    // The callback is waited for rather than expected right after the tap. The route's future is
    // checked separately, as choosing a content must close the dialog too.
    ASSERT_TRUE(QTest::qWaitFor([&] { return chosen.size() == 1; }));
    EXPECT_EQ(chosen.front(), QStringLiteral("我喜爱的书刊"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return closed.isFinished(); }));
}

}  // namespace
