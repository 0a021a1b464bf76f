#include "window/frameless_window.h"

#include <QWidget>
#include <QWindow>

namespace runtime {

namespace {

int framelessWindowOptions = 0;

}  // namespace

void FramelessWindow::configure(int options) {
    framelessWindowOptions = options;
}

int FramelessWindow::options() {
    return framelessWindowOptions;
}

FramelessWindow::FramelessWindow(QWidget* view) : view_(view) {}

QWidget* FramelessWindow::window() const {
    return view_ ? view_->window() : nullptr;
}

void FramelessWindow::show() {
    QWidget* target = window();
    if (!target) {
        return;
    }
    shownByApp_ = true;
    if (options() & kCustomFrame) {
        target->setWindowFlag(Qt::FramelessWindowHint);
    }
    target->show();
}

void FramelessWindow::hide() {
    if (QWidget* target = window()) {
        target->hide();
    }
}

void FramelessWindow::startDragging() {
    QWidget* target = window();
    if (target && target->windowHandle()) {
        target->windowHandle()->startSystemMove();
    }
}

bool FramelessWindow::permitsHostShow() const {
    return !(options() & kHideOnStartup) || shownByApp_;
}

}  // namespace runtime
