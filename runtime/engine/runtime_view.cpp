#include "engine/runtime_view.h"

#include <QVBoxLayout>

namespace runtime {

RuntimeView::RuntimeView(QWidget* parent) : QWidget(parent), layout_(new QVBoxLayout(this)) {
    layout_->setContentsMargins(0, 0, 0, 0);
    layout_->setSpacing(0);
}

void RuntimeView::setRootWidget(QWidget* root) {
    if (root_ == root) {
        return;
    }
    if (root_) {
        layout_->removeWidget(root_);
        root_->hide();
        root_->deleteLater();
    }
    root_ = root;
    if (root_) {
        layout_->addWidget(root_);
    }
}

}  // namespace runtime
