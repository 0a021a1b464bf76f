#include "lib_video_player/player_video_view.h"

#include <QDebug>
#include <QPointer>

#include "framework/task_set.h"

PlayerVideoView::PlayerVideoView(TaskSet& tasks, QString url, PlayerVideoController* controller,
                                 QWidget* placeholder, VideoFit fit, QList<QWidget*> overlays,
                                 QWidget* parent, MediaEngineFactory engines)
    : QWidget(parent),
      tasks_(tasks),
      controller_(controller),
      engines_(std::move(engines)),
      placeholder_(placeholder),
      frame_(mediaBackend().createVideoWidget(
          fit == VideoFit::cover ? Qt::KeepAspectRatioByExpanding : Qt::KeepAspectRatio, this)),
      overlays_(std::move(overlays)) {
    placeholder_->setParent(this);
    for (QWidget* overlay : std::as_const(overlays_)) {
        overlay->setParent(this);
    }
    rebuild();
    tasks_.start(
        reload(std::move(url), controller ? std::optional(controller->speed) : std::nullopt));
}

PlayerVideoView::~PlayerVideoView() {
    if (controller_) {
        controller_->setController(nullptr, nullptr);
    }
}

QCoro::Task<> PlayerVideoView::reload(QString address, std::optional<double> speed) {
    currentUrl_ = address;
    player_.reset();
    // Qt Multimedia picks its decoder back end (GStreamer here) on the first player.
    player_ = engines_();
    MediaEngine* engine = player_.get();
    engine->setVideoOutput(frame_);
    connect(engine, &MediaEngine::frameSizeChanged, this, [this] { rebuild(); });
    // A load still under way at the limit is dropped; the engine fails it and the catch reports.
    const int attempt = ++loadAttempt_;
    MediaScheduler& scheduler = controller_ ? controller_->scheduler() : MediaScheduler::system();
    scheduler.singleShot(kLoadLimitMs, this, [this, attempt, engine] {
        if (attempt == loadAttempt_ && !isInitialized_ && player_.get() == engine) {
            engine->clearSource();
        }
    });
    QPointer<PlayerVideoView> self(this);
    try {
        {
            const MediaSource loadTarget{MediaSource::Kind::url, address};
            co_await engine->load(loadTarget);
        }
    } catch (const std::exception&) {
        if (self && player_.get() == engine) {
            qDebug() << "视频文件加载失败";
            emit loadFailed();
        }
        co_return;
    }
    if (!self || player_.get() != engine) {
        co_return;
    }
    isInitialized_ = true;
    rebuild();
    if (!controller_) {
        co_return;
    }
    controller_->setController(
        engine, [this](const QString& url, std::optional<double> s) { onReloadRequested(url, s); });
    if (speed) {
        controller_->speed = *speed;
    }
    if (controller_->autoPlay) {
        tasks_.start(controller_->play());
    }
}

void PlayerVideoView::retry() {
    if (isInitialized_) {
        return;
    }
    tasks_.start(
        reload(currentUrl_, controller_ ? std::optional(controller_->speed) : std::nullopt));
}

void PlayerVideoView::onReloadRequested(const QString& address, std::optional<double> speed) {
    isInitialized_ = false;
    rebuild();
    if (controller_) {
        controller_->setController(nullptr, nullptr);
    }
    // The same address loads again: the handle has released the engine already.
    tasks_.start(reload(address, speed));
}

void PlayerVideoView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    rebuild();
}

void PlayerVideoView::rebuild() {
    placeholder_->setVisible(!isInitialized_);
    frame_->setVisible(isInitialized_);
    for (QWidget* overlay : std::as_const(overlays_)) {
        overlay->setVisible(isInitialized_);
    }
    if (!isInitialized_) {
        // The loading panel stands in for the whole video box.
        placeholder_->setGeometry(rect());
        return;
    }
    QRect box = rect();
    const QSize frameSize = player_ ? player_->frameSize() : QSize();
    if (frameSize.isValid() && !frameSize.isEmpty()) {
        box = QRect(QPoint(), frameSize.scaled(size(), Qt::KeepAspectRatio));
        box.moveCenter(rect().center());
    }
    frame_->setGeometry(box);
    for (QWidget* overlay : std::as_const(overlays_)) {
        overlay->setGeometry(box);
        overlay->raise();
    }
}
