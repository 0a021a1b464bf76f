#pragma once

#include <vector>

#include <QColor>
#include <QList>
#include <QString>
#include <QWidget>

class CustomText;
class FrequentWordRingChart;
class MediaScheduler;
struct FrequentWordModel;

// One group of a chart: its segment's colour and share, its legend's label and word count.
struct PieSlice {
    QString label;
    QRgb color;
    double share;
    int count;
};

// A tab's chart row, centred: the ring (100 high, 20 wide, built over 400 ms, the slices
// clockwise from the top, the empty colour while no share is above 0) with the word count and
// the caption in its hole, then a legend row per slice.
class FrequentWordPieChart : public QWidget {
    Q_OBJECT
public:
    static constexpr qreal kRingHeight = 100;
    static constexpr QRgb kEmptyColor = 0xFFF0F3F5;

    FrequentWordPieChart(MediaScheduler& clock, const QString& caption, int count,
                         const std::vector<PieSlice>& slices, QWidget* parent = nullptr);

    // The frequent wrong words: their count and the five main groups.
    static FrequentWordPieChart* pieChartFrequent(MediaScheduler& clock,
                                                  const FrequentWordModel& words);
    // The collected words: their count, one character and more.
    static FrequentWordPieChart* pieChartCollect(MediaScheduler& clock,
                                                 const FrequentWordModel& words);

    FrequentWordRingChart* ring() const { return ring_; }
    // The count at the end of each legend row, in slice order.
    QStringList legendCounts() const;

private:
    static QWidget* pieLegend(const PieSlice& slice, CustomText** count);

    FrequentWordRingChart* ring_;
    QList<CustomText*> counts_;
};
