#include "lib_base/dialog/dialog_show_queue.h"

#include <QCoreApplication>
#include <QTimer>
#include <QWidget>

#include "utils/clog.h"

DialogShowQueue::DialogShowQueue(QCoreApplication* application) : QObject(application) {}

DialogShowQueue& DialogShowQueue::of(QCoreApplication* application) {
    if (auto* queue =
            application->findChild<DialogShowQueue*>(QString(), Qt::FindDirectChildrenOnly)) {
        return *queue;
    }
    return *new DialogShowQueue(application);
}

void DialogShowQueue::add(QWidget* content, OverlayShowOptions options) {
    pending_.push_back({content, std::move(options), 0});
    if (!waitingForFrame_) {
        pump();
    }
}

void DialogShowQueue::pump() {
    while (!pending_.empty()) {
        PendingShow& head = pending_.front();
        if (!head.content) {
            pending_.pop_front();
            continue;
        }
        if (DialogOverlay* overlay = DialogOverlay::current()) {
            // The close future is not waited for.
            overlay->show(head.content, std::move(head.options));
            pending_.pop_front();
            continue;
        }
        if (++head.failures <= kFrameRetries) {
            waitForFrame();
            return;
        }
        clog(QStringLiteral("showDialogKX: no dialog overlay is attached; the dialog is dropped"));
        delete head.content.data();
        pending_.pop_front();
    }
}

void DialogShowQueue::waitForFrame() {
    waitingForFrame_ = true;
    // A frame is a turn of the application's event loop, which the queue lives as long as: a
    // context's scheduler could go with the wait still in it.
    QTimer::singleShot(0, Qt::PreciseTimer, this, [this] {
        waitingForFrame_ = false;
        pump();
    });
}
