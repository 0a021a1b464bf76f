#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

#include <QCoroTask>

#include <nlohmann/json.hpp>

#include "common/provider/global_providers.h"
#include "config/service_settings.h"
#include "lib_base/utils/preference_keys.h"
#include "lib_base/utils/sp_util.h"
#include "manager/compute_manager.h"
#include "new/utils/session_services.h"
#include "standin_server.h"
#include "test_app_context.h"
#include "utils/random_source.h"

// A chance that always draws the same value.
class FixedRandomSource : public RandomSource {
public:
    explicit FixedRandomSource(double value) : value_(value) {}
    double nextDouble() const override { return value_; }

private:
    double value_;
};

// The mock-exam providers' tests: the API and the content host on the test's own stand-in, the
// compute worker running, the providers' container set and a learner signed in.
class MachineExamStandinTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(server.isRunning());
        try {
            globalProvider().container();
        } catch (const std::logic_error&) {
            globalProvider().setContainer(std::make_shared<ProviderContainer>());
        }
        ServiceSettings settings = TestAppContext::loopbackSettings();
        settings.apiBase = server.baseUrl().toString();
        settings.contentBase = server.url(QStringLiteral("/content/")).toString();
        TestAppContext::current().useSettings(settings);
        QCoro::waitFor(TestAppContext::current().context().compute().initialize());
        signIn({{"userId", "u42"}});
    }

    void signIn(const nlohmann::ordered_json& user) {
        sessionStore().putObject(PreferenceKeys::userInfo, user);
    }

    StandinServer server;
};
