/*
 * Drives scroll views with synthetic wheel and mouse events and reads the outcome back from the
 * scroll bars' value and maximum. The KXScrollView tests mostly build a view through makeView,
 * which lets the event loop lay it out, and then send wheel notches to the viewport. The slim bar
 * tests put a plain QScrollArea under the application look and press or drag on the bar itself.
 * Both need the widgets shown and the events processed first, because sizes and ranges come from
 * the layout.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QScopeGuard>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <stdexcept>

#include "lib_base/custom_scroll/kx_scroll_view.h"
#include "support/application_look_probe.h"
#include "theme/scroll_area_look.h"
#include "theme/slim_scroll_bar_style.h"

namespace {

// A 200 x 100 view over content of a fixed length.
class ThemeScrollViewTest : public ::testing::Test {
protected:
    // Replaces the fixture's view, so a reference from an earlier call dangles once this one
    // returns. The child's minimum size serves as the content length, and events are processed
    // before returning so that callers read settled sizes and ranges.
    KXScrollView& makeView(Qt::Orientation direction, ScrollPhysics physics, QSize content) {
        auto* child = new QWidget;
        child->setMinimumSize(content);
        view_ = std::make_unique<KXScrollView>(child, direction, physics);
        view_->resize(200, 100);
        view_->show();
        QApplication::processEvents();
        return *view_;
    }

    // One wheel notch; negative steps scroll towards the end.
    bool wheel(int steps, Qt::Orientation orientation = Qt::Vertical) {
        // Qt counts one wheel notch as 120 units, so -1 step gives an angle of -120.
        const QPoint angle =
            orientation == Qt::Vertical ? QPoint(0, 120 * steps) : QPoint(120 * steps, 0);
        const QPointF at(50, 50);
        QWheelEvent event(at, view_->viewport()->mapToGlobal(at), QPoint(), angle, Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        // sendEvent delivers at once, so the flag read next already tells whether the view took
        // the notch.
        QApplication::sendEvent(view_->viewport(), &event);
        return event.isAccepted();
    }

    std::unique_ptr<KXScrollView> view_;
};

TEST_F(ThemeScrollViewTest, ScrollsWithoutScrollBarsAndStopsAtBothEnds) {
    KXScrollView& view = makeView(Qt::Vertical, ScrollPhysics::clamping, {50, 1000});
    EXPECT_FALSE(view.verticalScrollBar()->isVisible());
    EXPECT_FALSE(view.horizontalScrollBar()->isVisible());
    EXPECT_EQ(view.widget()->width(), view.viewport()->width());
    // The range is the part that does not fit: a viewport 100 high over 1000 of content gives a
    // maximum of 900.
    EXPECT_EQ(view.verticalScrollBar()->maximum(), 1000 - view.viewport()->height());

    for (int i = 0; i < 100; ++i) {
        wheel(-1);
    }
    EXPECT_EQ(view.verticalScrollBar()->value(), view.verticalScrollBar()->maximum());
    for (int i = 0; i < 100; ++i) {
        wheel(1);
    }
    EXPECT_EQ(view.verticalScrollBar()->value(), 0);
    EXPECT_EQ(view.horizontalScrollBar()->maximum(), 0);
}

TEST_F(ThemeScrollViewTest, HorizontalViewsGiveTheChildTheirHeight) {
    KXScrollView& view = makeView(Qt::Horizontal, ScrollPhysics::clamping, {600, 20});
    EXPECT_EQ(view.widget()->height(), view.viewport()->height());
    EXPECT_EQ(view.widget()->width(), 600);
    EXPECT_EQ(view.verticalScrollBar()->maximum(), 0);
    wheel(-1, Qt::Horizontal);
    EXPECT_GT(view.horizontalScrollBar()->value(), 0);
}

TEST_F(ThemeScrollViewTest, NeverScrollingViewsLeaveTheWheelToTheirParents) {
    KXScrollView& view = makeView(Qt::Vertical, ScrollPhysics::never, {50, 1000});
    EXPECT_EQ(view.widget()->height(), 1000);
    // Qt hands a wheel event on to the parent widget only when it is left unaccepted, so an
    // unmoved value alone would not prove the point.
    EXPECT_FALSE(wheel(-1));
    EXPECT_EQ(view.verticalScrollBar()->value(), 0);
}

TEST_F(ThemeScrollViewTest, TheChildIsRefittedWhenItsContentGrows) {
    auto* child = new QWidget;
    auto* column = new QVBoxLayout(child);
    column->addWidget(new QLabel(QStringLiteral("一")));
    KXScrollView view(child);
    view.resize(200, 100);
    view.show();
    QApplication::processEvents();
    const int before = child->height();
    for (int i = 0; i < 20; ++i) {
        column->addWidget(new QLabel(QStringLiteral("行")));
    }
    // New rows show in a later turn of the loop, and only then change the layout.
    for (int turn = 0; turn < 3; ++turn) {
        QApplication::processEvents();
    }
    EXPECT_GT(child->height(), before);
    // The height follows the content's size hint exactly, while the width stays tied to the
    // viewport.
    EXPECT_EQ(child->height(), child->sizeHint().height());
    EXPECT_EQ(child->width(), view.viewport()->width());
}

// A filling view stretches short content to its own length and scrolls long content as before.
TEST_F(ThemeScrollViewTest, AFillingViewStretchesShortContentAndStillScrollsLongContent) {
    const struct {
        const char* name;
        Qt::Orientation direction;
        QSize content;
        QSize child;  // the child's size in the 200 x 100 view
        bool scrolls;
    } cases[] = {
        {"short column", Qt::Vertical, {50, 40}, {200, 100}, false},
        {"long column", Qt::Vertical, {50, 1000}, {200, 1000}, true},
        {"narrow row", Qt::Horizontal, {60, 20}, {200, 100}, false},
        {"wide row", Qt::Horizontal, {600, 20}, {600, 100}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        KXScrollView& view = makeView(c.direction, ScrollPhysics::clamping, c.content);
        // The mode is switched on after the view was laid out, and the child's size is read with
        // no events processed in between, so the setter itself has to refit the child.
        view.setFillsViewport(true);
        EXPECT_EQ(view.widget()->size(), c.child);
        QScrollBar* along =
            c.direction == Qt::Vertical ? view.verticalScrollBar() : view.horizontalScrollBar();
        EXPECT_EQ(along->maximum() > 0, c.scrolls);

        // The stretch follows the view's own size.
        view.resize(260, 160);
        QApplication::processEvents();
        const QSize port = view.viewport()->size();
        // At least, not equal: long content keeps its 1000 or 600, which is more than the resized
        // view offers, while short content has to grow with the view.
        EXPECT_GE(c.direction == Qt::Vertical ? view.widget()->height() : view.widget()->width(),
                  c.direction == Qt::Vertical ? port.height() : port.width());
    }
}

TEST(ThemeScrollViewChildTest, AChildIsRequired) {
    EXPECT_THROW(KXScrollView(nullptr), std::invalid_argument);
}

// A plain scroll area under the program's look, 200 x 100 over content 1000 high.
class ThemeSlimScrollBarTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto* content = new QWidget;
        content->setMinimumSize(50, 1000);
        area_.setWidget(content);
        area_.resize(200, 100);
        area_.show();
        QApplication::processEvents();
    }

    QScrollBar& bar() { return *area_.verticalScrollBar(); }

    // Takes y in the bar's own coordinates, and y may lie beyond its ends, as in a drag that
    // leaves the bar.
    void mouse(QEvent::Type type, int y) {
        const QPointF at(bar().width() / 2.0, y);
        // On a release the button is no longer among those held, which is how Qt reports real
        // mouse events.
        const Qt::MouseButtons held =
            type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
        QMouseEvent event(type, at, bar().mapToGlobal(at), Qt::LeftButton, held, Qt::NoModifier);
        QApplication::sendEvent(&bar(), &event);
    }

    // Declared before area_, so the look is in place when the area is built and outlasts it, since
    // members are destroyed in reverse order.
    ApplicationLookScope look_;
    QScrollArea area_;
};

TEST_F(ThemeSlimScrollBarTest, TheBarIsSlimAndAPressAtItsEndPagesInsteadOfStepping) {
    ASSERT_TRUE(bar().isVisible());
    EXPECT_EQ(bar().width(), SlimScrollBarStyle::extent());
    EXPECT_EQ(notSlimScrollBars(area_).join(", ").toStdString(), "");
    // A native bar has its step-down button there.
    mouse(QEvent::MouseButtonPress, bar().height() - 2);
    // The release ends the press before it can repeat, so the bar moves from 0 by one page and no
    // further.
    mouse(QEvent::MouseButtonRelease, bar().height() - 2);
    EXPECT_EQ(bar().value(), bar().pageStep());
}

TEST_F(ThemeSlimScrollBarTest, TheThumbDraggedFromTheTopToTheBottomReachesTheEnd) {
    // At value 0 the thumb lies at the top, so y = 2 grabs the thumb and not the groove.
    mouse(QEvent::MouseButtonPress, 2);
    mouse(QEvent::MouseMove, bar().height() / 2);
    const int halfway = bar().value();
    // Twice the bar's height is well past its bottom, so the value has to clamp at the maximum.
    mouse(QEvent::MouseMove, bar().height() * 2);
    mouse(QEvent::MouseButtonRelease, bar().height() * 2);
    EXPECT_GT(halfway, 0);
    EXPECT_LT(halfway, bar().maximum());
    EXPECT_EQ(bar().value(), bar().maximum());
}

// The page behind shows through a see-through area, which still scrolls on the slim bar.
TEST_F(ThemeSlimScrollBarTest, ASeeThroughAreaShowsThePageBehindAndKeepsTheSlimBar) {
    QWidget behind;
    behind.setAutoFillBackground(true);
    QPalette red = behind.palette();
    red.setColor(QPalette::Window, Qt::red);
    behind.setPalette(red);
    behind.resize(area_.size());
    // Reparenting hides a widget, hence the second show() on the area below.
    area_.setParent(&behind);
    // A QWidget deletes its children when destroyed, but area_ is a fixture member and not on the
    // heap. The guard is declared after behind, so it runs first and detaches the area in time.
    const auto giveBack = qScopeGuard([this] { area_.setParent(nullptr); });
    makeScrollAreaSeeThrough(area_);
    behind.show();
    area_.show();
    QApplication::processEvents();

    EXPECT_EQ(notSlimScrollBars(behind).join(", ").toStdString(), "");
    const QImage shown = behind.grab().toImage();
    // The area sits at the origin of behind, so viewport coordinates within the area also fit the
    // grabbed image.
    EXPECT_EQ(shown.pixelColor(area_.viewport()->geometry().center()), QColor(Qt::red));
}

}  // namespace
