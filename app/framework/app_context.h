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
struct ControlsServices;
struct ShellServices;
class DelayScheduler;
class EvaluationManager;
class EvaluationRun;
class EventBus;
class GlobalAudioDesktopManager;
class GlobalProviders;
class HttpClientRegistry;
class HttpManager;
class IdleTimeoutManager;
class LocalRecordDamageNotice;
class MediaScheduler;
class MidnightReload;
class ModelReflector;
class NerioEnginePlatformChannel;
class NetworkSession;
class OSSManager;
class OssClient;
class PictureRasterCache;
class RecordUtils;
class RegionSwitchManager;
class ServiceLocator;
class SpUtil;
class StudyTimeManager;
class TestEngineUtils;
class ToastUtils;
class UnsavedResults;
class WindowsLogger;
class WordPinyinMatchService;
class WxManager;
struct ServiceSettings;
struct SessionServices;

namespace runtime {
class BinaryMessenger;
}  // namespace runtime

// The application's long-lived services. One context is built by the app's entry through
// `composeAppContext` (main/app_composition.h) and installed for the process; the
// single-instance accessors (`ServiceLocator::instance`, `globalProvider`, `X::instance()`,
// `toastUtils()`) reach its members. The services include this header only: the composition is
// the one place that knows them all. Members are built in the order they are declared below and
// destroyed in the reverse order; an accessor used with no context installed, or for a member
// already destroyed, stops the program with the service's name.
class AppContext {
public:
    // Where the context keeps its files and what it is pointed at; tests pass temporary folders
    // and the loopback stand-in.
    struct Options {
        QString preferencesFile;
        QString databaseFolder;
        QString logsFolder;
        // Where pictures rasterised at start are kept for the next start; nothing is kept when
        // empty.
        QString pictureCacheFolder;
        std::shared_ptr<const ServiceSettings> settings;
        // A scheduler of the caller's (a hand-driven one in tests); the timer-based one when null.
        std::shared_ptr<DelayScheduler> delayScheduler;
        // The recorders' and players' clock; the event loop's over `delayScheduler` when null.
        std::shared_ptr<MediaScheduler> mediaScheduler;
        // The host's channels, which the app's entry holds; the speech services exist only
        // over them.
        runtime::BinaryMessenger* messenger = nullptr;
    };

    // The one installed before comes back when this one is destroyed.
    ~AppContext();
    AppContext(const AppContext&) = delete;
    AppContext& operator=(const AppContext&) = delete;

    // The installed context; stops the program, naming `service`, when there is none.
    static AppContext& current(const char* service = "the application context");
    static bool isInstalled();

    const Options& options() const { return options_; }

    const ServiceSettings& settings() const;
    void setSettings(std::shared_ptr<const ServiceSettings> settings);
    const NetworkSession& networkSession() const;
    void setNetworkSession(std::shared_ptr<const NetworkSession> session);
    DelayScheduler& delayScheduler();
    MediaScheduler& mediaScheduler();
    PictureRasterCache& pictureRasters();
    SpUtil& preferences();
    ModelReflector& entityRegistry();
    AppDatabase& database();
    HttpClientRegistry& httpClients();
    // The registry replaced is kept until the context ends, which aborts its requests with the
    // rest of the work in flight.
    void setHttpClients(std::shared_ptr<HttpClientRegistry> clients);
    HttpManager& httpManager();
    API& api();
    OssClient& ossClient();
    OSSManager& ossManager();
    WindowsLogger& logger();
    // Tells the learner of a local record found damaged; the stores that read one report to it.
    LocalRecordDamageNotice& localRecordDamageNotice();
    ToastUtils& toasts();
    EventBus& eventBus();
    ServiceLocator& serviceLocator();
    ControllerRegistry& controllers();
    GlobalProviders& providers();
    ComputeManager& compute();
    GlobalAudioDesktopManager& audioDesktopManager();
    AudioService& audioService();
    const SessionServices& session() const;
    SessionServices& session();
    IdleTimeoutManager& idleTimeout();
    MidnightReload& midnightReload();
    StudyTimeManager& studyTime();
    RegionSwitchManager& regionSwitch();
    EvaluationManager& evaluation();
    WxManager& wx();
    WordPinyinMatchService& wordPinyinMatches();
    // Finished results that could be neither written nor uploaded, tried again while the
    // program runs.
    UnsavedResults& unsavedResults();
    NerioEnginePlatformChannel& nerioEngine();
    TestEngineUtils& testEngine();
    RecordUtils& recordUtils();
    // The evaluation of a recording that every scoring flow runs, over the engine facade.
    const EvaluationRun& evaluationRun() const;
    // What the shared controls are handed by the screens that make them.
    ControlsServices& controls();
    // What the shell's screens are handed by the routes that build them.
    const ShellServices& shell();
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
    friend std::unique_ptr<AppContext> composeAppContext(Options options);
    friend class AppComposition;

    // Installs the context; its services are built by `composeAppContext`.
    explicit AppContext(Options options);

    // Builds a service; some constructors are private to the context.
    template <class T, class... Args>
    static std::shared_ptr<T> make(Args&&... args) {
        return std::shared_ptr<T>(new T(std::forward<Args>(args)...));
    }

    struct HeldState {
        std::type_index type;
        std::shared_ptr<void> object;
    };

    void releaseStates();

    Options options_;
    AppContext* previous_ = nullptr;
    // Ends the work in flight (compute calls, transfers) before anything is torn down.
    std::function<void()> endWorkInFlight_;

    // First: it depends on nothing, and every service may log while it is built (the preference
    // store reports a damaged file as it opens it) or torn down.
    std::shared_ptr<WindowsLogger> logger_;
    std::shared_ptr<LocalRecordDamageNotice> localRecordDamageNotice_;
    std::shared_ptr<const ServiceSettings> settings_;
    std::shared_ptr<const NetworkSession> networkSession_;
    std::shared_ptr<DelayScheduler> delayScheduler_;
    std::shared_ptr<MediaScheduler> mediaScheduler_;
    std::shared_ptr<PictureRasterCache> pictureRasters_;
    std::shared_ptr<SpUtil> preferences_;
    std::shared_ptr<ModelReflector> entityRegistry_;
    std::shared_ptr<AppDatabase> database_;
    std::vector<std::shared_ptr<HttpClientRegistry>> replacedHttpClients_;
    std::shared_ptr<HttpClientRegistry> httpClients_;
    std::shared_ptr<HttpManager> httpManager_;
    std::shared_ptr<API> api_;
    std::shared_ptr<OssClient> ossClient_;
    std::shared_ptr<OSSManager> ossManager_;
    std::shared_ptr<ToastUtils> toasts_;
    std::shared_ptr<EventBus> eventBus_;
    std::shared_ptr<ServiceLocator> serviceLocator_;
    std::shared_ptr<ControllerRegistry> controllers_;
    std::shared_ptr<GlobalProviders> providers_;
    std::shared_ptr<ComputeManager> compute_;
    std::shared_ptr<GlobalAudioDesktopManager> audioDesktopManager_;
    std::shared_ptr<AudioService> audioService_;
    std::shared_ptr<SessionServices> session_;
    std::shared_ptr<IdleTimeoutManager> idleTimeout_;
    std::shared_ptr<MidnightReload> midnightReload_;
    std::shared_ptr<StudyTimeManager> studyTime_;
    std::shared_ptr<RegionSwitchManager> regionSwitch_;
    std::shared_ptr<EvaluationManager> evaluation_;
    std::shared_ptr<WxManager> wx_;
    std::shared_ptr<WordPinyinMatchService> wordPinyinMatches_;
    std::shared_ptr<UnsavedResults> unsavedResults_;
    std::shared_ptr<NerioEnginePlatformChannel> nerioEngine_;
    std::shared_ptr<TestEngineUtils> testEngine_;
    std::shared_ptr<RecordUtils> recordUtils_;
    std::shared_ptr<const EvaluationRun> evaluationRun_;
    std::shared_ptr<ControlsServices> controls_;
    std::shared_ptr<const ShellServices> shell_;
    TaskSet tasks_;
    std::vector<HeldState> states_;
};

// The installed context (stops the program when there is none).
AppContext& appContext();
