/*
 * Runs the same checks against three plugin libraries that answer a single method, the platform
 * version. For each one the fixture builds a new engine and registers just that plugin through its
 * C entry point, then calls go through the engine's messenger. As nothing else is registered, a
 * call on another plugin's channel must not succeed.
 */
#include <gtest/gtest.h>

#include <string>

#include "../host/method_call_helper.h"
#include "engine/engine.h"
#include "engine/plugin_registrar.h"
#include "platform/os_version.h"
#include "stub_plugins.h"

namespace {

using runtime::EncodableList;
using runtime::EncodableMap;
using runtime::EncodableValue;

struct StubCase {
    const char* pluginName;
    void (*registerWithRegistrar)(runtime::PluginRegistrar*);
    const char* channel;
};

// Supplies the test parameters and also serves as the list of foreign channels in the isolation
// test.
const StubCase kStubs[] = {
    {"NerioSdkPluginCApi", NerioSdkPluginCApiRegisterWithRegistrar, "nerio_sdk"},
    {"TesselPluginCApi", TesselPluginCApiRegisterWithRegistrar, "tessel_eval"},
    {"QuorinPluginCApi", QuorinPluginCApiRegisterWithRegistrar, "quorin_osr"},
};

class StubPlugin : public ::testing::TestWithParam<StubCase> {
protected:
    void SetUp() override {
        GetParam().registerWithRegistrar(&engine.registrarForPlugin(GetParam().pluginName));
    }

    runtime::MethodResponse call(const std::string& channel, const std::string& method,
                                 EncodableValue arguments = {}) {
        return callMethod(engine.messenger(), channel, method, std::move(arguments));
    }

    runtime::Engine engine{runtime::RuntimeProject{}};
};

TEST_P(StubPlugin, AnswersThePlatformVersionWhateverTheArguments) {
    // Computed with the runtime's own functions, so the test does not depend on the system it runs
    // on.
    const std::string expected = runtime::platformVersionText(runtime::currentOsVersion());
    // Null, a map and a list: the arguments must neither be required nor change the answer.
    for (const EncodableValue& arguments :
         {EncodableValue(), EncodableValue(EncodableMap{{"key", "value"}}),
          EncodableValue(EncodableList{1, "two"})}) {
        const runtime::MethodResponse response =
            call(GetParam().channel, "getPlatformVersion", arguments);
        ASSERT_TRUE(response.isSuccess());
        EXPECT_EQ(replyText(response), expected);
    }
}

TEST_P(StubPlugin, OtherMethodsAreNotImplemented) {
    // Names must match exactly: differences in case, a trailing character and an empty name are
    // refused.
    for (const char* method :
         {"GetPlatformVersion", "getplatformversion", "getPlatformVersion2", "", "stop"}) {
        EXPECT_TRUE(call(GetParam().channel, method).isNotImplemented()) << method;
    }
}

TEST_P(StubPlugin, AnswersOnlyItsOwnChannel) {
    for (const StubCase& other : kStubs) {
        // Converted to a string so that the text is compared and not the two pointers.
        const bool own = std::string(other.channel) == GetParam().channel;
        EXPECT_EQ(call(other.channel, "getPlatformVersion").isSuccess(), own) << other.channel;
    }
}

// Channel names double as test names, so they may hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Libraries, StubPlugin, ::testing::ValuesIn(kStubs),
                         [](const auto& info) { return std::string(info.param.channel); });

TEST(StubPluginExport, IgnoresANullRegistrar) {
    // There is nothing to assert: the test passes if the call returns without crashing.
    NerioSdkPluginCApiRegisterWithRegistrar(nullptr);
}

}  // namespace
