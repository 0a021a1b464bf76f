/*
 * Drives a page from its first polish to its destruction. Polishing builds the content and, if the
 * page asks for it, connects the lifecycle sources; the first show starts watching the window and
 * queues initStateAsync. Application state changes and window events both pass through
 * forwardLifecycle, which reduces them to the states a page hears. The flag read in ensureBuilt
 * decides later whether watching and unregistering happen, so building has to come first.
 */
#include "base/page_state_base.h"

#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QPointer>
#include <QTimer>

#include "framework/app_context.h"
#include "platform_channel/page_life_cycle_platform_channel.h"
#include "utils/clog.h"

PageStateBase::PageStateBase(QWidget* parent) : QWidget(parent) {}

PageStateBase::~PageStateBase() {
    if (watchedWindow_ && watchedWindow_ != this) {
        watchedWindow_->removeEventFilter(this);
    }
    // Cut here rather than left to QObject's destructor, which runs later, when this class's part
    // of the object is already gone. qApp is null once the application object has been destroyed.
    if (handlesLifecycle_ && qApp) {
        disconnect(qApp, nullptr, this, nullptr);
    }
    if (handlesLifecycle_ && AppContext::isInstalled()) {
        PageLifeCyclePlatformChannel::instance().unregisterCallbacks(this);
    }
}

void PageStateBase::ensureBuilt() {
    if (built_) {
        return;
    }
    // Set before the virtual calls below, so a nested ensureBuilt returns instead of building
    // twice.
    built_ = true;
    // Asked here and not in the constructor, where a virtual call would not reach the subclass's
    // override.
    handlesLifecycle_ = isHandleLifecycle();
    if (handlesLifecycle_) {
        PageLifeCyclePlatformChannel& channel = PageLifeCyclePlatformChannel::instance();
        channel.registerLifecycleCallback(this);
        channel.registerBackPressCallback(this);
        connect(
            qGuiApp, &QGuiApplication::applicationStateChanged, this,
            [this](Qt::ApplicationState state) { forwardLifecycle(appLifecycleStateOf(state)); });
        connect(qApp, &QCoreApplication::aboutToQuit, this,
                [this] { forwardLifecycle(AppLifecycleState::detached); });
    }
    buildFrame(buildUI());
    layoutFrame();
}

void PageStateBase::refresh() {
    if (built_) {
        layoutFrame();
    }
}

void PageStateBase::didPageLifecycleChanged(AppLifecycleState state) {
    clog(QStringLiteral("didPageLifecycleChanged: ") + toString(state));
}

bool PageStateBase::event(QEvent* event) {
    // Built before the first show, so the frame's children show with the page.
    if (event->type() == QEvent::Polish) {
        ensureBuilt();
    }
    // A page that is its own window gets these events directly; otherwise they come through
    // eventFilter. The two conditions exclude each other, so no event is counted twice.
    if (watchedWindow_ == this) {
        windowEvent(this, event);
    }
    return QWidget::event(event);
}

bool PageStateBase::eventFilter(QObject* watched, QEvent* event) {
    if (watched == watchedWindow_ && watchedWindow_ != this) {
        windowEvent(watchedWindow_, event);
    }
    return QWidget::eventFilter(watched, event);
}

void PageStateBase::watchWindow() {
    if (!handlesLifecycle_ || watchedWindow_) {
        return;
    }
    // Called from the first show, when the page normally sits in its final parent chain; window()
    // would return the page itself while it had no parent.
    watchedWindow_ = window();
    if (watchedWindow_ != this) {
        watchedWindow_->installEventFilter(this);
    }
}

void PageStateBase::windowEvent(QWidget* window, QEvent* event) {
    bool paused = windowPaused_;
    switch (event->type()) {
        case QEvent::WindowStateChange:
            paused = window->isMinimized();
            break;
        case QEvent::Hide:
            paused = true;
            break;
        case QEvent::Show:
            // A window shown while still minimised stays paused.
            paused = window->isMinimized();
            break;
        default:
            return;
    }
    // Reports changes only: minimising sends paused, and a Hide that follows finds windowPaused_
    // already true and sends nothing.
    if (paused != windowPaused_) {
        windowPaused_ = paused;
        forwardLifecycle(paused ? AppLifecycleState::paused : AppLifecycleState::resumed);
    }
}

void PageStateBase::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (!shown_) {
        shown_ = true;
        watchWindow();
        // Runs on a later pass of the event loop, after this show event has returned; with the
        // page as context, it is dropped if the page is deleted first.
        QTimer::singleShot(0, this, [this] { initStateAsync(); });
    }
}

void PageStateBase::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    refresh();
}

void PageStateBase::forwardLifecycle(AppLifecycleState state) {
    switch (state) {
        case AppLifecycleState::resumed:
        case AppLifecycleState::detached:
            didPageLifecycleChanged(state);
            break;
        // Focus moving to another program is only inactive; the window's own minimising or
        // hiding is what pauses.
        case AppLifecycleState::inactive:
            didPageLifecycleChanged(AppLifecycleState::inactive);
            break;
        case AppLifecycleState::paused:
        case AppLifecycleState::hidden:
            didPageLifecycleChanged(AppLifecycleState::paused);
            break;
    }
}
