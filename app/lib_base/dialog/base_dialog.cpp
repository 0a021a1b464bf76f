#include "lib_base/dialog/base_dialog.h"

#include <deque>

#include <QPointer>
#include <QWidget>

#include "framework/app_context.h"
#include "framework/delay_scheduler.h"
#include "lib_base/dialog/dialog_overlay.h"
#include "utils/clog.h"

namespace {

constexpr int kDialogShowFrameRetries = 3;

// Shows waiting for an overlay, in call order. The first waits a frame at a time: three
// retries, then one last try that gives up on the show.
class DialogShowQueue {
public:
    void add(QWidget* content, OverlayShowOptions options) {
        pending_.push_back({content, std::move(options), 0});
        if (!waitingForFrame_) {
            pump();
        }
    }

private:
    struct PendingShow {
        QPointer<QWidget> content;
        OverlayShowOptions options;
        int failures = 0;
    };

    void pump() {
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
            if (++head.failures <= kDialogShowFrameRetries) {
                waitForFrame();
                return;
            }
            clog(
                QStringLiteral("showDialogKX: no dialog overlay is attached; the dialog is "
                               "dropped"));
            delete head.content.data();
            pending_.pop_front();
        }
    }

    void waitForFrame() {
        waitingForFrame_ = true;
        DelayScheduler::system().schedule(std::chrono::milliseconds(0), &frameContext_, [this] {
            waitingForFrame_ = false;
            pump();
        });
    }

    std::deque<PendingShow> pending_;
    bool waitingForFrame_ = false;
    QObject frameContext_;
};

DialogShowQueue& dialogShowQueue() {
    return AppContext::current("The dialog queue").state<DialogShowQueue>();
}

}  // namespace

void showDialogKX(QWidget* content, DialogOptions options) {
    if (!content) {
        clog(QStringLiteral("showDialogKX: no content"));
        return;
    }
    OverlayShowOptions show;
    show.animation =
        options.useAnimation.value_or(true) ? DialogAnimation::fade : DialogAnimation::scale;
    show.alignment = options.alignment ? options.alignment : Qt::AlignCenter;
    show.clickMaskDismiss = options.clickMaskDismiss;
    show.backDismiss = options.backDismiss;
    show.onDismiss = std::move(options.onDismiss);
    show.tag = std::move(options.tag);
    show.outlivesPage = options.outlivesPage;
    dialogShowQueue().add(content, std::move(show));
}

void dismissDialog(const QString& tag) {
    if (DialogOverlay* overlay = DialogOverlay::current()) {
        overlay->dismiss(tag);
    }
}
