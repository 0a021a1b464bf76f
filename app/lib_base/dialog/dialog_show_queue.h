#pragma once

#include <deque>

#include <QObject>
#include <QPointer>

#include "lib_base/dialog/dialog_overlay.h"

class QCoreApplication;
class QWidget;

// Shows waiting for an overlay, in call order. The first waits a frame at a time: three
// retries, then one last try that gives up on the show. It belongs to the application object,
// as the windows whose overlays it waits for do.
class DialogShowQueue : public QObject {
    Q_OBJECT

public:
    // The application's queue, made at its first use.
    static DialogShowQueue& of(QCoreApplication* application);

    // Shows `content` (owned from here on) on the current overlay once there is one.
    void add(QWidget* content, OverlayShowOptions options);

private:
    static constexpr int kFrameRetries = 3;

    struct PendingShow {
        QPointer<QWidget> content;
        OverlayShowOptions options;
        int failures = 0;
    };

    explicit DialogShowQueue(QCoreApplication* application);

    void pump();
    void waitForFrame();

    std::deque<PendingShow> pending_;
    bool waitingForFrame_ = false;
};
