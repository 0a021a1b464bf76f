#include "win32_window.h"

#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QWindow>

#include "window_event_translation.h"
#include "window_geometry.h"

namespace host {

using runtime::WindowMessage;
using runtime::WindowMessageType;

Win32Window::Win32Window(HostPlatform platform) : platform_(platform) {
    const auto displayChanged = [this] { deliverMessage(WindowMessageType::DisplayChange); };
    connect(qGuiApp, &QGuiApplication::screenAdded, this, displayChanged);
    connect(qGuiApp, &QGuiApplication::screenRemoved, this, displayChanged);
}

bool Win32Window::CreateTopLevel(const QString& title, QPoint origin, QSize size) {
    DestroyTopLevel();
    const platform::ScreenScale scale = platform_.screens.scaleNearest(origin);
    setGeometry(toLogicalRect(scaleWindowRect(origin, size, scale.dpi), scale.devicePixelRatio));
    setWindowTitle(title);
    create();
    hasTopLevel_ = true;
    QWindow* window = windowHandle();
    connect(window, &QWindow::screenChanged, this, [this](QScreen* screen) {
        watchScreenDpi(screen);
        deliverMessage(WindowMessageType::DpiChanged);
    });
    watchScreenDpi(window->screen());
    ApplyTitleBarTheme();
    if (!OnCreate()) {
        DestroyTopLevel();
        return false;
    }
    return true;
}

void Win32Window::DestroyTopLevel() {
    OnDestroyTopLevel();
    if (hasTopLevel_) {
        hasTopLevel_ = false;
        hide();
    }
}

void Win32Window::EmbedChildView(QWidget* child) {
    childContent_ = child;
    child->setParent(this);
    child->setGeometry(rect());
    child->show();
    child->setFocus();
}

runtime::WindowMessageResult Win32Window::HandleMessage(const WindowMessage& message) {
    switch (message.type) {
        case WindowMessageType::Destroy:
            hasTopLevel_ = false;
            DestroyTopLevel();
            if (quitWhenClosed_) {
                QCoreApplication::exit(0);
            }
            return 0;
        case WindowMessageType::Size:
            if (childContent_) {
                childContent_->setGeometry(rect());
            }
            return 0;
        case WindowMessageType::Activate:
            if (childContent_) {
                childContent_->setFocus();
            }
            return 0;
        case WindowMessageType::DpiChanged:
            if (message.suggestedRect) {
                setGeometry(*message.suggestedRect);
            }
            return 0;
        case WindowMessageType::ColorizationChanged:
            ApplyTitleBarTheme();
            return 0;
        default:
            return std::nullopt;
    }
}

void Win32Window::ApplyTitleBarTheme() {
    if (const std::optional<bool> light = platform_.titleBarTheme.appsUseLightTheme()) {
        platform_.titleBarTheme.setDarkTitleBar(*this, !*light);
    }
}

bool Win32Window::event(QEvent* event) {
    const bool handled = QWidget::event(event);
    if (const auto message = translateWindowEvent(*event, windowState())) {
        HandleMessage(*message);
    }
    return handled;
}

void Win32Window::watchScreenDpi(QScreen* screen) {
    disconnect(screenDpiConnection_);
    if (screen) {
        screenDpiConnection_ = connect(screen, &QScreen::logicalDotsPerInchChanged, this,
                                       [this] { deliverMessage(WindowMessageType::DpiChanged); });
    }
}

void Win32Window::deliverMessage(WindowMessageType type) {
    WindowMessage message;
    message.type = type;
    HandleMessage(message);
}

}  // namespace host
