/*
 * Checks the rose, ring, radar and line charts in two ways: through the values they work out from
 * their data, and through the pixels of an image grabbed from the widget. The rose and ring charts
 * both hand sections to a SectorRingChart, so they share the sweep calculation and the pixel
 * helper. The last tests cover the change from one chart to the next; they set the time of the
 * animation by hand and compare the values shown at that moment. Several tests also save a grab of
 * the chart.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>

#include <QAbstractAnimation>
#include <QHBoxLayout>
#include <QImage>
#include <QTest>

#include "page/windows/mine/widget/custom_line_chart.h"
#include "page/windows/mine/widget/custom_radar_chart.h"
#include "page/windows/mine/widget/custom_ring_chart.h"
#include "page/windows/mine/widget/custom_rose_chart.h"
#include "page/windows/mine/widget/sector_ring_chart.h"
#include "support/controls_grab.h"
#include "widget/chart/chart_transition.h"
#include "widget/text/custom_text.h"

namespace {

// Finds the texts at any depth below the widget, in the order of findChildren. Tests that compare
// the whole list rely on that order.
QStringList chartTexts(const QWidget& widget) {
    QStringList texts;
    for (const CustomText* text : widget.findChildren<CustomText*>()) {
        texts << text->displayedText();
    }
    return texts;
}

// The colour a sector chart shows at `degrees` clockwise from 12 o'clock, `distance` from its
// centre.
QColor sectorPixel(SectorRingChart& chart, qreal degrees, qreal distance) {
    // The image is in device pixels, while the position is worked out in widget coordinates. It is
    // therefore multiplied by the pixel ratio before the lookup.
    const QImage image = chart.grab().toImage();
    const qreal angle = degrees * std::numbers::pi / 180;
    const QPointF center = QRectF(chart.rect()).center();
    // Sine goes to x and minus cosine to y, because y grows downwards: 0 degrees lies straight
    // above the centre and 90 degrees to its right.
    const QPoint at(qRound(center.x() + distance * std::sin(angle)),
                    qRound(center.y() - distance * std::cos(angle)));
    return image.pixelColor(at * image.devicePixelRatio());
}

// Allows a difference of 2 in each channel for rounding while painting; the alpha channel is not
// compared.
bool sameColour(const QColor& a, const QColor& b) {
    return std::abs(a.red() - b.red()) <= 2 && std::abs(a.green() - b.green()) <= 2 &&
           std::abs(a.blue() - b.blue()) <= 2;
}

// --- rose chart ---

TEST(MineRoseChartTest, SectorsLegendAndAnglesFollowTheCounts) {
    const QColor purple(0xC682E0), black(0x2E2E2E), green(0x9DE298), grey(0xF0F3F5);
    // The counts come as in progress, overdue, completed, which is not the order of the legend. A
    // count of 0 gets no sector, and three zeros give one grey one. The smallest count gets radius
    // 18 and the largest 24; a lone sector, equal counts and the 2 of {1, 2, 3} get 21.
    const struct {
        CustomRoseChart::Counts counts;
        std::vector<QColor> colors;
        std::vector<qreal> radii;
        QStringList legend;  // rows: in progress, completed, overdue
    } cases[] = {
        {{0, 0, 0}, {grey}, {21}, {"-", "-", "-"}},
        {{5, 0, 0}, {purple}, {21}, {"5 / 100.0%", "-", "-"}},
        {{1, 2, 3}, {purple, black, green}, {18, 21, 24}, {"1 / 16.7%", "3 / 50.0%", "2 / 33.3%"}},
        {{2, 0, 2}, {purple, green}, {21, 21}, {"2 / 50.0%", "2 / 50.0%", "-"}},
        {{3, 9, 0}, {purple, black}, {18, 24}, {"3 / 25.0%", "-", "9 / 75.0%"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.counts[0] << "," << c.counts[1] << "," << c.counts[2]);
        const std::vector<RingChartSection> sections = CustomRoseChart::sections(c.counts);
        ASSERT_EQ(sections.size(), c.colors.size());
        for (size_t i = 0; i < sections.size(); ++i) {
            EXPECT_EQ(sections[i].color, c.colors[i]);
            EXPECT_DOUBLE_EQ(sections[i].radius, c.radii[i]);
        }
        // Equal angles from 12 o'clock, clockwise, whatever the counts.
        const std::vector<RingChartSweep> sweeps = ringChartSweeps(sections);
        ASSERT_EQ(sweeps.size(), sections.size());
        for (size_t i = 0; i < sweeps.size(); ++i) {
            EXPECT_DOUBLE_EQ(sweeps[i].spanDegrees, 360.0 / sections.size());
            EXPECT_DOUBLE_EQ(sweeps[i].startDegrees, i * 360.0 / sections.size());
        }
        QStringList legend;
        for (const CustomRoseChart::LegendRow& row : CustomRoseChart::legendRows()) {
            // legendValue takes the position in the counts, which each row carries as its index,
            // not the number of the row.
            legend << CustomRoseChart::legendValue(c.counts, row.index);
        }
        EXPECT_EQ(legend, c.legend);
        CustomRoseChart chart(c.counts);
        const QStringList texts = chartTexts(chart);
        for (const QString& value : c.legend) {
            EXPECT_TRUE(texts.contains(value)) << value.toStdString();
        }
    }
}

// Completed is at index 2 of the counts but in the second row, so a row number must not be used as
// an index. The square for in progress has its own colour, slightly different from the 0xC682E0 of
// its sector.
TEST(MineRoseChartTest, LegendRowsKeepTheirLabelsAndSquareColours) {
    const auto& rows = CustomRoseChart::legendRows();
    EXPECT_EQ(rows[0].label, "进行中");
    EXPECT_EQ(rows[0].color, QColor(0xC68CE0));
    EXPECT_EQ(rows[1].label, "已完成");
    EXPECT_EQ(rows[1].index, 2);
    EXPECT_EQ(rows[2].label, "已逾期");
    EXPECT_EQ(rows[2].index, 1);
    EXPECT_EQ(CustomRoseChart::shareText({1, 1, 1}, 0), "33.3%");
}

TEST(MineRoseChartTest, PaintedSectorsStartAtTwelveAndRunClockwise) {
    CustomRoseChart chart({1, 2, 3});
    // The chart is not shown, so it gets its preferred size here before it is grabbed.
    chart.resize(chart.sizeHint());
    SectorRingChart& sectors = *chart.chart();
    const qreal inHole = sectors.centerSpaceRadius() / 2;
    const qreal onRing = sectors.centerSpaceRadius() + 9;  // inside even the thinnest sector
    // Three sectors of 120 degrees each start at 0, 120 and 240, so 20, 140 and 340 degrees fall
    // into the first, second and third.
    EXPECT_TRUE(sameColour(sectorPixel(sectors, 20, onRing), QColor(0xC682E0)));
    EXPECT_TRUE(sameColour(sectorPixel(sectors, 140, onRing), QColor(0x2E2E2E)));
    EXPECT_TRUE(sameColour(sectorPixel(sectors, 340, onRing), QColor(0x9DE298)));
    EXPECT_FALSE(sameColour(sectorPixel(sectors, 20, inHole), QColor(0xC682E0)));
    // The thickest sector reaches where the thinnest does not.
    const qreal between = sectors.centerSpaceRadius() + 21;
    // The radius of a section is its thickness from the edge of the hole: 21 lies within the 24 of
    // the third sector and beyond the 18 of the first.
    EXPECT_TRUE(sameColour(sectorPixel(sectors, 340, between), QColor(0x9DE298)));
    EXPECT_FALSE(sameColour(sectorPixel(sectors, 20, between), QColor(0xC682E0)));
    EXPECT_TRUE(saveControlGrab(chart, "mine_rose_chart"));

    CustomRoseChart empty({0, 0, 0});
    empty.resize(empty.sizeHint());
    // One angle from each third, to show that the grey sector goes all the way round.
    for (const qreal degrees : {10.0, 130.0, 250.0}) {
        EXPECT_TRUE(sameColour(sectorPixel(*empty.chart(), degrees, onRing), QColor(0xF0F3F5)));
    }
    EXPECT_TRUE(saveControlGrab(empty, "mine_rose_chart_empty"));
}

// The record names overdue first and in progress second, so the first two values change places: 3,
// 1, 2 becomes 1, 3, 2. The fourth value is not used, and an absent value counts as 0.
TEST(MineRoseChartTest, TheTaskRecordGivesInProgressOverdueAndCompleted) {
    EXPECT_EQ(CustomRoseChart::countsOf({3, 1, 2, 9}), (CustomRoseChart::Counts{1, 3, 2}));
    EXPECT_EQ(CustomRoseChart::countsOf({std::nullopt, 4, std::nullopt, std::nullopt}),
              (CustomRoseChart::Counts{4, 0, 0}));
}

// --- ring chart ---

TEST(MineRingChartTest, SectorsAndCentreTextFollowTheScore) {
    const QColor tone(0x64C4C6), grey(0xF0F3F5);
    // The score is rounded to two decimals before it is split: 72.456 gives 72.46 and leaves
    // 27.54. The text has at least one decimal, and a score of 0 shows a dash.
    const struct {
        double score;
        double filled;
        double rest;
        QString text;
        std::vector<QColor> drawn;
    } cases[] = {
        {0, 0, 100, "-分", {grey}},
        {100, 100, 0, "100.0分", {tone}},
        {72.456, 72.46, 27.54, "72.46分", {tone, grey}},
        {85.5, 85.5, 14.5, "85.5分", {tone, grey}},
        {85, 85, 15, "85.0分", {tone, grey}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.score);
        const std::vector<RingChartSection> sections = CustomRingChart::sections(c.score, tone);
        // There are two sections even when one of them is 0; the sweeps leave out the empty one.
        ASSERT_EQ(sections.size(), 2u);
        EXPECT_DOUBLE_EQ(sections[0].value, c.filled);
        EXPECT_DOUBLE_EQ(sections[1].value, c.rest);
        EXPECT_EQ(CustomRingChart::centerText(c.score), c.text);
        const std::vector<RingChartSweep> sweeps = ringChartSweeps(sections);
        ASSERT_EQ(sweeps.size(), c.drawn.size());
        for (size_t i = 0; i < sweeps.size(); ++i) {
            // The index comes from the sweep, because it can differ from i: at score 0 the first
            // sweep belongs to section 1, the grey one.
            EXPECT_EQ(sections[sweeps[i].section].color, c.drawn[i]);
        }
        // At score 0 the first sweep is the grey one, which takes the full 360 degrees; the added
        // term covers this case.
        EXPECT_NEAR(sweeps.front().spanDegrees, 360 * c.filled / 100 + (c.filled == 0 ? 360 : 0),
                    1e-9);
        CustomRingChart ring(c.score, "第一声", tone);
        EXPECT_EQ(chartTexts(ring), (QStringList{c.text, "第一声"}));
    }
}

TEST(MineRingChartTest, TheRingIsFilledClockwiseFromTwelveToTheScore) {
    CustomRingChart ring(72.456, "第二声", QColor(0x76A3F6));
    ring.resize(ring.sizeHint());
    SectorRingChart& sectors = *ring.chart();
    const qreal middle = (sectors.centerSpaceRadius() + sectors.outerRadius()) / 2;
    // A score of 72.46 fills 260.856 degrees, so the ring still has the tone colour at 250 and is
    // grey at 270.
    EXPECT_TRUE(sameColour(sectorPixel(sectors, 10, middle), QColor(0x76A3F6)));
    EXPECT_TRUE(sameColour(sectorPixel(sectors, 250, middle), QColor(0x76A3F6)));
    EXPECT_TRUE(sameColour(sectorPixel(sectors, 270, middle), QColor(0xF0F3F5)));
    EXPECT_TRUE(sameColour(sectorPixel(sectors, 350, middle), QColor(0xF0F3F5)));
    // Nothing of the ring is cut off by its own widget.
    EXPECT_LE(2 * sectors.outerRadius(), sectors.width());
    EXPECT_TRUE(saveControlGrab(ring, "mine_ring_chart"));
    CustomRingChart empty(0, "第三声", QColor(0xE18CF6));
    empty.resize(empty.sizeHint());
    EXPECT_TRUE(sameColour(sectorPixel(*empty.chart(), 10, middle), QColor(0xF0F3F5)));
    EXPECT_TRUE(saveControlGrab(empty, "mine_ring_chart_empty"));
}

TEST(MineRingChartTest, TheFourToneRingsInOrder) {
    // The second and fourth tones are left unset and must show a dash, like a score of 0.
    ToneAvgScoresEntity tones;
    tones.tone1AvgScore = 91;
    tones.tone3AvgScore = 66.666;
    const std::vector<CustomRingChart*> rings = CustomRingChart::toneRings(tones);
    ASSERT_EQ(rings.size(), 4u);
    const QColor colours[] = {QColor(0x64C4C6), QColor(0x76A3F6), QColor(0xE18CF6),
                              QColor(0xB38CF6)};
    const QStringList texts[] = {
        {"91.0分", "第一声"}, {"-分", "第二声"}, {"66.67分", "第三声"}, {"-分", "第四声"}};
    QWidget row;
    auto* layout = new QHBoxLayout(&row);
    for (size_t i = 0; i < rings.size(); ++i) {
        // toneRings returns plain pointers; adding a ring to the layout makes it a child of row,
        // which deletes it at the end of the test.
        layout->addWidget(rings[i]);
        EXPECT_EQ(chartTexts(*rings[i]), texts[i]);
        // The first section belongs to the score and keeps its tone colour even when its value is
        // 0.
        EXPECT_EQ(rings[i]->chart()->sections().front().color, colours[i]);
    }
    EXPECT_TRUE(saveControlGrab(row, "mine_tone_rings"));
}

// --- radar chart ---

RadarScores radarScores(std::vector<double> scores) {
    return std::make_shared<const std::vector<double>>(std::move(scores));
}

TEST(MineRadarChartTest, ScoreTextsAndTheirBandColours) {
    const QColor dark(0x203D40), orange(0xFFA501), red(0xFF5259);
    // Below 60 is red, from 60 to below 80 orange, and from 80 on dark. The colour is chosen from
    // the text and not from the number, so the dash needs a colour too. A score above 100 is
    // written as it is.
    const struct {
        double score;
        QString text;
        QColor color;
    } cases[] = {
        {0, "-", dark},         {59.9, "59.9", red},  {60, "60.0", orange},
        {79.9, "79.9", orange}, {80, "80.0", dark},   {85, "85.0", dark},
        {85.5, "85.5", dark},   {120, "120.0", dark}, {12.25, "12.25", red},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.score);
        EXPECT_EQ(RadarChartPainter::scoreText(c.score), c.text);
        EXPECT_EQ(RadarChartPainter::scoreColor(c.text), c.color);
    }
}

TEST(MineRadarChartTest, AxesStartUpwardsClockwiseAndScoresStayWithinTheOuterRing) {
    const QSizeF canvas(360, 252);
    const qreal radius = RadarChartPainter::radius(canvas);
    // This equals the canvas height of 252 times 0.3.
    EXPECT_DOUBLE_EQ(radius, 75.6);
    const QPointF center(180, 126);
    const QPointF up = RadarChartPainter::axisPoint(center, radius, 0, 5);
    EXPECT_NEAR(up.x(), center.x(), 1e-9);
    EXPECT_NEAR(up.y(), center.y() - radius, 1e-9);
    const QPointF second = RadarChartPainter::axisPoint(center, radius, 1, 5);
    // Axis 1 of 5 points 72 degrees clockwise from the top, so it lies to the right of the centre
    // and still above it.
    EXPECT_GT(second.x(), center.x());
    EXPECT_LT(second.y(), center.y());

    const RadarChartPainter painter(radarScores({120, 50, 0, -5, 100}), CustomRadarChart::labels());
    // Scores are limited to 0 to 100 before they are scaled: 120 ends on the outer ring, -5 in the
    // centre, and 50 halfway.
    const qreal expected[] = {radius, radius / 2, 0, 0, radius};
    for (int i = 0; i < 5; ++i) {
        EXPECT_NEAR(QLineF(center, painter.scorePoint(center, radius, i)).length(), expected[i],
                    1e-9)
            << "axis " << i;
    }
}

// The lists are compared by identity and not by content: the same list asks for no repaint, while
// a second list with equal scores does.
TEST(MineRadarChartTest, OnlyANewScoreListAsksForARepaint) {
    const RadarScores scores = radarScores({80, 70, 60, 50, 40});
    const RadarChartPainter first(scores, CustomRadarChart::labels());
    EXPECT_FALSE(RadarChartPainter(scores, CustomRadarChart::labels()).shouldRepaint(first));
    EXPECT_TRUE(RadarChartPainter(radarScores({80, 70, 60, 50, 40}), CustomRadarChart::labels())
                    .shouldRepaint(first));
}

TEST(MineRadarChartTest, TheScorePolygonIsFilledOnlyAsFarAsTheScores) {
    CustomRadarChart full(radarScores({100, 100, 100, 100, 100}));
    CustomRadarChart empty(radarScores({0, 0, 0, 0, 0}));
    EXPECT_EQ(full.size(), QSize(360, 252));
    const QImage fullImage = full.grab().toImage();
    const QImage emptyImage = empty.grab().toImage();
    // Halfway up between axes 0 and 1, off every line.
    const QPointF center(180, 126);
    const QPointF probe = (RadarChartPainter::axisPoint(center, 40, 0, 5) +
                           RadarChartPainter::axisPoint(center, 40, 1, 5)) /
                          2;
    // The probe lies about 32 from the centre, well inside the full polygon, whose edge there is
    // about 61 away.
    const QPoint at = probe.toPoint() * fullImage.devicePixelRatio();
    const QColor filled = fullImage.pixelColor(at);
    // Blue is compared with red instead of matching an exact colour, so the check does not depend
    // on the precise shade of the fill.
    EXPECT_GT(filled.blue(), filled.red() + 80);
    const QColor unfilled = emptyImage.pixelColor(at);
    EXPECT_LT(unfilled.blue(), unfilled.red() + 20);
    EXPECT_TRUE(saveControlGrab(empty, "mine_radar_chart_empty"));
    CustomRadarChart typical(radarScores({85.5, 62, 91, 47.5, 0}));
    EXPECT_TRUE(saveControlGrab(typical, "mine_radar_chart"));
}

// --- line chart ---

QVariantMap lineEntry(double score, const QString& timeStamp) {
    return {{"score", score}, {"timeStamp", timeStamp}};
}

// The entries are given newest first and the chart turns them round, so x counts up from the
// oldest. Both forms of time stamp, with a space or a "T", give the same kind of date, without
// seconds.
TEST(MineLineChartTest, EntriesAreDrawnOldestFirstWithTheirDates) {
    CustomLineChart chart({lineEntry(90, "2024-05-03 09:05"), lineEntry(86.5, "2024-05-01 14:30"),
                           lineEntry(70, "2024-04-28T08:00:00")});
    // Only the width matters here; a height of 0 leaves the height to the limits the widget sets
    // for itself.
    chart.resize(500, 0);
    const QList<QVariantMap> data = chart.chartData();
    ASSERT_EQ(data.size(), 3);
    EXPECT_EQ(data[0].value("date").toString(), "2024-04-28 08:00");
    EXPECT_EQ(data[2].value("date").toString(), "2024-05-03 09:05");
    EXPECT_EQ(chart.spots(), (std::vector<QPointF>{{0, 70}, {1, 86.5}, {2, 90}}));
    EXPECT_FALSE(chart.isSinglePoint());
    EXPECT_DOUBLE_EQ(chart.maxX(), 2);
    EXPECT_EQ(chart.tooltipText(1), "86.50分\n2024-05-01\n14:30");
    EXPECT_EQ(chart.tooltipText(2), "90.00分\n2024-05-03\n09:05");
    EXPECT_GT(chart.lineWidth(), 0);

    // Touching the rightmost point shows the newest entry.
    chart.show();
    const QPointF right = chart.spotPosition(chart.spots().back());
    // The spot counts as touched while the button is held down, and the release clears it again.
    QTest::mousePress(&chart, Qt::LeftButton, {}, right.toPoint());
    ASSERT_EQ(chart.touchedSpot(), 2);
    EXPECT_TRUE(saveControlGrab(chart, "mine_line_chart_touched"));
    QTest::mouseRelease(&chart, Qt::LeftButton, {}, right.toPoint());
    EXPECT_EQ(chart.touchedSpot(), std::nullopt);
    EXPECT_EQ(chart.spotAt(QPointF((chart.spotPosition({0, 0}).x() + right.x()) / 4 + 1, 10)),
              std::nullopt);
}

TEST(MineLineChartTest, ALoneEntrySitsInTheMiddleAndScoresMapOntoTheScale) {
    CustomLineChart chart({lineEntry(100, "2024-05-01 14:30")});
    chart.resize(500, 0);
    ASSERT_TRUE(chart.isSinglePoint());
    // A single entry gets x = 5 on an axis from 0 to 10 instead of x = 0, which puts it in the
    // middle of the plot.
    EXPECT_EQ(chart.spots(), (std::vector<QPointF>{{5, 100}}));
    EXPECT_DOUBLE_EQ(chart.maxX(), 10);
    const QRectF plot = chart.plotRect();
    const QPointF lone = chart.spotPosition(chart.spots().front());
    EXPECT_DOUBLE_EQ(lone.x(), plot.center().x());
    // 100 lies just below the top of the range, 0 on the bottom border.
    EXPECT_GT(lone.y(), plot.top());
    EXPECT_LT(lone.y(), plot.top() + 1);
    EXPECT_DOUBLE_EQ(chart.spotPosition({5, 0}).y(), plot.bottom());
    // tooltipText takes the x value, here 5, whereas spotAt below returns the position in the
    // list, here 0. With several entries the two numbers are the same.
    EXPECT_EQ(chart.tooltipText(5), "100.00分\n2024-05-01\n14:30");
    EXPECT_EQ(chart.spotAt(lone), 0);
    EXPECT_TRUE(saveControlGrab(chart, "mine_line_chart_single"));
}

TEST(MineLineChartTest, LeftAxisTitles) {
    // 0, 20, 80 and 100 get a title; a value between the steps, such as 10, or above 100 gets an
    // empty one.
    const struct {
        double value;
        QString title;
    } cases[] = {{0, "0"}, {20, "20"}, {80, "80"}, {100, "100"}, {100.1, ""}, {10, ""}, {120, ""}};
    for (const auto& c : cases) {
        EXPECT_EQ(CustomLineChart::yTitle(c.value), c.title) << c.value;
    }
}

// Goes through the image's own pixels and stops at the first match, so no pixel ratio is needed
// here.
bool hasAccentPixel(const QImage& image) {
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (sameColour(image.pixelColor(x, y), QColor(0x2BC5D6))) {
                return true;
            }
        }
    }
    return false;
}

TEST(MineLineChartTest, AnEmptyChartDrawsNoLine) {
    CustomLineChart empty({});
    empty.resize(500, 0);
    EXPECT_TRUE(empty.chartData().isEmpty());
    EXPECT_DOUBLE_EQ(empty.lineWidth(), 0);
    // Without entries, the text, touch and width calls still have to give an answer: an empty
    // text, no spot and a width of 0.
    EXPECT_TRUE(empty.tooltipText(0).isEmpty());
    EXPECT_EQ(empty.spotAt(empty.plotRect().center()), std::nullopt);
    EXPECT_FALSE(hasAccentPixel(empty.grab().toImage()));
    EXPECT_TRUE(saveControlGrab(empty, "mine_line_chart_empty"));

    QList<QVariantMap> entries;
    for (int i = 0; i < 10; ++i) {
        // Dates run from the 20th back to the 11th, newest first, while the scores rise from 55 to
        // 95.5.
        entries << lineEntry(55 + i * 4.5, QString("2024-05-%1 10:00").arg(20 - i));
    }
    CustomLineChart typical(entries);
    typical.resize(500, 0);
    // Shows that the colour search does find a drawn line, which gives the negative result for the
    // empty chart its meaning.
    EXPECT_TRUE(hasAccentPixel(typical.grab().toImage()));
    EXPECT_TRUE(saveControlGrab(typical, "mine_line_chart"));
}

// A chart that takes over from another moves from what that one showed to its own data, in a
// straight line over 150 ms, and then shows its own.
TEST(MineChartTransitionTest, ASectorChartMovesFromTheSectorsShownBefore) {
    using testing::DoubleNear;
    using testing::Pointwise;
    const QColor red(Qt::red);
    const QColor grey(Qt::gray);
    SectorRingChart before({{50, red, 10}, {50, grey, 10}}, 24);
    // A section the old chart lacks grows from nothing.
    SectorRingChart after({{80, red, 20}, {20, grey, 10}, {40, Qt::blue, 30}}, 24);
    after.transitionFrom(before);
    // Puts the value and the radius of each section shown at the moment into one flat list, so
    // that a single comparison covers both.
    const auto values = [&after] {
        std::vector<double> shown;
        for (const RingChartSection& section : after.shownSections()) {
            shown.push_back(section.value);
            shown.push_back(section.radius);
        }
        return shown;
    };
    // Read before the event loop runs, so the animation still stands at its start. The third
    // section begins with value 0 and radius 0.
    EXPECT_EQ(values(), (std::vector<double>{50, 10, 50, 10, 0, 0}));
    QAbstractAnimation& animation = after.transition().animation();
    EXPECT_EQ(animation.duration(), 150);
    animation.setCurrentTime(75);
    // At 75 of 150 ms each number is halfway: 50 to 80 gives 65, and 0 to 40 gives 20.
    EXPECT_THAT(values(), Pointwise(DoubleNear(1e-9), std::vector<double>{65, 15, 35, 10, 20, 15}));
    // Going back in time works because the values depend on the current time alone. 30 of 150 ms
    // is a fifth, so 50 to 80 gives 56.
    animation.setCurrentTime(30);
    EXPECT_THAT(values(), Pointwise(DoubleNear(1e-9), std::vector<double>{56, 12, 44, 10, 8, 6}));
    // The animation has been running since transitionFrom, so from here on it can reach its end by
    // itself.
    ASSERT_TRUE(QTest::qWaitFor(
        [&animation] { return animation.state() == QAbstractAnimation::Stopped; }, 2000));
    EXPECT_EQ(values(), (std::vector<double>{80, 20, 20, 10, 40, 30}));

    // A chart that took over nothing shows its own sections at once.
    SectorRingChart fresh({{30, red, 10}}, 24);
    EXPECT_EQ(fresh.shownSections()[0].value, 30);
}

TEST(MineChartTransitionTest, TheScoreLineMovesFromTheLineShownBefore) {
    // Both charts sort oldest first, so the lines are 50, 60 and 90, 70, 80. Points are paired by
    // position and not by date: 50 moves to 90 and shows 70 halfway.
    CustomLineChart before({lineEntry(60, "2024-05-02 09:00"), lineEntry(50, "2024-05-01 09:00")});
    CustomLineChart after({lineEntry(80, "2024-05-03 09:00"), lineEntry(70, "2024-05-02 09:00"),
                           lineEntry(90, "2024-05-01 09:00")});
    after.transitionFrom(before);
    after.transition().animation().setCurrentTime(75);
    // Points move halfway; the third, new one stands in its place.
    EXPECT_EQ(after.shownSpots(), (std::vector<QPointF>{{0, 70}, {1, 65}, {2, 80}}));
    // spots() gives the chart's own data during the whole change; shownSpots() is what moves.
    EXPECT_EQ(after.spots(), (std::vector<QPointF>{{0, 90}, {1, 70}, {2, 80}}));
    after.transition().animation().setCurrentTime(150);
    EXPECT_EQ(after.shownSpots(), after.spots());
}

}  // namespace
