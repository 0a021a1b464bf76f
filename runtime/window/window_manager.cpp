#include "window/window_manager.h"

#include <algorithm>

#include <QGuiApplication>
#include <QScreen>
#include <QStyle>
#include <QWidget>
#include <QWindow>

namespace runtime {

WindowManager::WindowManager(QWidget* view, AvailableArea availableArea)
    : view_(view), availableArea_(std::move(availableArea)) {}

QRect WindowManager::screenAvailableArea(const QWidget& window) {
    const QScreen* screen = QGuiApplication::screenAt(window.frameGeometry().center());
    if (!screen) {
        screen = window.screen();
    }
    return screen ? screen->availableGeometry() : QRect();
}

QSize WindowManager::fitted(const QWidget& target, QSizeF size) const {
    const QSize wanted = size.toSize();
    const QRect area = availableArea_(target);
    if (area.isEmpty()) {
        return wanted;
    }
    // The title bar and borders the platform adds count against the area too.
    const QSize decorations = target.frameGeometry().size() - target.size();
    return wanted.boundedTo(area.size() - decorations);
}

QWidget* WindowManager::window() const {
    return view_ ? view_->window() : nullptr;
}

void WindowManager::setSize(QSizeF size) {
    QWidget* target = window();
    if (!target) {
        return;
    }
    const QSize applied = fitted(*target, size);
    if (resizable_) {
        target->resize(applied);
    } else {
        target->setFixedSize(applied);
    }
}

void WindowManager::setMinimumSize(QSizeF size) {
    minimumSize_ = size;
    QWidget* target = window();
    if (target && resizable_) {
        target->setMinimumSize(fitted(*target, size));
    }
}

void WindowManager::center() {
    QWidget* target = window();
    if (!target) {
        return;
    }
    const QRect available = availableArea_(*target);
    if (available.isEmpty()) {
        return;
    }
    const QRect centred = QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter,
                                              target->frameGeometry().size(), available);
    // A frame taller or wider than the area still shows its title bar and buttons.
    target->move(std::max(centred.left(), available.left()),
                 std::max(centred.top(), available.top()));
}

void WindowManager::setTitle(const QString& title) {
    if (QWidget* target = window()) {
        target->setWindowTitle(title);
    }
}

void WindowManager::setResizable(bool resizable) {
    resizable_ = resizable;
    QWidget* target = window();
    if (!target) {
        return;
    }
    if (resizable) {
        target->setMinimumSize(fitted(*target, minimumSize_));
        target->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    } else {
        target->setFixedSize(target->size());
    }
}

void WindowManager::setMaximizable(bool maximizable) {
    QWidget* target = window();
    if (!target) {
        return;
    }
    // Naming one button hint drops the platform's defaults, so all buttons are named.
    constexpr Qt::WindowFlags kStandardButtons = Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                                                 Qt::WindowMinimizeButtonHint |
                                                 Qt::WindowCloseButtonHint;
    Qt::WindowFlags flags = target->windowFlags() | kStandardButtons;
    flags.setFlag(Qt::WindowMaximizeButtonHint, maximizable);
    // Changing the flags hides a visible window.
    const bool visible = target->isVisible();
    target->setWindowFlags(flags);
    if (visible) {
        target->show();
    }
}

void WindowManager::hideTitleBar() {
    QWidget* target = window();
    if (!target || target->windowFlags().testFlag(Qt::FramelessWindowHint)) {
        return;
    }
    const bool visible = target->isVisible();
    target->setWindowFlag(Qt::FramelessWindowHint);
    // Made anew: a platform window keeps the frame it was made with on some platforms.
    if (QWindow* handle = target->windowHandle()) {
        handle->destroy();
    }
    if (visible) {
        target->show();
    }
}

void WindowManager::show() {
    QWidget* target = window();
    if (!target) {
        return;
    }
    if (target->isMinimized()) {
        target->showNormal();
    } else {
        target->show();
    }
    target->raise();
    target->activateWindow();
}

void WindowManager::hide() {
    if (QWidget* target = window()) {
        target->hide();
    }
}

void WindowManager::minimize() {
    if (QWidget* target = window()) {
        target->showMinimized();
    }
}

void WindowManager::close() {
    if (QWidget* target = window()) {
        target->close();
    }
}

bool WindowManager::isFullScreen() const {
    const QWidget* target = window();
    return target && target->isFullScreen();
}

void WindowManager::setFullScreen(bool fullScreen) {
    QWidget* target = window();
    if (!target) {
        return;
    }
    target->setWindowState(target->windowState().setFlag(Qt::WindowFullScreen, fullScreen));
}

bool WindowManager::isMaximized() const {
    const QWidget* target = window();
    return target && target->isMaximized();
}

void WindowManager::unmaximize() {
    if (QWidget* target = window()) {
        target->setWindowState(target->windowState() & ~Qt::WindowMaximized);
    }
}

QRectF WindowManager::bounds() const {
    const QWidget* target = window();
    return target ? QRectF(target->frameGeometry()) : QRectF();
}

void WindowManager::setPosition(QPointF position) {
    if (QWidget* target = window()) {
        target->move(position.toPoint());
    }
}

void WindowManager::setAlwaysOnTop(bool alwaysOnTop) {
    QWidget* target = window();
    if (!target || target->windowFlags().testFlag(Qt::WindowStaysOnTopHint) == alwaysOnTop) {
        return;
    }
    // Changing the flags hides a visible window.
    const bool visible = target->isVisible();
    target->setWindowFlag(Qt::WindowStaysOnTopHint, alwaysOnTop);
    if (visible) {
        target->show();
    }
}

void WindowManager::focus() {
    QWidget* target = window();
    if (target && target->isVisible()) {
        target->raise();
        target->activateWindow();
    }
}

}  // namespace runtime
