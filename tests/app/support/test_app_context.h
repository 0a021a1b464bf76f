#pragma once

#include <memory>

#include <QString>
#include <QTemporaryDir>

#include "framework/app_context.h"
#include "framework/delay_scheduler.h"
#include "http/http.h"

class MediaScheduler;
class NetworkSession;
class SpUtil;
struct ServiceSettings;
struct SessionServices;

namespace runtime {
class BinaryMessenger;
}  // namespace runtime

// A fresh application context for a test: its files and the user's folders in a temporary
// folder, the service addresses on a loopback port where nothing answers until a test points
// them at its stand-in, and, when the test gives one, its own delay scheduler. Every app test
// runs inside one (the test listener builds it); a test that needs another builds its own,
// which stands in for the outer one until it is destroyed.
class TestAppContext {
public:
    // `media`, when given, is the recorders' and players' clock.
    explicit TestAppContext(std::unique_ptr<DelayScheduler> delays = nullptr,
                            runtime::BinaryMessenger* messenger = nullptr,
                            std::shared_ptr<MediaScheduler> media = nullptr);
    ~TestAppContext();
    TestAppContext(const TestAppContext&) = delete;
    TestAppContext& operator=(const TestAppContext&) = delete;

    // The innermost context of the running test.
    static TestAppContext& current();

    AppContext& context() { return *context_; }
    QString folder() const { return folder_.path(); }

    // Points the settings and every HTTP client at `settings`.
    void useSettings(const ServiceSettings& settings, const HttpClientLimits& limits = {});
    void useNetworkSession(std::shared_ptr<const NetworkSession> session);
    void useSessionServices(SessionServices services);

    // The loopback settings a fresh context starts with.
    static ServiceSettings loopbackSettings();

private:
    QTemporaryDir folder_;
    TestAppContext* previous_ = nullptr;
    std::unique_ptr<AppContext> context_;
};

// The preference store of the running test's innermost context.
inline SpUtil& testPreferences() {
    return TestAppContext::current().context().preferences();
}

// A scheduler of the given kind for a test context to own, left reachable through `seen`.
template <class Scheduler>
std::unique_ptr<DelayScheduler> ownedScheduler(Scheduler*& seen) {
    auto made = std::make_unique<Scheduler>();
    seen = made.get();
    return made;
}
