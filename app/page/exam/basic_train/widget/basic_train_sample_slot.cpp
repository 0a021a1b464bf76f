/*
 * Keeps one audio player in a replaceable box. `follow` has to run first: it creates the player
 * for a new reading and updates autoplay and the enabled look on every call. `pause`, `play` and
 * `rewind` start the player's work on the media environment's task set and do nothing while there
 * is no player.
 */
#include "page/exam/basic_train/widget/basic_train_sample_slot.h"

#include <utility>

#include <QVBoxLayout>

#include "framework/task_set.h"
#include "page/exam/basic_train/basic_train_test_provider.h"
#include "widget/audio_player/basic_train_audio_player.h"
#include "widget/progress_bar/basic_train_test_painters.h"

BasicTrainSampleSlot::BasicTrainSampleSlot(MediaEnvironment media, bool newPlayerForNewPath,
                                           QWidget* parent)
    : QWidget(parent), media_(std::move(media)), newPlayerForNewPath_(newPlayerForNewPath) {
    layout_ = new QVBoxLayout(this);
    layout_->setContentsMargins(0, 0, 0, 0);
}

void BasicTrainSampleSlot::follow(int key, const QString& path, bool enabled, bool autoPlay) {
    // With `newPlayerForNewPath_` off, a changed path under the same key is ignored and the old
    // player stays.
    if (!key_ || *key_ != key || (newPlayerForNewPath_ && path_ != path)) {
        key_ = key;
        path_ = path;
        if (box_) {
            // Hidden at once, since `deleteLater` waits for the event loop and both boxes would
            // show until then.
            box_->hide();
            box_->deleteLater();
        }
        auto* box = new QWidget();
        box->setObjectName(QString::number(key));
        auto* layout = new QVBoxLayout(box);
        layout->setContentsMargins(0, 0, 0, 0);
        player_ = new BasicTrainAudioPlayer(path, autoPlay, nullptr, media_);
        layout->addWidget(player_);
        box_ = box;
        layout_->addWidget(box);
    }
    // The player reads it when it has loaded and at every completion.
    player_->setAutoPlay(autoPlay);
    box_->setEnabled(enabled);
    if (enabled) {
        // Passing null deletes the installed effect; the check below keeps repeated disabled calls
        // from making a new one each time.
        box_->setGraphicsEffect(nullptr);
    } else if (!box_->graphicsEffect()) {
        box_->setGraphicsEffect(new BasicTrainTestDisabledEffect(box_));
    }
}

void BasicTrainSampleSlot::attachTo(BasicTrainTestProvider& provider) {
    // The provider keeps these callbacks and may outlive the slot; the guarded pointer then turns
    // them into no-ops.
    QPointer<BasicTrainSampleSlot> self(this);
    provider.onActionClick = [self] {
        if (self) {
            self->pause(false);
        }
    };
    provider.onRecordStart = [self] {
        if (self) {
            self->rewind();
        }
    };
}

bool BasicTrainSampleSlot::isPlayerEnabled() const {
    return box_ && box_->isEnabled();
}

void BasicTrainSampleSlot::pause(bool suppressAutoPlay) {
    if (player_) {
        media_.tasks->start(player_->pause(suppressAutoPlay));
    }
}

void BasicTrainSampleSlot::play() {
    if (player_) {
        media_.tasks->start(player_->play());
    }
}

void BasicTrainSampleSlot::rewind() {
    if (player_) {
        media_.tasks->start(player_->seekTime(0));
        player_->resetProgressBar();
    }
}
