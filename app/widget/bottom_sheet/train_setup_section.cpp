#include "widget/bottom_sheet/train_setup_section.h"

#include <utility>

#include <QTimer>
#include <QVBoxLayout>

TrainSetupSection::TrainSetupSection(Builder build, QWidget* parent)
    : QWidget(parent), build_(std::move(build)), layout_(new QVBoxLayout(this)) {
    layout_->setContentsMargins(0, 0, 0, 0);
    layout_->setSpacing(0);
    rebuild();
}

void TrainSetupSection::scheduleRebuild() {
    if (rebuildPending_) {
        return;
    }
    rebuildPending_ = true;
    QTimer::singleShot(0, this, [this] { rebuild(); });
}

void TrainSetupSection::rebuild() {
    rebuildPending_ = false;
    // Runs from the event loop, never inside a child's own handler, so the old child can go now.
    delete child_.data();
    child_ = build_();
    if (child_) {
        layout_->addWidget(child_);
    }
    emit rebuilt();
}
