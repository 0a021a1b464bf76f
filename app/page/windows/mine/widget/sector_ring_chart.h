#pragma once

#include <vector>

#include <QColor>
#include <QWidget>

class ChartTransition;

// One sector of a ring chart: its share of the circle is value over the sum of all values, and
// `radius` is its thickness beyond the centre hole.
struct RingChartSection {
    double value = 0;
    QColor color;
    qreal radius = 0;
};

// Where one drawn sector lies, in degrees clockwise from 12 o'clock.
struct RingChartSweep {
    int section = 0;  // index into the sections
    qreal startDegrees = 0;
    qreal spanDegrees = 0;
};

// The sweeps of the sections with a positive value, in order from 12 o'clock clockwise, with no
// gap between them. Sections of value 0 or less take no room.
std::vector<RingChartSweep> ringChartSweeps(const std::vector<RingChartSection>& sections);

// Sectors around a hole in the middle of the widget, the first starting at 12 o'clock and the
// others following clockwise.
class SectorRingChart : public QWidget {
    Q_OBJECT
public:
    SectorRingChart(std::vector<RingChartSection> sections, qreal centerSpaceRadius,
                    QWidget* parent = nullptr);

    const std::vector<RingChartSection>& sections() const { return sections_; }
    qreal centerSpaceRadius() const { return centerSpaceRadius_; }
    // The largest distance from the centre any sector reaches.
    qreal outerRadius() const;

    // Moves from what `previous` shows to this chart's sections, section by section; a section
    // that one side lacks grows from or shrinks to nothing.
    void transitionFrom(const SectorRingChart& previous);
    // The sections as drawn now.
    std::vector<RingChartSection> shownSections() const;
    ChartTransition& transition() const { return *transition_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::vector<RingChartSection> sections_;
    qreal centerSpaceRadius_;
    std::vector<RingChartSection> from_;
    ChartTransition* transition_;
};
