#include "base/base_state.h"

#include <QVBoxLayout>

BaseState::BaseState(QWidget* parent) : PageStateBase(parent) {}

void BaseState::buildFrame(QWidget* content) {
    content_ = content;
    auto* fill = new QVBoxLayout(this);
    fill->setContentsMargins(0, 0, 0, 0);
    fill->setSpacing(0);
    fill->addWidget(content_);
}
