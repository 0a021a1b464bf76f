/*
 * Checks where a pop-up menu is placed and what choosing from it does. The first tests need no
 * window: one computes the position, the other opens a menu with no root view. The fixture opens a
 * menu of three entries, records which actions ran in ran_ and keeps the future in chosen_, which
 * the tests read after settle.
 */
#include <QTest>

#include "lib_base/pop_menu/pop_menu_util.h"
#include "support/modal_sheet_test_fixture.h"
#include "support/test_navigation.h"

TEST(PopMenuPositionTest, BottomBoundLiesThirtyOneAndAHalfPerItemBelowTheTap) {
    const QRectF area(100, 50, 1024, 768);
    struct Case {
        QPointF tap;
        int items;
        qreal bottomBound;
    };
    // The bound is 200 + 6 x 31.5 = 389, and 60 + 31.5 = 91.5. The sides are distances from the
    // edges of the area: the first tap has left 200, top 150 and right 1124 - 300 = 824.
    for (const Case& c : {Case{{300, 200}, 6, 389}, Case{{900, 60}, 1, 91.5}}) {
        const MenuRelativeRect position = PopMenuUtil::menuPosition(c.tap, area, c.items);
        EXPECT_DOUBLE_EQ(area.bottom() - position.bottom, c.bottomBound);
        EXPECT_DOUBLE_EQ(position.left, c.tap.x() - area.left());
        EXPECT_DOUBLE_EQ(position.top, c.tap.y() - area.top());
        EXPECT_DOUBLE_EQ(position.right, area.right() - c.tap.x());
    }
}

TEST(PopMenuWithoutRootViewTest, CompletesAtOnceWithNone) {
    ASSERT_EQ(testNavigation().rootKey().currentState(), nullptr);
    QFuture<std::optional<int>> chosen = PopMenuUtil::showPopMenu(
        testNavigation(), {10, 10}, {PopMenuItem{new QWidget, [] { FAIL(); }}});
    // result() would block on an unfinished future, so this has to stop the test first.
    ASSERT_TRUE(chosen.isFinished());
    EXPECT_FALSE(chosen.result().has_value());
}

namespace {

class PopMenuTest : public RootNavigatorWindowTest {
protected:
    // Three entries of views 40 x 20; returns the views.
    QList<QWidget*> openMenu(QPoint tap) {
        QList<PopMenuItem> items;
        QList<QWidget*> views;
        for (int i = 0; i < 3; ++i) {
            auto* view = new QWidget;
            view->setFixedSize(40, 20);
            views.append(view);
            items.append({view, [this, i] { ran_.append(i); }});
        }
        chosen_ = PopMenuUtil::showPopMenu(testNavigation(), window_->mapToGlobal(tap), items);
        animations_.advance(350);
        return views;
    }
    void settle() {
        animations_.advance(350);
        QCoreApplication::processEvents();
    }

    QList<int> ran_;
    QFuture<std::optional<int>> chosen_;
};

}  // namespace

TEST_F(PopMenuTest, OpensAtTheTapWithEntriesOf35) {
    open();
    const QList<QWidget*> views = openMenu({200, 150});
    const QWidget* menu = topPage();
    EXPECT_EQ(menu->pos(), QPoint(200, 150));
    EXPECT_EQ(views[0]->parentWidget()->parentWidget()->height(), PopMenuUtil::kEntryHeight);
}

TEST_F(PopMenuTest, ActionRunsOnceWhicheverPartOfTheEntryIsTapped) {
    open();
    struct Case {
        bool onView;
        std::optional<int> result;
    };
    // A tap on the view runs the action but leaves the result empty; a tap on the entry beside the
    // view runs the action and also returns the index 1.
    for (const Case& c : {Case{true, std::nullopt}, Case{false, 1}}) {
        ran_.clear();
        const QList<QWidget*> views = openMenu({200, 150});
        QWidget* entry = views[1]->parentWidget()->parentWidget();
        if (c.onView) {
            click(views[1], {5, 5});
        } else {
            click(entry, {entry->width() - 5, entry->height() / 2});
        }
        settle();
        EXPECT_EQ(ran_, QList<int>{1}) << c.onView;
        ASSERT_TRUE(chosen_.isFinished());
        EXPECT_EQ(chosen_.result(), c.result) << c.onView;
        // The count is back to 1, so the menu's route has gone in both cases.
        EXPECT_EQ(routeCount(), 1);
    }
}

TEST_F(PopMenuTest, TapOutsideClosesWithNoneAndRunsNothing) {
    open();
    openMenu({200, 150});
    clickWindow({800, 600});
    settle();
    EXPECT_TRUE(ran_.isEmpty());
    ASSERT_TRUE(chosen_.isFinished());
    EXPECT_FALSE(chosen_.result().has_value());
}
