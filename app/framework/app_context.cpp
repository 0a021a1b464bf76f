/*
 * Keeps the app's shared services in one object and makes that object reachable from everywhere
 * through a process-wide pointer. Constructing a context installs it and remembers the one before;
 * destroying it ends running work, releases states and services in a fixed order and puts the
 * earlier context back. The getters go through one helper that aborts when a service is absent, so
 * their references are not null. Contexts must be destroyed in the reverse order of their
 * construction.
 */
#include "framework/app_context.h"

#include <QCoreApplication>
#include <QtGlobal>

namespace {

// The only process-wide mutable state of the app: which context is installed.
AppContext* installedContext = nullptr;

// qFatal ends the process, so the dereference below is not reached with an empty pointer. The
// reference returned does not keep the service alive.
template <class T>
T& built(const std::shared_ptr<T>& member, const char* service) {
    if (!member) {
        qFatal("%s is used while the application context is not built or already torn down",
               service);
    }
    return *member;
}

}  // namespace

// exchange installs this context and returns the one it displaces. With A installed, constructing
// B gives B.previous_ = A, and destroying B makes A current again.
AppContext::AppContext(Options options)
    : options_(std::move(options)), previous_(std::exchange(installedContext, this)) {}

AppContext::~AppContext() {
    // Checked before anything is released: destroying A while B is installed would leave B
    // pointing back to a dead context.
    if (installedContext != this) {
        qFatal("An application context is torn down while another one is installed");
    }
    // Work still in flight ends first, so the coroutines waiting for it run out while every
    // service they may reach is still there. Their continuations are queued: run them now, and
    // end what they start in turn (a request on a registry set meanwhile), until none ends.
    const auto endRound = [this] {
        // The hook is optional, so a context without one still gets its queued events run.
        if (endWorkInFlight_) {
            endWorkInFlight_();
        }
        // Delivers the events posted in this thread at once, without returning to the event loop.
        // Finished tasks are dropped afterwards, when the resumed coroutines have had their chance
        // to end.
        QCoreApplication::sendPostedEvents();
        tasks_.dropFinished();
    };
    std::size_t before = 0;
    // Repeats while a round lowers the count. With 5 running, a round that leaves 3 leads to
    // another; if that also leaves 3, the loop stops. Coroutines that never end therefore cannot
    // hold up teardown for ever.
    do {
        before = tasks_.running();
        endRound();
    } while (tasks_.running() < before);
    // The last round may have started work that ended none of its own (the start-up steps set
    // up the clients again): its continuations run now too, not in a later context.
    endRound();
    // Leftover coroutines bring a warning, not an abort, and teardown goes on.
    if (tasks_.running() > 0) {
        qWarning("%zu coroutines still wait for something at teardown", tasks_.running());
    }
    // States go while all services are still in place, because their destructors may use them.
    releaseStates();
    // From here the order matters: once a member is reset, its getter aborts, so a service's
    // destructor may reach just those released further down. The API, for example, can still use
    // the HTTP manager but no longer the toasts. A reset gives up this context's share; an object
    // with another owner lives on.
    shell_.reset();
    controls_.reset();
    evaluationRun_.reset();
    recordUtils_.reset();
    testEngine_.reset();
    nerioEngine_.reset();
    unsavedResults_.reset();
    wordPinyinMatches_.reset();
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
    ossManager_.reset();
    ossClient_.reset();
    api_.reset();
    httpManager_.reset();
    httpClients_.reset();
    // Registries replaced earlier are kept until now, after the API and the HTTP manager that may
    // have used them.
    replacedHttpClients_.clear();
    database_.reset();
    entityRegistry_.reset();
    preferences_.reset();
    pictureRasters_.reset();
    mediaScheduler_.reset();
    delayScheduler_.reset();
    networkSession_.reset();
    settings_.reset();
    // Catches states that were made while the services above were being destroyed.
    releaseStates();
    localRecordDamageNotice_.reset();
    // The logger goes last so that the destructors above can still write to it.
    logger_.reset();
    // Put back at the very end, so that code run by the destructors above still finds this
    // context.
    installedContext = previous_;
}

void AppContext::releaseStates() {
    // Later states may use earlier ones; one destroyed here may still make another.
    while (!states_.empty()) {
        // The state is taken out of the list before it dies at the end of the pass, so its
        // destructor can add to the list. With A and B stored, B goes first; if it makes C, C goes
        // next and A last.
        const std::shared_ptr<void> last = std::move(states_.back().object);
        states_.pop_back();
    }
}

// The service name serves the abort message alone and plays no part in the lookup.
AppContext& AppContext::current(const char* service) {
    if (!installedContext) {
        qFatal("%s is used with no application context installed", service);
    }
    return *installedContext;
}

// Lets code ask first where current would abort.
bool AppContext::isInstalled() {
    return installedContext != nullptr;
}

AppContext& appContext() {
    return AppContext::current();
}

const ServiceSettings& AppContext::settings() const {
    return built(settings_, "The service settings");
}

// A null is refused here, at the place of the mistake, rather than at a later read. Replacing the
// settings may destroy the old object, so do not hold a reference from settings() across this
// call.
void AppContext::setSettings(std::shared_ptr<const ServiceSettings> settings) {
    if (!settings) {
        qFatal("The application context is given no service settings");
    }
    settings_ = std::move(settings);
}

const NetworkSession& AppContext::networkSession() const {
    return built(networkSession_, "The network session");
}

void AppContext::setNetworkSession(std::shared_ptr<const NetworkSession> session) {
    if (!session) {
        qFatal("The application context is given no network session");
    }
    networkSession_ = std::move(session);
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
    return built(httpClients_, "The HTTP clients");
}

void AppContext::setHttpClients(std::shared_ptr<HttpClientRegistry> clients) {
    if (!clients) {
        qFatal("The application context is given no HTTP clients");
    }
    // The old registry is parked, not destroyed, since requests may still be using it. Setting A,
    // B, B parks A once: the second B equals the current one and is skipped.
    if (httpClients_ && httpClients_ != clients) {
        replacedHttpClients_.push_back(std::move(httpClients_));
    }
    httpClients_ = std::move(clients);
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

PictureRasterCache& AppContext::pictureRasters() {
    return built(pictureRasters_, "The picture raster cache (PictureRasterCache)");
}

// Usable until nearly the end of teardown, unlike the other services.
WindowsLogger& AppContext::logger() {
    return built(logger_, "The logger (WindowsLogger)");
}

LocalRecordDamageNotice& AppContext::localRecordDamageNotice() {
    return built(localRecordDamageNotice_, "The local record damage notice");
}

ToastUtils& AppContext::toasts() {
    return built(toasts_, "The toasts (ToastUtils)");
}

// Outlives the controllers and providers at teardown, so their destructors can still reach it.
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

// The const overload gives read access through a const context; both overloads return the same
// object.
const SessionServices& AppContext::session() const {
    return built(session_, "The session services");
}

SessionServices& AppContext::session() {
    return built(session_, "The session services");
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

WordPinyinMatchService& AppContext::wordPinyinMatches() {
    return built(wordPinyinMatches_, "The word pinyin matches (WordPinyinMatchService)");
}

UnsavedResults& AppContext::unsavedResults() {
    return built(unsavedResults_, "The unsaved results (UnsavedResults)");
}

NerioEnginePlatformChannel& AppContext::nerioEngine() {
    return built(nerioEngine_, "The speech channel client (NerioEnginePlatformChannel)");
}

TestEngineUtils& AppContext::testEngine() {
    return built(testEngine_, "The engine facade (TestEngineUtils)");
}

RecordUtils& AppContext::recordUtils() {
    return built(recordUtils_, "The stream recorder (RecordUtils)");
}

// Handed out as const, so callers can read the run but not replace or change it through this
// reference.
const EvaluationRun& AppContext::evaluationRun() const {
    return built(evaluationRun_, "The evaluation run (EvaluationRun)");
}

ControlsServices& AppContext::controls() {
    return built(controls_, "The controls' services (ControlsServices)");
}

// First service to be released at teardown, yet still present while work in flight is being ended.
const ShellServices& AppContext::shell() {
    return built(shell_, "The shell's services (ShellServices)");
}
