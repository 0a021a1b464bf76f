/*
 * Builds a new widget tree on each call, so a change between playing and still means replacing the
 * returned disc, which has no parent until the caller places it.
 */
#include "widget/audio_player/mic_audio_face.h"

#include <QGridLayout>

#include "lib_base/widgets/decorated_box.h"
#include "lib_base/widgets/image_item.h"
#include "widget/audio_player/level_decorations.h"

QWidget* micAudioFace(const MicAudioLook& look, bool playing, DelayScheduler* scheduler) {
    // Size 24 with padding 10 gives a side of 44 and a radius of 22.
    const qreal side = look.size + 2 * look.padding;
    BoxDecoration circle;
    circle.color = look.bgColor;
    circle.borderRadius = BorderRadius::circular(side / 2);
    auto* disc = new DecoratedBox(circle);
    disc->setFixedSize(qRound(side), qRound(side));
    auto* layout = new QGridLayout(disc);
    layout->setContentsMargins(0, 0, 0, 0);
    if (look.customBgImage) {
        // Shares the icon's cell and is added first, so it lies beneath.
        layout->addWidget(new ImageItem(*look.customBgImage, side, side), 0, 0, Qt::AlignCenter);
    }
    QWidget* icon =
        playing ? static_cast<QWidget*>(new DynamicMic(look.icons.frames, look.size, scheduler))
                : new ImageItem(look.icons.still, look.size, look.size);
    layout->addWidget(icon, 0, 0, Qt::AlignCenter);
    return disc;
}
