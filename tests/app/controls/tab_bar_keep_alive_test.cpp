/*
 * Checks the tab bar, the indicator drawn under a tab and the tab bodies, mostly without a
 * surrounding page. A TabController holds the selected index: a tap on the bar writes it, and the
 * body view follows it. The indicator is tested apart from the bar by painting it on an image and
 * measuring the pixels it leaves.
 */
#include <gtest/gtest.h>
#include <QImage>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QVBoxLayout>

#include "config/font_config.h"
#include "lib_base/widgets/custom_indicator.h"
#include "lib_base/widgets/tab_bar_widget.h"

TEST(TabBarTest, TitlesFollowTheBaseLibraryScaleAndTapsSelect) {
    TabController controller(2);
    TabBarWidget::Options options;
    options.tabs = {"练习", "记录"};
    options.controller = &controller;
    options.labelFontSize = 16;
    options.unselectedLabelFontSize = 12;
    TabBarWidget bar(options);
    bar.resize(300, 46);
    bar.show();
    // Label sizes are scaled by 0.9: 16 becomes 14.4 for the selected title and 12 becomes 10.8
    // for the others, with weights 600 and 400.
    EXPECT_DOUBLE_EQ(bar.labelFont(true).pointSizeF(),
                     font_config::font(QString(), 14.4, 600).pointSizeF());
    EXPECT_DOUBLE_EQ(bar.labelFont(false).pointSizeF(),
                     font_config::font(QString(), 10.8, 400).pointSizeF());
    QTest::mouseClick(&bar, Qt::LeftButton, {}, bar.tabRect(1).center().toPoint());
    EXPECT_EQ(controller.index(), 1);
}

TEST(TabBarTest, CustomIndicatorTakesTheBarsRadiusOnlyWhenGiven) {
    CustomIndicator mark{CustomIndicatorType::rrect, 0, 0, Qt::white, 3};
    // The first pair names its type in full, which lets the second be written as plain braces.
    // Without a radius the mark keeps its own 3; with 6 the bar's value replaces it.
    for (const auto& [radius, expected] :
         {std::pair<std::optional<qreal>, qreal>{std::nullopt, 3}, {6.0, 6}}) {
        TabBarWidget::Options options;
        options.tabs = {"a"};
        options.indicator = mark;
        options.indicatorRadius = radius;
        TabBarWidget bar(options);
        EXPECT_DOUBLE_EQ(std::get<CustomIndicator>(bar.indicator()).radius, expected);
    }
}

TEST(CustomIndicatorTest, DrawingsPlaceThemselvesByTheBox) {
    // Paints on a 60 x 20 canvas and reports the painted columns and rows.
    auto painted = [](const CustomIndicator& mark) {
        QImage canvas(60, 20, QImage::Format_ARGB32);
        // A new QImage holds undefined pixels, so it has to be cleared before the alpha scan can
        // mean anything.
        canvas.fill(Qt::transparent);
        QPainter painter(&canvas);
        mark.createBoxPainter().paint(painter, QPointF(0, 0), QSizeF(60, 20));
        painter.end();
        QRect box;
        for (int y = 0; y < canvas.height(); ++y) {
            for (int x = 0; x < canvas.width(); ++x) {
                // Pixels at half opacity or less are left out, so that soft antialiased edges do
                // not widen the measured box.
                if (qAlpha(canvas.pixel(x, y)) > 128) {
                    box |= QRect(x, y, 1, 1);
                }
            }
        }
        return box;
    };
    // The boxes follow from the 60 x 20 canvas. A dot of radius 3 is centred at 30, so it starts
    // at 27 and ends on the bottom row. A line of length 100 exceeds 60 and falls back to 60 / 3 =
    // 20, centred from 20. The inset of 10 on both sides leaves 40 columns.
    const struct {
        const char* name;
        CustomIndicator mark;
        QRect expected;
    } cases[] = {
        {"rrect fills the box", {CustomIndicatorType::rrect, 0, 0, Qt::black, 0}, {0, 0, 60, 20}},
        {"dot at the bottom centre",
         {CustomIndicatorType::dot, 3, 0, Qt::black, 0},
         {27, 14, 6, 6}},
        {"short line longer than the box takes a third",
         {CustomIndicatorType::shortLine, 4, 100, Qt::black, 0},
         {20, 17, 20, 2}},
        {"inset rrect", {CustomIndicatorType::insetRrect, 2, 10, Qt::black, 0}, {10, 4, 40, 14}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QRect box = painted(c.mark);
        EXPECT_NEAR(box.left(), c.expected.left(), 1);
        EXPECT_NEAR(box.top(), c.expected.top(), 1);
        // Both edges may be off by one pixel, so the sizes get twice the tolerance of the
        // positions.
        EXPECT_NEAR(box.width(), c.expected.width(), 2);
        EXPECT_NEAR(box.height(), c.expected.height(), 2);
    }
    EXPECT_EQ(toString(CustomIndicatorType::insetRrect), "CustomIndicatorType.insetRrect");
}

TEST(KeepAliveTest, TabBodyKeepsItsScrollPositionAcrossTabSwitches) {
    TabController controller(2);
    auto* list = new QScrollArea();
    auto* rows = new QWidget();
    rows->setMinimumHeight(2000);
    list->setWidget(rows);
    TabBarViewWidget view(&controller, {new KeepAliveWrapper(list), new QWidget()});
    view.resize(200, 200);
    view.show();
    // A scroll bar clamps its value to its range; rows 2000 high in a 200 high view leave room for
    // 700.
    list->verticalScrollBar()->setValue(700);
    controller.setIndex(1);
    EXPECT_FALSE(list->isVisible());
    controller.setIndex(0);
    EXPECT_TRUE(list->isVisible());
    EXPECT_EQ(list->verticalScrollBar()->value(), 700);
}
