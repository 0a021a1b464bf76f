/*
 * Gives each test an application context of its own, with its files in a temporary folder and its
 * service addresses on loopback. A listener registered before main builds one context at test
 * start and drops it at test end. Contexts nest: constructing one makes it the innermost, which
 * current() returns, and destroying it brings back the one before. The use functions swap parts of
 * a context in place.
 */
#include "support/test_app_context.h"

#include <gtest/gtest.h>

#include <QDir>

#include "framework/delay_scheduler.h"
#include "framework/service_settings.h"
#include "http/network_session.h"
#include "main/app_composition.h"
#include "new/utils/session_services.h"
#include "utils/file_utils.h"

namespace {

// Head of a chain linked through previous_; null while no context lives.
TestAppContext* innermost = nullptr;

AppContext::Options testOptions(const QTemporaryDir& folder, std::unique_ptr<DelayScheduler> delays,
                                runtime::BinaryMessenger* messenger,
                                std::shared_ptr<MediaScheduler> media) {
    // An invalid temporary folder has an empty path, which would put these files in the working
    // directory, so the run aborts.
    if (!folder.isValid()) {
        qFatal("No temporary folder for the test's application context");
    }
    const QDir root(folder.path());
    AppContext::Options options;
    options.preferencesFile = root.filePath(QStringLiteral("preferences.json"));
    options.databaseFolder = root.filePath(QStringLiteral("databases"));
    options.logsFolder = root.filePath(QStringLiteral("logs"));
    options.pictureCacheFolder = root.filePath(QStringLiteral("cache/pictures"));
    options.settings = std::make_shared<const ServiceSettings>(TestAppContext::loopbackSettings());
    options.delayScheduler = std::move(delays);
    options.messenger = messenger;
    options.mediaScheduler = std::move(media);
    return options;
}

// Builds a fresh context around every test of the app's suites.
class TestAppContextListener : public ::testing::EmptyTestEventListener {
    // GoogleTest calls this before it constructs the fixture, so fixture constructors can already
    // use current().
    void OnTestStart(const ::testing::TestInfo&) override {
        context_ = std::make_unique<TestAppContext>();
    }
    void OnTestEnd(const ::testing::TestInfo&) override { context_.reset(); }

    std::unique_ptr<TestAppContext> context_;
};

const bool listenerInstalled = [] {
    ::testing::UnitTest::GetInstance()->listeners().Append(new TestAppContextListener);
    return true;
}();

}  // namespace

// Members initialise in declaration order: the folder exists before its path goes into the
// options, and innermost already names this object while the context is composed.
TestAppContext::TestAppContext(std::unique_ptr<DelayScheduler> delays,
                               runtime::BinaryMessenger* messenger,
                               std::shared_ptr<MediaScheduler> media)
    : previous_(std::exchange(innermost, this)),
      context_(
          composeAppContext(testOptions(folder_, std::move(delays), messenger, std::move(media)))) {
    // The user's folders too: each test starts with documents and audio folders of its own.
    const QDir root(folder_.path());
    FileUtils::Sources sources = FileUtils::Sources::platform();
    sources.documentsFolder = root.filePath(QStringLiteral("Documents"));
    sources.audioTempBase = root.filePath(QStringLiteral("tmp"));
    // The program's folder exists, as it does for a running program.
    root.mkpath(QStringLiteral("program"));
    sources.executableFolder = root.filePath(QStringLiteral("program"));
    sources.dataFolder = root.filePath(QStringLiteral("data"));
    FileUtils::setSources(sources);
}

TestAppContext::~TestAppContext() {
    // The context is torn down while its folder still exists. Contexts must go in reverse order of
    // construction: with A outside B, destroying A first would let B's destructor set innermost
    // back to the dead A.
    context_.reset();
    innermost = previous_;
}

TestAppContext& TestAppContext::current() {
    if (!innermost) {
        qFatal("No test application context: the test runs outside the app suites' listener");
    }
    return *innermost;
}

ServiceSettings TestAppContext::loopbackSettings() {
    // Port 9 (discard) on loopback: a request that nobody pointed elsewhere fails at once.
    const QString nowhere = QStringLiteral("http://127.0.0.1:9/");
    ServiceSettings settings = ServiceSettings::fromEnvironment();
    settings.apiBase = nowhere;
    settings.otherApiBase = nowhere;
    settings.contentBase = nowhere;
    settings.testServerBase = nowhere;
    return settings;
}

void TestAppContext::useSettings(const ServiceSettings& settings, const HttpClientLimits& limits) {
    // The clients are built from the settings, so both change together.
    context_->setSettings(std::make_shared<const ServiceSettings>(settings));
    context_->setHttpClients(HttpClientRegistry::create(settings, limits));
}

// A null session becomes a new FixedNetworkSession, so the context is not handed null.
void TestAppContext::useNetworkSession(std::shared_ptr<const NetworkSession> session) {
    context_->setNetworkSession(session ? std::move(session)
                                        : std::make_shared<FixedNetworkSession>());
}

void TestAppContext::useSessionServices(SessionServices services) {
    context_->session() = std::move(services);
}
