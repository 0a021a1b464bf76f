/*
 * Checks the chainable wrappers of WidgetExtension by building small widget trees and reading back
 * geometry, layout contents, painted pixels and callback counts. Each wrapper call takes a widget
 * and returns a new outer one that holds it, so the tests own only the outermost widget, or hand
 * it to a parent. Expected sizes are in scaled pixels: design sizes are multiplied by 0.9, while
 * edge insets and corner radii are taken as given. Mouse behaviour is tested by sending press,
 * move and release events straight to the widgets.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>
#include <functional>
#include <memory>

#include "lib_base/extension/container_box.h"
#include "lib_base/extension/gesture_detector.h"
#include "lib_base/extension/widget_extension.h"

namespace {

// Returned without a parent, so the wrapper or layout it is put into becomes its owner. A plain
// QWidget paints no background by itself; autoFillBackground makes the palette colour show up in
// the grabs that sample pixels.
QWidget* fixedBlock(int width, int height, QColor color = Qt::red) {
    auto* block = new QWidget();
    block->setFixedSize(width, height);
    block->setAutoFillBackground(true);
    QPalette fill = block->palette();
    fill.setColor(QPalette::Window, color);
    block->setPalette(fill);
    return block;
}

// Shows the wrapper at its preferred size and gives where the child landed.
QRect laidOutChild(QWidget* wrapper, QWidget* child) {
    // show() also makes the layouts run, so the child is in its final place when mapTo reads it.
    // mapTo needs the wrapper to be an ancestor of the child.
    wrapper->adjustSize();
    wrapper->show();
    return QRect(child->mapTo(wrapper, QPoint(0, 0)), child->size());
}

// One wrapper call and the geometry it must give. The name becomes part of the test's name, so it
// has to be unique and made of letters, digits or underscores.
struct PaddingCase {
    const char* name;
    std::function<QWidget*(QWidget*)> wrap;
    QRect childRect;  // within the wrapper, around a 100 x 50 child
    QSize wrapperSize;
};

class WidgetExtensionPaddingTest : public ::testing::TestWithParam<PaddingCase> {};

TEST_P(WidgetExtensionPaddingTest, PlacesTheChild) {
    const PaddingCase& c = GetParam();
    QWidget* child = fixedBlock(100, 50);
    // Owns the whole tree: the child is inside the wrapper by now and is deleted with it.
    std::unique_ptr<QWidget> wrapper(c.wrap(child));
    EXPECT_EQ(laidOutChild(wrapper.get(), child), c.childRect);
    EXPECT_EQ(wrapper->size(), c.wrapperSize);
}

// The symmetric case turns 20 across and 10 down into 18 and 9, so the wrapper is 18 + 100 + 18 =
// 136 wide and 9 + 50 + 9 = 68 high. In the chained case the left padding of 10 becomes 9 and the
// margin adds 4 on each side, which puts the child at x = 4 + 9 = 13 in a wrapper 4 + 9 + 100 + 4
// = 117 wide.
INSTANTIATE_TEST_SUITE_P(
    Wrappers, WidgetExtensionPaddingTest,
    ::testing::Values(
        // Design sizes are scaled by 0.9, edge insets used as they are.
        PaddingCase{"onlyLeft",
                    [](QWidget* v) {
                        // The order is left, top, right, bottom; the left 10 becomes 9, so the
                        // width is 109.
                        return WidgetExtension(v).toPaddingOnly({10, 0, 0, 0});
                    },
                    QRect(9, 0, 100, 50), QSize(109, 50)},
        PaddingCase{"insets",
                    [](QWidget* v) {
                        return WidgetExtension(v).toPadding({10, 10, 10, 10});
                    },
                    QRect(10, 10, 100, 50), QSize(120, 70)},
        PaddingCase{"symmetric",
                    [](QWidget* v) { return WidgetExtension(v).toPaddingSymmetric(20, 10); },
                    QRect(18, 9, 100, 50), QSize(136, 68)},
        PaddingCase{"bottom", [](QWidget* v) { return WidgetExtension(v).toPaddingBottom(20); },
                    QRect(0, 0, 100, 50), QSize(100, 68)},
        PaddingCase{"all", [](QWidget* v) { return WidgetExtension(v).toPaddingAll(); },
                    QRect(7, 7, 100, 50), QSize(114, 64)},
        PaddingCase{"marginOnly",
                    [](QWidget* v) {
                        // The top 20 becomes 18 and moves the child down; the right 10 becomes 9
                        // and only widens the wrapper.
                        return WidgetExtension(v).toMarginOnly({0, 20, 10, 0});
                    },
                    QRect(0, 18, 100, 50), QSize(109, 68)},
        PaddingCase{"marginSymmetric",
                    [](QWidget* v) { return WidgetExtension(v).toMarginSymmetric(); },
                    QRect(4, 4, 100, 50), QSize(108, 58)},
        PaddingCase{"containerPadsUnscaled",
                    [](QWidget* v) {
                        ContainerOptions options;
                        options.padding = QMarginsF(10, 10, 10, 10);
                        return WidgetExtension(v).toContainer(options);
                    },
                    QRect(10, 10, 100, 50), QSize(120, 70)},
        PaddingCase{"containerWidthScaledMarginNot",
                    [](QWidget* v) {
                        // The box is 200 x 0.9 = 180 by 100 x 0.9 = 90, and the unscaled margin of
                        // 5 goes outside it, giving 190 x 100. The centred child lies at 5 + (180
                        // - 100) / 2 = 45 and 5 + (90 - 50) / 2 = 25.
                        ContainerOptions options;
                        options.width = 200;
                        options.height = 100;
                        options.margin = QMarginsF(5, 5, 5, 5);
                        options.alignment = Qt::AlignCenter;
                        return WidgetExtension(v).toContainer(options);
                    },
                    QRect(45, 25, 100, 50), QSize(190, 100)},
        PaddingCase{"sizedBox",
                    [](QWidget* v) {
                        // The block comes with a fixed size; lifting its limits lets it fill the
                        // 180 x 90 box.
                        v->setMinimumSize(0, 0);
                        v->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
                        return WidgetExtension(v).toSizedBox(200, 100);
                    },
                    QRect(0, 0, 180, 90), QSize(180, 90)},
        PaddingCase{
            "chained",
            [](QWidget* v) { return WidgetExtension(v).toPaddingLeft(10).toMarginSymmetric(); },
            QRect(13, 4, 100, 50), QSize(117, 58)}),
    [](const ::testing::TestParamInfo<PaddingCase>& info) { return std::string(info.param.name); });

TEST(WidgetExtensionTest, FrameDefaultsToAThinGreyRoundedBorder) {
    std::unique_ptr<QWidget> frame(WidgetExtension(fixedBlock(10, 10)).toFrame());
    const auto* box = qobject_cast<ContainerBox*>(frame.get());
    ASSERT_NE(box, nullptr);
    const BoxDecoration& decoration = box->options().decoration;
    EXPECT_EQ(decoration.borderColor, QColor::fromRgba(0xFF9E9E9E));
    EXPECT_DOUBLE_EQ(decoration.borderWidth, 0.45);
    EXPECT_DOUBLE_EQ(decoration.borderRadius.topLeft, 5);
    EXPECT_DOUBLE_EQ(decoration.borderRadius.bottomRight, 5);
    // No fill by default: only the border is drawn.
    EXPECT_EQ(decoration.color.alpha(), 0);
}

TEST(WidgetExtensionTest, ContainerCornersComeFromBorderRadiusBeforeRadius) {
    ContainerOptions options;
    options.radius = 8;
    options.color = Qt::white;
    std::unique_ptr<QWidget> plain(WidgetExtension(fixedBlock(10, 10)).toContainer(options));
    EXPECT_DOUBLE_EQ(
        qobject_cast<ContainerBox*>(plain.get())->options().decoration.borderRadius.topRight, 8);
    // The radius of 8 stays set, so the 0 read for the top right corner shows that borderRadius
    // replaces it as a whole and its zero corners do not fall back to radius.
    options.borderRadius = BorderRadius{4, 0, 0, 4};
    std::unique_ptr<QWidget> given(WidgetExtension(fixedBlock(10, 10)).toContainer(options));
    const BorderRadius corners =
        qobject_cast<ContainerBox*>(given.get())->options().decoration.borderRadius;
    EXPECT_DOUBLE_EQ(corners.topLeft, 4);
    EXPECT_DOUBLE_EQ(corners.topRight, 0);
}

TEST(WidgetExtensionTest, HiddenViewFreesItsSpaceTransparentOneKeepsIt) {
    // The column is never shown; its size hint alone tells whether the layout counts the wrapped
    // view. With the 30 high block above it, a counted view gives 30 + 50 = 80 and a freed one
    // leaves 30.
    const auto columnHeight = [](const std::function<QWidget*(QWidget*)>& wrap) {
        QWidget column;
        auto* layout = new QVBoxLayout(&column);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(0);
        layout->addWidget(fixedBlock(100, 30));
        layout->addWidget(wrap(fixedBlock(100, 50)));
        return column.sizeHint().height();
    };
    EXPECT_EQ(columnHeight([](QWidget* v) { return WidgetExtension(v).toVisibility(false); }), 30);
    EXPECT_EQ(columnHeight([](QWidget* v) { return WidgetExtension(v).toVisibility(true); }), 80);
    EXPECT_EQ(
        columnHeight([](QWidget* v) { return WidgetExtension(v).toOpacityVisibility(false); }), 80);
}

TEST(WidgetExtensionTest, ExpandedSharesTheRowByFlex) {
    QWidget row;
    auto* layout = new QHBoxLayout(&row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // addWidget is given no stretch factor below, so each view's share has to come from the
    // wrapper; without an argument the flex is 1.
    QWidget* one = WidgetExtension(new QWidget()).toExpanded();
    QWidget* two = WidgetExtension(new QWidget()).toExpanded(2);
    layout->addWidget(fixedBlock(30, 10));
    layout->addWidget(one);
    layout->addWidget(two);
    // The fixed block takes 30 of the 330, and the other 300 are split 1 to 2 into 100 and 200.
    row.resize(330, 20);
    // The row is never shown, so the layout has to be run by hand before widths are read.
    layout->activate();
    EXPECT_EQ(one->width(), 100);
    EXPECT_EQ(two->width(), 200);
}

TEST(WidgetExtensionTest, FlexibleShrinksButDoesNotGrow) {
    QWidget row;
    auto* layout = new QHBoxLayout(&row);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* label = new QPushButton(QStringLiteral("a flexible label"));
    const int natural = label->sizeHint().width();
    layout->addWidget(WidgetExtension(label).toFlexible());
    // The spacer is there to take the free space, since the row is three times as wide as the
    // label wants; a label that could grow would claim some of it.
    layout->addStretch(0);
    row.resize(natural * 3, 40);
    layout->activate();
    EXPECT_EQ(label->width(), natural);
}

TEST(WidgetExtensionTest, PositionedFollowsItsParentsEdges) {
    QWidget stack;
    stack.resize(300, 200);
    // A hidden widget holds back its resize event until it is shown, so the stack has to be
    // visible for the later resize to take effect at once.
    stack.show();
    // Left and top are unset and right and bottom are 10, scaled to 9. In the 300 x 200 stack the
    // block therefore starts at 300 - 9 - 50 = 241 and 200 - 9 - 20 = 171.
    QWidget* corner = WidgetExtension(fixedBlock(50, 20)).toPositioned({{}, {}, 10, 10});
    // Taking the parent is what places the widget: its geometry is read next, with no event loop
    // turn between.
    corner->setParent(&stack);
    EXPECT_EQ(corner->geometry(), QRect(300 - 9 - 50, 200 - 9 - 20, 50, 20));
    QWidget* fill = WidgetExtension(new QWidget()).toPositionedZero();
    fill->setParent(&stack);
    stack.resize(400, 100);
    EXPECT_EQ(fill->geometry(), QRect(0, 0, 400, 100));
    EXPECT_EQ(corner->geometry(), QRect(400 - 9 - 50, 100 - 9 - 20, 50, 20));
}

TEST(WidgetExtensionTest, ConstrainedBoxIsAtMost324Wide) {
    std::unique_ptr<QWidget> box(WidgetExtension(new QWidget()).toConstrainedBox());
    EXPECT_EQ(box->maximumWidth(), 324);
}

TEST(WidgetExtensionTest, DividerTopPutsAThinLineAboveOrNothing) {
    QWidget* view = fixedBlock(100, 50);
    std::unique_ptr<QWidget> shown(WidgetExtension(view).toDividerTop());
    EXPECT_EQ(shown->layout()->count(), 2);
    EXPECT_EQ(shown->layout()->itemAt(1)->widget(), view);
    // The view's 50 and one pixel of line.
    EXPECT_EQ(shown->sizeHint().height(), 51);

    DividerOptions spacing;
    spacing.paddingTop = 20;
    spacing.paddingBottom = 10;
    std::unique_ptr<QWidget> spaced(WidgetExtension(fixedBlock(100, 50)).toDividerTop(spacing));
    // The paddings are design sizes, so 10 becomes 9 and 20 becomes 18, while the line stays one
    // pixel: 78 in all.
    EXPECT_EQ(spaced->sizeHint().height(), 50 + 1 + 9 + 18);

    DividerOptions hidden;
    hidden.show = false;
    std::unique_ptr<QWidget> alone(WidgetExtension(fixedBlock(100, 50)).toDividerTop(hidden));
    // A line that is not shown is left out of the layout altogether, not added and hidden.
    EXPECT_EQ(alone->layout()->count(), 1);
}

// A block red on its left half and blue on its right half.
class HalvesBlock : public QWidget {
public:
    // Square, so a quarter turn keeps the size and the sample points stay inside the picture.
    HalvesBlock() { setFixedSize(40, 40); }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.fillRect(0, 0, 20, 40, Qt::red);
        painter.fillRect(20, 0, 20, 40, Qt::blue);
    }
};

TEST(WidgetExtensionTest, RotateByNinetyTurnsAQuarterClockwise) {
    std::unique_ptr<QWidget> turned(WidgetExtension(new HalvesBlock()).toTransformRotate(90));
    turned->adjustSize();
    // grab() paints the widget into a picture without a window on screen. Both samples keep 15
    // pixels away from the seam at y = 20, so smoothing there cannot change them.
    const QImage image = turned->grab().toImage();
    // The left half turns to the top.
    EXPECT_EQ(image.pixelColor(20, 5), QColor(Qt::red));
    EXPECT_EQ(image.pixelColor(20, 35), QColor(Qt::blue));
}

TEST(WidgetExtensionTest, ClipOvalHidesTheCorners) {
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(WidgetExtension(fixedBlock(40, 40)).toClipOval());
    window.show();
    // The window is grabbed, not the clipped widget, so a cut corner shows the window's own
    // background.
    const QImage image = window.grab().toImage();
    EXPECT_EQ(image.pixelColor(20, 20), QColor(Qt::red));
    // This pixel is about 26 from the centre, outside the oval's radius of 20.
    EXPECT_NE(image.pixelColor(1, 1), QColor(Qt::red));
}

// Delivers one event directly to the target, and its handler has run when this returns. Tests can
// thus look at the state between press and release. The buttons argument is the state after the
// event, so a release reports none held.
void sendMouse(QWidget* target, QEvent::Type type, QPoint position) {
    const Qt::MouseButtons buttons =
        type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(Qt::LeftButton);
    QMouseEvent event(type, QPointF(position), target->mapToGlobal(QPointF(position)),
                      Qt::LeftButton, buttons, Qt::NoModifier);
    QApplication::sendEvent(target, &event);
}

// Puts a 100 x 100 block into a gesture detector whose two callbacks count taps and ends of
// vertical drags.
class WidgetExtensionGestureTest : public ::testing::Test {
protected:
    void SetUp() override {
        view = WidgetExtension(fixedBlock(100, 100))
                   .toGestureDetector([this] { ++taps; }, [this] { ++dragEnds; });
        view->show();
        // A failure here skips the test body, but TearDown still runs and deletes the view.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(view));
    }
    // Runs before the fixture is destroyed, so the callbacks, which hold this, go before the
    // counters they write to.
    void TearDown() override { delete view; }

    QWidget* view = nullptr;
    int taps = 0;
    int dragEnds = 0;
};

TEST_F(WidgetExtensionGestureTest, TapOnAPlainChildReachesTheDetector) {
    QTest::mouseClick(view, Qt::LeftButton, {}, QPoint(50, 50));
    EXPECT_EQ(taps, 1);
    EXPECT_EQ(dragEnds, 0);
}

TEST_F(WidgetExtensionGestureTest, VerticalDragEndsTheDragInsteadOfTapping) {
    auto* detector = qobject_cast<GestureDetector*>(view);
    sendMouse(detector, QEvent::MouseButtonPress, QPoint(50, 20));
    // Moving 40 pixels down turns the press into a drag, so the release ends that drag and no
    // longer counts as a tap.
    sendMouse(detector, QEvent::MouseMove, QPoint(50, 60));
    sendMouse(detector, QEvent::MouseButtonRelease, QPoint(50, 60));
    EXPECT_EQ(taps, 0);
    EXPECT_EQ(dragEnds, 1);
}

TEST_F(WidgetExtensionGestureTest, SidewaysMoveIsNeitherTapNorVerticalDrag) {
    auto* detector = qobject_cast<GestureDetector*>(view);
    sendMouse(detector, QEvent::MouseButtonPress, QPoint(10, 50));
    // Too far from the press for a tap, yet y stays at 50, so there is no vertical drag to end
    // either.
    sendMouse(detector, QEvent::MouseMove, QPoint(90, 50));
    sendMouse(detector, QEvent::MouseButtonRelease, QPoint(90, 50));
    EXPECT_EQ(taps, 0);
    EXPECT_EQ(dragEnds, 0);
}

TEST(WidgetExtensionTest, AButtonInsideATapAreaTakesItsOwnTaps) {
    int outer = 0;
    int inner = 0;
    auto* button = new QPushButton(QStringLiteral("inner"));
    QObject::connect(button, &QPushButton::clicked, [&] { ++inner; });
    std::unique_ptr<QWidget> area(
        WidgetExtension(button).toPaddingAll().toGestureDetector([&] { ++outer; }));
    area->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(area.get()));
    // Without a position the click lands in the middle of the button. It must count as the
    // button's alone; if it passed on to the area as well, outer would end at 2.
    QTest::mouseClick(button, Qt::LeftButton);
    // Inside the padding around the button, so this click belongs to the area.
    QTest::mouseClick(area.get(), Qt::LeftButton, {}, QPoint(2, 2));
    EXPECT_EQ(inner, 1);
    EXPECT_EQ(outer, 1);
}

TEST(WidgetExtensionTest, InkWellHighlightsWhilePressedAndTapsOnRelease) {
    int taps = 0;
    InkWellOptions options;
    options.width = 100;
    options.height = 40;
    options.margin = QMarginsF(6, 6, 6, 6);
    options.radius = 8;
    std::unique_ptr<QWidget> well(WidgetExtension(new QWidget())
                                      .toInkWell(
                                          Qt::white, [&] { ++taps; }, options));
    well->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(well.get()));
    // The surface is 100 x 0.9 = 90 by 40 x 0.9 = 36, and the unscaled margin adds 6 on each side.
    EXPECT_EQ(well->size(), QSize(90 + 12, 36 + 12));
    auto* ink = well->findChild<InkWell*>();
    ASSERT_NE(ink, nullptr);
    // The ink covers the surface only and leaves the margin outside it.
    EXPECT_EQ(ink->geometry(), QRect(6, 6, 90, 36));
    EXPECT_DOUBLE_EQ(ink->shape().topLeft, 8);

    EXPECT_EQ(ink->grab().toImage().pixelColor(45, 18), QColor(Qt::white));
    // Press and release are sent separately so that the held state can be read in between.
    sendMouse(ink, QEvent::MouseButtonPress, QPoint(10, 10));
    EXPECT_TRUE(ink->isPressed());
    // The 40 % grey highlight over the white surface.
    EXPECT_NEAR(ink->grab().toImage().pixelColor(45, 18).red(), 228, 2);
    sendMouse(ink, QEvent::MouseButtonRelease, QPoint(10, 10));
    EXPECT_FALSE(ink->isPressed());
    // One tap for the whole press and release, within the well.
    EXPECT_EQ(taps, 1);
}

}  // namespace
