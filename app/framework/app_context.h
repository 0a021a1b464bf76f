#pragma once

#include <functional>
#include <memory>
#include <typeindex>
#include <utility>
#include <vector>

#include <QString>

#include "framework/task_set.h"

class API;
class AppDatabase;
class AudioService;
class ComputeManager;
class ControllerRegistry;
class DelayScheduler;
class EvaluationManager;
class EventBus;
class GlobalAudioDesktopManager;
class GlobalProviders;
class HttpClientRegistry;
class HttpManager;
class IdleTimeoutManager;
class MediaScheduler;
class MidnightReload;
class ModelReflector;
class NetworkSession;
class OSSManager;
class OssClient;
class RegionSwitchManager;
class ServiceLocator;
class SpUtil;
class StudyTimeManager;
class ToastUtils;
class WindowsLogger;
class WxManager;
struct ServiceSettings;
struct SessionServices;

// The application's long-lived services. One context is built by the app's entry and installed
// for the process; the single-instance accessors (`ServiceLocator::instance`, `globalProvider`,
// `X::instance()`, `toastUtils()`) reach its members. Members are built in the order they are
// declared below and destroyed in the reverse order; an accessor used with no context installed,
// or for a member already destroyed, stops the program with the service's name.
class AppContext {
public:
    // Where the context keeps its files and what it is pointed at; tests pass temporary folders
    // and the loopback stand-in.
    struct Options {
        QString preferencesFile;
        QString databaseFolder;
        QString logsFolder;
        std::shared_ptr<const ServiceSettings> settings;
        // A scheduler of the caller's (a hand-driven one in tests); the timer-based one when null.
        std::unique_ptr<DelayScheduler> delayScheduler;

        // The platform's folders and the settings read from the environment.
        static Options fromEnvironment();
    };

    // Builds the services and installs the context; the one installed before comes back when
    // this one is destroyed.
    explicit AppContext(Options options);
    ~AppContext();
    AppContext(const AppContext&) = delete;
    AppContext& operator=(const AppContext&) = delete;

    // The installed context; stops the program, naming `service`, when there is none.
    static AppContext& current(const char* service = "the application context");
    static bool isInstalled();

    const Options& options() const { return options_; }

    const ServiceSettings& settings() const;
    void setSettings(const ServiceSettings& settings);
    const NetworkSession& networkSession() const;
    void setNetworkSession(std::shared_ptr<const NetworkSession> session);
    DelayScheduler& delayScheduler();
    MediaScheduler& mediaScheduler();
    SpUtil& preferences();
    ModelReflector& entityRegistry();
    AppDatabase& database();
    HttpClientRegistry& httpClients();
    void setHttpClients(std::shared_ptr<HttpClientRegistry> clients);
    HttpManager& httpManager();
    API& api();
    OssClient& ossClient();
    OSSManager& ossManager();
    WindowsLogger& logger();
    ToastUtils& toasts();
    EventBus& eventBus();
    ServiceLocator& serviceLocator();
    ControllerRegistry& controllers();
    GlobalProviders& providers();
    ComputeManager& compute();
    GlobalAudioDesktopManager& audioDesktopManager();
    AudioService& audioService();
    const SessionServices& session() const;
    void setSession(SessionServices services);
    IdleTimeoutManager& idleTimeout();
    MidnightReload& midnightReload();
    StudyTimeManager& studyTime();
    RegionSwitchManager& regionSwitch();
    EvaluationManager& evaluation();
    WxManager& wx();
    // Owns the coroutines started without a caller waiting for them.
    TaskSet& tasks() { return tasks_; }

    // A module's own state (route keys, caches, guards), made by `make` at its first use and
    // destroyed with the context, before the services above.
    template <class T>
    T& state(const std::function<std::unique_ptr<T>()>& make = [] {
        return std::make_unique<T>();
    }) {
        for (const auto& held : states_) {
            if (held.type == typeid(T)) {
                return *static_cast<T*>(held.object.get());
            }
        }
        std::unique_ptr<T> made = make();
        T& object = *made;
        states_.push_back({typeid(T), std::shared_ptr<void>(std::move(made))});
        return object;
    }

private:
    struct HeldState {
        std::type_index type;
        std::shared_ptr<void> object;
    };

    void releaseStates();

    Options options_;
    AppContext* previous_ = nullptr;

    std::shared_ptr<const ServiceSettings> settings_;
    std::shared_ptr<const NetworkSession> networkSession_;
    std::unique_ptr<DelayScheduler> delayScheduler_;
    std::unique_ptr<MediaScheduler> mediaScheduler_;
    std::unique_ptr<SpUtil> preferences_;
    std::unique_ptr<ModelReflector> entityRegistry_;
    std::unique_ptr<AppDatabase> database_;
    std::shared_ptr<HttpClientRegistry> httpClients_;
    std::unique_ptr<HttpManager> httpManager_;
    std::unique_ptr<API> api_;
    std::unique_ptr<OssClient> ossClient_;
    std::unique_ptr<OSSManager> ossManager_;
    std::unique_ptr<WindowsLogger> logger_;
    std::unique_ptr<ToastUtils> toasts_;
    std::unique_ptr<EventBus> eventBus_;
    std::unique_ptr<ServiceLocator> serviceLocator_;
    std::unique_ptr<ControllerRegistry> controllers_;
    std::unique_ptr<GlobalProviders> providers_;
    std::unique_ptr<ComputeManager> compute_;
    std::unique_ptr<GlobalAudioDesktopManager> audioDesktopManager_;
    std::unique_ptr<AudioService> audioService_;
    std::unique_ptr<SessionServices> session_;
    std::unique_ptr<IdleTimeoutManager> idleTimeout_;
    std::unique_ptr<MidnightReload> midnightReload_;
    std::unique_ptr<StudyTimeManager> studyTime_;
    std::unique_ptr<RegionSwitchManager> regionSwitch_;
    std::unique_ptr<EvaluationManager> evaluation_;
    std::unique_ptr<WxManager> wx_;
    TaskSet tasks_;
    std::vector<HeldState> states_;
};

// The installed context (stops the program when there is none).
AppContext& appContext();
