/*
 * Defers building its child until it is first shown: showEvent puts a build into the window's
 * shared queue, and build later adds the result to the layout and emits built.
 */
#include "lib_base/extension/frame_separate_widget.h"

#include <QVBoxLayout>
#include <utility>

#include "lib_base/base/window_owned.h"
#include "lib_base/extension/frame_separate_queue.h"

FrameSeparateWidget::FrameSeparateWidget(Builder build, QWidget* parent)
    : QWidget(parent), build_(std::move(build)) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
}

void FrameSeparateWidget::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // A widget can be shown many times, but its builder is queued on the first show alone.
    if (!queued_) {
        queued_ = true;
        windowOwned<FrameSeparateQueue>(this).enqueue(this, [this] { build(); });
    }
}

void FrameSeparateWidget::build() {
    // Taking the builder out of the member releases whatever it captured once this call ends.
    // built is emitted even when the builder gives null.
    const Builder build = std::exchange(build_, nullptr);
    child_ = build ? build() : nullptr;
    if (child_) {
        layout()->addWidget(child_);
        child_->show();
    }
    emit built();
}

namespace FrameSeparateExtension {

FrameSeparateWidget* frameSeparate(FrameSeparateWidget::Builder build) {
    return new FrameSeparateWidget(std::move(build));
}

}  // namespace FrameSeparateExtension
