/*
 * Shows two moving waves while a recording runs and swaps them for a busy indicator once it ends.
 * The repeating animation does no drawing: each value asks for a repaint, and paintEvent reads the
 * current value back and hands it to the painter. A tap and the time limit both pass through
 * showBusy, and from then on busy_ being set keeps the waves from being painted.
 */
#include "page/exam/normal_exam/article_video_reading/widget/wave_loading.h"

#include <utility>

#include <QPainter>
#include <QVBoxLayout>

#include "config/font_config.h"
#include "config/size_extension.h"
#include "framework/shared_views.h"
#include "lib_audio_record/media_scheduler.h"
#include "lib_base/animation/clocked_animation.h"
#include "lib_base/widgets/tap_target.h"
#include "widget/text/custom_text.h"

namespace {

constexpr qreal kWaveHintTop = 10;

}  // namespace

// painter_ is built from options_, not from the moved-from parameter, so options_ must stay
// declared before painter_ in the class.
WaveLoading::WaveLoading(Options options, QWidget* parent, MediaScheduler* scheduler)
    : QWidget(parent),
      options_(std::move(options)),
      painter_(options_.waveHeight, options_.color, options_.radius) {
    MediaScheduler& clock = scheduler ? *scheduler : MediaScheduler::system();
    setFixedSize(options_.size.toSize());
    auto* inner = new QWidget;
    content_ = new QVBoxLayout(inner);
    content_->setContentsMargins(0, SizeExtension::setWidthPx(kWaveHintTop), 0, 0);
    hint_ = CustomText::styled(QStringLiteral("点击波纹，结束录音"), font_config::kNormalWeight, 14,
                               0xFFFFFFFF);
    content_->addWidget(hint_, 0, Qt::AlignHCenter | Qt::AlignTop);
    auto* area = new TapTarget(inner, [this] { tapped(); });
    area->setObjectName(QStringLiteral("waveTapArea"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(area);

    waves_ = std::make_unique<ClockedAnimation>(kWaveCycleMs, ClockedAnimation::linear, clock);
    waves_->setOnValue([this](double) { update(); });
    waves_->repeat();
    // Bound to this control: gone before the limit, it never times out.
    clock.singleShot(options_.timeLimit.count(), this, [this] { timedOut(); });
}

// Defined here because the header only forward-declares ClockedAnimation, and the unique_ptr needs
// the complete type to delete it.
WaveLoading::~WaveLoading() = default;

double WaveLoading::waveValue() const {
    return waves_->value();
}

void WaveLoading::tapped() {
    if (stopped_) {
        return;
    }
    // Set before the callback runs, so a second tap cannot call onTap again.
    stopped_ = true;
    showBusy();
    if (options_.onTap) {
        options_.onTap();
    }
}

void WaveLoading::timedOut() {
    showBusy();
    if (options_.onTimeout) {
        options_.onTimeout();
    }
}

// Runs its steps once: a later call finds busy_ set and returns, so a tap followed by the time
// limit does not add a second indicator.
void WaveLoading::showBusy() {
    if (busy_) {
        return;
    }
    waves_->stop();
    delete hint_;
    // The top margin belonged to the hint; without it the dots sit in the middle of the full
    // height.
    content_->setContentsMargins(0, 0, 0, 0);
    busy_ = sharedViews().scoringDots();
    content_->addWidget(busy_, 0, Qt::AlignCenter);
    busy_->show();
    update();
}

void WaveLoading::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), QColor::fromRgba(PaperPainter::kBoxColor));
    if (!busy_) {
        painter_.paint(painter, size(), waves_->value());
    }
}
