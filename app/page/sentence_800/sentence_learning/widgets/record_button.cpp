/*
 * Shows recording and evaluating states through a label, a swapped icon and effects painted behind
 * them. setState() starts or stops the pulse and the frame timer, then refresh() brings the child
 * widgets in line with the flags. Animation ticks only request a repaint, and paintEvent() reads
 * the current values from the two controllers. The pulse is owned here, while the ripple
 * controller is borrowed and must outlive the button.
 */
#include "page/sentence_800/sentence_learning/widgets/record_button.h"

#include <algorithm>
#include <chrono>
#include <cmath>

#include <QEasingCurve>
#include <QPainter>
#include <QVBoxLayout>

#include "config/font_config.h"
#include "config/size_extension.h"
#include "lib_audio_record/media_scheduler.h"
#include "lib_base/animation/clocked_animation.h"
#include "lib_base/click/custom_click.h"
#include "lib_base/widgets/image_item.h"
#include "theme/kx_theme.h"
#include "widget/text/custom_text.h"
#include "widget/text/delay_timer.h"

using SizeExtension::setWidth;
using SizeExtension::setWidthPx;

namespace {

constexpr QRgb kRecordPulseRed = 0xFFFF5259;
constexpr qreal kRecordRingBase = 68;
constexpr qreal kRecordRingSpread = 36;
// Growth added to the icon size at full progress: 64 * 1.85 = 118.4, which still fits in the
// 124-unit square.
constexpr qreal kRecordPulseScale = 0.85;
const char* const kRecordIconIdle = "assets/image/sentence/zcjy_ic_record.png";
const char* const kRecordIconRecording = "assets/image/sentence/zcjy_ic_recording.png";

CustomText::Options recordLabelOptions() {
    CustomText::Options options;
    options.color = KXTheme::ff203d40With75();
    return options;
}

// Maps progress 0 to scale 1.0 and progress 1 to 1.85, growing fast at first and slowing towards
// the end.
double recordPulseCurve(double fraction) {
    return 1.0 +
           kRecordPulseScale * QEasingCurve(QEasingCurve::OutCubic).valueForProgress(fraction);
}

}  // namespace

_RecordButton::_RecordButton(ClockedAnimation& rippleController, MediaScheduler& scheduler,
                             std::function<void()> onTap, QWidget* parent)
    : QWidget(parent),
      rippleController_(rippleController),
      _scaleController(std::make_unique<ClockedAnimation>(kPulseMs, recordPulseCurve, scheduler)),
      evaluatingTimer_(std::make_unique<DelayTimer>(
          scheduler, this, std::chrono::milliseconds(kEvaluatingFrameMs), true, [this] {
              // Steps through 0, 1, 2 and back to 0.
              _evaluatingFrame = (_evaluatingFrame + 1) % 3;
              refresh();
          })) {
    const qreal square = setWidth(kRingSquare);
    // Centres the icon in the square: (124 - 64) / 2 = 30 units above it. The label gap is 6 -
    // (124 - 88) / 2 = -12, so the spacing added below the icon is 30 - 12 = 18 units.
    const qreal iconTop = (square - setWidth(kIconSize)) / 2;
    // The label moves up into the square's free lower edge, level with the labels of the
    // 88-unit buttons beside it.
    const qreal labelGap = setWidth(6) - (square - setWidth(88)) / 2;

    icon_ = new ImageItem(QString::fromLatin1(kRecordIconIdle), setWidth(kIconSize),
                          setWidth(kIconSize));
    loadingIcon_ =
        new ImageItem(loadingFrame(0), setWidth(kLoadingFrameSize), setWidth(kLoadingFrameSize));
    // Both pictures share this fixed box. refresh() shows one at a time, and a hidden widget takes
    // no room in the layout, so the visible one stays centred and the label does not move.
    auto* iconBox = new QWidget;
    iconBox->setFixedSize(setWidthPx(kIconSize), setWidthPx(kIconSize));
    auto* iconLayout = new QVBoxLayout(iconBox);
    iconLayout->setContentsMargins(0, 0, 0, 0);
    iconLayout->addWidget(icon_, 0, Qt::AlignCenter);
    iconLayout->addWidget(loadingIcon_, 0, Qt::AlignCenter);
    label_ = new CustomText(labelFor(false, false), font_config::normal12(), recordLabelOptions());

    auto* column = new QWidget;
    auto* columnLayout = new QVBoxLayout(column);
    columnLayout->setContentsMargins(0, qRound(iconTop), 0, 0);
    columnLayout->setSpacing(0);
    columnLayout->addWidget(iconBox, 0, Qt::AlignHCenter);
    columnLayout->addSpacing(qRound(iconTop + labelGap));
    columnLayout->addWidget(label_, 0, Qt::AlignHCenter);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(onCustomClick(column, std::move(onTap)));
    setFixedWidth(qRound(square));

    rippleController_.setOnValue([this](double) { update(); });
    _scaleController->setOnValue([this](double) { update(); });
    refresh();
}

_RecordButton::~_RecordButton() {
    // The borrowed controller can outlive this widget, and its callback captures `this`, so it has
    // to be cleared here.
    rippleController_.setOnValue({});
    evaluatingTimer_->cancel();
}

QString _RecordButton::labelFor(bool isRecording, bool isEvaluating) {
    // Evaluating wins over recording when both flags are set, matching the icon choice in
    // refresh().
    if (isEvaluating) {
        return QStringLiteral("评分中...");
    }
    return isRecording ? QStringLiteral("点击结束") : QStringLiteral("点击朗读");
}

QString _RecordButton::loadingFrame(int frame) {
    static const QString frames[] = {
        QStringLiteral("assets/image/sentence/basicstrain_ic_loading.png"),
        QStringLiteral("assets/image/sentence/basicstrain_ic_loading1.png"),
        QStringLiteral("assets/image/sentence/basicstrain_ic_loading2.png")};
    // An index outside the table gives the nearest frame, for example 5 gives the last one.
    return frames[std::clamp(frame, 0, 2)];
}

void _RecordButton::setState(bool isRecording, bool isEvaluating) {
    // Only a real change touches the animation, so repeating the same state does not restart the
    // pulse from the beginning.
    if (isRecording != isRecording_) {
        isRecording_ = isRecording;
        if (isRecording) {
            _scaleController->repeat();
        } else {
            _scaleController->reset();
        }
    }
    if (isEvaluating != isEvaluating_) {
        isEvaluating_ = isEvaluating;
        // Each evaluation begins with the first loading frame, wherever the previous one stopped.
        _evaluatingFrame = 0;
        if (isEvaluating) {
            evaluatingTimer_->start();
        } else {
            evaluatingTimer_->cancel();
        }
    }
    refresh();
}

QString _RecordButton::label() const {
    return labelFor(isRecording_, isEvaluating_);
}

QString _RecordButton::icon() const {
    return isEvaluating_ ? loadingIcon_->source() : icon_->source();
}

bool _RecordButton::isPulsing() const {
    return _scaleController->isAnimating();
}

void _RecordButton::refresh() {
    label_->setSpan(
        CustomText::commonStyleOf(label(), font_config::normal12(), recordLabelOptions()).span());
    icon_->setVisible(!isEvaluating_);
    loadingIcon_->setVisible(isEvaluating_);
    if (isEvaluating_) {
        loadingIcon_->setSource(loadingFrame(_evaluatingFrame));
    } else {
        icon_->setSource(
            QString::fromLatin1(isRecording_ ? kRecordIconRecording : kRecordIconIdle));
    }
    // The discs and rings are painted by this widget rather than its children, so a state change
    // needs its own repaint.
    update();
}

void _RecordButton::paintEvent(QPaintEvent* event) {
    Q_UNUSED(event);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    // Uses the middle of the ring square, not of the whole widget, because the icon is laid out
    // around that point: 30 + 64 / 2 = 62 = 124 / 2.
    const QPointF centre(width() / 2.0, setWidth(kRingSquare) / 2);
    const auto disc = [&](qreal designDiameter, const QColor& color) {
        const qreal radius = setWidth(designDiameter) / 2;
        painter.setBrush(color);
        painter.drawEllipse(centre, radius, radius);
    };
    if (isRecording_) {
        const double scale = _scaleController->value();
        // Recovers the eased progress from the scale to fade the disc as it grows. A scale of
        // 1.425 gives p = 0.5 and opacity 0.19; at 1.85 the disc is fully transparent.
        const double p = std::clamp((scale - 1.0) / kRecordPulseScale, 0.0, 1.0);
        disc(kIconSize * scale, KXTheme::withOpacity(kRecordPulseRed, 0.38 * (1 - p)));
        const double v = rippleController_.value();
        // The second ring runs half a cycle apart. With v = 0.75 it is at 0.25, so the rings
        // measure 95 and 77 units across and a new one appears while the other fades out.
        const double later = std::fmod(v + 0.5, 1.0);
        // The pulse disc left its brush set, which would fill the rings.
        painter.setBrush(Qt::NoBrush);
        const auto ring = [&](double phase, double opacity) {
            const qreal radius = setWidth(kRecordRingBase + kRecordRingSpread * phase) / 2;
            painter.setPen(QPen(KXTheme::withOpacity(KXTheme::kAccentColor, opacity), setWidth(2)));
            painter.drawEllipse(centre, radius, radius);
        };
        ring(v, 0.24 * (1 - v));
        ring(later, 0.18 * (1 - later));
        // Drops the ring pen so that a disc drawn afterwards has no outline.
        painter.setPen(Qt::NoPen);
    }
    if (isEvaluating_) {
        disc(kIconSize, QColor::fromRgba(KXTheme::kAccentColor));
    }
}
