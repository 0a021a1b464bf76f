#pragma once

#include <QObject>
#include <QPointer>
#include <QStringList>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "engine/runtime_project.h"
#include "window/window_message.h"

class QLibrary;
class QWidget;

namespace runtime {

class BinaryMessenger;
class Engine;
class EngineMessenger;
class PluginRegistrar;

// The app module exports this C symbol (default entry name "app_main").
using AppEntryFunction = void (*)(Engine& engine, const QStringList& arguments);

// One instance of the application logic: its messenger, its plugins and runtime services, and
// the loaded app module whose entry it runs. The main window has one; every sub-window its own.
class Engine : public QObject {
    Q_OBJECT
public:
    using MessageDelegate = std::function<WindowMessageResult(const WindowMessage&)>;

    explicit Engine(RuntimeProject project, QObject* parent = nullptr);
    // Destroys the plugins and services first: they may still use the messenger and the view.
    ~Engine() override;

    const RuntimeProject& project() const { return project_; }

    // Loads the app module and resolves its entry; false (with errorString()) when it cannot.
    bool load();
    QString errorString() const { return error_; }

    // Runs the app's entry on the next turn of the event loop, so that everything the host
    // registers after creating the engine is in place first. Then produces the first frame.
    // Without a successful load() only the frame is produced.
    void run();

    BinaryMessenger& messenger();

    // One registrar per plugin name, created on first request, kept for the engine's life.
    PluginRegistrar& registrarForPlugin(const std::string& pluginName);
    bool hasPlugin(const std::string& pluginName) const;
    std::vector<std::string> pluginNames() const;  // in registration order

    // Runtime services (window manager, players, ...) registered per engine by their plugins.
    template <class Service>
    void registerService(std::shared_ptr<Service> service) {
        services_[std::type_index(typeid(Service))] = std::move(service);
    }
    template <class Service>
    Service* service() const {
        auto it = services_.find(std::type_index(typeid(Service)));
        return it == services_.end() ? nullptr : static_cast<Service*>(it->second.get());
    }

    QWidget* view() const;
    void setView(QWidget* view);

    // Adds a callback that runs once, after the next frame; a frame is scheduled for it.
    void setNextFrameCallback(std::function<void()> callback);
    // Adds a callback that runs once the view's window has next painted and that paint is on the
    // screen; work that need not be in the first picture waits for it. An engine without a view
    // paints nothing and runs it after the next frame.
    void setNextPaintCallback(std::function<void()> callback);
    // Produces a frame (the view repainted, then the next-frame callbacks) on the next turn of
    // the event loop; frames are produced whether the view is visible or not.
    void scheduleFrame();
    void reloadSystemFonts();

    // Plugins that want to see top-level window messages; the first answer wins.
    void addTopLevelMessageDelegate(MessageDelegate delegate);
    WindowMessageResult offerTopLevelMessage(const WindowMessage& message) const;

signals:
    void frameProduced();
    void systemFontsReloaded();
    // The app's entry threw: the app has not started, and `reason` says why.
    void entryFailed(const QString& reason);

private:
    void runEntry();
    void produceFrame();

    RuntimeProject project_;
    QString error_;
    std::unique_ptr<QLibrary> appLibrary_;
    AppEntryFunction entry_ = nullptr;
    std::unique_ptr<EngineMessenger> messenger_;
    std::vector<std::unique_ptr<PluginRegistrar>> registrars_;
    std::map<std::type_index, std::shared_ptr<void>> services_;
    QPointer<QWidget> view_;
    std::vector<std::function<void()>> nextFrameCallbacks_;
    std::vector<MessageDelegate> messageDelegates_;
    bool frameScheduled_ = false;
};

}  // namespace runtime
