/*
 * Exercises the tip bubble, the border with a pointer, and the shimmer effect, partly by state and
 * partly by reading drawn pixels. The tip tests open and close the bubble through the controller,
 * clicks or the Esc key, and TipWindow counts the callbacks. Animations are moved by setting their
 * current time, so results do not hang on real time passing. The border tests look at path
 * geometry and painted images, and the shimmer tests sample brightness at chosen moments of the
 * sweep. Some tests also save a picture through saveControlGrab.
 */
#include <gtest/gtest.h>

#include <QLabel>
#include <QPainter>
#include <QTest>
#include <QVBoxLayout>

#include "lib_base/widgets/decorated_box.h"
#include "support/clog_tail.h"
#include "support/controls_grab.h"
#include "widget/shimmer/shimmer_config.h"
#include "widget/tips/smooth_triangle_border.h"
#include "widget/tips/tips_widget.h"

namespace {

// A window holding an anchor with its tip, and a spot far from both.
struct TipWindow {
    TipWindow() {
        window.resize(420, 300);
        auto* column = new QVBoxLayout(&window);
        anchor = new QLabel(QStringLiteral("目录"));
        anchor->setFixedSize(80, 30);
        content = new QLabel(QStringLiteral("第一章 声母\n第二章 韵母"));
        content->setFixedSize(160, 60);
        TipsOptions options;
        // The callbacks capture this, so a TipWindow has to stay where it was built and must not
        // be copied or moved.
        options.onShow = [this] { ++shows; };
        options.onDismiss = [this] { ++dismissals; };
        tips = new TipsWidget(anchor, content, controller, options);
        column->addWidget(tips, 0, Qt::AlignLeft | Qt::AlignTop);
        far = new QLabel(QStringLiteral("别处"));
        column->addWidget(far, 0, Qt::AlignRight | Qt::AlignBottom);
        window.show();
        (void)QTest::qWaitForWindowExposed(&window);
    }
    // Jumps the opening fade to its last moment, so the test need not wait out its 150 ms.
    void finishFade() { tips->fade().setCurrentTime(tips->fade().duration()); }
    // The closing fade runs backwards, so time 0 is its end; reaching it is what completes the
    // dismissal.
    void endFadeOut() { tips->fade().setCurrentTime(0); }

    QWidget window;
    TipController controller;
    // Plain pointers without ownership: the layout makes the window the parent of tips and far,
    // which then die with it.
    TipsWidget* tips = nullptr;
    QLabel* anchor = nullptr;
    QLabel* content = nullptr;
    QLabel* far = nullptr;
    int shows = 0;
    int dismissals = 0;
};

TEST(TipsWidgetTest, TheControllerOpensAndClosesTheBubbleWithItsFades) {
    TipWindow w;
    EXPECT_EQ(w.tips->bubble(), nullptr);
    w.controller.showTip();
    ASSERT_NE(w.tips->bubble(), nullptr);
    EXPECT_TRUE(w.controller.isShown());
    EXPECT_EQ(w.shows, 1);
    EXPECT_EQ(w.tips->fade().duration(), 150);
    w.finishFade();
    const QPoint anchorBottom = w.tips->mapTo(&w.window, QPoint(0, w.tips->height()));
    // The bubble may start up to 6 pixels above the anchor's lower edge.
    EXPECT_GE(w.tips->bubble()->y(), anchorBottom.y() - 6) << "the bubble opens below the anchor";
    EXPECT_TRUE(w.content->isVisible());
    EXPECT_TRUE(saveControlGrab(w.window, "tip_bubble_open"));

    w.controller.hideTip();
    EXPECT_FALSE(w.controller.isShown());
    // Closing takes half as long as opening, 75 ms against 150, and the duration is already
    // switched when hideTip() returns.
    EXPECT_EQ(w.tips->fade().duration(), 75);
    EXPECT_EQ(w.dismissals, 0) << "closing waits for the fade";
    w.endFadeOut();
    // The bubble pointer is checked only after a turn of the event loop, while other tests here
    // read the dismissal count straight after endFadeOut().
    QCoreApplication::processEvents();
    EXPECT_EQ(w.tips->bubble(), nullptr);
    EXPECT_EQ(w.dismissals, 1);

    w.controller.showTip();  // the same content opens again
    w.finishFade();
    // The content has to survive the closing of its first bubble, or the second opening would have
    // nothing to show.
    EXPECT_TRUE(w.content->isVisible());
    EXPECT_EQ(w.shows, 2);
}

TEST(TipsWidgetTest, AnAnchorTapOpensAndATapOutsideCloses) {
    TipWindow w;
    QTest::mouseClick(w.anchor, Qt::LeftButton);
    ASSERT_TRUE(w.controller.isShown());
    w.finishFade();
    QTest::mouseClick(w.content, Qt::LeftButton);
    EXPECT_TRUE(w.controller.isShown()) << "a tap inside the bubble keeps it";
    QTest::mouseClick(w.far, Qt::LeftButton);
    EXPECT_FALSE(w.controller.isShown());
    w.endFadeOut();
    EXPECT_EQ(w.dismissals, 1);
}

TEST(TipsWidgetTest, EscClosesTheBubble) {
    TipWindow w;
    w.controller.showTip();
    w.finishFade();
    // The key goes to a widget outside the bubble, so closing must not depend on the bubble having
    // the focus.
    QTest::keyClick(w.far, Qt::Key_Escape);
    EXPECT_FALSE(w.controller.isShown());
    w.endFadeOut();
    EXPECT_EQ(w.dismissals, 1);
}

TEST(TipsWidgetTest, EveryTipLogsItsContentAndItsBarrier) {
    ClogTail log;
    // The log is opened before the window, because the lines are written while the tip is built
    // and shown, without the bubble ever opening.
    TipWindow w;
    EXPECT_EQ(log.linesWith("tipssss"), QStringList{"tipssss : QLabel"});
    EXPECT_EQ(log.linesWith("barrierInteractive"), QStringList{"barrierInteractive: false"});
}

// Lists the corners of an outline, leaving out points that repeat the previous one or return to
// the first, so a closed path does not count its start twice. Curve control points are path
// elements too, so the list gives true corners only for straight-edged outlines.
QList<QPointF> outlinePoints(const QPainterPath& path) {
    QList<QPointF> points;
    for (int i = 0; i < path.elementCount(); ++i) {
        const QPointF point = path.elementAt(i);
        if (points.isEmpty() || (points.last() != point && points.first() != point)) {
            points.append(point);
        }
    }
    return points;
}

TEST(SmoothTriangleBorderTest, SquareCornersGiveTheBoxWithItsPointerInSevenPoints) {
    const SmoothTriangleBorder border({Qt::black, 1, false}, 6, {});
    const QList<QPointF> points = outlinePoints(border.getOuterPath(QRectF(10, 20, 50, 30)));
    // The left edge runs from y = 20 to 50 with its middle at 35. The pointer's tip lies there at
    // x = 10 - 6 = 4, and its base reaches 5 to either side, from 30 to 40. The order of the
    // points matters as well: down the left side first, then along the bottom.
    EXPECT_EQ(points, (QList<QPointF>{
                          {10, 20}, {10, 30}, {4, 35}, {10, 40}, {10, 50}, {60, 50}, {60, 20}}));
}

TEST(SmoothTriangleBorderTest, RoundedCornersAreCutInwardsAroundTheBoxCorners) {
    const SmoothTriangleBorder border({Qt::black, 1, false}, 6, {2, 3, 4, 5});
    const QPainterPath path = border.getOuterPath(QRectF(0, 0, 40, 30));
    const QRectF bounds = path.boundingRect();
    // The pointer stands out by its depth of 6 on the left only, so the right edge stays at 40.
    EXPECT_DOUBLE_EQ(bounds.left(), -6);
    EXPECT_DOUBLE_EQ(bounds.right(), 40);
    // The arcs bend into the box: its corners themselves lie outside the outline.
    EXPECT_FALSE(path.contains(QPointF(0.3, 0.3)));
    EXPECT_FALSE(path.contains(QPointF(39.5, 29.5)));
    EXPECT_TRUE(path.contains(QPointF(20, 15)));
    EXPECT_TRUE(path.contains(QPointF(-3, 15))) << "inside the pointer";
}

TEST(SmoothTriangleBorderTest, ASideOfNoneDrawsNothingButTheOutlineStillFills) {
    const QRectF box(10, 5, 60, 30);
    for (const bool none : {true, false}) {
        SCOPED_TRACE(none ? "none" : "solid");
        const SmoothTriangleBorder border({Qt::red, 2, none}, 6, {2, 2, 2, 2});
        QImage image(80, 40, QImage::Format_ARGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        border.paint(painter, box);
        // Painting has to be finished before the image is read.
        painter.end();
        // The pixel at (40, 5) is the middle of the box's top edge, so it stays white only when
        // the side is none.
        EXPECT_EQ(image.pixelColor(40, 5) == QColor(Qt::white), none);
        EXPECT_FALSE(border.getOuterPath(box).isEmpty());
    }
    const SmoothTriangleBorder border({Qt::red, 2, false}, 6, {2, 2, 2, 2});
    EXPECT_EQ(border.dimensions(), QMarginsF(2, 2, 2, 2));
    // The inner outline is the box less the side width of 2 all round: 10 + 2 = 12, 5 + 2 = 7, 60
    // - 4 = 56 and 30 - 4 = 26. The pointer adds nothing to it.
    EXPECT_EQ(border.getInnerPath(box).boundingRect(), QRectF(12, 7, 56, 26));
    // Scaling touches the side width alone, 2 to 4; the pointer depth and the radii keep their
    // values.
    const SmoothTriangleBorder doubled = border.scale(2);
    EXPECT_DOUBLE_EQ(doubled.side().width, 4);
    EXPECT_DOUBLE_EQ(doubled.pointerDepth(), 6);
    EXPECT_DOUBLE_EQ(doubled.radii().topLeft, 2);
}

TEST(SmoothTriangleBorderTest, ThePointerBorderAsThePanelDrawsIt) {
    QImage image(260, 140, QImage::Format_ARGB32);
    image.fill(QColor(0xFFF5F7F8));
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    const SmoothTriangleBorder border({QColor(0xFFE1E4E6), 1, false}, 6, {2, 2, 2, 2});
    const QRectF box(20, 10, 220, 120);
    painter.fillPath(border.getOuterPath(box), Qt::white);
    border.paint(painter, box);
    painter.end();
    QLabel view;
    view.setPixmap(QPixmap::fromImage(image));
    view.adjustSize();
    EXPECT_TRUE(saveControlGrab(view, "pointer_border"));
}

// A box of the accent colour, with or without rounded corners.
DecoratedBox* accentBox(qreal radius) {
    BoxDecoration look;
    look.color = QColor(0xFF2BC5D6);
    look.borderRadius = BorderRadius::circular(radius);
    auto* box = new DecoratedBox(look);
    box->setFixedSize(200, 60);
    return box;
}

TEST(ShimmerTest, TheSheenSweepsLeftToRightOncePerPeriod) {
    ShimmerEffect* effect = ShimmerExtension::shimmer(accentBox(10));
    std::unique_ptr<ShimmerEffect> owner(effect);
    effect->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(effect));
    EXPECT_EQ(effect->sweep().duration(), 2500);
    // In Qt a loop count of -1 repeats until the animation is stopped.
    EXPECT_EQ(effect->sweep().loopCount(), -1);
    EXPECT_EQ(effect->sweep().state(), QAbstractAnimation::Running);
    const QColor plain(0xFF2BC5D6);
    // Brightness at the left, the middle and the right of the box at one moment of the sweep.
    const auto lightAt = [&](int ms) {
        effect->sweep().setCurrentTime(ms);
        const QImage drawn = effect->grab().toImage();
        std::vector<bool> lit;
        for (const int x : {20, 100, 180}) {
            // The margin of 8 keeps slight differences in the drawn colour from counting as sheen.
            lit.push_back(drawn.pixelColor(x, 30).lightness() > plain.lightness() + 8);
        }
        return lit;
    };
    EXPECT_EQ(lightAt(0), (std::vector<bool>{false, false, false})) << "band left of the box";
    // The moments 765 and 1735 both lie 485 ms from the middle at 1250, just as x = 20 and x = 180
    // both lie 80 from the middle of the 200 wide box.
    EXPECT_EQ(lightAt(625 + 140), (std::vector<bool>{true, false, false}));
    EXPECT_EQ(lightAt(1250), (std::vector<bool>{false, true, false}));
    EXPECT_EQ(lightAt(1875 - 140), (std::vector<bool>{false, false, true}));
    effect->sweep().setCurrentTime(1250);
    EXPECT_TRUE(saveControlGrab(*effect, "shimmer_mid_sweep"));
    effect->hide();
    // A hidden effect must not keep its endless animation running.
    EXPECT_EQ(effect->sweep().state(), QAbstractAnimation::Stopped);
}

TEST(ShimmerTest, TheSheenKeepsToTheBoxCorners) {
    const struct {
        const char* name;
        QWidget* box;
        qreal radius;
    } cases[] = {
        {"rounded box", accentBox(12), 12},
        {"square box", accentBox(0), 0},
        {"plain widget", new QLabel(QStringLiteral("无装饰")), 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<ShimmerEffect> effect(ShimmerExtension::shimmer(c.box));
        // A plain widget carries no decoration to take a radius from and has to count as square.
        EXPECT_DOUBLE_EQ(effect->cornerRadius(), c.radius);
        EXPECT_EQ(effect->box(), c.box);
    }
}

}  // namespace
