#pragma once

#include <functional>
#include <vector>

#include <QColor>
#include <QLineF>
#include <QSizeF>
#include <QWidget>

class QPainter;
struct MachineResultModel;

// The dashed line that marks, across a speed ring, where the share of a moderate speed ends.
class _RingCutLinePainter {
public:
    _RingCutLinePainter(int angle, QColor color, double strokeWidth, double innerRadius,
                        double outerRadius, double dashLength, double gapLength);

    // The dashes on a canvas of `size`, from the inner radius outwards.
    std::vector<QLineF> dashes(QSizeF size) const;
    void paint(QPainter& painter, QSizeF size) const;
    bool shouldRepaint(const _RingCutLinePainter& oldDelegate) const;

private:
    int angle_;
    QColor color_;
    double strokeWidth_;
    double innerRadius_;
    double outerRadius_;
    double dashLength_;
    double gapLength_;
};

// A speed level's ring: its colour and filled share in percent.
struct SpeedRingLook {
    QColor color;
    double share = 0;
};

// The ring of a speed: the share (clamped to 0..100) in the colour from the top clockwise, the
// rest in light grey, a hole of 12 and the cut line over it.
class SpeedRingChart : public QWidget {
    Q_OBJECT
public:
    SpeedRingChart(QColor color, double share, QWidget* parent = nullptr);

    double share() const { return share_; }
    QColor color() const { return color_; }
    const _RingCutLinePainter& cutLine() const { return cutLine_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor color_;
    double share_;
    _RingCutLinePainter cutLine_;
};

namespace machine_result_speed {

// Levels 0 and 1 orange at 25 %, 2 green at 62.5 %, 3 and 4 red at 87.5 %.
SpeedRingLook speedRingLook(int level);
SpeedRingChart* _buildRingChart(const QColor& color, double share);
// The ring over the level's label and the part's label.
QWidget* _buildSpeedRingItem(int level, const QString& partLabel);
// The sizes of the teacher demonstration pill, in design units.
struct TeacherDemoLook {
    qreal height = 44;
    qreal leftPadding = 12;
    qreal teacherSize = 32;
    qreal iconSize = 20;
    qreal textSize = 16;
    int textWeight = 600;
};
// The accent pill with the teacher's picture, the demonstration icon and "老师示范".
QWidget* teacherDemoButton(const TeacherDemoLook& look, std::function<void()> onTap);
// "语速分析", the speed remark and the rings of the three read parts, then the teacher
// demonstration button, whose tap runs `onTeacherDemo`.
QWidget* _buildVolumeSpeedAnalysis(const MachineResultModel& model,
                                   std::function<void()> onTeacherDemo);

}  // namespace machine_result_speed
