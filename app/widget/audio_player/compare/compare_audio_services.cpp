/*
 * Holds what the compare controls have in common: the step from a play status to the enabled
 * flags, the file extension of a recording, and the pictures, labels and dimming of the buttons.
 * The flags are shared reactive values, so one update() reaches both the tap checks and the
 * opacity of the widgets that follow them.
 */
#include "widget/audio_player/compare/compare_audio_services.h"

#include <QGraphicsOpacityEffect>
#include <QVBoxLayout>

#include "config/size_extension.h"
#include "lib_base/widgets/decorated_box.h"
#include "lib_base/widgets/image_item.h"
#include "lib_base/widgets/text_view.h"

using SizeExtension::sw;

void CompareAudioControlFlags::update(CompareAudioPlayStatus status) {
    globalProvider().readNotifier(compareAudioStatusProvider).setState(status);
    const CompareAudioControls controls = CompareAudioControls::of(status);
    standard->set(controls.standardAudio);
    record->set(controls.record);
    mine->set(controls.myAudio);
}

QString compareAudioExtension(const QString& auFormat) {
    // Blanks are trimmed before the tests, so " wav " gives ".wav", ".m4a" stays as it is and "  "
    // falls back to ".mp3".
    QString extension = auFormat.trimmed();
    if (extension.isEmpty()) {
        extension = QStringLiteral("mp3");
    }
    if (!extension.startsWith('.')) {
        extension.prepend('.');
    }
    return extension;
}

QString compareMineBackground(const QString& mineAudioUrl) {
    return mineAudioUrl.isEmpty()
               ? QStringLiteral("assets/image/compare_course/result/zcjy_ic_myrecord_unread@3x.png")
               : QStringLiteral("assets/image/compare_course/result/zcjy_ic_myrecord_bg.png");
}

QWidget* compareRecordFace(bool isRecording) {
    auto* column = new QWidget;
    auto* layout = new QVBoxLayout(column);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(qRound(sw(8)));
    BoxDecoration tint;
    // The top byte is the alpha: 0x1A is 26 of 255, a tint of about a tenth.
    tint.color = QColor::fromRgba(0x1AFF5259);
    tint.borderRadius = BorderRadius::circular(sw(32));
    auto* disc = new DecoratedBox(tint);
    disc->setFixedSize(qRound(sw(64)), qRound(sw(64)));
    auto* discLayout = new QVBoxLayout(disc);
    discLayout->setContentsMargins(0, 0, 0, 0);
    discLayout->addWidget(
        new ImageItem(isRecording
                          ? QStringLiteral("assets/image/compare_course/voice_ic_recording.png")
                          : QStringLiteral("assets/image/compare_course/voice_ic_record.png"),
                      sw(48), sw(48)),
        0, Qt::AlignCenter);
    layout->addWidget(disc, 0, Qt::AlignHCenter);
    layout->addWidget(compareAudioLabel(QStringLiteral("点击朗读")));
    return column;
}

TextView* compareAudioLabel(const QString& text) {
    TextSpan label;
    label.text = text;
    label.style.color = QColor::fromRgba(0x80203D40);
    label.style.fontSize = SizeExtension::ssp(14);
    TextViewOptions options;
    options.alignment = Qt::AlignCenter;
    return new TextView(std::move(label), options);
}

// This only dims the widget and does not block taps, so the controls have to test the flag
// themselves.
void followCompareEnabled(QWidget* widget, const std::shared_ptr<Rx<bool>>& enabled) {
    auto* opacity = new QGraphicsOpacityEffect(widget);
    opacity->setOpacity(enabled->value() ? 1 : 0.5);
    widget->setGraphicsEffect(opacity);
    // The widget owns the effect and also bounds the subscription, so the raw pointer holds as
    // long as no other effect is set on the widget; Qt deletes the replaced one.
    enabled->ever(widget, [opacity](const bool& on) { opacity->setOpacity(on ? 1 : 0.5); });
}
