/*
 * Turns the metrics its source reports into logical sizes, window classes and scale factors
 * against the design size. Each reading asks the source again. screenWidth() and screenHeight()
 * also fill the remembered sizes, which the "normal status" factors and scaleSSP() use; until then
 * those factors fall back on the live size and remember nothing.
 */
#include "config/size_config.h"

#include <QPointer>
#include <QWidget>
#include <algorithm>
#include <cmath>
#include <limits>

#include "config/size_extension.h"
#include "framework/app_context.h"

namespace {

// Readings below this are windows not laid out yet; they are replaced by the next reading.
constexpr qreal kWindowUsableExtent = 200;

constexpr qreal kWindowClassWidthMin = 600;
constexpr qreal kWindowFoldWidthMax = 840;
constexpr qreal kWindowLandscapeWidthMax = 1440;
constexpr qreal kWindowFoldRatioMin = 0.8;
constexpr qreal kWindowPortraitRatioMin = 1.2;
constexpr qreal kWindowLandscapeRatioMax = 0.8;

// The upper bound is excluded, so a width of 840 belongs to the landscape range and not to the
// fold one.
bool isWindowClassWidth(qreal width, qreal min, qreal max) {
    return width >= min && width < max;
}

}  // namespace

SizeConfig::SizeConfig(MetricsSource source) : source_(std::move(source)) {}

SizeConfig& SizeConfig::instance() {
    return AppContext::current("The size configuration").state<SizeConfig>([] {
        return std::make_unique<SizeConfig>([] { return WindowMetrics{}; });
    });
}

SizeConfig::MetricsSource SizeConfig::windowOf(QWidget* view) {
    // The guarded pointer turns null when the view is destroyed, so the source may outlive the
    // view.
    return [guarded = QPointer<QWidget>(view)] {
        if (!guarded) {
            return WindowMetrics{};
        }
        const QWidget* window = guarded->window();
        const qreal ratio = window->devicePixelRatioF();
        // Multiplied here and divided again in size(): 800 logical pixels at ratio 1.5 are
        // reported as 1200.
        return WindowMetrics{QSizeF(window->size()) * ratio, ratio};
    };
}

void SizeConfig::setMetricsSource(MetricsSource source) {
    source_ = std::move(source);
}

QSizeF SizeConfig::size() const {
    const WindowMetrics metrics = source_();
    return metrics.physicalSize / metrics.devicePixelRatio;
}

qreal SizeConfig::pixelRatio() const {
    return source_().devicePixelRatio;
}

qreal SizeConfig::remembering(std::optional<qreal>& remembered, qreal live) {
    // Readings of 0, 1280 and 900 leave 1280 remembered, while each call returns its live value.
    if (!remembered || *remembered < kWindowUsableExtent) {
        remembered = live;
    }
    return live;
}

qreal SizeConfig::screenWidth() {
    return remembering(rememberedWidth_, size().width());
}

qreal SizeConfig::screenHeight() {
    return remembering(rememberedHeight_, size().height());
}

qreal SizeConfig::screenRatio() {
    return screenHeight() / screenWidth();
}

qreal SizeConfig::liveRatio() const {
    const QSizeF live = size();
    // A window of 0 x 0 gives NaN, which fails each comparison below.
    return live.height() / live.width();
}

bool SizeConfig::screenFoldPhone() {
    const qreal ratio = liveRatio();
    // 700 x 700 has ratio 1 and is a fold phone; 700 x 900, about 1.29, is a pad in portrait.
    return isWindowClassWidth(screenWidth(), kWindowClassWidthMin, kWindowFoldWidthMax) &&
           ratio >= kWindowFoldRatioMin && ratio < kWindowPortraitRatioMin;
}

bool SizeConfig::screenPadPortrait() {
    return isWindowClassWidth(screenWidth(), kWindowClassWidthMin, kWindowFoldWidthMax) &&
           liveRatio() >= kWindowPortraitRatioMin;
}

bool SizeConfig::screenPadLandscape() {
    return isWindowClassWidth(screenWidth(), kWindowFoldWidthMax, kWindowLandscapeWidthMax) &&
           screenRatio() < kWindowLandscapeRatioMax;
}

bool SizeConfig::isPad() {
    return screenPadPortrait() || screenPadLandscape();
}

bool SizeConfig::isWideScreenMode(bool enablePad) {
    if (enablePad && isPad()) {
        return true;
    }
    return screenFoldPhone();
}

qreal SizeConfig::scaleWidth() {
    return screenWidth() / SizeExtension::kDesignWidth;
}

qreal SizeConfig::scaleWidthNormalStatus() const {
    return rememberedWidth_.value_or(size().width()) / SizeExtension::kDesignWidth;
}

qreal SizeConfig::scaleHeightNormalStatus() const {
    return rememberedHeight_.value_or(size().height()) / SizeExtension::kDesignHeight;
}

qreal SizeConfig::scaleSSP() const {
    const qreal byWidth = scaleWidthNormalStatus();
    const qreal byHeight = scaleHeightNormalStatus();
    // std::min with a NaN depends on the argument order, so NaN is returned explicitly.
    if (std::isnan(byWidth) || std::isnan(byHeight)) {
        return std::numeric_limits<qreal>::quiet_NaN();
    }
    return std::min(byWidth, byHeight);
}

qreal SizeConfig::smallerWideWidth(qreal value, qreal ratio) {
    if (!screenFoldPhone()) {
        return value;
    }
    // At scale 2 and ratio 1, 30 becomes 15.
    return value / (scaleWidth() * ratio);
}
