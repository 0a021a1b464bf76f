/*
 * Checks two dot painters that share a class name: the one for the result charts, and the one in
 * the compare_course namespace, whose size and colours are fixed. Dots are drawn into small
 * transparent images and judged by their pixels, and equality is checked against the listed props.
 * The last test draws a sample chart and saves it for a person to look at.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include <QImage>
#include <QLineF>
#include <QPainter>

#include "config/size_extension.h"
#include "page/exam/compare_course/custom_fl_dot_circle_painter.h"
#include "support/controls_grab.h"
#include "widget/chart/custom_fl_dot_circle_painter.h"

namespace {

using CompareCourseDot = compare_course::CustomFlDotCirclePainter;

const QColor kChartAccent = QColor::fromRgba(0xFF2BC5D6);
const QColor kChartYellow = QColor::fromRgba(0xFFFCD300);
// Below the middle of the 60 x 60 image, which leaves room above the dot for its label.
const QPointF kDotCentre(30, 40);

template <class Dot>
QImage chartDotImage(const Dot& dot) {
    // On a transparent ground any pixel the dot leaves alone keeps an alpha of 0, so painted
    // pixels can be told apart even when they are white.
    QImage image(60, 60, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    dot.draw(painter, kDotCentre);
    return image;
}

// Compares channel by channel and ignores alpha; steps is the largest difference allowed in each.
bool nearlyTheColour(const QColor& painted, const QColor& expected, int steps) {
    return std::abs(painted.red() - expected.red()) <= steps &&
           std::abs(painted.green() - expected.green()) <= steps &&
           std::abs(painted.blue() - expected.blue()) <= steps;
}

// The darkest ink of a label drawn on white above the dot.
QColor darkestLabelInkOnWhite(const QImage& transparent) {
    // A format without alpha, so a half-transparent label is blended with the white and its
    // lightness is the one a viewer would see.
    QImage image(transparent.size(), QImage::Format_RGB32);
    image.fill(Qt::white);
    // The temporary painter ends with this statement, before the pixels are read.
    QPainter(&image).drawImage(0, 0, transparent);
    // Stays white when no label was drawn, which a caller can detect by the high lightness.
    QColor darkest = Qt::white;
    // Stops at y = 32. A dot of radius 3 with a stroke of 2 reaches up only to about y = 35, so
    // its ring is never taken for label ink.
    for (int y = 0; y < int(kDotCentre.y()) - 8; ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor pixel = image.pixelColor(x, y);
            if (pixel.lightness() < darkest.lightness()) {
                darkest = pixel;
            }
        }
    }
    return darkest;
}

TEST(ChartDotPaintersTest, AStrokeWidthOfZeroDrawsAWhiteDiscOnly) {
    // A Qt pen of width 0 still draws a line one pixel wide, so no stroke may be drawn at all
    // here. A trace of the accent would show, as its red channel is only 43 and the check below
    // asks for 250. The last argument leaves the label out.
    const CustomFlDotCirclePainter dot(kChartAccent, QStringLiteral("85.0"), kChartAccent, 6, 0,
                                       false);
    const QImage image = chartDotImage(dot);
    int inked = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor pixel = image.pixelColor(x, y);
            if (pixel.alpha() == 0) {
                continue;
            }
            ++inked;
            // Edge pixels are white with less cover; rounding may take a step off each channel.
            EXPECT_GE(std::min({pixel.red(), pixel.green(), pixel.blue()}), 250) << x << "," << y;
            // Measured from the pixel's middle, hence the 0.5; the extra 1 allows for smoothed
            // edge pixels.
            EXPECT_LE(QLineF(QPointF(x + 0.5, y + 0.5), kDotCentre).length(), 6 + 1) << x << y;
        }
    }
    // The full area is about 3.14 x 36 = 113 pixels.
    EXPECT_GT(inked, 100) << "a disc of radius 6";
    EXPECT_EQ(image.pixelColor(kDotCentre.toPoint()), QColor(Qt::white));
}

TEST(ChartDotPaintersTest, TheCompareCourseDotIsFixedInSizeColourAndLabel) {
    const CompareCourseDot dot(QStringLiteral("12"));
    // Twice the radius of 3, without the stroke.
    EXPECT_EQ(dot.getSize(), QSizeF(6, 6));
    EXPECT_DOUBLE_EQ(dot.strokeWidth(), 1);
    // Fixed pixels, whatever the window's scale.
    EXPECT_DOUBLE_EQ(dot.labelLook().pixelSize, 12);

    // A stroke of 2 makes the ring run from 3 to 5 from the centre, wide enough for the pixel
    // sampled below to be fully covered.
    const QImage image = chartDotImage(CompareCourseDot(QStringLiteral("12"), 2));
    EXPECT_EQ(image.pixelColor(kDotCentre.toPoint()), QColor(Qt::white));
    // The ring's middle lies at 3 + 2 / 2 from the centre, in the accent.
    EXPECT_TRUE(nearlyTheColour(image.pixelColor(int(kDotCentre.x()) + 4, int(kDotCentre.y())),
                                kChartAccent, 2));
    // The label is always drawn, dark at three quarters: lighter on white than the result
    // charts' opaque dark label.
    QColor threeQuarters = QColor::fromRgba(0xFF203D40);
    // On white the red channel becomes 32 x 0.75 + 255 x 0.25, about 88, so the label is clearly
    // lighter than the opaque one.
    threeQuarters.setAlphaF(0.75);
    EXPECT_EQ(dot.labelLook().color, threeQuarters);
    const QColor label = darkestLabelInkOnWhite(image);
    // The same text in the other painter, as the measure for full opacity. Its thinner stroke does
    // not matter, since the scan stops above the dot.
    const QColor opaque = darkestLabelInkOnWhite(chartDotImage(
        CustomFlDotCirclePainter(kChartAccent, QStringLiteral("12"), kChartAccent, 3, 1)));
    EXPECT_TRUE(nearlyTheColour(opaque, QColor::fromRgba(0xFF203D40), 8))
        << opaque.name().toStdString();
    // Without this check a label that was never drawn would pass the next one, because plain white
    // is lighter than any ink.
    EXPECT_LT(label.lightness(), 200) << "drawn";
    EXPECT_GT(label.lightness(), opaque.lightness() + 20) << label.name().toStdString();
}

TEST(ChartDotPaintersTest, PropsListTheValuesThePaintersAreComparedBy) {
    const CustomFlDotCirclePainter result(kChartAccent, QStringLiteral("85.0"), kChartAccent, 3,
                                          1.5);
    // The list is compared entry by entry, so both the order and the number of values count.
    EXPECT_EQ(result.props(), (QVariantList{QColor(Qt::white), 3.0, kChartAccent, 1.5,
                                            QStringLiteral("85.0"), 0.0, kChartAccent, 0.0}));
    EXPECT_EQ(CompareCourseDot(QStringLiteral("7"), 1.5).props(),
              (QVariantList{QColor(Qt::white), 3.0, kChartAccent, 1.5, QStringLiteral("7"), 0.0,
                            kChartAccent, 0.0}));

    // After the first row, each one changes a single argument of the painter above, so a failure
    // names the value that equality overlooks or wrongly counts.
    const struct {
        const char* change;
        CustomFlDotCirclePainter other;
        bool equal;
    } results[] = {
        {"same values",
         CustomFlDotCirclePainter(kChartAccent, QStringLiteral("85.0"), kChartAccent, 3, 1.5),
         true},
        {"label", CustomFlDotCirclePainter(kChartAccent, "86.0", kChartAccent, 3, 1.5), false},
        {"radius", CustomFlDotCirclePainter(kChartAccent, "85.0", kChartAccent, 4, 1.5), false},
        {"stroke", CustomFlDotCirclePainter(kChartYellow, "85.0", kChartAccent, 3, 1.5), false},
        {"width", CustomFlDotCirclePainter(kChartAccent, "85.0", kChartAccent, 3, 2), false},
        {"label ground", CustomFlDotCirclePainter(kChartAccent, "85.0", kChartYellow, 3, 1.5),
         false},
        // Drawn differently, so not the same painter.
        {"label hidden",
         CustomFlDotCirclePainter(kChartAccent, "85.0", kChartAccent, 3, 1.5, false), false},
    };
    for (const auto& c : results) {
        EXPECT_EQ(result == c.other, c.equal) << c.change;
    }

    const CompareCourseDot course(QStringLiteral("7"));
    // The stroke width is 1 when not given, so naming it makes no difference.
    EXPECT_TRUE(course == CompareCourseDot(QStringLiteral("7"), 1));
    EXPECT_FALSE(course == CompareCourseDot(QStringLiteral("8")));
    EXPECT_FALSE(course == CompareCourseDot(QStringLiteral("7"), 2));
}

TEST(ChartDotPaintersTest, GrabsADotPairAndTheCompareCourseDot) {
    using SizeExtension::setWidth;
    QImage image(240, 90, QImage::Format_ARGB32);
    image.fill(QColor(0xF6, 0xF9, 0xFB));
    {
        // The inner block ends the painter before the image is saved.
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(kChartAccent, 2));
        painter.drawLine(QPointF(20, 70), QPointF(90, 50));
        painter.setPen(QPen(kChartYellow, 2));
        painter.drawLine(QPointF(20, 80), QPointF(90, 72));
        // The dots come after the lines so that they cover the line ends.
        for (const QPointF& at : {QPointF(20, 70), QPointF(90, 50)}) {
            // These sizes go through setWidth and follow the window's scale, unlike the fixed
            // compare course dot drawn last.
            CustomFlDotCirclePainter(kChartAccent, QStringLiteral("85.0"), kChartAccent,
                                     setWidth(3), setWidth(1.5))
                .draw(painter, at);
        }
        for (const QPointF& at : {QPointF(20, 80), QPointF(90, 72)}) {
            // Drawn without labels, so that only the accent line carries numbers.
            CustomFlDotCirclePainter(kChartYellow, QString(), kChartYellow, setWidth(3),
                                     setWidth(1.5), false)
                .draw(painter, at);
        }
        CompareCourseDot(QStringLiteral("92")).draw(painter, QPointF(180, 60));
    }
    // Only the saving is checked here; how the dots look is left to the person who opens the
    // picture.
    EXPECT_TRUE(image.save(controlGrabPath(QStringLiteral("chart_dot_pair"))));
}

}  // namespace
