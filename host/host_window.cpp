#include "host_window.h"

#include "engine/engine.h"
#include "engine/view_controller.h"
#include "keyboard/keyboard_channel.h"
#include "plugin_registration.h"
#include "speech/speech_channel.h"
#include "volume/volume_channel.h"
#include "window/frameless_window.h"
#include "window/multi_window.h"

namespace host {

namespace {

using runtime::WindowMessage;
using runtime::WindowMessageType;

constexpr int kShortBurstTicks = 3;
constexpr int kShortBurstIntervalMs = 60;
constexpr int kDpiBurstTicks = 10;
constexpr int kDpiBurstIntervalMs = 40;
constexpr int kBurstRearmIntervalMs = 80;

bool isPowerResume(uintptr_t event) {
    return event == WindowMessage::kPowerResumeAutomatic ||
           event == WindowMessage::kPowerResumeCritical ||
           event == WindowMessage::kPowerResumeSuspend;
}

bool wantsRedrawBurst(const WindowMessage& message) {
    switch (message.type) {
        case WindowMessageType::Size:
            return message.wparam != WindowMessage::kSizeMinimized;
        case WindowMessageType::SettingChange:
        case WindowMessageType::DisplayChange:
        case WindowMessageType::DpiChanged:
            return true;
        case WindowMessageType::PowerBroadcast:
            return isPowerResume(message.wparam);
        default:
            return false;
    }
}

bool hasPositiveSize(const std::optional<QRect>& rect) {
    return rect && rect->width() > 0 && rect->height() > 0;
}

}  // namespace

HostWindow::HostWindow(runtime::RuntimeProject project, HostPlatform platform,
                       const RedrawTimerFactory& makeRedrawTimer)
    : Win32Window(platform), project_(std::move(project)), redrawTimer_(makeRedrawTimer([this] {
          WindowMessage tick;
          tick.type = WindowMessageType::Timer;
          tick.wparam = kRedrawTimerId;
          HandleMessage(tick);
      })) {}

// The engine goes before the window that embeds its view.
HostWindow::~HostWindow() {
    viewController_.reset();
}

bool HostWindow::OnCreate() {
    if (!Win32Window::OnCreate()) {
        return false;
    }
    const QSize physicalSize = (QSizeF(size()) * devicePixelRatioF()).toSize();
    viewController_.reset();
    viewController_ = std::make_unique<runtime::ViewController>(physicalSize.width(),
                                                                physicalSize.height(), project_);
    runtime::Engine* engine = viewController_->engine();
    if (!engine || !viewController_->view()) {
        viewController_.reset();
        return false;
    }
    RegisterCustomMethodChannel(*engine);
    RegisterKeyboardMethodChannel(*engine);
    RegisterVolumeMethodChannel(*engine);
    RegisterPlugins(*engine);
    if (auto* multiWindow = engine->service<runtime::MultiWindow>()) {
        multiWindow->setWindowCreatedHook(&RegisterSubWindowPlugins);
    }
    EmbedChildView(viewController_->view());
    engine->setNextFrameCallback([this] { ShowNormal(); });
    viewController_->forceRedraw();
    return true;
}

void HostWindow::OnDestroyTopLevel() {
    viewController_.reset();
}

bool HostWindow::ShowNormal() {
    if (!hasTopLevel() || !permitsHostShow()) {
        return false;
    }
    showNormal();
    return true;
}

void HostWindow::RestoreAndRaise() {
    if (!hasTopLevel() || !permitsHostShow()) {
        return;
    }
    setWindowState(windowState() & ~Qt::WindowMinimized);
    show();
    raise();
    activateWindow();
}

bool HostWindow::permitsHostShow() const {
    runtime::Engine* engine = viewController_ ? viewController_->engine() : nullptr;
    const auto* frameless = engine ? engine->service<runtime::FramelessWindow>() : nullptr;
    return !frameless || frameless->permitsHostShow();
}

runtime::WindowMessageResult HostWindow::HandleMessage(const WindowMessage& message) {
    if (message.type == WindowMessageType::Timer && message.wparam == kRedrawTimerId) {
        onRedrawTick();
        return 0;
    }
    const bool burstWanted = wantsRedrawBurst(message);
    const bool dpiChanged = message.type == WindowMessageType::DpiChanged;
    if (dpiChanged) {
        if (hasPositiveSize(message.suggestedRect)) {
            setGeometry(*message.suggestedRect);
        }
        ResyncChildView();
    }
    if (viewController_) {
        if (const runtime::WindowMessageResult result =
                viewController_->handleTopLevelMessage(message)) {
            if (dpiChanged) {
                ResyncChildView();
                StartRedrawBurst(kDpiBurstTicks, kDpiBurstIntervalMs);
            } else if (burstWanted) {
                StartRedrawBurst(kShortBurstTicks, kShortBurstIntervalMs);
            }
            return result;
        }
    }
    if (dpiChanged) {
        ResyncChildView();
        StartRedrawBurst(kDpiBurstTicks, kDpiBurstIntervalMs);
        return 0;
    }
    if (message.type == WindowMessageType::FontChange && viewController_) {
        viewController_->engine()->reloadSystemFonts();
    }
    if (burstWanted) {
        StartRedrawBurst(kShortBurstTicks, kShortBurstIntervalMs);
    }
    return Win32Window::HandleMessage(message);
}

void HostWindow::ResyncChildView() {
    if (!viewController_ || !viewController_->view()) {
        return;
    }
    QWidget* view = viewController_->view();
    view->setGeometry(rect());
    view->update();
    viewController_->forceRedraw();
}

void HostWindow::StartRedrawBurst(int ticks, int intervalMs) {
    if (!hasTopLevel() || !viewController_) {
        return;
    }
    redrawTicksRemaining_ = ticks;
    redrawTimer_->start(intervalMs);
}

void HostWindow::onRedrawTick() {
    ResyncChildView();
    --redrawTicksRemaining_;
    if (redrawTicksRemaining_ > 0) {
        redrawTimer_->start(kBurstRearmIntervalMs);
    } else {
        redrawTimer_->stop();
    }
}

}  // namespace host
