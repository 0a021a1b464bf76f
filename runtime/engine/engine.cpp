#include "engine/engine.h"

#include <QApplication>
#include <QDebug>
#include <QEvent>
#include <QLibrary>
#include <QTimer>
#include <QWidget>
#include <algorithm>
#include <exception>
#include <utility>

#include "channel/engine_messenger.h"
#include "engine/plugin_registrar.h"
#include "platform/relocation_pages.h"

namespace runtime {

namespace {

constexpr char kDefaultEntrypoint[] = "app_main";

// Waits for the first paint of any widget of a window. The paint's picture is flushed to the
// window before control returns to the event loop, so the callback, posted from the paint, runs
// once the picture is out.
class WindowPaintWatch : public QObject {
public:
    WindowPaintWatch(QWidget& widget, std::function<void()> callback)
        : QObject(&widget), widget_(widget), callback_(std::move(callback)) {
        qApp->installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && watched->isWidgetType() &&
            static_cast<QWidget*>(watched)->window() == widget_.window()) {
            qApp->removeEventFilter(this);
            QTimer::singleShot(0, this, [this] {
                const std::function<void()> callback = std::move(callback_);
                deleteLater();
                callback();
            });
        }
        return false;
    }

private:
    QWidget& widget_;
    std::function<void()> callback_;
};

}  // namespace

Engine::Engine(RuntimeProject project, QObject* parent)
    : QObject(parent),
      project_(std::move(project)),
      messenger_(std::make_unique<EngineMessenger>()) {}

Engine::~Engine() {
    messageDelegates_.clear();
    nextFrameCallbacks_.clear();
    registrars_.clear();
    services_.clear();
}

bool Engine::load() {
    const QString path = project_.resolvedAppLibraryPath();
    auto library = std::make_unique<QLibrary>(path);
    if (!library->load()) {
        error_ = QStringLiteral("The app module cannot be loaded: ") + library->errorString();
        return false;
    }
    const QString entryName = project_.entrypoint.isEmpty()
                                  ? QString::fromLatin1(kDefaultEntrypoint)
                                  : project_.entrypoint;
    auto entry =
        reinterpret_cast<AppEntryFunction>(library->resolve(entryName.toUtf8().constData()));
    if (!entry) {
        error_ = QStringLiteral("The app module %1 has no entry %2").arg(path, entryName);
        library->unload();
        return false;
    }
    releaseRelocationPages(reinterpret_cast<const void*>(entry));
    appLibrary_ = std::move(library);
    entry_ = entry;
    error_.clear();
    return true;
}

void Engine::run() {
    QTimer::singleShot(0, this, [this] {
        runEntry();
        scheduleFrame();
    });
}

void Engine::runEntry() {
    if (!entry_) {
        return;
    }
    // An exception must not unwind through the event loop.
    QString reason;
    try {
        entry_(*this, project_.entrypointArguments);
        return;
    } catch (const std::exception& error) {
        reason = QString::fromLocal8Bit(error.what());
    } catch (...) {
        reason = QStringLiteral("an exception of unknown type");
    }
    qCritical().noquote() << "The app entry failed:" << reason;
    emit entryFailed(reason);
}

BinaryMessenger& Engine::messenger() {
    return *messenger_;
}

PluginRegistrar& Engine::registrarForPlugin(const std::string& pluginName) {
    auto found = std::find_if(registrars_.begin(), registrars_.end(), [&](const auto& registrar) {
        return registrar->pluginName() == pluginName;
    });
    if (found != registrars_.end()) {
        return **found;
    }
    return *registrars_.emplace_back(std::make_unique<PluginRegistrar>(*this, pluginName));
}

bool Engine::hasPlugin(const std::string& pluginName) const {
    return std::any_of(registrars_.begin(), registrars_.end(), [&](const auto& registrar) {
        return registrar->pluginName() == pluginName;
    });
}

std::vector<std::string> Engine::pluginNames() const {
    std::vector<std::string> names;
    names.reserve(registrars_.size());
    for (const auto& registrar : registrars_) {
        names.push_back(registrar->pluginName());
    }
    return names;
}

QWidget* Engine::view() const {
    return view_;
}

void Engine::setView(QWidget* view) {
    view_ = view;
}

void Engine::setNextFrameCallback(std::function<void()> callback) {
    nextFrameCallbacks_.push_back(std::move(callback));
    scheduleFrame();
}

void Engine::setNextPaintCallback(std::function<void()> callback) {
    if (!view_) {
        setNextFrameCallback(std::move(callback));
        return;
    }
    new WindowPaintWatch(*view_, std::move(callback));
}

void Engine::scheduleFrame() {
    if (frameScheduled_) {
        return;
    }
    frameScheduled_ = true;
    QTimer::singleShot(0, this, &Engine::produceFrame);
}

void Engine::produceFrame() {
    frameScheduled_ = false;
    if (view_) {
        view_->update();
    }
    emit frameProduced();
    // Callbacks may add callbacks for the frame after this one.
    auto callbacks = std::exchange(nextFrameCallbacks_, {});
    for (const auto& callback : callbacks) {
        callback();
    }
}

void Engine::reloadSystemFonts() {
    emit systemFontsReloaded();
    scheduleFrame();
}

void Engine::addTopLevelMessageDelegate(MessageDelegate delegate) {
    messageDelegates_.push_back(std::move(delegate));
}

WindowMessageResult Engine::offerTopLevelMessage(const WindowMessage& message) const {
    for (const auto& delegate : messageDelegates_) {
        if (WindowMessageResult result = delegate(message)) {
            return result;
        }
    }
    return std::nullopt;
}

}  // namespace runtime
