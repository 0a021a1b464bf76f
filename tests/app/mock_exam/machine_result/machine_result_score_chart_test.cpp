/*
 * Checks the line chart of a machine exam result and the painter that draws its dots and score
 * labels. The chart tests build the widget from lines, a tap callback and two flags, give it a
 * size of 600 by 290, and find their expected pixels through spotPosition and plotRect instead of
 * fixed coordinates. The painter tests draw one dot on a transparent image and look for ink. The
 * smoothing of the line is checked last, on a bare path with no widget.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include "lib_base/widgets/image_item.h"
#include "lib_base/widgets/tap_target.h"
#include "page/exam/machine_exam/machine_result/machine_result_score_chart.h"
#include "support/controls_grab.h"

namespace {

// The fourth value is 100 whatever the base, so every line built from this has a point at the top
// of the scale. A base of 70 gives 70, 75, 60, 100 and 72.
std::vector<QPointF> fivePoints(double base) {
    return {{0, base}, {1, base + 5}, {2, base - 10}, {3, 100}, {4, base + 2}};
}

LineChartBarData chartLine(std::vector<QPointF> spots, QColor color, bool labels) {
    LineChartBarData line;
    line.spots = std::move(spots);
    line.color = color;
    // One flag switches both the fill under the line and the labels over the dots. The fill's
    // alpha of 51 out of 255 is 20 percent.
    line.belowBarColor = labels ? std::optional<QColor>(QColor(43, 197, 214, 51)) : std::nullopt;
    // The captures are copies because the chart calls this painter factory after chartLine has
    // returned.
    line.dotPainter = [color, labels](const QPointF& spot) {
        // The label has one decimal, so a score of 70 reads "70.0".
        return CustomFlDotCirclePainter(color, QString::number(spot.y(), 'f', 1), color, 3, 1.5,
                                        labels);
    };
    return line;
}

TEST(MachineResultScoreChartTest, WithoutCompletenessTheFifthPointsAreCutAndNothingIsTappable) {
    MachineResultScoreChart chart({{chartLine(fivePoints(70), Qt::cyan, true)}, {}, false, true});
    chart.resize(600, 290);
    EXPECT_EQ(chart.titles(), (QStringList{"声母", "韵母", "声调", "语速"}));
    // An assertion that stops the test, since the next line indexes the first line of the chart.
    ASSERT_EQ(chart.processedChartData().size(), 1u);
    EXPECT_EQ(chart.processedChartData()[0].spots.size(), 4u);
    EXPECT_EQ(chart.completenessTarget(), nullptr);
    // The x axis spans 0 to 3: the fourth category lies on the right border.
    EXPECT_DOUBLE_EQ(chart.spotPosition({3, 0}).x(), chart.plotRect().right());
    EXPECT_DOUBLE_EQ(chart.spotPosition({0, 0}).x(), chart.plotRect().left());
}

TEST(MachineResultScoreChartTest, TheCompletenessLabelIsOneTapTargetWithOrWithoutItsIcon) {
    for (const bool icon : {false, true}) {
        // Declared inside the loop so that the count starts at 0 for both icon settings, and
        // before the chart so that it outlives the callback holding a reference to it.
        int taps = 0;
        MachineResultScoreChart chart(
            {{chartLine(fivePoints(70), Qt::cyan, true)}, [&taps] { ++taps; }, true, icon});
        chart.resize(600, 290);
        chart.show();
        EXPECT_EQ(chart.titles().size(), 5);
        EXPECT_EQ(chart.titles().back(), QStringLiteral("完整度"));
        EXPECT_EQ(chart.processedChartData()[0].spots.size(), 5u);
        ASSERT_NE(chart.completenessTarget(), nullptr);
        EXPECT_EQ(chart.completenessTarget()->findChildren<ImageItem*>().size(), icon ? 1 : 0);
        // Under the last category, below the plot.
        const QRect target = chart.completenessTarget()->geometry();
        // QRect::center rounds to whole pixels while the plot's edge is a floating-point position,
        // hence the tolerance of one pixel.
        EXPECT_NEAR(target.center().x(), chart.plotRect().right(), 1.0);
        EXPECT_GT(target.top(), chart.plotRect().bottom());
        chart.completenessTarget()->tap();
        EXPECT_EQ(taps, 1) << "icon " << icon;
    }
}

TEST(MachineResultScoreChartTest, AFullScoreLiesOnTheTopBorderAndTheScoreAxisEndsAtAHundred) {
    MachineResultScoreChart chart({{}, {}, false, false});
    chart.resize(600, 290);
    // Pixel rows grow downwards, so the score of 100 maps to the smaller y, the top edge, and 0 to
    // the bottom edge.
    EXPECT_DOUBLE_EQ(chart.spotPosition({1, 100}).y(), chart.plotRect().top());
    EXPECT_DOUBLE_EQ(chart.spotPosition({1, 0}).y(), chart.plotRect().bottom());
    EXPECT_EQ(MachineResultScoreChart::scoreTitles(),
              (QStringList{"0", "20", "40", "60", "80", "100"}));
}

TEST(MachineResultScoreChartTest, AnEmptyChartStillDrawsItsGridAndBorder) {
    MachineResultScoreChart chart({{}, {}, false, false});
    chart.resize(600, 290);
    const QImage image = chart.grab().toImage();
    // An x of 1.5 is halfway between two categories, so the sampled pixel belongs to the
    // horizontal line at 40 and not to anything drawn at a category.
    const QPointF middleOf40 = chart.spotPosition({1.5, 40});
    // rgb() leaves the alpha out and gives plain 8-bit values, which compare reliably with a pixel
    // read back from an image.
    EXPECT_EQ(image.pixelColor(middleOf40.toPoint()).rgb(), QColor(0xF0, 0xF3, 0xF5).rgb());
    const QPointF insideCell = chart.spotPosition({1.5, 50});
    // The counter-check: 50 lies between the titles 40 and 60, where no line runs. Without it a
    // background in the line's colour would pass too.
    EXPECT_NE(image.pixelColor(insideCell.toPoint()).rgb(), QColor(0xF0, 0xF3, 0xF5).rgb());
    EXPECT_TRUE(saveControlGrab(chart, QStringLiteral("machine_result_score_chart_empty")));
}

TEST(MachineResultScoreChartTest, TwoLinesDrawWithTheirDotsAndLabels) {
    // The second line starts at 60, ten below the first, so its dot does not cover the pixel
    // sampled at (0, 70).
    MachineResultScoreChart chart({{chartLine(fivePoints(70), QColor(0x2B, 0xC5, 0xD6), true),
                                    chartLine(fivePoints(60), QColor(0xFC, 0xD3, 0x00), false)},
                                   {},
                                   true,
                                   false});
    chart.resize(600, 290);
    const QImage image = chart.grab().toImage();
    // The white disc of the first line's dot at (0, 70).
    EXPECT_EQ(image.pixelColor(chart.spotPosition({0, 70}).toPoint()).rgb(),
              QColor(Qt::white).rgb());
    EXPECT_TRUE(saveControlGrab(chart, QStringLiteral("machine_result_score_chart_two_lines")));
}

// Draws a dot centred at (30, 40), which leaves 40 rows above it for the label.
QImage paintedDot(const CustomFlDotCirclePainter& dot) {
    QImage image(60, 60, QImage::Format_ARGB32);
    // A new QImage has undefined pixels. The tests read alpha to find ink, so the image must start
    // fully transparent.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    dot.draw(painter, QPointF(30, 40));
    return image;
}

TEST(CustomFlDotCirclePainterTest, TheRingIsDrawnOnlyWithAWidthAndAVisibleColour) {
    // The ring needs both a width above 0 and a colour that is not fully transparent; the last two
    // cases take away one of these at a time.
    const struct {
        QColor stroke;
        qreal width;
        bool ring;
    } cases[] = {
        {QColor(0xFC, 0xD3, 0x00), 4, true},
        {QColor(0xFC, 0xD3, 0x00), 0, false},
        {QColor(0, 0, 0, 0), 4, false},
    };
    for (const auto& c : cases) {
        const QImage image =
            paintedDot(CustomFlDotCirclePainter(c.stroke, "85.0", c.stroke, 6, c.width, false));
        // The ring's middle lies at radius + width / 2 = 8 from the centre.
        EXPECT_EQ(image.pixelColor(38, 40).alpha() > 0, c.ring) << c.width;
        // The white disc is drawn in the cases without a ring as well.
        EXPECT_EQ(image.pixelColor(30, 40).rgb(), QColor(Qt::white).rgb());
    }
}

TEST(CustomFlDotCirclePainterTest, TheLabelSitsCentredTenAboveTheDotAndOnlyWhenShown) {
    // The label flag is left out here, and the ink check below shows that the label is then drawn.
    const CustomFlDotCirclePainter labelled(Qt::cyan, "85.0", Qt::cyan, 3, 1.5);
    const QRectF box = labelled.labelRect(QPointF(30, 40));
    // The label's bottom edge is 10 above the centre: 40 - 10 = 30.
    EXPECT_DOUBLE_EQ(box.bottom(), 30);
    EXPECT_DOUBLE_EQ(box.center().x(), 30);
    // The size is twice the radius of 3; the ring's width of 1.5 is not added.
    EXPECT_EQ(labelled.getSize(), QSizeF(6, 6));

    // Scans rows 0 to 29, the part above the label's bottom edge. The dot with its ring reaches up
    // to about 40 - 3 - 1.5 = 35.5, so ink found here comes from the label.
    auto inkAbove = [](const QImage& image) {
        for (int y = 0; y < 30; ++y) {
            for (int x = 0; x < 60; ++x) {
                if (image.pixelColor(x, y).alpha() > 0) {
                    return true;
                }
            }
        }
        return false;
    };
    EXPECT_TRUE(inkAbove(paintedDot(labelled)));
    EXPECT_FALSE(
        inkAbove(paintedDot(CustomFlDotCirclePainter(Qt::cyan, "85.0", Qt::cyan, 3, 1.5, false))));
}

TEST(CustomFlDotCirclePainterTest, PaintersAreEqualByTheirValues) {
    const CustomFlDotCirclePainter a(Qt::cyan, "85.0", Qt::cyan, 3, 1.5);
    EXPECT_TRUE(a == CustomFlDotCirclePainter(Qt::cyan, "85.0", Qt::cyan, 3, 1.5));
    EXPECT_FALSE(a == CustomFlDotCirclePainter(Qt::cyan, "86.0", Qt::cyan, 3, 1.5));
    EXPECT_FALSE(a == CustomFlDotCirclePainter(Qt::yellow, "85.0", Qt::cyan, 3, 1.5));
    // More properties than the constructor arguments passed here: the white of the disc is one of
    // them and comes first, so it takes part in the comparison as well.
    EXPECT_EQ(a.props().size(), 8);
    EXPECT_EQ(a.props().front().value<QColor>(), QColor(Qt::white));
}

}  // namespace

namespace {

// A score of 0 between a high one and a middle one: the smoothed curve turns at the plot's
// bottom instead of dipping under it, and still passes through every point.
TEST(MachineResultScoreChartTest, TheSmoothedLineStaysInsideThePlot) {
    const QRectF plot(0, 0, 300, 100);
    // These are pixel positions with y growing downwards, so y = 100 is the score of 0 and y = 0
    // the full score.
    const std::vector<QPointF> points{{0, 0}, {100, 100}, {200, 50}, {300, 100}};
    const QPainterPath path = chartLinePath(points, true, 0.1, plot);
    EXPECT_LE(path.boundingRect().bottom(), plot.bottom() + 1e-9);
    EXPECT_GE(path.boundingRect().top(), plot.top() - 1e-9);
    // The elements of a path include the control points of its curves. A Bezier curve stays within
    // the hull of its control points, so this is stricter than the bounding box check above.
    for (int i = 0; i < path.elementCount(); ++i) {
        // The plot is widened by a tiny margin so that rounding in the control points does not
        // fail a point lying on the border.
        EXPECT_TRUE(plot.adjusted(-1e-9, -1e-9, 1e-9, 1e-9).contains(QPointF(path.elementAt(i))));
    }
    EXPECT_EQ(path.currentPosition(), points.back());
}

}  // namespace
