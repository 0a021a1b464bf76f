#include "lib_base/extension/frame_separate_widget.h"

#include <QCoreApplication>
#include <QPointer>
#include <QTimer>
#include <QVBoxLayout>
#include <deque>

#include "framework/app_context.h"

// The views waiting to be built, one queue for the application so that several heavy views
// share out the turns.
class FrameSeparateQueue {
public:
    static FrameSeparateQueue& instance() {
        return AppContext::current("The frame separate queue").state<FrameSeparateQueue>();
    }

    void enqueue(FrameSeparateWidget* view) {
        waiting_.emplace_back(view);
        scheduleNext();
    }

private:
    void scheduleNext() {
        if (scheduled_ || waiting_.empty()) {
            return;
        }
        scheduled_ = true;
        QTimer::singleShot(0, &timerContext_, [this] { buildNext(); });
    }

    void buildNext() {
        scheduled_ = false;
        while (!waiting_.empty()) {
            const QPointer<FrameSeparateWidget> view = waiting_.front();
            waiting_.pop_front();
            if (view) {
                view->build();
                break;
            }
        }
        scheduleNext();
    }

    std::deque<QPointer<FrameSeparateWidget>> waiting_;
    bool scheduled_ = false;
    QObject timerContext_;  // a turn still scheduled goes with the queue
};

FrameSeparateWidget::FrameSeparateWidget(Builder build, QWidget* parent)
    : QWidget(parent), build_(std::move(build)) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
}

void FrameSeparateWidget::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (!queued_) {
        queued_ = true;
        FrameSeparateQueue::instance().enqueue(this);
    }
}

void FrameSeparateWidget::build() {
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
