#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <utility>

#include <QCoroTask>

#include <nlohmann/json.hpp>

#include "framework/global_providers.h"
#include "framework/service_settings.h"
#include "lib_base/utils/preference_keys.h"
#include "lib_base/utils/sp_util.h"
#include "new/utils/session_services.h"
#include "standin_server.h"
#include "support/provider_container.h"
#include "support/test_app_context.h"
#include "utils/compute_manager.h"
#include "utils/random_source.h"

// A chance that always draws the same value.
class FixedRandomSource : public RandomSource {
public:
    explicit FixedRandomSource(double value) : value_(value) {}
    double nextDouble() const override { return value_; }

private:
    double value_;
};

// The failure of a task, or the empty text when it succeeds; waitFor alone would hang on a throw.
inline QCoro::Task<QString> machineExamFailureOf(QCoro::Task<void> task) {
    try {
        co_await std::move(task);
    } catch (const std::exception& error) {
        co_return QString::fromUtf8(error.what());
    }
    co_return QString();
}

// The providers' container set, and the API and the content host on the given stand-in.
inline void useStandinServices(const StandinServer& server) {
    installProviderContainer();
    ServiceSettings settings = TestAppContext::loopbackSettings();
    settings.apiBase = server.baseUrl().toString();
    settings.contentBase = server.url(QStringLiteral("/content/")).toString();
    TestAppContext::current().useSettings(settings);
}

// The mock-exam providers' tests: the API and the content host on the test's own stand-in, the
// compute worker running, the providers' container set and a learner signed in.
class MachineExamStandinTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(server.isRunning());
        useStandinServices(server);
        QCoro::waitFor(TestAppContext::current().context().compute().initialize());
        signIn({{"userId", "u42"}});
    }

    void signIn(const nlohmann::ordered_json& user) {
        sessionStore().putObject(PreferenceKeys::userInfo, user);
    }

    StandinServer server;
};
