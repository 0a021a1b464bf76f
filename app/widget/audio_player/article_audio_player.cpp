/*
 * Lays out a play button and a seek bar, and ties the base player's callbacks to the shared
 * reading store. Position reports drive the store while the audio runs; the completion either
 * restarts this audio or asks the store for the next chapter. The end is handled in the completion
 * callback alone, so that a last position report cannot act on it too.
 */
#include "widget/audio_player/article_audio_player.h"

#include <QHBoxLayout>

#include "config/size_extension.h"
#include "lib_base/widgets/tap_target.h"
#include "new/base/article_reading_store.h"
#include "widget/audio_player/audio_seek_bar.h"
#include "widget/audio_player/teal_play_face.h"

ArticleAudioPlayer::ArticleAudioPlayer(QString contentId, QString url, int textType,
                                       std::function<void()> onInitFinished, QWidget* parent,
                                       MediaEnvironment environment)
    : ReferenceAudioPlayer(std::move(url), std::nullopt, false, true, parent,
                           std::move(environment)),
      contentId_(std::move(contentId)),
      textType_(textType),
      onInitFinished_(std::move(onInitFinished)),
      reading_(articleReadingStore()) {
    auto* panelLayout = new QHBoxLayout(this);
    panelLayout->setContentsMargins(0, 0, 0, 0);
    auto* panel = new QWidget;
    panel->setObjectName(QStringLiteral("articleAudioPanel"));
    panel->setAttribute(Qt::WA_StyledBackground);
    // The id selector keeps the border on the panel; a bare rule would pass down to its child
    // widgets.
    panel->setStyleSheet(
        QStringLiteral("#articleAudioPanel { background: white; border: 1px solid #EEF1F3; }"));
    panelLayout->addWidget(panel);
    auto* row = new QHBoxLayout(panel);
    row->setContentsMargins(0, 0, qRound(SizeExtension::sw(8)), 0);
    row->addWidget(makePlayButton(new TealPlayFace(34, [this] { return isPlaying(); }),
                                  QStringLiteral("play_button")));
    row->addWidget(makeSeekBar(), 1);
}

void ArticleAudioPlayer::onAudioPositionChanged(qint64 positionMs) {
    // A report at the end belongs to the completion; without a known length none is at the end.
    const qint64 length = duration().value_or(0);
    // With a length of 60000, a report of 60000 stops here and 59999 goes on. An unknown length
    // counts as 0 and lets every report through.
    if (length > 0 && positionMs >= length) {
        return;
    }
    if (isOneSecGap()) {
        rebuild();
        reading_.changedWithTime(std::chrono::milliseconds(positionMs));
    }
}

// The store is asked at each completion, so a loop setting changed during playback counts at the
// next end.
void ArticleAudioPlayer::onAudioCompleted() {
    if (!reading_.state().loopsText(textType_)) {
        tasks().start(reading_.nextChapter());
        return;
    }
    // The position goes back before the redraw and the new start, so neither works from the old
    // end.
    resetPosition();
    rebuild();
    tasks().start(play());
}

void ArticleAudioPlayer::audioPlayerInitFinished() {
    if (onInitFinished_) {
        onInitFinished_();
    }
}
