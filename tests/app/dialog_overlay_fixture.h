#pragma once

#include <QKeyEvent>
#include <QTest>
#include <QWidget>

#include "lib_base/dialog/dialog_overlay.h"
#include "manual_delay_scheduler.h"

// A fixed-size dialog body.
inline QWidget* overlayTestContent(QSize size = {200, 100}) {
    auto* content = new QWidget;
    content->setFixedSize(size);
    return content;
}

// Counts the presses and keys that reach the page behind the overlay.
class OverlayTestPage : public QWidget {
public:
    explicit OverlayTestPage(QWidget* parent) : QWidget(parent) { setFocusPolicy(Qt::StrongFocus); }
    int presses = 0;
    int escapes = 0;

protected:
    void mousePressEvent(QMouseEvent*) override { ++presses; }
    void keyPressEvent(QKeyEvent* event) override {
        if (event->key() == Qt::Key_Escape) {
            ++escapes;
        }
    }
};

// A shown window with a page and an overlay whose time the test moves on.
class OverlayWindow {
public:
    explicit OverlayWindow(QSize size = {800, 600}) {
        window.resize(size);
        page = new OverlayTestPage(&window);
        page->setGeometry(window.rect());
        overlay = new DialogOverlay(&window, scheduler);
        window.show();
        (void)QTest::qWaitForWindowExposed(&window);
        page->setFocus();
    }

    QStringList openTags() const {
        QStringList tags;
        for (const DialogOverlay::DialogInfo& info : overlay->dialogs()) {
            tags.append(info.tag);
        }
        return tags;
    }

    // Lets every running transition and close end.
    void settle() { scheduler.advance(std::chrono::milliseconds(500)); }

    ManualDelayScheduler scheduler;
    QWidget window;
    OverlayTestPage* page = nullptr;
    DialogOverlay* overlay = nullptr;
};
