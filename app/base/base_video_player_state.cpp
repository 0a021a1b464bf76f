/*
 * Owns one video controller inside a desktop widget, builds the view that shows it and gives that
 * view a dark placeholder to display until the video has loaded. A tab change pauses the
 * controller, and a new address reloads it through startPlay. Pointer events on the view pass
 * through an event filter to the shared hooks, so nothing here needs to know the overlay that
 * answers them. A failed load turns the placeholder into a retry button whose press goes back to
 * the view.
 */
#include "base/base_video_player_state.h"

#include <QLabel>
#include <QProgressBar>
#include <QVBoxLayout>

#include "config/font_config.h"
#include "config/size_extension.h"
#include "framework/app_context.h"
#include "framework/desktop_navigator_update.h"
#include "framework/task_set.h"
#include "utils/clog.h"

namespace {

// Pointer enter and exit over a video view and taps that nothing over the frame took reach the
// installed hooks.
class VideoPointerRelay : public QObject {
public:
    using QObject::QObject;

protected:
    // Only observes: the base filter returns false, so the view still handles the event itself.
    // The hooks are looked up at each event, which lets hooks installed after the view was built
    // take effect. A release that a child of the view accepts does not propagate to the view and
    // so does not count as a tap.
    bool eventFilter(QObject* watched, QEvent* event) override {
        const VideoPointerHooks& hooks = videoPointerHooks();
        switch (event->type()) {
            case QEvent::Enter:
                run(hooks.onEnter);
                break;
            case QEvent::Leave:
                run(hooks.onExit);
                break;
            case QEvent::MouseButtonRelease:
                run(hooks.onTap);
                break;
            default:
                break;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    // Calling an empty std::function throws, hence the test.
    static void run(const std::function<void()>& hook) {
        if (hook) {
            hook();
        }
    }
};

QFont baseVideoFont(qreal designSize) {
    const qreal pixels = font_config::textStyle(font_config::kNormalWeight, designSize)
                             .value(font_config::kFontSizeKey)
                             .toDouble();
    return font_config::font(QString(), pixels, font_config::kNormalWeight);
}

}  // namespace

VideoPointerHooks& videoPointerHooks() {
    return AppContext::current("The video pointer hooks").state<VideoPointerHooks>();
}

void MixinVideoPlayer::onVideoPause() {
    clog("onVideoPause --");
}

void MixinVideoPlayer::onVideoPlayButton(bool isPlaying) {
    clog(QStringLiteral("onVideoPlayButton -- ") + (isPlaying ? "true" : "false"));
}

PlayerVideoView* MixinVideoPlayer::videoPlayer(TaskSet& tasks, const QString& url,
                                               PlayerVideoController* controller,
                                               QWidget* placeholder, VideoFit fit,
                                               bool isTaskLocked, QList<QWidget*> overlays,
                                               QWidget* parent, MediaEngineFactory engines) {
    // The controller may still carry the speed chosen for an earlier video, so it is reset before
    // the new view is built.
    if (isTaskLocked) {
        controller->setSpeed(1.0);
    }
    auto* view = new PlayerVideoView(tasks, url, controller, placeholder, fit, std::move(overlays),
                                     parent, std::move(engines));
    // The view is the relay's parent, so the relay is deleted with it and needs no removal.
    view->installEventFilter(new VideoPointerRelay(view));
    return view;
}

// controller_ is built from the scheduler in environment_, so environment_ must stay declared
// before it: members are initialised in declaration order.
BaseDesktopVideoPlayer::BaseDesktopVideoPlayer(QString url, QWidget* parent,
                                               MediaEnvironment environment)
    : QWidget(parent),
      url_(std::move(url)),
      environment_(std::move(environment)),
      controller_(*environment_.scheduler) {
    connect(&desktopNavigatorUpdate(), &DesktopNavigatorUpdate::changed, this, [this] {
        clog("desktopNavigatorUpdate");
        // The connection lasts until the QObject base is destroyed, which is after the destructor
        // body has disposed the controller. The flag, set before dispose(), keeps a tab change in
        // between from reaching a disposed controller.
        if (!isDisposed_) {
            environment_.tasks->start(controller_.pause());
        }
    });
}

BaseDesktopVideoPlayer::~BaseDesktopVideoPlayer() {
    isDisposed_ = true;
    controller_.dispose();
}

// Setting the address already held does nothing, so it neither restarts the video nor retries a
// failed load. For a new address the load runs in the task set and this returns without waiting
// for its end.
void BaseDesktopVideoPlayer::setUrl(QString url) {
    if (url == url_) {
        return;
    }
    url_ = std::move(url);
    environment_.tasks->start(startPlay());
}

QCoro::Task<> BaseDesktopVideoPlayer::startPlay() {
    // The widget can be deleted while the reload is suspended; the guard then turns null and
    // update() is skipped. A load error ends in the log, so the awaiting caller sees a normal
    // finish.
    QPointer<BaseDesktopVideoPlayer> self(this);
    try {
        co_await controller_.reload(url_);
    } catch (const std::exception& error) {
        qDebug() << "Failed to play video:" << error.what();
    }
    if (self) {
        update();
    }
}

PlayerVideoView* BaseDesktopVideoPlayer::video(QList<QWidget*> overlays) {
    auto* placeholder = new DesktopVideoPlaceholder;
    PlayerVideoView* view =
        videoPlayer(*environment_.tasks, url_, &controller_, placeholder, VideoFit::cover, false,
                    std::move(overlays), this, environment_.engines);
    connect(view, &PlayerVideoView::loadFailed, placeholder,
            [placeholder] { placeholder->setFailed(true); });
    // The failed state is cleared before the retry, so a failure reported during retry() itself
    // stays visible. The connection ends with either widget, which keeps both captured pointers
    // valid.
    connect(placeholder, &DesktopVideoPlaceholder::retryRequested, view, [placeholder, view] {
        placeholder->setFailed(false);
        view->retry();
    });
    return view;
}

DesktopVideoPlaceholder::DesktopVideoPlaceholder(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("desktopVideoPlaceholder"));
    // A plain QWidget subclass paints a style sheet background only with this attribute. The
    // object name in the selector keeps the colour off the child widgets.
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("#desktopVideoPlaceholder { background: #1F2526; }"));
    auto* column = new QVBoxLayout(this);
    column->setSpacing(qRound(SizeExtension::sw(12)));
    column->addStretch();
    auto* busy = new QProgressBar;
    // A range of 0 to 0 makes QProgressBar show a moving busy indicator instead of a percentage.
    busy->setRange(0, 0);
    busy->setTextVisible(false);
    busy->setFixedWidth(qRound(SizeExtension::sw(40)));
    busy_ = busy;
    column->addWidget(busy, 0, Qt::AlignHCenter);
    text_ = new QLabel(QStringLiteral("课程即将开始…"));
    text_->setFont(baseVideoFont(12));
    text_->setStyleSheet(QStringLiteral("color: white;"));
    column->addWidget(text_, 0, Qt::AlignHCenter);
    column->addStretch();
}

void DesktopVideoPlaceholder::setFailed(bool failed) {
    failed_ = failed;
    busy_->setVisible(!failed);
    text_->setText(failed ? QStringLiteral("加载失败，请点击重试")
                          : QStringLiteral("课程即将开始…"));
    setCursor(failed ? Qt::PointingHandCursor : Qt::ArrowCursor);
}

// Presses during loading ask for nothing. The base handler ignores the event, so the press also
// travels on to the parent widget.
void DesktopVideoPlaceholder::mousePressEvent(QMouseEvent* event) {
    if (failed_) {
        emit retryRequested();
    }
    QWidget::mousePressEvent(event);
}
