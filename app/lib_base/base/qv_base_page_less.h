#pragma once

#include <memory>
#include <stdexcept>

#include "framework/controller_registry.h"
#include "lib_base/base/mixin_base_page.h"
#include "lib_base/route/navigator.h"

// A page whose state lives in its controller T, registered before the page is made (without a
// tag). The page runs the controller's steps: start with its route's arguments when first shown,
// ready after that frame, close when the page goes.
template <class T>
class QVBasePageLess : public MixinBasePage {
public:
    // Throws std::logic_error when no T is registered.
    explicit QVBasePageLess(QWidget* parent = nullptr)
        : MixinBasePage(parent), logic_(ControllerRegistry::instance().find<T>()) {
        if (!logic_) {
            throw std::logic_error("QVBasePageLess: the page's controller is not registered");
        }
    }
    ~QVBasePageLess() override { logic_->close(); }

    T& logic() const { return *logic_; }

protected:
    // The page-less frame never shows a background view.
    QWidget* onScaffoldBgWidget() final { return nullptr; }

    void showEvent(QShowEvent* event) override {
        MixinBasePage::showEvent(event);
        if (!logic_->isInitialised()) {
            const Route* route = Route::of(this);
            logic_->start(route ? route->arguments() : QVariant());
            QMetaObject::invokeMethod(
                this, [logic = logic_] { logic->ready(); }, Qt::QueuedConnection);
        }
    }

private:
    std::shared_ptr<T> logic_;
};
