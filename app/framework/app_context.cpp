#include "framework/app_context.h"

#include <QCoreApplication>
#include <QDir>
#include <QStandardPaths>
#include <QtGlobal>

#include "base/base_audio_service.h"
#include "base/global_audio_desktop_manager.h"
#include "common/event_bus/event_bus_util.h"
#include "common/manager/evaluation_manager.h"
#include "common/manager/oss_manager.h"
#include "common/manager/wx_manager.h"
#include "common/provider/global_providers.h"
#include "config/service_settings.h"
#include "database/app_database.h"
#include "database/entity_registry.h"
#include "framework/controller_registry.h"
#include "framework/delay_scheduler.h"
#include "framework/service_locator.h"
#include "http/api.h"
#include "http/http.h"
#include "http/http_manager.h"
#include "http/network_session.h"
#include "lib_audio_record/media_engine.h"
#include "lib_audio_record/media_scheduler.h"
#include "lib_base/utils/sp_util.h"
#include "manager/compute_manager.h"
#include "manager/idle_timeout_manager.h"
#include "manager/midnight_reload.h"
#include "manager/region_switch_manager.h"
#include "manager/study_time_manager.h"
#include "new/utils/session_services.h"
#include "utils/clock.h"
#include "utils/console_print.h"
#include "utils/oss_client.h"
#include "utils/toast_utils.h"
#include "utils/windows_logger.h"

namespace {

// The only process-wide mutable state of the app: which context is installed.
AppContext* installedContext = nullptr;

template <class T>
T& built(const std::unique_ptr<T>& member, const char* service) {
    if (!member) {
        qFatal("%s is used while the application context is not built or already torn down",
               service);
    }
    return *member;
}

}  // namespace

AppContext::Options AppContext::Options::fromEnvironment() {
    Options options;
    options.preferencesFile =
        QDir(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation))
            .filePath(QStringLiteral("preferences.json"));
    options.databaseFolder = QDir::current().absoluteFilePath(QStringLiteral("databases"));
    options.logsFolder = WindowsLogger::defaultLogsFolder();
    options.settings = std::make_shared<const ServiceSettings>(ServiceSettings::fromEnvironment());
    return options;
}

AppContext::AppContext(Options options) : options_(std::move(options)) {
    previous_ = std::exchange(installedContext, this);
    // Services built here may already reach those built before them through their accessors.
    settings_ = options_.settings
                    ? options_.settings
                    : std::make_shared<const ServiceSettings>(ServiceSettings::fromEnvironment());
    networkSession_ = std::make_shared<FixedNetworkSession>();
    delayScheduler_ =
        options_.delayScheduler ? std::move(options_.delayScheduler) : createTimerDelayScheduler();
    mediaScheduler_ = createSystemMediaScheduler(*delayScheduler_);
    preferences_ = std::make_unique<SpUtil>(options_.preferencesFile);
    entityRegistry_ = std::make_unique<ModelReflector>();
    database_ = std::make_unique<AppDatabase>(options_.databaseFolder, *entityRegistry_);
    httpClients_ = HttpClientRegistry::create(*settings_);
    httpManager_ = std::make_unique<HttpManager>();
    api_ = std::make_unique<API>();
    ossClient_ = std::make_unique<OssClient>();
    ossManager_ = std::make_unique<OSSManager>(OssSettings::fromEnvironment(),
                                               &OSSManager::fetchWithHttpManager);
    logger_ = std::make_unique<WindowsLogger>(Clock::system(), printToConsole);
    toasts_ = std::make_unique<ToastUtils>();
    eventBus_ = std::make_unique<EventBus>();
    serviceLocator_ = std::make_unique<ServiceLocator>();
    controllers_ = std::make_unique<ControllerRegistry>();
    providers_ = std::make_unique<GlobalProviders>();
    compute_ = std::make_unique<ComputeManager>();
    audioDesktopManager_ =
        std::make_unique<GlobalAudioDesktopManager>(createMediaEngine, *mediaScheduler_);
    audioService_ = std::make_unique<AudioService>();
    session_ = std::make_unique<SessionServices>();
    idleTimeout_ = std::make_unique<IdleTimeoutManager>(Clock::system());
    midnightReload_ = std::make_unique<MidnightReload>(Clock::system());
    studyTime_ = std::unique_ptr<StudyTimeManager>(new StudyTimeManager());
    regionSwitch_ = std::unique_ptr<RegionSwitchManager>(new RegionSwitchManager());
    evaluation_ = std::unique_ptr<EvaluationManager>(new EvaluationManager());
    wx_ = std::make_unique<WxManager>(createDesktopWxBinding());
}

AppContext::~AppContext() {
    if (installedContext != this) {
        qFatal("An application context is torn down while another one is installed");
    }
    // Work still in flight ends first, so the coroutines waiting for it run out while every
    // service they may reach is still there.
    if (compute_) {
        compute_->cancelAll();
    }
    if (httpClients_) {
        httpClients_->abortAll();
    }
    if (httpManager_) {
        httpManager_->abortAll();
    }
    // Their continuations are queued; run them now, while every service is still here.
    for (std::size_t before = tasks_.running() + 1; tasks_.running() < before;) {
        before = tasks_.running();
        QCoreApplication::sendPostedEvents();
    }
    tasks_.dropFinished();
    if (tasks_.running() > 0) {
        qWarning("%zu coroutines still wait for something at teardown", tasks_.running());
    }
    releaseStates();
    wx_.reset();
    evaluation_.reset();
    regionSwitch_.reset();
    studyTime_.reset();
    midnightReload_.reset();
    idleTimeout_.reset();
    session_.reset();
    audioService_.reset();
    audioDesktopManager_.reset();
    compute_.reset();
    providers_.reset();
    controllers_.reset();
    serviceLocator_.reset();
    eventBus_.reset();
    toasts_.reset();
    logger_.reset();
    ossManager_.reset();
    ossClient_.reset();
    api_.reset();
    httpManager_.reset();
    httpClients_.reset();
    database_.reset();
    entityRegistry_.reset();
    preferences_.reset();
    mediaScheduler_.reset();
    delayScheduler_.reset();
    networkSession_.reset();
    settings_.reset();
    releaseStates();
    installedContext = previous_;
}

void AppContext::releaseStates() {
    // Later states may use earlier ones; one destroyed here may still make another.
    while (!states_.empty()) {
        const std::shared_ptr<void> last = std::move(states_.back().object);
        states_.pop_back();
    }
}

AppContext& AppContext::current(const char* service) {
    if (!installedContext) {
        qFatal("%s is used with no application context installed", service);
    }
    return *installedContext;
}

bool AppContext::isInstalled() {
    return installedContext != nullptr;
}

AppContext& appContext() {
    return AppContext::current();
}

const ServiceSettings& AppContext::settings() const {
    if (!settings_) {
        qFatal("The service settings are used while the application context is torn down");
    }
    return *settings_;
}

void AppContext::setSettings(const ServiceSettings& settings) {
    settings_ = std::make_shared<const ServiceSettings>(settings);
}

const NetworkSession& AppContext::networkSession() const {
    if (!networkSession_) {
        qFatal("The network session is used while the application context is torn down");
    }
    return *networkSession_;
}

void AppContext::setNetworkSession(std::shared_ptr<const NetworkSession> session) {
    networkSession_ = session ? std::move(session) : std::make_shared<FixedNetworkSession>();
}

DelayScheduler& AppContext::delayScheduler() {
    return built(delayScheduler_, "The delay scheduler");
}

MediaScheduler& AppContext::mediaScheduler() {
    return built(mediaScheduler_, "The media scheduler");
}

SpUtil& AppContext::preferences() {
    return built(preferences_, "The preference store (SpUtil)");
}

ModelReflector& AppContext::entityRegistry() {
    return built(entityRegistry_, "The entity registry (ModelReflector)");
}

AppDatabase& AppContext::database() {
    return built(database_, "The database (AppDatabase)");
}

HttpClientRegistry& AppContext::httpClients() {
    if (!httpClients_) {
        qFatal("The HTTP clients are used while the application context is torn down");
    }
    return *httpClients_;
}

void AppContext::setHttpClients(std::shared_ptr<HttpClientRegistry> clients) {
    httpClients_ = clients ? std::move(clients) : HttpClientRegistry::create(settings());
}

HttpManager& AppContext::httpManager() {
    return built(httpManager_, "The HTTP manager (HttpManager)");
}

API& AppContext::api() {
    return built(api_, "The API");
}

OssClient& AppContext::ossClient() {
    return built(ossClient_, "The storage client (OssClient)");
}

OSSManager& AppContext::ossManager() {
    return built(ossManager_, "The storage manager (OSSManager)");
}

WindowsLogger& AppContext::logger() {
    return built(logger_, "The logger (WindowsLogger)");
}

ToastUtils& AppContext::toasts() {
    return built(toasts_, "The toasts (ToastUtils)");
}

EventBus& AppContext::eventBus() {
    return built(eventBus_, "The event bus (EventBus)");
}

ServiceLocator& AppContext::serviceLocator() {
    return built(serviceLocator_, "The service locator (ServiceLocator)");
}

ControllerRegistry& AppContext::controllers() {
    return built(controllers_, "The controller registry (ControllerRegistry)");
}

GlobalProviders& AppContext::providers() {
    return built(providers_, "The providers (GlobalProviders)");
}

ComputeManager& AppContext::compute() {
    return built(compute_, "The compute worker (ComputeManager)");
}

GlobalAudioDesktopManager& AppContext::audioDesktopManager() {
    return built(audioDesktopManager_, "The players' manager (GlobalAudioDesktopManager)");
}

AudioService& AppContext::audioService() {
    return built(audioService_, "The audio service (AudioService)");
}

const SessionServices& AppContext::session() const {
    if (!session_) {
        qFatal("The session services are used while the application context is torn down");
    }
    return *session_;
}

void AppContext::setSession(SessionServices services) {
    *session_ = std::move(services);
}

IdleTimeoutManager& AppContext::idleTimeout() {
    return built(idleTimeout_, "The idle timeout (IdleTimeoutManager)");
}

MidnightReload& AppContext::midnightReload() {
    return built(midnightReload_, "The midnight reload (MidnightReload)");
}

StudyTimeManager& AppContext::studyTime() {
    return built(studyTime_, "The study time (StudyTimeManager)");
}

RegionSwitchManager& AppContext::regionSwitch() {
    return built(regionSwitch_, "The region switch (RegionSwitchManager)");
}

EvaluationManager& AppContext::evaluation() {
    return built(evaluation_, "The evaluation manager (EvaluationManager)");
}

WxManager& AppContext::wx() {
    return built(wx_, "The WeChat manager (WxManager)");
}
