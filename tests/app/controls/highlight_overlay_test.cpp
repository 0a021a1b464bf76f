/*
 * Checks the guide overlay in two layers: the pure geometry that places the hole and the guide,
 * then the overlay widget in a real window. One overlay at most is current, reachable through
 * shown(), and that state is shared between tests, so the fixture removes it at the end. Delayed
 * showing runs on a manual scheduler.
 */
#include <gtest/gtest.h>

#include <QLabel>
#include <QPointer>
#include <QTest>
#include <chrono>

#include "base/highlight_overlay_utils.h"
#include "support/manual_delay_scheduler.h"

using namespace std::chrono_literals;

TEST(HighlightOverlayGeometry, HoleAndGuidePlacementFollowTheTarget) {
    // The padding of 6 widens each side: left 100 - 6 = 94, top 200 - 6 = 194, right 180 + 6 =
    // 186, bottom 240 + 6 = 246.
    const QRectF hole = highlightHole(QRectF(100, 200, 80, 40), 6);
    EXPECT_EQ(hole, QRectF(QPointF(94, 194), QPointF(186, 246)));

    const QSizeF window(1000, 700);
    const GuidePlacement below = guidePlacement(hole, window, GuideVerticalPosition::bottom,
                                                GuideHorizontalAlign::center, 10);
    EXPECT_EQ(below.top, std::optional<qreal>(256));
    // The hole's centre is at x = 140, and 140 - 100 = 40. The function gets no guide size, so it
    // counts on half a width of 100, which suits the 200 wide guides made below.
    EXPECT_EQ(below.left, std::optional<qreal>(40));
    EXPECT_FALSE(below.bottom || below.right);

    const GuidePlacement above =
        guidePlacement(hole, window, GuideVerticalPosition::top, GuideHorizontalAlign::right, 10);
    // Measured from the window's lower edge: 700 - 194 + 10 = 516, which puts the guide's bottom
    // at y = 184.
    EXPECT_EQ(above.bottom, std::optional<qreal>(700 - 194 + 10));
    EXPECT_EQ(above.right, std::optional<qreal>(1000 - 186));
    // The guide ends `spacing` above the hole and lines up with its right edge.
    EXPECT_EQ(guideRect(above, window, QSizeF(120, 50)), QRectF(66, 134, 120, 50));

    const GuidePlacement left =
        guidePlacement(hole, window, GuideVerticalPosition::bottom, GuideHorizontalAlign::left, 0);
    EXPECT_EQ(left.left, std::optional<qreal>(94));

    EXPECT_EQ(
        guidePlacementLines(hole, GuideVerticalPosition::bottom, GuideHorizontalAlign::center,
                            below),
        QStringList({"🎯 显示引导组件", "   目标区域: Rect.fromLTRB(94.0, 194.0, 186.0, 246.0)",
                     "   垂直位置: 下方", "   水平对齐: GuideHorizontalAlign.center",
                     "   计算位置: left=40.0, top=256.0, right=null, bottom=null"}));
}

class HighlightOverlayTest : public ::testing::Test {
protected:
    HighlightOverlayTest() {
        window_.resize(1000, 700);
        target_ = new QWidget(&window_);
        target_->setGeometry(100, 200, 80, 40);
        window_.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&window_));
    }
    // Runs before window_ is destroyed, so the overlay is taken down while its window still exists
    // and does not carry over into the next test.
    ~HighlightOverlayTest() override { HighlightOverlayUtils::remove(); }

    // The label has no parent; whoever it is passed to takes it over.
    QWidget* guide(const QString& text) {
        auto* label = new QLabel(text);
        label->setFixedSize(200, 60);
        return label;
    }

    QWidget window_;
    QWidget* target_;
};

TEST_F(HighlightOverlayTest, ShowsOneOverlayAtATimeAndATapRemovesIt) {
    HighlightOverlayUtils::show(&window_, GuideHorizontalAlign::center,
                                GuideVerticalPosition::bottom, guide("first"), target_, 8, 6, 10);
    QPointer<HighlightOverlayWidget> first = HighlightOverlayUtils::shown();
    ASSERT_TRUE(first);
    EXPECT_EQ(first->geometry(), window_.rect());
    EXPECT_EQ(first->hole(), QRectF(QPointF(94, 194), QPointF(186, 246)));
    EXPECT_EQ(first->guide()->geometry(), QRect(40, 256, 200, 60));
    window_.grab().save(QCoreApplication::applicationDirPath() + "/highlight_overlay.png");

    HighlightOverlayUtils::show(&window_, GuideHorizontalAlign::left, GuideVerticalPosition::top,
                                guide("second"), target_, 8, 6);
    QPointer<HighlightOverlayWidget> second = HighlightOverlayUtils::shown();
    ASSERT_TRUE(second);
    EXPECT_NE(first, second);
    // The replaced overlay is deleted a little later by the event loop, while shown() already
    // gives the new one.
    EXPECT_TRUE(QTest::qWaitFor([&] { return first.isNull(); }));
    EXPECT_EQ(window_.findChildren<HighlightOverlayWidget*>().size(), 1);

    // The overlay covers the hole too, so a tap on the highlighted target closes the overlay
    // instead of reaching the target.
    QTest::mouseClick(second, Qt::LeftButton, {}, QPoint(140, 220));  // inside the hole
    EXPECT_EQ(HighlightOverlayUtils::shown(), nullptr);
    EXPECT_TRUE(QTest::qWaitFor([&] { return second.isNull(); }));
}

TEST_F(HighlightOverlayTest, ATargetThatIsNotLaidOutShowsNothing) {
    target_->hide();
    QPointer<QWidget> unused = guide("unused");
    HighlightOverlayUtils::show(&window_, GuideHorizontalAlign::center,
                                GuideVerticalPosition::bottom, unused, target_, 8, 6);
    EXPECT_EQ(HighlightOverlayUtils::shown(), nullptr);
    // The guide is deleted even though nothing was shown, so a caller never has to clean it up.
    EXPECT_TRUE(unused.isNull());
}

TEST_F(HighlightOverlayTest, ShowDelayedWaits500MsAndSkipsAGonePage) {
    ManualDelayScheduler delays;
    QFuture<void> shown =
        HighlightOverlayUtils::showDelayed(&window_, guide("later"), target_, 8, &delays);
    // One millisecond short of the delay shows nothing; the next one completes the 500.
    delays.advance(499ms);
    EXPECT_EQ(HighlightOverlayUtils::shown(), nullptr);
    delays.advance(1ms);
    ASSERT_NE(HighlightOverlayUtils::shown(), nullptr);
    EXPECT_TRUE(shown.isFinished());
    // No alignment or spacing was passed, so the defaults place the guide below the hole and
    // centred: x = 140 - 100 = 40, y = 246 + 10 = 256.
    EXPECT_EQ(HighlightOverlayUtils::shown()->guide()->geometry().topLeft(), QPoint(40, 256));
    // Cleared first, so that an empty shown() further down can only mean the second call was
    // skipped.
    HighlightOverlayUtils::remove();

    auto* page = new QWidget(&window_);
    QPointer<QWidget> guideOfGonePage = guide("never");
    QFuture<void> skipped =
        HighlightOverlayUtils::showDelayed(page, guideOfGonePage, target_, 8, &delays);
    // The page goes while the wait is still running. The future must finish all the same, or a
    // caller waiting on it would hang, and the guide must be deleted.
    delete page;
    delays.advance(500ms);
    EXPECT_TRUE(skipped.isFinished());
    EXPECT_EQ(HighlightOverlayUtils::shown(), nullptr);
    EXPECT_TRUE(guideOfGonePage.isNull());
}
