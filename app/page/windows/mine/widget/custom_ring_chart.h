#pragma once

#include <vector>

#include <QColor>
#include <QString>
#include <QWidget>

#include "entity/tone_avg_scores_entity.h"
#include "page/windows/mine/widget/sector_ring_chart.h"

// One tone's average score as a ring filled to the score out of 100, the score in the middle and
// the tone's label below.
class CustomRingChart : public QWidget {
    Q_OBJECT
public:
    CustomRingChart(double score, const QString& label, const QColor& color,
                    QWidget* parent = nullptr);

    // The filled part in `color`, then the rest to 100 in grey, both rounded to two decimals.
    static std::vector<RingChartSection> sections(double score, const QColor& color);
    // "85.5分", "85.0分", or "-分" for no score.
    static QString centerText(double score);

    // The four tones' rings, first to fourth, each in its own colour.
    static std::vector<CustomRingChart*> toneRings(const ToneAvgScoresEntity& tones);

    SectorRingChart* chart() const { return chart_; }

private:
    SectorRingChart* chart_ = nullptr;
};
