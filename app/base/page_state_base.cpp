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
    built_ = true;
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
    return QWidget::event(event);
}

void PageStateBase::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (!shown_) {
        shown_ = true;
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
        case AppLifecycleState::paused:
        case AppLifecycleState::inactive:
            didPageLifecycleChanged(AppLifecycleState::paused);
            break;
        case AppLifecycleState::hidden:
            break;
    }
}
