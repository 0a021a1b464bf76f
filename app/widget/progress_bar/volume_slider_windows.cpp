/*
 * Keeps the volume in percent in volume_ and has refresh derive the slider position, the label and
 * the icon from it. Two paths change it: a one-time read of the system volume started by the
 * constructor, and a drag, which also starts a write. Both run as coroutines handed to the
 * TaskSet, so the widget does not wait for them.
 */
#include "widget/progress_bar/volume_slider_windows.h"

#include <cmath>

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QSlider>

#include "config/font_config.h"
#include "config/size_extension.h"
#include "framework/task_set.h"
#include "lib_base/widgets/image_util.h"
#include "utils/audio_volume_utils.h"
#include "widget/text/common_text_style.h"

namespace {

// The slider counts tenths, so a drag can stop between whole percents.
constexpr int kSliderSteps = 1000;

QString sliderStyle(bool hollowThumb) {
    const QString handle = hollowThumb
                               ? QStringLiteral("background: white; border: 2px solid #2BC5D6;")
                               : QStringLiteral("background: #2BC5D6; border: none;");
    return QStringLiteral(
               "QSlider::groove:horizontal { height: 6px; border-radius: 3px; background: #E1E4E6; "
               "}"
               "QSlider::sub-page:horizontal { border-radius: 3px; background: #2BC5D6; }"
               "QSlider::handle:horizontal { width: 17px; height: 17px; margin: -6px 0;"
               " border-radius: 8px; %1 }")
        .arg(handle);
}

// The outcome is the volume service's to log; the slider keeps the learner's value.
QCoro::Task<> writeSystemVolume(int volume) {
    co_await AudioVolumeUtils::setWindowsMediaVolume(volume);
}

}  // namespace

VolumeSliderWindows::VolumeSliderWindows(TaskSet& tasks, bool showIcon, bool hollowThumb,
                                         QWidget* parent)
    : QWidget(parent), tasks_(tasks), showIcon_(showIcon) {
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    if (showIcon_) {
        icon_ = new QLabel;
        icon_->setFixedSize(
            QSizeF(SizeExtension::setWidth(28), SizeExtension::setWidth(28)).toSize());
        icon_->setScaledContents(true);
        layout->addWidget(icon_);
        layout->addSpacing(int(SizeExtension::setWidth(6)));
    }
    slider_ = new QSlider(Qt::Horizontal);
    slider_->setRange(0, kSliderSteps);
    slider_->setStyleSheet(sliderStyle(hollowThumb));
    layout->addWidget(slider_, 1);
    if (showIcon_) {
        layout->addSpacing(int(SizeExtension::setWidth(8)));
    }
    label_ = new QLabel;
    CommonTextStyle style;
    style.fontSize = font_config::normal14().value(font_config::kFontSizeKey).toReal();
    label_->setFont(style.font());
    label_->setStyleSheet(QStringLiteral("color: #203D40;"));
    label_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    label_->setFixedWidth(int(SizeExtension::setWidth(showIcon_ ? 100 : 60)));
    layout->addWidget(label_);
    // sliderMoved is emitted for a handle held down by the user, not for setValue, so showing a
    // loaded volume does not write it back. Position 637 becomes 63.7 percent.
    connect(slider_, &QSlider::sliderMoved, this,
            [this](int position) { onSliderChanged(position * 100.0 / kSliderSteps); });
    // Shows the default of 50 percent until the system's value arrives.
    refresh();
    tasks_.start(loadSystemVolume());
}

// The mute picture also stands for a volume of exactly 0. A volume of 50 still takes the lower
// picture, anything above it the upper one.
QString VolumeSliderWindows::iconFor(double volume, bool muted) {
    if (muted || volume == 0) {
        return ImageUtil::assetPath(QStringLiteral("simulate/zcjy_ic_volume_no@2x"));
    }
    return ImageUtil::assetPath(volume > 50 ? QStringLiteral("simulate/zcjy_ic_volume_51-100@2x")
                                            : QStringLiteral("simulate/zcjy_ic_volume_1-50@2x"));
}

QString VolumeSliderWindows::labelText() const {
    return QString::number(std::lround(volume_)) + u'%';
}

// The exact value is kept for the slider while the system gets a whole percent: 63.7 stays in
// volume_, and 64 is written and shown in the label.
void VolumeSliderWindows::onSliderChanged(double value) {
    volume_ = value;
    muted_ = false;
    refresh();
    tasks_.start(writeSystemVolume(int(std::lround(value))));
}

QCoro::Task<> VolumeSliderWindows::loadSystemVolume() {
    // The widget may be destroyed during the wait, so no member may be touched after co_await
    // before this pointer is checked.
    QPointer<VolumeSliderWindows> self(this);
    const double fraction = co_await AudioVolumeUtils::getMediaVolume();
    if (!self) {
        co_return;
    }
    // The service answers with a fraction, so 0.42 becomes 42 percent.
    volume_ = fraction * 100;
    muted_ = AudioVolumeUtils::systemMute();
    refresh();
}

void VolumeSliderWindows::refresh() {
    // Keeps setValue from sending signals, so listeners do not take a redraw for a change by the
    // user.
    const QSignalBlocker quiet(slider_);
    slider_->setValue(int(std::lround(volume_ * kSliderSteps / 100)));
    label_->setText(labelText());
    // icon_ stays null when the widget was built without an icon.
    if (icon_) {
        icon_->setPixmap(QPixmap(iconPath()));
    }
}
