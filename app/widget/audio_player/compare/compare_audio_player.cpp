/*
 * Joins three child controls in one row and routes their events through this widget. A status
 * reported by a child goes to updateButtonStatus(), which publishes it and sets the enabled flags
 * the children share. A tap on a play button comes back as a request, so that the page's onPlay
 * runs before the child is told to play. A finished recording arrives through onRecorded and is
 * pushed into the button for the learner's audio.
 */
#include "widget/audio_player/compare/compare_audio_player.h"

#include <QHBoxLayout>
#include <QPointer>

#include "config/size_extension.h"
#include "utils/clog.h"
#include "widget/audio_player/compare/correct_audio_player.h"
#include "widget/audio_player/compare/play_mine_audio_player.h"
#include "widget/audio_player/compare/record_audio_player.h"

CompareAudioPlayer::CompareAudioPlayer(Fields fields, CompareAudioServices services,
                                       MediaEnvironment environment, QWidget* parent)
    : QWidget(parent), fields_(std::move(fields)), services_(std::move(services)) {
    clog(QStringLiteral("isMyAudioFromOnline ") +
         (isMyAudioFromOnline_ ? QStringLiteral("true") : QStringLiteral("false")) + ' ' +
         myAudioUrl_.value_or(QStringLiteral("null")));
    // The children keep these callbacks and may call them late, so each one holds a guarded
    // pointer and does nothing once this player is gone.
    QPointer<CompareAudioPlayer> self(this);
    auto onStatus = [self](CompareAudioPlayStatus status) {
        if (self) {
            self->updateButtonStatus(status);
        }
    };
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(qRound(SizeExtension::sw(40)));
    row->addStretch();

    CorrectAudioPlayer::Fields correct;
    correct.audioPath = fields_.correctAudioPath;
    correct.enabled = flags_.standard;
    correct.title = fields_.rightTitle;
    correct.onPlayRequest = [self] {
        if (self) {
            self->playCorrectAudio();
        }
    };
    correct.onStatus = onStatus;
    correct_ = new CorrectAudioPlayer(std::move(correct), environment);
    row->addWidget(correct_, 0, Qt::AlignBottom);

    RecordAudioPlayer::Fields record;
    record.enabled = flags_.record;
    record.onStart = [self] {
        if (self && self->fields_.onPlay) {
            self->fields_.onPlay();
        }
    };
    record.onRecorded = [self](const QString& path) {
        if (self) {
            self->setRecordedAudioUrl(path);
        }
    };
    record.onStatus = onStatus;
    record_ = new RecordAudioPlayer(std::move(record), services_);
    // Built even when hidden, so record_ is set either way; mine_ stays null without showMyAudio,
    // which is why its later uses are checked.
    record_->setVisible(fields_.showRecord);
    row->addWidget(record_, 0, Qt::AlignBottom);

    if (fields_.showMyAudio) {
        PlayMineAudioPlayer::Fields mine;
        mine.urlPath = urlPath_;
        mine.auFormat = auFormat_;
        mine.isRemote = isRemote_;
        mine.enabled = flags_.mine;
        mine.onPlayRequest = [self] {
            if (self) {
                self->playMineAudio();
            }
        };
        mine.onStatus = onStatus;
        mine.onNoAudio = [self] {
            if (self) {
                self->services_.toast(QStringLiteral("请先朗读"));
            }
        };
        mine_ = new PlayMineAudioPlayer(std::move(mine), environment);
        row->addWidget(mine_, 0, Qt::AlignBottom);
    }
    row->addStretch();

    // Subscribed last: pauseAll() uses correct_ unchecked, and that pointer has no value until the
    // children are built.
    pauseSub_ = globalProvider().listen(compareAudioPauseProvider, [self](int64_t, int64_t) {
        if (self) {
            self->pauseAll();
        }
    });
}

CompareAudioPlayer::~CompareAudioPlayer() {
    // The provider is global, so the listener has to be taken off by its id when this widget goes.
    globalProvider().readNotifier(compareAudioPauseProvider).removeListener(pauseSub_);
    clog(QStringLiteral("playCompareAudio dispose"));
}

// Path and format are pushed together because the address is built from both. With the initial
// format mp3, a path "a/b" gives "a/b.mp3", and a later setAuFormat("wav") rebuilds the button for
// "a/b.wav". A recording made here still takes precedence.
void CompareAudioPlayer::setUrlPath(const QString& urlPath) {
    urlPath_ = urlPath;
    if (mine_) {
        mine_->setPaperAudio(urlPath_, auFormat_);
    }
}

void CompareAudioPlayer::setAuFormat(const QString& auFormat) {
    auFormat_ = auFormat;
    if (mine_) {
        mine_->setPaperAudio(urlPath_, auFormat_);
    }
}

void CompareAudioPlayer::setCorrectAudioPath(const QString& path) {
    fields_.correctAudioPath = path;
    correct_->setAudioPath(path);
}

void CompareAudioPlayer::updateButtonStatus(CompareAudioPlayStatus status) {
    flags_.update(status);
}

void CompareAudioPlayer::playCorrectAudio() {
    if (fields_.onPlay) {
        fields_.onPlay();
    }
    correct_->play();
}

void CompareAudioPlayer::playMineAudio() {
    if (fields_.onPlay) {
        fields_.onPlay();
    }
    QPointer<CompareAudioPlayer> self(this);
    // Waits 200 ms and then one more zero-length timer. The button is looked up only at the end,
    // so one that was rebuilt in the meantime is the one that plays.
    services_.scheduler->singleShot(200, this, [self] {
        // After the next frame as well.
        if (self) {
            self->services_.scheduler->singleShot(0, self, [self] {
                if (self && self->mine_) {
                    self->mine_->play();
                }
            });
        }
    });
}

void CompareAudioPlayer::setRecordedAudioUrl(const QString& path) {
    recordedAudioUrl_ = path;
    // The new recording is a file on this device, so the button must not load it as remote audio.
    isRemote_ = false;
    if (mine_) {
        mine_->setRecordedPath(path, isRemote_);
    }
    clog(QStringLiteral("_recordedAudioUrl: ") + path);
}

void CompareAudioPlayer::pauseAll() {
    correct_->pause();
    if (mine_) {
        mine_->pause();
    }
    updateButtonStatus(CompareAudioPlayStatus::allEnable);
}
