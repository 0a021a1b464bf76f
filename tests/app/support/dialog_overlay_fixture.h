#pragma once

#include <gtest/gtest.h>

#include <QKeyEvent>
#include <QTest>
#include <QWidget>

#include "config/size_config.h"
#include "lib_base/dialog/dialog_overlay.h"
#include "support/manual_delay_scheduler.h"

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
    // Lets shows that wait for a painted frame (a first layout, a grab) come to rest as well.
    void settleShows() {
        for (int frame = 0; frame < 10; ++frame) {
            QTest::qWait(20);
            settle();
        }
    }

    // Closes every open dialog, each close come to rest.
    void dismissAll() {
        while (overlay->hasOpenDialog()) {
            overlay->dismiss();
            settleShows();
        }
    }

    ManualDelayScheduler scheduler;
    QWidget window;
    OverlayTestPage* page = nullptr;
    DialogOverlay* overlay = nullptr;
};

// Dialogs laid out on a 1000 x 768 desktop window.
class DesktopDialogTest : public testing::Test {
protected:
    void SetUp() override {
        SizeConfig::instance().setMetricsSource([] {
            return WindowMetrics{QSizeF(1000, 768), 1.0};
        });
    }
    void TearDown() override {
        SizeConfig::instance().setMetricsSource([] { return WindowMetrics{}; });
    }
};
