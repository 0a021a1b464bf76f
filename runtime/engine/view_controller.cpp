#include "engine/view_controller.h"

#include <QDebug>
#include <QSizeF>

#include "engine/engine.h"

namespace runtime {

ViewController::ViewController(int width, int height, const RuntimeProject& project) {
    auto engine = std::make_unique<Engine>(project);
    if (!engine->load()) {
        qWarning().noquote() << engine->errorString();
        return;
    }
    engine_ = std::move(engine);
    view_ = new RuntimeView;
    view_->resize((QSizeF(width, height) / view_->devicePixelRatioF()).toSize());
    engine_->setView(view_);
    engine_->run();
}

ViewController::~ViewController() {
    engine_.reset();
    delete view_.data();
}

WindowMessageResult ViewController::handleTopLevelMessage(const WindowMessage& message) {
    return engine_ ? engine_->offerTopLevelMessage(message) : std::nullopt;
}

void ViewController::forceRedraw() {
    if (engine_) {
        engine_->scheduleFrame();
    }
}

}  // namespace runtime
