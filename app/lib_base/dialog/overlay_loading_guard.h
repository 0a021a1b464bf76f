#pragma once

#include <QPointer>
#include <QString>

#include "lib_base/dialog/dialog_overlay.h"

// The loading indicator of the window in front for the life of a step: shown when made, closed
// by `close` or at the latest when the guard goes, whatever way the step ends.
class OverlayLoadingGuard {
public:
    explicit OverlayLoadingGuard(const QString& status = QStringLiteral("加载中..."))
        : overlay_(DialogOverlay::current()) {
        if (overlay_) {
            overlay_->showLoading(status);
        }
    }
    ~OverlayLoadingGuard() { close(); }
    OverlayLoadingGuard(const OverlayLoadingGuard&) = delete;
    OverlayLoadingGuard& operator=(const OverlayLoadingGuard&) = delete;

    void close() {
        if (overlay_) {
            overlay_->dismissLoading();
        }
        overlay_.clear();
    }

private:
    QPointer<DialogOverlay> overlay_;
};
