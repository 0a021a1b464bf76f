/*
 * Checks the bottom and top modal sheets through a real navigator: a sheet is pushed as a route,
 * the fake animation clock is advanced until it has settled, and then its geometry, visibility or
 * route count is read. Clicks and drags go through the window, so hit testing takes part. A route
 * count of 2 means the base page plus an open sheet, and 1 means the sheet is gone. The future
 * returned by a show call must finish when its sheet closes. Expected sizes carry a scale of 1.2,
 * so a design height of 60 becomes 72.
 */
#include <QCoreApplication>
#include <QDir>
#include <QLabel>
#include <QPushButton>

#include "lib_base/sheet/base_bottom_modal_sheet.h"
#include "lib_base/sheet/base_top_modal_sheet.h"
#include "lib_base/sheet/persistent_header.h"
#include "lib_base/widgets/tap_target.h"
#include "support/modal_sheet_test_fixture.h"

namespace {

// The box has no parent yet; the sheet that receives it has to place it. Its fixed height keeps
// layouts from stretching it, so the tests can add up exact heights.
QWidget* fixedBox(int height, const QString& name = {}) {
    auto* box = new QWidget;
    box->setFixedHeight(height);
    box->setObjectName(name);
    return box;
}

// Makes a new box on each call, so the builder can be run again for a rebuild. Parent and state
// setter are ignored.
SheetBodyBuilder fixedBody(int height) {
    return [height](QWidget*, const SheetStateSetter&) { return fixedBox(height, "body"); };
}

class BottomModalSheetTest : public RootNavigatorWindowTest {
protected:
    // Advances the clock by 300 ms so that callers read the settled geometry and not a frame of
    // the entry animation. The result is null when the top page is no bottom sheet, which is why
    // most callers assert on it before use.
    BottomModalSheet* show(SheetBodyBuilder builder, BottomModalSheetOptions options = {}) {
        closed_ = showBottomModalSheet(basePage(), std::move(builder), std::move(options));
        animations_.advance(300);
        return qobject_cast<BottomModalSheet*>(topPage());
    }
    // Holds the future of the latest show call only; a second call replaces it.
    QFuture<void> closed_;
};

}  // namespace

// Three flex numbers divide the width: {1, 3, 1} gives the title 600 * 3 / 5 = 360. Lists of two,
// four or no numbers are not used, and the title gets a third, 200.
TEST(ModalSheetHeadTest, SharesTheWidthByExactlyThreeFlexNumbers) {
    struct Case {
        QList<int> flex;
        double titleShare;
    };
    const Case cases[] = {
        {{1, 3, 1}, 3.0 / 5}, {{1, 3}, 1.0 / 3}, {{1, 1, 3, 1}, 1.0 / 3}, {{}, 1.0 / 3}};
    for (const Case& c : cases) {
        SheetHead head({std::nullopt, c.flex, std::nullopt, nullptr, QStringLiteral("标题")});
        head.resize(600, head.height());
        head.layout()->activate();
        EXPECT_NEAR(head.titlePart()->width(), 600 * c.titleShare, 1) << c.flex.size();
        EXPECT_EQ(head.height(), 72);
        // Without a leading view an empty 52 x 52 scaled box stands at the left.
        const auto* leading = head.leadingPart()->findChild<QWidget*>();
        ASSERT_NE(leading, nullptr);
        // 52 * 1.2 = 62.4, which rounds to 62.
        EXPECT_EQ(leading->size(), QSize(62, 62));
    }
}

TEST_F(BottomModalSheetTest, ScrollingFormTakesSixTenthsOfTheScreenUnlessGivenAHeight) {
    open({1024, 768});
    BottomModalSheet* sheet = show(fixedBody(100));
    ASSERT_NE(sheet, nullptr);
    // Six tenths of the 768 high window is 460.8, so the sheet is 461 high although its body needs
    // only 100.
    EXPECT_EQ(sheet->height(), qRound(460.8));
    // QRect::bottom() is top + height - 1, so a sheet flush with the lower edge ends one less than
    // the navigator's height.
    EXPECT_EQ(sheet->geometry().bottom(), navigator_->height() - 1);
    EXPECT_EQ(sheet->width(), navigator_->width());
    navigator_->pop();
    animations_.advance(250);

    BottomModalSheetOptions given;
    given.height = 300;
    // A given height is taken as it is, without the 1.2 scale.
    EXPECT_EQ(show(fixedBody(100), std::move(given))->height(), 300);
}

// With scrolling off the content decides: 72 + 30 + 100 + 24 = 226, and the 700 passed in has no
// effect.
TEST_F(BottomModalSheetTest, FixedFormIsAsHighAsItsColumnWhateverHeightIsGiven) {
    open();
    BottomModalSheetOptions options;
    options.scrollable = false;
    options.height = 700;
    options.bodyLeading2 = fixedBox(30);
    BottomModalSheet* sheet = show(fixedBody(100), std::move(options));
    ASSERT_NE(sheet, nullptr);
    // head 60 scaled + second row + body + 20 scaled below
    EXPECT_EQ(sheet->height(), 72 + 30 + 100 + 24);
}

// The fixed form shows the leading view without being told a height. The scrolling form hides it
// unless a height listenable is given, and then that value, 30, overrides the box's own 20.
TEST_F(BottomModalSheetTest, BodyLeadingNeedsItsHeightInTheScrollingFormOnly) {
    open();
    // The options take only a pointer to this value, so it must stay alive while a sheet listens
    // to it.
    Rx<qreal> leadingHeight(30);
    struct Case {
        bool scrollable;
        bool withHeight;
        bool shown;
    };
    for (const Case c :
         {Case{false, false, true}, Case{true, false, false}, Case{true, true, true}}) {
        BottomModalSheetOptions options;
        options.scrollable = c.scrollable;
        options.bodyLeading = fixedBox(20);
        options.bodyLeadingHeightListenable = c.withHeight ? &leadingHeight : nullptr;
        BottomModalSheet* sheet = show(fixedBody(50), std::move(options));
        ASSERT_NE(sheet, nullptr);
        EXPECT_EQ(sheet->bodyLeading()->isVisible(), c.shown) << c.scrollable << c.withHeight;
        if (c.withHeight) {
            EXPECT_EQ(sheet->bodyLeading()->height(), 30);
            // Changing the value while the sheet is open must move the limit as well. Only the
            // last case gets here, so the check for 30 above still sees the initial value.
            leadingHeight.set(45);
            EXPECT_EQ(sheet->bodyLeading()->maximumHeight(), 45);
        }
        navigator_->pop();
        animations_.advance(250);
    }
}

TEST_F(BottomModalSheetTest, HeadOfHeightZeroLeavesNoVisibleHead) {
    open();
    BottomModalSheetOptions options;
    options.headHeight = 0;
    options.scrollable = false;
    BottomModalSheet* sheet = show(fixedBody(100), std::move(options));
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(sheet->head()->height(), 0);
    // Mapped into the sheet, the body's origin must be the sheet's own top edge: no gap may remain
    // where the head was.
    EXPECT_EQ(sheet->bodyArea()->mapTo(sheet, QPoint(0, 0)).y(), 0);
}

TEST_F(BottomModalSheetTest, CloseButtonGoesBackAndTheFutureCompletes) {
    open();
    BottomModalSheet* sheet = show(fixedBody(100));
    ASSERT_EQ(routeCount(), 2);
    auto* close = sheet->head()->findChild<TapTarget*>(QStringLiteral("sheetClose"));
    ASSERT_NE(close, nullptr);
    click(close, close->rect().center());
    animations_.advance(250);
    EXPECT_EQ(routeCount(), 1);
    EXPECT_TRUE(closed_.isFinished());
}

// Each case enables one way of closing and expects the other to do nothing. In the first the tap
// closes the sheet, so a new one is opened for the drag; in the second the sheet survives the tap
// and the same one is dragged away.
TEST_F(BottomModalSheetTest, OutsideTapAndDragFollowTheirSwitches) {
    open();
    struct Case {
        bool isDismissible;
        bool enableDrag;
        bool closedByTap;
        bool closedByDrag;
    };
    const Case cases[] = {{true, false, true, false}, {false, true, false, true}};
    for (const Case& c : cases) {
        BottomModalSheetOptions options;
        options.isDismissible = c.isDismissible;
        options.enableDrag = c.enableDrag;
        // The options are copied here, not moved, because the same set may be needed for the
        // second sheet below.
        BottomModalSheet* sheet = show(fixedBody(100), options);
        clickWindow({500, 20});
        animations_.advance(250);
        EXPECT_EQ(routeCount() == 1, c.closedByTap) << c.isDismissible;
        if (routeCount() == 1) {
            sheet = show(fixedBody(100), options);
        }
        // The press lands 5 pixels below the sheet's top edge, and the pull goes 300 pixels down.
        const QPoint top = sheet->mapTo(window_.get(), QPoint(200, 5));
        QTest::mousePress(window_->windowHandle(), Qt::LeftButton, {}, top);
        QTest::mouseMove(window_->windowHandle(), top + QPoint(0, 300));
        QTest::mouseRelease(window_->windowHandle(), Qt::LeftButton, {}, top + QPoint(0, 300));
        animations_.advance(250);
        EXPECT_EQ(routeCount() == 1, c.closedByDrag) << c.enableDrag;
        // A sheet that survived the drag is popped so that the next case starts from the base page
        // alone.
        if (routeCount() == 2) {
            navigator_->pop();
            animations_.advance(250);
        }
    }
}

TEST_F(BottomModalSheetTest, StateSetterRebuildsTheBodyWithoutClosing) {
    open();
    int count = 0;
    int builds = 0;
    BottomModalSheet* sheet = show([&](QWidget*, const SheetStateSetter& setState) {
        ++builds;
        auto* button = new QPushButton(QString::number(count));
        // The setter is captured by copy because the builder receives it as a reference, and the
        // click comes after the builder has returned.
        QObject::connect(button, &QPushButton::clicked,
                         [&count, setState] { setState([&count] { ++count; }); });
        return button;
    });
    auto* button = qobject_cast<QPushButton*>(sheet->bodyArea()->body());
    ASSERT_NE(button, nullptr);
    button->click();
    QCoreApplication::processEvents();
    // The body is fetched again because the rebuild made a new button; the old pointer must not be
    // used any more.
    auto* rebuilt = qobject_cast<QPushButton*>(sheet->bodyArea()->body());
    ASSERT_NE(rebuilt, nullptr);
    EXPECT_EQ(rebuilt->text(), QStringLiteral("1"));
    EXPECT_EQ(builds, 2);
    EXPECT_EQ(routeCount(), 2);
}

TEST_F(BottomModalSheetTest, IsGrabbedOverItsPage) {
    open();
    auto* label = new QLabel(QStringLiteral("页面内容"), basePage());
    label->move(40, 40);
    label->show();
    BottomModalSheetOptions options;
    options.headTitle = QStringLiteral("选择训练内容");
    options.headFlexList = {1, 3, 1};
    show(
        [](QWidget*, const SheetStateSetter&) {
            auto* body = new QLabel(QStringLiteral("声母  韵母  声调"));
            body->setAlignment(Qt::AlignCenter);
            body->setFixedHeight(120);
            return body;
        },
        std::move(options));
    // The picture is written beside the test binary. Only the saving is asserted, not the pixels.
    const QString file =
        QDir(QCoreApplication::applicationDirPath()).filePath("modal_sheet_bottom.png");
    ASSERT_TRUE(window_->grab().save(file));
}

TEST(ModalSheetTopTest, OffsetFractionFollowsTheHeight) {
    EXPECT_DOUBLE_EQ(TopModalSheetSurface::offsetFraction(132, 800), 0.235);
}

class TopModalSheetTest : public RootNavigatorWindowTest {};

TEST_F(TopModalSheetTest, DarkLayerKeepsThePanelOpenAndTheTopStripClosesIt) {
    open({1024, 800});
    QFuture<void> closed = showTopModalSheet(basePage(), fixedBox(132), 132);
    animations_.advance(250);
    auto* surface = qobject_cast<TopModalSheetSurface*>(topPage());
    ASSERT_NE(surface, nullptr);
    // The panel's top is 46 + qRound(0.235 * 132) = 46 + 31 = 77, with the fraction from the test
    // above.
    EXPECT_EQ(surface->panelBox()->geometry(), QRect(0, 46 + qRound(0.235 * 132), 1024, 132));
    EXPECT_EQ(surface->darkLayer()->y(), 116);

    // This point lies on the dark layer, below the panel that ends at 77 + 132 = 209. The later
    // click at y = 20 lies above both panel and layer.
    clickWindow({500, 600});
    animations_.advance(250);
    EXPECT_EQ(routeCount(), 2);
    EXPECT_FALSE(closed.isFinished());

    clickWindow({500, 20});
    animations_.advance(250);
    EXPECT_EQ(routeCount(), 1);
    EXPECT_TRUE(closed.isFinished());
}

TEST(ModalSheetWithoutNavigatorTest, CompletesAtOnce) {
    QWidget loose;
    // A widget with no navigator above it has nowhere to push a sheet, so the caller gets a
    // finished future and does not wait forever.
    EXPECT_TRUE(showBottomModalSheet(&loose, fixedBody(10)).isFinished());
}
