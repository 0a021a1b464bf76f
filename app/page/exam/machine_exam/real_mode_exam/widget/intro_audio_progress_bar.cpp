/*
 * Draws a recording's progress and turns seeks on the bar into seeks of its player. The player's
 * reports change position_ or duration_ and end in redraw, while a seek goes out as a task and
 * leaves both fields as they are.
 */
#include "page/exam/machine_exam/real_mode_exam/widget/intro_audio_progress_bar.h"

#include <QHBoxLayout>
#include <QPointer>

#include "base/base_audio_player_state.h"
#include "framework/task_set.h"
#include "widget/audio_player/audio_seek_bar.h"

IntroAudioProgressBar::IntroAudioProgressBar(PlayerLookup player, TaskSet& tasks, QWidget* parent)
    : QWidget(parent), player_(std::move(player)), tasks_(tasks) {
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    AudioSeekBar::Options bar;
    QPointer<IntroAudioProgressBar> self(this);
    bar.onSeek = [self](qint64 positionMs) {
        if (self) {
            self->seekTime(positionMs);
        }
    };
    seekBar_ = new AudioSeekBar(bar);
    row->addWidget(seekBar_);
    redraw();
}

void IntroAudioProgressBar::setPosition(qint64 positionMs) {
    position_ = positionMs;
    redraw();
}

void IntroAudioProgressBar::setDuration(std::optional<qint64> durationMs) {
    duration_ = durationMs;
    redraw();
}

void IntroAudioProgressBar::seekTime(qint64 positionMs) {
    // Looked up afresh on each seek, so a player created or replaced later is still found.
    BaseAudioPlayer* player = player_ ? player_() : nullptr;
    if (!player) {
        return;
    }
    tasks_.start(player->seekTime(positionMs));
}

void IntroAudioProgressBar::redraw() {
    // An unknown length is drawn as 0.
    seekBar_->setProgress(position_, duration_.value_or(0));
}
