/*
 * Arranges a play button and a seek bar from the base class in one row and adds no playback logic
 * of its own.
 */
#include "widget/audio_player/machine_result_audio_player.h"

#include <QHBoxLayout>

#include "config/size_extension.h"
#include "lib_base/widgets/tap_target.h"
#include "widget/audio_player/audio_seek_bar.h"
#include "widget/audio_player/teal_play_face.h"

MachineResultAudioPlayer::MachineResultAudioPlayer(QString url, std::optional<QString> onlineUrl,
                                                   QWidget* parent, MediaEnvironment environment)
    : ReferenceAudioPlayer(std::move(url), std::move(onlineUrl), true, false, parent,
                           std::move(environment)) {
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(qRound(SizeExtension::sw(10)));
    // The face gets a function instead of a value, so it can ask for the state again later.
    row->addWidget(makePlayButton(new TealPlayFace(44, [this] { return isPlaying(); }),
                                  QStringLiteral("result_play_button")));
    // The stretch gives the bar the width the button leaves.
    row->addWidget(makeSeekBar(), 1);
}
