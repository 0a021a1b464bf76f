/*
 * Shows a label over a background that a ClockedAnimation fills, and reports the first press and
 * the near end of the fill through callbacks. The constructor starts the animation; each value it
 * sends repaints the widget and is checked against the completion limit. Two flags, never cleared,
 * keep both callbacks from running again.
 */
#include "page/exam/normal_exam/article_video_reading/widget/progress_loading.h"

#include <utility>

#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

#include "config/font_config.h"
#include "config/size_extension.h"
#include "generated/json/base/dart_number.h"
#include "lib_audio_record/media_scheduler.h"
#include "lib_base/animation/clocked_animation.h"
#include "lib_base/widgets/tap_target.h"
#include "theme/kx_theme.h"
#include "utils/clog.h"
#include "widget/text/custom_text.h"

namespace {

constexpr qreal kProgressLoadingRadius = 24;
// White at opacity 0.2: the part still to fill.
constexpr QRgb kProgressLoadingPale = 0x33FFFFFF;

}  // namespace

ProgressLoading::ProgressLoading(std::chrono::milliseconds duration, std::function<void()> onTap,
                                 std::function<void()> onComplete, QString text, QWidget* parent,
                                 MediaScheduler* scheduler)
    : QWidget(parent),
      duration_(duration),
      onTap_(std::move(onTap)),
      onComplete_(std::move(onComplete)),
      fill_(std::make_unique<ClockedAnimation>(static_cast<int>(duration.count()),
                                               ClockedAnimation::linear,
                                               scheduler ? *scheduler : MediaScheduler::system())) {
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    auto* label = CustomText::styled(text, font_config::kNormalWeight, 16, 0xFFFFFFFF);
    button_ = new TapTarget(label, [this] { press(); });
    button_->setObjectName(QStringLiteral("progressLoadingButton"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(button_, 0, Qt::AlignCenter);
    // Connected before forward, so that no value of the run is missed.
    fill_->setOnValue([this](double value) { onValue(value); });
    fill_->forward();
}

// Defined here because the unique_ptr needs the complete ClockedAnimation, which the header only
// declares.
ProgressLoading::~ProgressLoading() = default;

double ProgressLoading::value() const {
    return fill_->value();
}

void ProgressLoading::setDuration(std::chrono::milliseconds duration) {
    if (duration == duration_) {
        return;
    }
    // completed_ and pressed_ stay as they are: a restart after completion fills again without a
    // second onComplete_.
    duration_ = duration;
    fill_->setDurationMs(static_cast<int>(duration.count()));
    fill_->forward();
}

void ProgressLoading::onValue(double value) {
    update();
    // Exactly 0.9 is not enough yet; the next value above it completes.
    if (completed_ || value <= kCompleteAt) {
        return;
    }
    clog(QStringLiteral("_controller value ") + dart::doubleToString(value) +
         QStringLiteral(" call"));
    // Set before the call, so a value that arrives while onComplete_ runs can't enter again.
    completed_ = true;
    // Last: the owner may replace this button.
    if (onComplete_) {
        onComplete_();
    }
}

void ProgressLoading::press() {
    if (pressed_) {
        return;
    }
    // Set first, so a press from inside the calls below returns early.
    pressed_ = true;
    fill_->forward();
    if (onTap_) {
        onTap_();
    }
}

void ProgressLoading::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF box = rect();
    const qreal radius = SizeExtension::setWidth(kProgressLoadingRadius);
    QPainterPath outline;
    outline.addRoundedRect(box, radius, radius);
    painter.setClipPath(outline);
    // Both gradient stops lie at the value: a hard edge between the filled and the pale part.
    const qreal edge = box.width() * fill_->value();
    painter.fillRect(QRectF(box.left(), box.top(), edge, box.height()),
                     QColor::fromRgba(KXTheme::kAccentColor));
    // The pale colour is translucent, so it covers only the rest: at width 300 and value 0.4 the
    // edge lies at 120 and this part is 180 wide.
    painter.fillRect(QRectF(box.left() + edge, box.top(), box.width() - edge, box.height()),
                     QColor::fromRgba(kProgressLoadingPale));
}
