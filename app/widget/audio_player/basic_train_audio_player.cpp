/*
 * Sets up a looping reference player as a state picture and a seek bar inside a light panel on
 * white. The base class supplies the button, the bar and the playback; this class adds the look
 * and swaps the picture whenever the base asks for a rebuild.
 */
#include "widget/audio_player/basic_train_audio_player.h"

#include <QHBoxLayout>

#include "config/size_config.h"
#include "config/size_extension.h"
#include "lib_base/widgets/image_item.h"
#include "lib_base/widgets/tap_target.h"
#include "widget/audio_player/audio_seek_bar.h"

BasicTrainAudioPlayer::BasicTrainAudioPlayer(QString url, bool autoPlay, QWidget* parent,
                                             MediaEnvironment environment)
    : LoopingReferenceAudioPlayer(std::move(url), std::nullopt, true, autoPlay, parent,
                                  std::move(environment)) {
    // The layout below keeps its default margins, so this white shows around the panel.
    setAutoFillBackground(true);
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    setPalette(white);
    auto* strip = new QHBoxLayout(this);
    auto* panel = new QWidget;
    panel->setObjectName(QStringLiteral("basicTrainAudioPanel"));
    panel->setAttribute(Qt::WA_StyledBackground);
    panel->setStyleSheet(
        QStringLiteral("#basicTrainAudioPanel { background: #F6F9FB; border-radius: 8px; }"));
    strip->addWidget(panel);
    auto* row = new QHBoxLayout(panel);
    SizeConfig& screen = SizeConfig::instance();
    const qreal side =
        screen.isPad() ? SizeExtension::sw(40) : screen.smallerWideWidth(SizeExtension::sw(50));
    // The picture pointer has no value before this line, so rebuild must not run earlier in the
    // constructor.
    image_ = new ImageItem(stateImage(), side, side);
    row->addWidget(makePlayButton(image_, QStringLiteral("chapter_practise_play_button")));
    AudioSeekBar* bar = makeSeekBar();
    // Makes the bar at least as tall as the picture, which gives the pointer the same height to
    // hit.
    bar->setMinimumHeight(qRound(side));
    row->addWidget(bar, 1);
}

QString BasicTrainAudioPlayer::stateImage() const {
    return isPlaying() ? QStringLiteral("assets/image/train/test/basicstrain_ic_play.png")
                       : QStringLiteral("assets/image/train/test/basicstrain_ic_pause.png");
}

void BasicTrainAudioPlayer::rebuild() {
    // The base updates its own parts first; then the picture is chosen afresh from isPlaying.
    LoopingReferenceAudioPlayer::rebuild();
    image_->setSource(stateImage());
}
