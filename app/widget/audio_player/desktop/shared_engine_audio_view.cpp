/*
 * Connects a view to the one audio engine that several views share, and supplies their time label
 * and progress bar. Engine reports arrive through two listeners; isThisPlayer() tells whether a
 * report concerns this view's address, and only then are its times updated. Play, pause, seek and
 * stop check who owns the engine's current request, so one view does not disturb another's audio.
 * Subclasses read the state kept here and draw it in refresh().
 */
#include "widget/audio_player/desktop/shared_engine_audio_view.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>

#include "config/font_config.h"
#include "framework/task_set.h"
#include "utils/clog.h"

// tasks_ is a reference and must outlive the view. A null engine selects the application's single
// instance.
SharedEngineAudioView::SharedEngineAudioView(TaskSet& tasks, QString url,
                                             std::function<void()> onPlay,
                                             GlobalAudioDesktopManager* engine, QWidget* parent)
    : QWidget(parent),
      tasks_(tasks),
      url_(std::move(url)),
      onPlay_(std::move(onPlay)),
      engine_(engine ? engine : &GlobalAudioDesktopManager::instance()) {
    // Both listeners capture a bare this, so they have to be removed before the view is gone;
    // detachFromEngine() does that from the destructor at the latest.
    stateListener_ =
        engine_->addListener([this](const AudioDesktopPlayRequest* request, bool playing) {
            onAudioStateChanged(request, playing);
        });
    progressListener_ = engine_->addProgressListener(
        [this](const AudioDesktopPlayRequest* request, qint64 positionMs, qint64 totalMs) {
            onProgressChanged(request, positionMs, totalMs);
        });
}

SharedEngineAudioView::~SharedEngineAudioView() {
    detachFromEngine();
}

void SharedEngineAudioView::detachFromEngine() {
    engine_->removeListener(stateListener_);
    engine_->removeProgressListener(progressListener_);
    // The ids are zeroed because this can run twice, first from stopOwnAudio() and again from the
    // base destructor.
    stateListener_ = 0;
    progressListener_ = 0;
}

void SharedEngineAudioView::stopOwnAudio() {
    // Ownership is read first, then the listeners go, and only then is the engine stopped. Called
    // from a subclass destructor, this order keeps the report of the stop from reaching a
    // half-destroyed view.
    const bool own = ownsCurrentRequest();
    detachFromEngine();
    if (own) {
        tasks_.start(engine_->stop());
    }
}

// Rejects "null" anywhere in the address, so one built from a missing value, such as "null/a.mp3",
// does not count as playable.
bool SharedEngineAudioView::isValidUrl() const {
    return !url_.isEmpty() && !url_.contains(QLatin1String("null"));
}

// A request is matched by source type and address, not by the view that made it, so two views with
// the same address both treat it as theirs.
bool SharedEngineAudioView::isThisPlayer(const AudioDesktopPlayRequest* request) const {
    return request && request->sourceType == AudioSourceType::message && request->url == url_;
}

void SharedEngineAudioView::runOnPlay() const {
    if (onPlay_) {
        onPlay_();
    }
}

// Replaces both values, and an empty optional erases the old one. It does not redraw; the caller
// follows with refresh().
void SharedEngineAudioView::setTimes(std::optional<qint64> position,
                                     std::optional<qint64> duration) {
    position_ = position;
    duration_ = duration;
}

void SharedEngineAudioView::onProgressChanged(const AudioDesktopPlayRequest* request,
                                              qint64 positionMs, qint64 totalMs) {
    if (!isThisPlayer(request)) {
        return;
    }
    position_ = positionMs;
    duration_ = totalMs;
    refresh();
}

QCoro::Task<> SharedEngineAudioView::preloadDuration() {
    if (isPreloading_ || !isValidUrl()) {
        co_return;
    }
    isPreloading_ = true;
    onPreloadStarted();
    const QPointer<SharedEngineAudioView> self(this);
    // The address is copied because url_ may change during the await; the comparison further down
    // needs the one that was asked for.
    const QString url = url_;
    std::optional<qint64> found = engine_->getCachedDuration(url);
    try {
        if (!found) {
            found = co_await engine_->getAudioDuration(url);
        }
    } catch (const std::exception& error) {
        // A failed lookup leaves found empty and falls through, so the preloading flag is still
        // cleared below.
        clog(QStringLiteral("_preloadDuration error: ") + error.what());
    }
    // The view can be deleted while the lookup is suspended, so no member may be touched before
    // this check.
    if (!self) {
        co_return;
    }
    isPreloading_ = false;
    // An answer for an address the view no longer shows is not its duration.
    if (found && url == url_) {
        duration_ = found;
        onPreloadFinished(*found);
        refresh();
    }
}

QCoro::Task<> SharedEngineAudioView::playOwnAudio() {
    if (!isValidUrl()) {
        co_return;
    }
    runOnPlay();
    // The engine still holds this view's request after a pause, so it resumes where it was instead
    // of starting a new request from the beginning.
    if (ownsCurrentRequest()) {
        co_await engine_->resume();
        co_return;
    }
    auto request = std::make_shared<AudioDesktopPlayRequest>();
    request->url = url_;
    request->isFromAssets = false;
    // Whatever lacks one of these two prefixes counts as a file on the device, for example
    // "/tmp/a.mp3".
    request->isFromDevice =
        !url_.startsWith(QLatin1String("http://")) && !url_.startsWith(QLatin1String("https://"));
    request->onStart = onPlay_;
    const QPointer<SharedEngineAudioView> self(this);
    // The engine shares ownership of the request, which can therefore outlive the view; the
    // QPointer turns a late completion into nothing.
    request->onComplete = [self] {
        if (self) {
            self->onOwnAudioCompleted();
        }
    };
    request->sourceType = AudioSourceType::message;
    co_await engine_->play(std::move(request));
}

QCoro::Task<> SharedEngineAudioView::pauseOwnAudio() {
    if (ownsCurrentRequest()) {
        co_await engine_->pause();
    }
}

void SharedEngineAudioView::seekOwnAudio(qint64 positionMs) {
    if (!ownsCurrentRequest()) {
        return;
    }
    // The new position is shown before the engine has carried out the seek, so the bar follows the
    // pointer at once. The value is not limited here; callers clamp it to the duration.
    position_ = positionMs;
    refresh();
    tasks_.start(engine_->seek(positionMs));
}

void SharedEngineAudioView::replaceUrl(QString url) {
    if (url == url_) {
        return;
    }
    url_ = std::move(url);
    // State of the old address is dropped before refresh(), so its times are not drawn for the new
    // one.
    isPlaying_ = false;
    position_.reset();
    duration_.reset();
    refresh();
    tasks_.start(preloadDuration());
}

// The label has no parent yet; the caller's layout takes it over. designSize goes through
// font_config::textStyle(), and the size that comes back sets the font.
QLabel* sharedEngineTimeLabel(const QColor& color, qreal designSize) {
    auto* label = new QLabel(sharedEngineTimeText(0));
    const qreal pixels = font_config::textStyle(font_config::kNormalWeight, designSize)
                             .value(font_config::kFontSizeKey)
                             .toDouble();
    label->setFont(font_config::font(QString(), pixels, font_config::kNormalWeight));
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, color);
    label->setPalette(palette);
    return label;
}

QString sharedEngineTimeText(qint64 ms) {
    // Part seconds are cut off and negative times count as 0: 125999 ms gives 02:05 and -500 ms
    // gives 00:00.
    const qint64 seconds = qMax<qint64>(0, ms) / 1000;
    return QStringLiteral("%1:%2")
        .arg((seconds / 60) % 60, 2, 10, QLatin1Char('0'))
        .arg(seconds % 60, 2, 10, QLatin1Char('0'));
}

SharedEngineProgressBar::SharedEngineProgressBar(Options options, QWidget* parent)
    : QWidget(parent), options_(std::move(options)) {
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void SharedEngineProgressBar::setFraction(double fraction) {
    fraction_ = std::clamp(fraction, 0.0, 1.0);
    update();
}

// Keeps the whole dot inside the bar. With a width of 200 and a dot of 10, fraction 0.5 puts its
// left edge at 100 and fraction 1 at 190, not 200. The inner qMax keeps the upper bound from
// falling below 0 on a bar narrower than the dot, which std::clamp does not allow.
qreal SharedEngineProgressBar::dotLeft() const {
    return std::clamp(fraction_ * width(), 0.0, qMax(0.0, width() - options_.dotDiameter));
}

QSize SharedEngineProgressBar::sizeHint() const {
    // Takes the taller of track and dot and adds 8 pixels, which also enlarges the area to press:
    // a track of 4 with a dot of 8 gives 16.
    const int height = qCeil(qMax(options_.trackHeight, options_.dotDiameter)) + 8;
    return {120, height};
}

void SharedEngineProgressBar::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    const qreal radius = options_.trackHeight / 2;
    const QRectF track(0, (height() - options_.trackHeight) / 2, width(), options_.trackHeight);
    painter.setBrush(options_.trackColor);
    painter.drawRoundedRect(track, radius, radius);
    // Nothing played means no played strip, but the dot below is still drawn at the left end.
    if (fraction_ > 0) {
        painter.setBrush(options_.playedColor);
        painter.drawRoundedRect(
            QRectF(track.topLeft(), QSizeF(track.width() * fraction_, track.height())), radius,
            radius);
    }
    if (options_.dotDiameter > 0) {
        painter.setBrush(options_.playedColor);
        painter.drawEllipse(QRectF(dotLeft(), (height() - options_.dotDiameter) / 2,
                                   options_.dotDiameter, options_.dotDiameter));
    }
}

void SharedEngineProgressBar::mousePressEvent(QMouseEvent* event) {
    if (options_.onSeek) {
        options_.onSeek(event->position().x(), width());
    }
}

void SharedEngineProgressBar::mouseMoveEvent(QMouseEvent* event) {
    // During a drag Qt keeps sending moves to the pressed widget, so x can be negative or beyond
    // the width; onSeek must clamp it.
    if (options_.followsDrag && options_.onSeek && (event->buttons() & Qt::LeftButton)) {
        options_.onSeek(event->position().x(), width());
    }
}
