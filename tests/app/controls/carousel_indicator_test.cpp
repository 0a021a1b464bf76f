#include <gtest/gtest.h>
#include <QImage>
#include <QPainter>

#include "lib_base/widgets/custom_indicator.h"

namespace {

// The painted area of a mark on a canvas of `canvasSize`, the box at `offset`.
QRect indicatorPaintedArea(const CustomIndicator& mark, QSize canvasSize, QPointF offset,
                           QSizeF box) {
    QImage canvas(canvasSize, QImage::Format_ARGB32);
    canvas.fill(Qt::transparent);
    QPainter painter(&canvas);
    mark.createBoxPainter().paint(painter, offset, box);
    painter.end();
    QRect area;
    for (int y = 0; y < canvas.height(); ++y) {
        for (int x = 0; x < canvas.width(); ++x) {
            if (qAlpha(canvas.pixel(x, y)) > 128) {
                area |= QRect(x, y, 1, 1);
            }
        }
    }
    return area;
}

}  // namespace

TEST(CarouselIndicatorTest, MarksPlaceThemselvesByTheBoxHeightAlone) {
    const struct {
        const char* name;
        CustomIndicator mark;
        QPointF offset;
        QRect expected;
    } cases[] = {
        // a 6 high triangle replaces one taller than the box; it stands on the bottom edge
        {"triangle taller than the box",
         {CustomIndicatorType::triangle, 40, 0, Qt::black, 0},
         {0, 0},
         {24, 14, 13, 6}},
        {"triangle", {CustomIndicatorType::triangle, 8, 0, Qt::black, 0}, {0, 0}, {22, 12, 17, 8}},
        {"line across the width",
         {CustomIndicatorType::line, 4, 0, Qt::black, 0},
         {0, 0},
         {0, 17, 60, 2}},
        // a box lower down the canvas: the line still sits by the height from the canvas top
        {"line of an offset box",
         {CustomIndicatorType::line, 4, 0, Qt::black, 0},
         {10, 20},
         {10, 17, 60, 2}},
        {"rrect follows the offset",
         {CustomIndicatorType::rrect, 0, 0, Qt::black, 0},
         {10, 20},
         {10, 20, 60, 20}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QRect area = indicatorPaintedArea(c.mark, {80, 50}, c.offset, {60, 20});
        EXPECT_NEAR(area.left(), c.expected.left(), 1);
        EXPECT_NEAR(area.top(), c.expected.top(), 1);
        EXPECT_NEAR(area.width(), c.expected.width(), 2);
        EXPECT_NEAR(area.height(), c.expected.height(), 2);
    }
}
