/*
 * Plays media through a QMediaPlayer and turns its signals into the engine's own events and into
 * awaitable loads. load() stores a fresh latch, sets the source and suspends; status and error
 * signals settle that latch from the event loop, and a newer load, clearSource() or the destructor
 * settles it at once as superseded. A settled latch stays in pendingLoad_, where further settling
 * has no effect.
 */
#include "lib_audio_record/qt_media_engine.h"

#include <QMediaMetaData>
#include <QPointer>
#include <QUrl>

namespace {

enum QtMediaLoadOutcome { qtMediaLoaded, qtMediaFailed, qtMediaSuperseded };

}  // namespace

// The output is the player's child, so both go together when the player is deleted; the player
// itself has no parent.
QtMediaEngine::QtMediaEngine(QString assetRoot, QObject* parent)
    : MediaEngine(parent),
      assetRoot_(std::move(assetRoot)),
      player_(new QMediaPlayer),
      output_(new QAudioOutput(player_)) {
    player_->setAudioOutput(output_);
    connect(player_, &QMediaPlayer::mediaStatusChanged, this, &QtMediaEngine::onStatusChanged);
    connect(player_, &QMediaPlayer::playbackStateChanged, this, &QtMediaEngine::emitState);
    connect(player_, &QMediaPlayer::positionChanged, this, &MediaEngine::positionChanged);
    connect(player_, &QMediaPlayer::durationChanged, this, &MediaEngine::durationChanged);
    connect(player_, &QMediaPlayer::errorOccurred, this,
            [this](QMediaPlayer::Error, const QString& message) {
                // Stored before the failure is posted, because load() reads it when it resumes.
                lastError_ = message;
                settleLoadLater(qtMediaFailed);
            });
    connect(player_, &QMediaPlayer::metaDataChanged, this, [this] {
        const QSize size = player_->metaData().value(QMediaMetaData::Resolution).toSize();
        // Metadata can change without the picture size changing, so only a new valid size is
        // announced. load() clears frameSize_, so the next source announces its size even if it is
        // the same.
        if (size.isValid() && size != frameSize_) {
            frameSize_ = size;
            emit frameSizeChanged(size);
        }
    });
}

QtMediaEngine::~QtMediaEngine() {
    // Resumes the waiting load inside this destructor; it then throws without touching the
    // members.
    if (pendingLoad_) {
        pendingLoad_->settle(qtMediaSuperseded);
    }
    // The GStreamer backend crashes when its decoder still drops pads while the player is being
    // destroyed: the pipeline is torn down first, with the player whole and nobody listening.
    disconnect(player_, nullptr, this, nullptr);
    player_->stop();
    player_->setSource(QUrl());
    player_->deleteLater();
}

// With the root ":", "assets/a.mp3" becomes "qrc:/assets/a.mp3"; with "/opt/x" it becomes the file
// "/opt/x/assets/a.mp3". A plain path goes through fromLocalFile so that a '#' in its name stays
// part of the path.
QUrl QtMediaEngine::urlOf(const MediaSource& source) const {
    switch (source.kind) {
        case MediaSource::Kind::url:
            return QUrl(source.location);
        case MediaSource::Kind::file:
            return source.location.startsWith(QLatin1String("file:"))
                       ? QUrl(source.location)
                       : QUrl::fromLocalFile(source.location);
        case MediaSource::Kind::asset:
            if (assetRoot_ == QLatin1String(":")) {
                return QUrl(QStringLiteral("qrc:/") + source.location);
            }
            return QUrl::fromLocalFile(assetRoot_ + '/' + source.location);
    }
    return QUrl();
}

QCoro::Task<> QtMediaEngine::load(MediaSource source) {
    if (pendingLoad_) {
        pendingLoad_->settle(qtMediaSuperseded);
    }
    const MediaLatch loaded;
    // In place before setSource(), which may emit status or error signals during the call.
    pendingLoad_ = loaded;
    source_ = source;
    lastError_.clear();
    frameSize_ = QSize();
    const QUrl url = urlOf(source);
    // An address that yields no usable URL fails here, before it is given to the player.
    if (!url.isValid() || url.isEmpty()) {
        throw MediaEngineError("invalid media address: " + source.location);
    }
    player_->setSource(url);
    // If the player already has this source, no status signal need follow, so the present status
    // is fed in by hand; otherwise the wait might not end.
    onStatusChanged(player_->mediaStatus());
    QPointer<QtMediaEngine> self(this);
    const int outcome = co_await loaded;
    if (outcome == qtMediaLoaded) {
        co_return;
    }
    // The outcome is tested first because the guard still reads as alive while the destructor is
    // settling the latch.
    if (outcome == qtMediaSuperseded || !self) {
        throw MediaEngineError("load superseded: " + source.location);
    }
    throw MediaEngineError(self->lastError_.isEmpty() ? "cannot load " + source.location
                                                      : self->lastError_);
}

void QtMediaEngine::clearSource() {
    if (pendingLoad_) {
        pendingLoad_->settle(qtMediaSuperseded);
    }
    source_.reset();
    player_->setSource(QUrl());
}

// Any status that shows the source has opened ends the load, even EndOfMedia. Loading, stalled and
// empty states leave it waiting. The state event goes out in each case.
void QtMediaEngine::onStatusChanged(QMediaPlayer::MediaStatus status) {
    switch (status) {
        case QMediaPlayer::LoadedMedia:
        case QMediaPlayer::BufferingMedia:
        case QMediaPlayer::BufferedMedia:
        case QMediaPlayer::EndOfMedia:
            settleLoadLater(qtMediaLoaded);
            break;
        case QMediaPlayer::InvalidMedia:
            settleLoadLater(qtMediaFailed);
            break;
        default:
            break;
    }
    emitState();
}

void QtMediaEngine::settleLoadLater(int outcome) {
    if (!pendingLoad_) {
        return;
    }
    // The load's waiter may delete this engine, and with it the player whose signal is still
    // being delivered: it resumes from the event loop instead. A later load or the engine's end
    // settles the latch first.
    QMetaObject::invokeMethod(
        this, [latch = *pendingLoad_, outcome] { latch.settle(outcome); }, Qt::QueuedConnection);
}

void QtMediaEngine::emitState() {
    emit stateChanged(playbackState(), processingState());
}

MediaPlaybackState QtMediaEngine::playbackState() const {
    switch (player_->playbackState()) {
        case QMediaPlayer::PlayingState:
            return MediaPlaybackState::playing;
        case QMediaPlayer::PausedState:
            return MediaPlaybackState::paused;
        case QMediaPlayer::StoppedState:
            break;
    }
    return MediaPlaybackState::stopped;
}

// Buffering is its own state here although it already counts as loaded for load(). A source that
// could not be opened reads as idle, like no source.
MediaProcessingState QtMediaEngine::processingState() const {
    switch (player_->mediaStatus()) {
        case QMediaPlayer::LoadingMedia:
            return MediaProcessingState::loading;
        case QMediaPlayer::StalledMedia:
        case QMediaPlayer::BufferingMedia:
            return MediaProcessingState::buffering;
        case QMediaPlayer::LoadedMedia:
        case QMediaPlayer::BufferedMedia:
            return MediaProcessingState::ready;
        case QMediaPlayer::EndOfMedia:
            return MediaProcessingState::completed;
        case QMediaPlayer::NoMedia:
        case QMediaPlayer::InvalidMedia:
            break;
    }
    return MediaProcessingState::idle;
}
