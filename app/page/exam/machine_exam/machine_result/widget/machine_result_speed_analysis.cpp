/*
 * Shows the reading speed of the three spoken parts of an exam as rings with a verdict, followed
 * by a button for the teacher's demonstration. _buildVolumeSpeedAnalysis assembles the section and
 * makes one ring item per level in the model. speedRingLook turns a level into a colour and a
 * fixed share, and SpeedRingChart paints that share as an arc with a dashed line from
 * _RingCutLinePainter across it. The rings therefore stand for levels and not for measured speeds.
 */
#include "page/exam/machine_exam/machine_result/widget/machine_result_speed_analysis.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

#include "lib_base/click/custom_click.h"
#include "lib_base/widgets/decorated_box.h"
#include "lib_base/widgets/image_item.h"
#include "page/exam/machine_exam/machine_result/machine_result_model.h"
#include "utils/score_result/phoneme_utils.h"
#include "widget/machine_result_page_look.h"

namespace look = machine_result_page_look;
namespace mrt = machine_result_text;
using SizeExtension::setWidth;
using SizeExtension::setWidthPx;

namespace {

// All ring measures derive from these three, in design units from the centre: the band runs from
// 12 to 20, its middle lies at 16, and the cut line runs from 12 - 6 = 6 to 20 + 6 = 26.
constexpr qreal kSpeedRingHole = 12;
constexpr qreal kSpeedRingWidth = 8;
constexpr qreal kSpeedRingCutOverhang = 6;

}  // namespace

_RingCutLinePainter::_RingCutLinePainter(int angle, QColor color, double strokeWidth,
                                         double innerRadius, double outerRadius, double dashLength,
                                         double gapLength)
    : angle_(angle),
      color_(color),
      strokeWidth_(strokeWidth),
      innerRadius_(innerRadius),
      outerRadius_(outerRadius),
      dashLength_(dashLength),
      gapLength_(gapLength) {}

std::vector<QLineF> _RingCutLinePainter::dashes(QSizeF size) const {
    const QPointF center(size.width() / 2, size.height() / 2);
    // Zero degrees points to 3 o'clock, and as y grows downwards a positive angle turns clockwise.
    // At 135 the cosine is negative and the sine positive, so the line points to the lower left.
    const double radians = angle_ * std::numbers::pi / 180;
    const QPointF unit(std::cos(radians), std::sin(radians));
    const QPointF start = center + innerRadius_ * unit;
    const QPointF end = center + outerRadius_ * unit;
    const double length = QLineF(start, end).length();
    // Equal radii give a length of 0; the guard avoids dividing by it, and the loop below then
    // makes no dash.
    const QPointF direction = length == 0 ? QPointF() : (end - start) / length;
    std::vector<QLineF> made;
    // A gap that is not positive would never move on.
    if (dashLength_ <= 0 && gapLength_ <= 0) {
        return made;
    }
    // Each step moves past the dash just made and one gap, and the last dash is cut at the outer
    // end. With length 4, dash 2 and gap 1 the dashes are 0 to 2 and 3 to 4; the next start, 5,
    // ends the loop.
    for (double s = 0; s < length; s += std::min(dashLength_, length - s) + gapLength_) {
        const double segment = std::min(dashLength_, length - s);
        made.emplace_back(start + s * direction, start + (s + segment) * direction);
    }
    return made;
}

void _RingCutLinePainter::paint(QPainter& painter, QSizeF size) const {
    // Saved and restored so that the caller's pen survives.
    painter.save();
    painter.setPen(QPen(color_, strokeWidth_));
    for (const QLineF& dash : dashes(size)) {
        painter.drawLine(dash);
    }
    painter.restore();
}

// Compares each value given to the constructor; a new one that affects the drawing has to be added
// here as well, or a change to it would go unreported.
bool _RingCutLinePainter::shouldRepaint(const _RingCutLinePainter& oldDelegate) const {
    return angle_ != oldDelegate.angle_ || color_ != oldDelegate.color_ ||
           strokeWidth_ != oldDelegate.strokeWidth_ || innerRadius_ != oldDelegate.innerRadius_ ||
           outerRadius_ != oldDelegate.outerRadius_ || dashLength_ != oldDelegate.dashLength_ ||
           gapLength_ != oldDelegate.gapLength_;
}

SpeedRingChart::SpeedRingChart(QColor color, double share, QWidget* parent)
    : QWidget(parent),
      color_(color),
      share_(std::clamp(share, 0.0, 100.0)),
      cutLine_(135, look::color(look::kText, 0.25), setWidth(0.5),
               setWidth(kSpeedRingHole - kSpeedRingCutOverhang),
               setWidth(kSpeedRingHole + kSpeedRingWidth + kSpeedRingCutOverhang), setWidth(1),
               setWidth(1)) {
    // The ring is 40 across; the cut line reaches 6 beyond it on both sides.
    const int side = setWidthPx(2 * (kSpeedRingHole + kSpeedRingWidth + kSpeedRingCutOverhang));
    // 2 * 26 = 52 design units a side, the full reach of the cut line. The size is fixed because
    // the painting does not scale to the widget; a smaller box would clip the line.
    setFixedSize(side, side);
    setAttribute(Qt::WA_TranslucentBackground);
}

void SpeedRingChart::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QPointF center(width() / 2.0, height() / 2.0);
    // A pen is centred on its path, so the circle is drawn at 12 + 4 = 16 and the stroke of 8
    // fills the band from 12 to 20.
    const qreal radius = setWidth(kSpeedRingHole + kSpeedRingWidth / 2);
    const QRectF ring(center - QPointF(radius, radius), QSizeF(2 * radius, 2 * radius));
    const qreal stroke = setWidth(kSpeedRingWidth);
    // The grey track is a full circle drawn first; the coloured arc then covers part of it. Flat
    // caps make the arc end exactly at its share, where round ones would add half a stroke at each
    // end.
    painter.setPen(QPen(QColor::fromRgba(0xFFF0F3F5), stroke, Qt::SolidLine, Qt::FlatCap));
    painter.drawEllipse(ring);
    // From the top, clockwise: Qt counts sixteenths of a degree counter-clockwise from 3 o'clock.
    painter.setPen(QPen(color_, stroke, Qt::SolidLine, Qt::FlatCap));
    // A share of 62.5 spans 0.625 * 5760 = 3600 sixteenths, or 225 degrees; 25 spans a quarter
    // turn. The minus sign makes it clockwise. The constructor has clamped the share to 0 to 100,
    // so the arc cannot pass a full turn.
    painter.drawArc(ring, 90 * 16, -qRound(share_ / 100 * 360 * 16));
    // Drawn last so that the dashes lie over both the track and the arc.
    cutLine_.paint(painter, size());
}

namespace machine_result_speed {

// Levels 3 and 4 share one look, so only the label can tell them apart. Every level outside 2 to
// 4, including 0 and negative ones, falls to the orange quarter ring.
SpeedRingLook speedRingLook(int level) {
    switch (level) {
        case 2:
            return {QColor::fromRgba(0xFF22D77D), 62.5};
        case 3:
        case 4:
            return {QColor::fromRgba(0xFFFF6168), 87.5};
        default:
            return {QColor::fromRgba(0xFFFFA501), 25};
    }
}

SpeedRingChart* _buildRingChart(const QColor& color, double share) {
    return new SpeedRingChart(color, share);
}

QWidget* _buildSpeedRingItem(int level, const QString& partLabel) {
    auto* item = new QWidget;
    auto* column = new QVBoxLayout(item);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(setWidthPx(2));
    // Ring and label both come from the same level, which keeps colour and wording in step.
    const SpeedRingLook ring = speedRingLook(level);
    column->addWidget(_buildRingChart(ring.color, ring.share), 0, Qt::AlignHCenter);
    column->addWidget(mrt::text(PhonemeUtils::getSpeedLabelByLevel(level), 14, mrt::dark()), 0,
                      Qt::AlignHCenter);
    column->addWidget(mrt::text(partLabel, 12, mrt::dark(0.75)), 0, Qt::AlignHCenter);
    return item;
}

QWidget* teacherDemoButton(const TeacherDemoLook& demo, std::function<void()> onTap) {
    BoxDecoration pill;
    pill.color = QColor::fromRgba(look::kAccent);
    // Half the height as radius gives fully round ends, whatever height the look asks for.
    pill.borderRadius = BorderRadius::circular(setWidth(demo.height / 2));
    auto* button = new DecoratedBox(pill);
    button->setFixedHeight(setWidthPx(demo.height));
    auto* row = new QHBoxLayout(button);
    row->setContentsMargins(setWidthPx(demo.leftPadding), 0, setWidthPx(16), 0);
    row->setSpacing(setWidthPx(6));
    row->addWidget(new ImageItem(QStringLiteral("assets/image/machine_exam/result/score_tx.png"),
                                 setWidth(demo.teacherSize), setWidth(demo.teacherSize)));
    // This stretch and the one after the text centre the icon and label in the space to the right
    // of the portrait, not in the whole button.
    row->addStretch(1);
    row->addWidget(
        new ImageItem(QStringLiteral("assets/image/machine_exam/result/score_ic_example.png"),
                      setWidth(demo.iconSize), setWidth(demo.iconSize)));
    row->addWidget(mrt::text(QStringLiteral("老师示范"), demo.textSize, Qt::white,
                             {.weight = demo.textWeight}),
                   0, Qt::AlignVCenter);
    row->addStretch(1);
    QWidget* target = onClick(button, std::move(onTap));
    // The name goes on the click target that is returned, not on the painted button inside it.
    target->setObjectName(QStringLiteral("teacherDemo"));
    return target;
}

QWidget* _buildVolumeSpeedAnalysis(const MachineResultModel& model,
                                   std::function<void()> onTeacherDemo) {
    auto* section = new QWidget;
    section->setObjectName(QStringLiteral("speedAnalysis"));
    auto* column = new QVBoxLayout(section);
    column->setContentsMargins(0, setWidthPx(20), 0, 0);
    column->setSpacing(setWidthPx(12));
    column->addWidget(look::sectionTitle(QStringLiteral("语速分析")));

    BoxDecoration light;
    light.color = QColor::fromRgba(look::kLightBox);
    light.borderRadius = BorderRadius::circular(setWidth(12));
    auto* box = new DecoratedBox(light);
    auto* inner = new QVBoxLayout(box);
    const int margin = setWidthPx(12);
    inner->setContentsMargins(margin, margin, margin, margin);
    inner->setSpacing(setWidthPx(12));
    inner->addWidget(mrt::text(model.speedEvaluate, 14, mrt::dark(), {.wrap = true}));
    auto* divider = new QWidget;
    // One real pixel, not scaled like the other sizes, so the divider stays a hairline.
    divider->setFixedHeight(1);
    divider->setStyleSheet(QStringLiteral("background: #E1E4E6;"));
    inner->addWidget(divider);
    auto* rings = new QHBoxLayout;
    rings->setSpacing(0);
    // The model holds the levels of the paper's reading speeds (parts one to three).
    rings->addWidget(_buildSpeedRingItem(model.speed1, QStringLiteral("单音节")), 1);
    rings->addWidget(_buildSpeedRingItem(model.speed2, QStringLiteral("多音节")), 1);
    rings->addWidget(_buildSpeedRingItem(model.speed3, QStringLiteral("短文朗读")), 1);
    inner->addLayout(rings);
    column->addWidget(box);

    // The empty braces take the default TeacherDemoLook. The callback is moved along, so it must
    // not be used after this point.
    column->addWidget(teacherDemoButton({}, std::move(onTeacherDemo)));
    return section;
}

}  // namespace machine_result_speed
