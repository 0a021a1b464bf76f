/*
 * Drives a panel that slides in from the right over the root navigator, and checks its position,
 * closing by outside taps and closing by a swipe. The slide is a route of its own, so the route
 * count tells whether it is still there. Animation time moves through the fixture's animations_,
 * not by waiting.
 */
#include <QTest>

#include "lib_base/dialog_slide/dialog_slide.h"
#include "support/modal_sheet_test_fixture.h"

namespace {

class DialogSlideTest : public RootNavigatorWindowTest {
protected:
    DialogSlide* slideIn() {
        auto* panel = new QWidget;
        panel->setObjectName(QStringLiteral("essayList"));
        DialogSlide::show(panel);
        // 350 ms is enough for the panel to reach its resting place, so callers start with a slide
        // that has stopped moving.
        animations_.advance(350);
        return topPage()->findChild<DialogSlide*>();
    }
};

}  // namespace

TEST_F(DialogSlideTest, PanelComesInFromTheRightEdgeAcrossTheFullHeight) {
    open();
    auto* panel = new QWidget;
    DialogSlide::show(panel);
    auto* slide = topPage()->findChild<DialogSlide*>();
    ASSERT_NE(slide, nullptr);
    EXPECT_EQ(slide->size(), navigator_->size());
    animations_.advance(150);
    EXPECT_GT(slide->offset(), 0);
    EXPECT_LT(slide->offset(), 1);
    animations_.advance(200);
    EXPECT_EQ(slide->panelHolder()->geometry(),
              QRect(slide->width() - 250, 0, 250, slide->height()));
}

TEST_F(DialogSlideTest, TwoQuickTapsOutsideCloseItOnce) {
    open();
    // The extra route lies under the slide. If the second tap closed something as well, this route
    // would go too and the count would end at 1, not 2.
    navigator_->push(std::make_unique<Route>(RouteSettings{"/second", {}}, new QWidget));
    DialogSlide* slide = slideIn();
    ASSERT_NE(slide, nullptr);
    ASSERT_EQ(routeCount(), 3);
    clickWindow({100, 100});
    clickWindow({120, 100});
    EXPECT_TRUE(slide->isClosing());
    animations_.advance(150);
    EXPECT_EQ(routeCount(), 3);  // still sliding out
    animations_.advance(500);
    EXPECT_EQ(routeCount(), 2);
}

TEST_F(DialogSlideTest, SwipeTowardsTheStartClosesAtOnceAndAShortOneSnapsBack) {
    open();
    DialogSlide* slide = slideIn();
    ASSERT_NE(slide, nullptr);
    const QPoint start = slide->panelHolder()->mapTo(window_.get(), QPoint(200, 300));

    // A drag of 50 to the left is too short: the panel is back at its place and both routes
    // remain. The drag of 150 below removes the route without the animations being advanced.
    QTest::mousePress(window_->windowHandle(), Qt::LeftButton, {}, start);
    QTest::mouseMove(window_->windowHandle(), start - QPoint(50, 0));
    QTest::mouseRelease(window_->windowHandle(), Qt::LeftButton, {}, start - QPoint(50, 0));
    EXPECT_EQ(routeCount(), 2);
    EXPECT_EQ(slide->panelHolder()->x(), slide->width() - 250);

    QTest::mousePress(window_->windowHandle(), Qt::LeftButton, {}, start);
    QTest::mouseMove(window_->windowHandle(), start - QPoint(150, 0));
    QTest::mouseRelease(window_->windowHandle(), Qt::LeftButton, {}, start - QPoint(150, 0));
    EXPECT_EQ(routeCount(), 1);
}
