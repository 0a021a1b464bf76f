/*
 * Exercises the desktop page furniture: paginator, tab bar, card, load state view, grid and
 * full-page loading. Behaviour is checked through callbacks that append to local lists or
 * counters, and layout through geometry and margins, where design sizes appear multiplied by 1.2
 * and rounded. Animations run on a manual scheduler, so frames move when a test advances it. Some
 * tests also save a picture of the control, after waiting for its window to be exposed.
 */
#include <gtest/gtest.h>
#include <QLabel>
#include <QTest>
#include <QVBoxLayout>
#include <vector>

#include "config/font_config.h"
#include "config/size_config.h"
#include "lib_base/click/touch_ripple.h"
#include "lib_base/widgets/base_loading_animation.h"
#include "support/controls_grab.h"
#include "support/controls_tap.h"
#include "support/manual_delay_scheduler.h"
#include "widget/custom_gridview/custom_grid_view.h"
#include "widget/desktop/desktop_card.h"
#include "widget/desktop/desktop_load_state_view.h"
#include "widget/desktop/desktop_paginator.h"
#include "widget/desktop/desktop_tab_bar.h"
#include "widget/loading_view/loading_view.h"
#include "widget/text/custom_text.h"

namespace {

TEST(DesktopPaginatorTest, ShowsAtMostThreePagesAroundTheCurrentOne) {
    struct Case {
        int current, total;
        std::vector<int> pages;
    };
    // The window is centred on the current page and then pushed back inside the range: page 5 of 5
    // would give 4 to 6 and becomes 3 to 5. A current page outside the range behaves like the
    // nearest end, so 12 of 9 gives 7 to 9. With fewer than three pages the list is just shorter.
    const Case cases[] = {
        {1, 5, {1, 2, 3}}, {3, 5, {2, 3, 4}}, {5, 5, {3, 4, 5}},  {2, 3, {1, 2, 3}}, {1, 1, {1}},
        {1, 0, {}},        {0, 9, {1, 2, 3}}, {12, 9, {7, 8, 9}}, {4, 4, {2, 3, 4}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DesktopPaginator::pageWindow(c.current, c.total), c.pages)
            << c.current << " of " << c.total;
    }
}

TEST(DesktopPaginatorTest, ArrowsStopAtTheEndsAndTheCurrentPageDoesNothing) {
    ControlsTapper tapper;
    struct Case {
        const char* name;
        int current, total;
        int button;  // -1 previous, -2 next, else the page button's position
        std::vector<int> changes;
    };
    const Case cases[] = {
        {"previous on page 1", 1, 5, -1, {}},   {"next on page 5", 5, 5, -2, {}},
        {"previous on page 3", 3, 5, -1, {2}},  {"next on page 3", 3, 5, -2, {4}},
        {"current page", 3, 5, 1, {}},          {"another page", 3, 5, 2, {4}},
        {"arrows with no pages", 1, 0, -2, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<int> changes;
        DesktopPaginator paginator(c.current, c.total,
                                   [&changes](int page) { changes.push_back(page); });
        paginator.resize(400, 40);
        // Positions count within the visible window, not from page 1. On page 3 of 5 the buttons
        // are 2, 3, 4, so position 1 is the current page and position 2 is page 4. The paginator
        // is built anew for each case, so a change in one case cannot shift the window of the
        // next.
        QWidget* target = c.button == -1   ? paginator.previousButton()
                          : c.button == -2 ? paginator.nextButton()
                                           : paginator.pageButtons().at(c.button);
        tapper.tap(target);
        EXPECT_EQ(changes, c.changes);
    }
}

TEST(DesktopTabBarTest, EveryTabReportsItsIndexAndOnlyPositiveCountsShowABadge) {
    ControlsTapper tapper;
    std::vector<int> taps;
    // The badge list is deliberately shorter than the tab list: 3 shows a badge, 0 shows none, and
    // the third tab has no entry at all.
    DesktopTabBar bar({"全部", "待完成", "已完成"}, 1, [&taps](int i) { taps.push_back(i); },
                      {3, 0});
    bar.resize(400, 40);
    bar.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&bar));
    ASSERT_EQ(bar.tabs().size(), 3u);
    // The tap goes to the ripple inside the tab, found as a child, because the tab widget itself
    // is only the outer area.
    tapper.tap(bar.tabs()[1]->findChild<TouchRipple*>());
    tapper.tap(bar.tabs()[2]->findChild<TouchRipple*>());
    EXPECT_EQ(taps, (std::vector<int>{1, 2})) << "the selected tab reports too";
    ASSERT_NE(bar.badgeOf(0), nullptr);
    EXPECT_EQ(bar.badgeOf(1), nullptr);
    EXPECT_EQ(bar.badgeOf(2), nullptr) << "a shorter badge list shows no badge";
    // The badge hangs over the pill's top right corner, inside the tab's area.
    QWidget* area = bar.tabs()[0];
    QWidget* badge = bar.badgeOf(0);
    EXPECT_EQ(badge->y(), 0);
    // QRect::right() is the last pixel inside the rectangle, so one is added to get the outer
    // edge. The inset is 3 * 1.2 = 3.6, rounded to 4.
    EXPECT_EQ(badge->geometry().right() + 1, area->width() - qRound(3 * 1.2));
}

TEST(DesktopCardTest, OnlyACardWithoutFixedHeightHasABottomGap) {
    DesktopCard free({QStringLiteral("我的任务")}, new QLabel);
    EXPECT_TRUE(free.hasBottomGap());
    // 17 * 1.2 = 20.4, so the gap is 20 pixels. With a fixed height the margin drops to 0 and the
    // height is taken as given, without the factor.
    EXPECT_EQ(free.layout()->contentsMargins().bottom(), qRound(17 * 1.2));
    DesktopCard::Options fixed;
    fixed.title = QStringLiteral("我的任务");
    fixed.height = 300;
    DesktopCard sized(fixed, new QLabel);
    EXPECT_FALSE(sized.hasBottomGap());
    EXPECT_EQ(sized.layout()->contentsMargins().bottom(), 0);
    EXPECT_EQ(sized.height(), 300);
}

TEST(DesktopCardTest, HeaderShowsTheSubtitleOnlyWhenGiven) {
    // Takes over the header row it is given: the texts are copied out first and then the row is
    // deleted, so the caller must not use the widget afterwards.
    auto texts = [](QWidget* row) {
        QStringList shown;
        for (const CustomText* text : row->findChildren<CustomText*>()) {
            shown << text->span().text;
        }
        delete row;
        return shown;
    };
    EXPECT_EQ(texts(desktopCardTitle("标题", "副标题")), (QStringList{"标题", "副标题"}));
    EXPECT_EQ(texts(desktopCardTitle("标题", "")), (QStringList{"标题"}));
}

// The success view is checked first without a scheduler, as it has no animation to drive. Loading
// and error then go through the same loop, so what differs between them is written as a comparison
// with the state.
TEST(DesktopLoadStateViewTest, SuccessShowsTheChildAloneAndOtherStatesKeepTheTextInPlace) {
    ManualDelayScheduler scheduler;
    DesktopLoadStateView::Options options;
    options.status = DesktopLoadStatus::success;
    options.height = 300;
    auto* content = new QLabel(QStringLiteral("内容"));
    DesktopLoadStateView success(options, content);
    success.resize(400, 300);
    success.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&success));
    EXPECT_EQ(content->geometry(), success.rect());
    EXPECT_EQ(success.animation(), nullptr);

    options.scheduler = &scheduler;
    int retries = 0;
    options.onRetry = [&retries] { ++retries; };
    // Holds the top of the text in each state. The two are compared after the loop, so a retry
    // button that pushed the text up or down would fail.
    int textTop[2] = {0, 0};
    const DesktopLoadStatus states[] = {DesktopLoadStatus::loading, DesktopLoadStatus::error};
    for (int i = 0; i < 2; ++i) {
        options.status = states[i];
        DesktopLoadStateView view(options, new QLabel);
        view.resize(400, 300);
        view.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
        ASSERT_NE(view.text(), nullptr);
        textTop[i] = view.text()->mapTo(&view, QPoint(0, 0)).y();
        EXPECT_EQ(view.height(), 300);
        EXPECT_EQ(view.animation()->running(), states[i] == DesktopLoadStatus::loading);
        const int frame = view.animation()->index();
        // 160 ms is enough for a running animation to show another frame. In the error state the
        // same step must leave the index alone.
        scheduler.advance(std::chrono::milliseconds(160));
        EXPECT_EQ(view.animation()->index() != frame, states[i] == DesktopLoadStatus::loading);
        EXPECT_EQ(view.retryButton() != nullptr, states[i] == DesktopLoadStatus::error);
        EXPECT_EQ(view.text()->span().text, states[i] == DesktopLoadStatus::loading
                                                ? QStringLiteral("加载中...")
                                                : QStringLiteral("加载失败，请点击重试"));
        if (view.retryButton()) {
            QTest::mouseClick(view.retryButton(), Qt::LeftButton);
            // The count is exactly 1 because the button exists in the second pass only.
            EXPECT_EQ(retries, 1);
        }
        ASSERT_TRUE(saveControlGrab(view, i == 0 ? QStringLiteral("load_state_loading")
                                                 : QStringLiteral("load_state_error")));
    }
    EXPECT_EQ(textTop[0], textTop[1]);

    options.status = DesktopLoadStatus::loading;
    options.isLarge = true;
    DesktopLoadStateView large(options, new QLabel);
    // The options still carry a height of 300 from above, so this also shows that the large
    // setting wins over it: 500 * 1.2 = 600.
    EXPECT_EQ(large.height(), qRound(500 * 1.2));
}

TEST(CustomGridViewTest, SevenItemsInRowsOfThreeLeaveFullWidthEmptyCells) {
    CustomGridView::Options options;
    options.itemCount = 7;
    options.crossAxisCount = 3;
    options.crossAxisSpacing = 10;
    options.mainAxisSpacing = 8;
    options.itemBuilder = [](QWidget*, int index) {
        auto* item = new QLabel(QString::number(index));
        // The tall item is the middle one of its row, so a row height taken from the first item
        // would be caught.
        item->setFixedHeight(index == 1 ? 60 : 40);
        return item;
    };
    CustomGridView grid(options);
    // At 320 wide the two gaps of 10 leave three cells of 100. The seventh item is alone in the
    // last row and must not be stretched across it.
    grid.resize(320, grid.sizeHint().height());
    grid.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&grid));
    EXPECT_EQ(grid.rowCount(), 3);
    QWidget* first = grid.itemAt(0);
    QWidget* last = grid.itemAt(6);
    ASSERT_TRUE(first && last);
    EXPECT_EQ(last->width(), first->width()) << "the last row's cells keep their width";
    EXPECT_EQ(grid.itemAt(3)->y(), 60 + 8) << "a row is as high as its tallest item";
    EXPECT_EQ(grid.itemAt(7), nullptr);
    // Shrinking a grid that is already shown must drop its rows and its height as well.
    grid.setItemCount(0);
    EXPECT_EQ(grid.rowCount(), 0);
    EXPECT_EQ(grid.sizeHint().height(), 0);
}

TEST(DesktopContainersGrabTest, CardWithTabBarAndPaginatorIsGrabbed) {
    QWidget page;
    page.setStyleSheet(QStringLiteral("background: #F2F5F7"));
    auto* column = new QVBoxLayout(&page);
    auto* body = new QWidget;
    auto* bodyLayout = new QVBoxLayout(body);
    bodyLayout->setContentsMargins(16, 0, 16, 0);
    for (const char* task : {"朗读短文《繁星》", "命题说话：我的朋友", "单音节字词 第三组"}) {
        bodyLayout->addWidget(new CustomText(QString::fromUtf8(task),
                                             font_config::textStyle(400, 11),
                                             QColor::fromRgba(0xFF203D40)));
    }
    // The callbacks of the paginator and the tab bar are left empty, since this test only draws
    // them and taps nothing.
    bodyLayout->addWidget(new DesktopPaginator(2, 6, {}));
    DesktopCard::Options card;
    card.title = QStringLiteral("我的任务");
    card.subtitle = QStringLiteral("共 28 项");
    card.targetWidget = new DesktopTabBar({"全部", "待完成", "已完成"}, 0, {}, {0, 5, 0});
    card.showBorder = true;
    column->addWidget(new DesktopCard(card, body));
    page.resize(560, 260);
    page.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&page));
    ASSERT_TRUE(saveControlGrab(page, QStringLiteral("desktop_card")));
}

TEST(DesktopContainersGrabTest, FullPageLoadingIsGrabbed) {
    // The view sizes itself from the window; the grab has none, so it gets a desktop one.
    SizeConfig::instance().setMetricsSource([] { return WindowMetrics{QSizeF(640, 400), 1.0}; });
    ManualDelayScheduler scheduler;
    LoadingView view(&scheduler);
    // The metrics source belongs to a shared instance, so it is reset to empty metrics before the
    // first check; a failed assertion later cannot leave the desktop size behind for other tests.
    SizeConfig::instance().setMetricsSource([] { return WindowMetrics{}; });
    EXPECT_TRUE(view.animation()->running());
    view.resize(view.sizeHint().expandedTo(QSize(640, 400)));
    view.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    ASSERT_TRUE(saveControlGrab(view, QStringLiteral("loading_view")));
}

}  // namespace
