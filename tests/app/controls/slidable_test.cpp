/*
 * Drives a swipeable row with mouse events sent to its window and checks where the row, its end
 * pane and its controller come to rest. The fixture builds one 400 px row in an exposed window;
 * the tests drag it or call its controller, then step animations_ by hand so that settled ratios
 * can be compared exactly. Ratios are fractions of the row width, negative when the row shifts
 * left and positive when it shifts right. Two tests build rows of their own: one set in a scrolled
 * list, and one row around a controller that the test owns.
 */
#include <gtest/gtest.h>

#include <memory>

#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QVBoxLayout>

#include "lib_base/slidable/slidable.h"
#include "lib_base/slidable/slidable_action.h"
#include "support/slidable_animation_driver.h"

namespace {

constexpr int kRowWidth = 400;
constexpr int kRowHeight = 60;
constexpr qreal kExtent = 0.2;  // 80 px of the row

// One row with a delete action in a window; drags are sent as the window system would.
class SlidableTest : public ::testing::Test {
protected:
    void SetUp() override {
        window_ = std::make_unique<QWidget>();
        window_->resize(kRowWidth, 3 * kRowHeight);
        auto* content = new QWidget;
        content->setFixedSize(kRowWidth, kRowHeight);
        CustomSlidableActionOptions remove;
        remove.backgroundColor = QColor::fromRgba(0xFFFF5359);
        remove.borderRadius = 14.4;
        // Records the widget passed to the callback, so a test can tell how often the action ran
        // and for which button.
        remove.onPressed = [this](QWidget* context) { pressedWith_.append(context); };
        action_ = new SlidableAction(QStringLiteral("删除"), remove);
        row_ = new Slidable(content, {kExtent, {action_}}, nullptr, window_.get());
        row_->setGeometry(0, 0, kRowWidth, kRowHeight);
        window_->show();
        // The drags go to windowHandle(), which exists only once the window has been shown. A
        // fatal failure here keeps the test body from running.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window_.get()));
    }

    SlidableController* controller() const { return row_->controller(); }

    // Presses at `from`, moves by each step `stepMs` apart, and releases `releaseMs` after the
    // last move.
    void drag(int from, QList<int> steps, int stepMs, int releaseMs) {
        const int y = kRowHeight / 2;
        QTest::mousePress(window_->windowHandle(), Qt::LeftButton, {}, {from, y});
        int x = from;
        for (int step : steps) {
            x += step;
            // The wait comes before the move, so stepMs sets the speed that the row sees.
            QTest::mouseMove(window_->windowHandle(), {x, y}, stepMs);
            // Lets the row handle this move before the next one is sent.
            QCoreApplication::processEvents();
        }
        QTest::mouseRelease(window_->windowHandle(), Qt::LeftButton, {}, {x, y}, releaseMs);
        QCoreApplication::processEvents();
    }
    // 30 px in 50 ms is about 600 px/s, and the pointer then rests for 100 ms before the release,
    // so the position decides the outcome.
    void slowDrag(int from, QList<int> steps) { drag(from, std::move(steps), 50, 100); }
    // 6 px in 2 ms is nominally 3000 px/s with no rest before the release, so the speed decides
    // the outcome.
    void fastDrag(int from, QList<int> steps) { drag(from, std::move(steps), 2, 2); }

    // Opens the row without a gesture. The 250 ms step outlasts the opening movement, and the
    // fatal assertion returns from this helper only, not from the calling test.
    void openFully() {
        controller()->openEndActionPane();
        animations_.advance(250);
        ASSERT_DOUBLE_EQ(controller()->ratio(), -kExtent);
    }

    // Declared before window_, so it exists before the row is built and is destroyed after it.
    ManualAnimationDriver animations_;
    std::unique_ptr<QWidget> window_;
    // The fixture deletes neither this pointer nor action_; window_ is the only owner it holds.
    Slidable* row_ = nullptr;
    SlidableAction* action_ = nullptr;
    QList<QWidget*> pressedWith_;
};

}  // namespace

TEST_F(SlidableTest, DraggingLeftUncoversTheDeleteButtonFromTheRightAndStopsAtTheExtent) {
    QTest::mousePress(window_->windowHandle(), Qt::LeftButton, {}, {300, 30});
    // The last move is to x = 110, which is 190 px left of the press and well past the 80 px
    // extent, so the ratio has to be held at -0.2.
    for (int x = 290; x >= 100; x -= 30) {
        QTest::mouseMove(window_->windowHandle(), {x, 30}, 20);
        QCoreApplication::processEvents();
    }
    // Checked while the button is still down, so the values come from the drag itself and not from
    // the settling animation after the release.
    EXPECT_DOUBLE_EQ(controller()->ratio(), -kExtent);
    EXPECT_EQ(controller()->actionPaneType(), ActionPaneType::end);
    ActionPane* pane = row_->endActionPane();
    EXPECT_TRUE(pane->isVisible());
    EXPECT_EQ(pane->geometry(), QRect(kRowWidth - 80, 0, 80, kRowHeight));
    EXPECT_EQ(pane->content()->geometry(), QRect(0, 0, 80, kRowHeight));
    EXPECT_EQ(row_->child()->x(), -80);
    QTest::mouseRelease(window_->windowHandle(), Qt::LeftButton, {}, {100, 30}, 100);
}

// The row has only an end pane, which lies on the right. A 60 px drag to the right therefore has
// nothing to uncover, and the ratio stays at 0 instead of turning positive.
TEST_F(SlidableTest, DraggingAClosedRowRightMovesNothing) {
    slowDrag(100, {20, 40});
    EXPECT_DOUBLE_EQ(controller()->ratio(), 0);
    EXPECT_EQ(row_->child()->x(), 0);
    EXPECT_FALSE(row_->endActionPane()->isVisible());
}

TEST_F(SlidableTest, SlowReleaseOpensBeyondHalfTheExtentAndClosesAtHalfOrLess) {
    struct Case {
        QList<int> steps;  // 80 px is the full extent
        qreal settled;
    };
    // Half the extent is 40 px, a ratio of 0.1. A drag of 50 px (0.125) opens, exactly 40 px (0.1)
    // closes, and 24 px (0.06) closes.
    const Case cases[] = {{{-20, -30}, -kExtent}, {{-20, -20}, 0}, {{-10, -14}, 0}};
    for (const Case& c : cases) {
        slowDrag(300, c.steps);
        animations_.advance(250);
        EXPECT_DOUBLE_EQ(controller()->ratio(), c.settled) << c.steps.size() << c.steps.last();
        // Brings the row back to rest, so the next case starts from a closed row.
        controller()->close();
        animations_.advance(250);
    }
}

TEST_F(SlidableTest, FastReleaseOpensOrClosesWhateverThePosition) {
    // Only 12 px, a ratio of 0.03 and far below half the extent, yet the row opens because of the
    // speed.
    fastDrag(300, {-6, -6});
    animations_.advance(250);
    EXPECT_DOUBLE_EQ(controller()->ratio(), -kExtent);

    // Moves 20 px back from 80, which leaves 60 px uncovered. That is more than half, yet the row
    // closes.
    fastDrag(200, {10, 10});
    animations_.advance(250);
    EXPECT_DOUBLE_EQ(controller()->ratio(), 0);
    EXPECT_EQ(controller()->direction(), 0);
}

TEST_F(SlidableTest, OpenEndActionPaneMovesOpenIn200ms) {
    controller()->openEndActionPane();
    animations_.advance(100);
    // Half way through, the ratio is only bracketed, so the test does not depend on the easing
    // curve.
    EXPECT_LT(controller()->ratio(), 0);
    EXPECT_GT(controller()->ratio(), -kExtent);
    animations_.advance(150);
    EXPECT_DOUBLE_EQ(controller()->ratio(), -kExtent);
    // QRect::right() is x + width - 1, so 399 means that the pane ends flush with the row.
    EXPECT_EQ(row_->endActionPane()->geometry().right(), kRowWidth - 1);
}

TEST_F(SlidableTest, DeleteCallsBackWithTheButtonThenClosesTheRow) {
    openFully();
    // The open pane covers x = 320 to 400, so this point at x = 360 is the middle of the button.
    QTest::mouseClick(window_->windowHandle(), Qt::LeftButton, {},
                      {kRowWidth - 40, kRowHeight / 2});
    ASSERT_EQ(pressedWith_.size(), 1);
    EXPECT_EQ(pressedWith_.first(), action_);
    // The close has already begun when the click returns, but it needs the animation steps below
    // to finish.
    EXPECT_TRUE(controller()->isClosing());
    animations_.advance(250);
    EXPECT_DOUBLE_EQ(controller()->ratio(), 0);
    EXPECT_FALSE(controller()->isClosing());
    EXPECT_EQ(CustomSlidableAction::foregroundFor(action_->backgroundColor()), QColor(Qt::white));
}

TEST_F(SlidableTest, DragDuringTheCloseAnimationHasNoEffect) {
    openFully();
    controller()->close();
    animations_.advance(50);
    const qreal closing = controller()->ratio();
    QTest::mousePress(window_->windowHandle(), Qt::LeftButton, {}, {200, 30});
    QTest::mouseMove(window_->windowHandle(), {150, 30}, 5);
    QCoreApplication::processEvents();
    // The 50 px move to the left would make the ratio more negative if it were followed. The ratio
    // may only stay where it was or go on towards 0.
    EXPECT_GE(controller()->ratio(), closing);
    QTest::mouseRelease(window_->windowHandle(), Qt::LeftButton, {}, {150, 30}, 100);
    animations_.advance(250);
    EXPECT_FALSE(controller()->isClosing());
}

TEST_F(SlidableTest, ScrollingTheListClosesItsOpenRows) {
    auto list = std::make_unique<QScrollArea>();
    // Four rows of 60 px need at least 240 px, so a 100 px view leaves enough range to scroll to
    // 30.
    list->resize(kRowWidth, 100);
    auto* rows = new QWidget;
    auto* column = new QVBoxLayout(rows);
    for (int i = 0; i < 4; ++i) {
        auto* content = new QWidget;
        content->setFixedSize(kRowWidth, kRowHeight);
        column->addWidget(new Slidable(content, {kExtent, {new SlidableAction("删除", {})}}));
    }
    list->setWidget(rows);
    list->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(list.get()));
    const QList<Slidable*> all = rows->findChildren<Slidable*>();
    // Two rows are opened and two stay closed; the final loop checks all four, so the scroll must
    // not disturb the closed ones.
    for (Slidable* row : {all[0], all[2]}) {
        row->controller()->openEndActionPane();
    }
    animations_.advance(250);
    ASSERT_DOUBLE_EQ(all[2]->controller()->ratio(), -kExtent);
    // Moving the scroll bar from code is enough to close the rows; no wheel or drag event is
    // involved.
    list->verticalScrollBar()->setValue(30);
    animations_.advance(250);
    for (Slidable* row : all) {
        EXPECT_DOUBLE_EQ(row->controller()->ratio(), 0);
    }
}

// The mirrored drag covers 60 px, a ratio of 0.15 and above half, so the row settles open at +0.2.
// The pane still counts as the end pane although it now sits at x = 0.
TEST_F(SlidableTest, RightToLeftOpensByDraggingRightFromTheLeftEdge) {
    row_->setLayoutDirection(Qt::RightToLeft);
    QCoreApplication::processEvents();
    slowDrag(100, {20, 40});
    animations_.advance(250);
    EXPECT_DOUBLE_EQ(controller()->ratio(), kExtent);
    EXPECT_EQ(controller()->actionPaneType(), ActionPaneType::end);
    EXPECT_EQ(row_->endActionPane()->geometry(), QRect(0, 0, 80, kRowHeight));
}

// A drag to the right on a closed row leaves its end gesture unanswered. It stays pending in the
// controller until a later drag to the left brings up the pane that can answer it.
TEST_F(SlidableTest, OldStillGestureIsAnsweredWhenAPaneIsFirstBuilt) {
    slowDrag(100, {20, 40});
    ASSERT_TRUE(controller()->hasPendingEndGesture());
    EXPECT_EQ(controller()->endGesture()->kind, EndGesture::Kind::still);
    EXPECT_EQ(controller()->endGesture()->direction, GestureDirection::opening);

    QTest::mousePress(window_->windowHandle(), Qt::LeftButton, {}, {300, 30});
    QTest::mouseMove(window_->windowHandle(), {290, 30}, 5);
    QCoreApplication::processEvents();
    // The new pane answers the old gesture: below half the extent, so it closes first.
    EXPECT_FALSE(controller()->hasPendingEndGesture());
    EXPECT_TRUE(controller()->isClosing());
    QTest::mouseMove(window_->windowHandle(), {260, 30}, 5);
    EXPECT_TRUE(controller()->isClosing());
    animations_.advance(250);
    EXPECT_FALSE(controller()->isClosing());
    // Then the drag goes on from the finger's accumulated movement.
    QTest::mouseMove(window_->windowHandle(), {250, 30}, 5);
    QCoreApplication::processEvents();
    // The distance counts from the press at 300, including the moves made while the row was
    // closing: 300 - 250 = 50 px, and -50 / 400 = -0.125.
    EXPECT_DOUBLE_EQ(controller()->ratio(), -50.0 / kRowWidth);
    QTest::mouseRelease(window_->windowHandle(), Qt::LeftButton, {}, {250, 30}, 100);
}

// The controller is declared outside the row's scope, so it outlives the row. Passing nullptr
// makes the row switch to a different controller and let go of this one.
TEST(SlidableControllerTest, GivenControllerStaysWithItsOwner) {
    SlidableController given;
    {
        Slidable row(new QWidget, {kExtent, {}}, &given);
        EXPECT_EQ(row.controller(), &given);
        row.setController(nullptr);
        EXPECT_NE(row.controller(), &given);
    }
    // 1.5 would be more than the whole row and is not taken; the ratio stays at 0.2, the extent
    // the row was built with.
    given.setEndActionPaneExtentRatio(1.5);
    EXPECT_DOUBLE_EQ(given.endActionPaneExtentRatio(), kExtent);
}
