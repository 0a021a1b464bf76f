/*
 * Checks the application's side of two native bridges. The channel tests pair a
 * MethodChannelLibBase with a local EngineMessenger that has no native side, so a method call must
 * fail, while events can be decoded directly or injected through the messenger as encoded
 * envelopes. The permission test replaces the microphone request with a canned answer and records
 * which callback ran.
 */
#include <optional>
#include <string>
#include <vector>

#include <QCoreApplication>
#include <QCoroTask>
#include <QTest>

#include <gtest/gtest.h>

#include "channel/engine_messenger.h"
#include "codec/standard_codec.h"
#include "lib_base/lib_base.h"
#include "lib_permission/permission_util.h"

namespace {

using runtime::EncodableMap;
using runtime::EncodableValue;

// Turns the outcome into text: the error's message on failure, an empty string on success. An
// unexpected success therefore fails the caller's search for the exception name.
QCoro::Task<std::string> libBaseStartFailure(MethodChannelLibBase* libBase) {
    try {
        co_await libBase->startDarkModeListening();
    } catch (const LibBaseChannelError& error) {
        co_return error.what();
    }
    co_return std::string();
}

TEST(LibBaseChannelTest, StartCallsFailWithoutANativeHandler) {
    runtime::EngineMessenger messenger;
    MethodChannelLibBase libBase(messenger);
    EXPECT_NE(QCoro::waitFor(libBaseStartFailure(&libBase)).find("MissingPluginException"),
              std::string::npos);
}

TEST(LibBaseChannelTest, EventsDecodeAsTheirStates) {
    struct DarkCase {
        EncodableValue event;
        std::optional<DarkModeState> state;
    };
    // An event of another type counts as light even when its flag is true. No state at all comes
    // from a flag that is not a bool, or from an event that is not a map.
    const std::vector<DarkCase> darkCases{
        {EncodableMap{{"type", "darkModeChange"}, {"isDarkMode", true}}, DarkModeState::dark},
        {EncodableMap{{"type", "darkModeChange"}, {"isDarkMode", false}}, DarkModeState::light},
        {EncodableMap{{"type", "other"}, {"isDarkMode", true}}, DarkModeState::light},
        {EncodableMap{{"type", "darkModeChange"}, {"isDarkMode", "yes"}}, std::nullopt},
        {EncodableValue(std::string("dark")), std::nullopt},
    };
    for (const DarkCase& darkCase : darkCases) {
        EXPECT_EQ(MethodChannelLibBase::darkModeFromEvent(darkCase.event), darkCase.state);
    }
    EXPECT_EQ(MethodChannelLibBase::appStateFromEvent(std::string("foreground")),
              AppState::foreground);
    // A state text other than the expected "foreground", here "resumed", reads as background.
    EXPECT_EQ(MethodChannelLibBase::appStateFromEvent(std::string("resumed")),
              AppState::background);
    EXPECT_EQ(darkModeStateText(DarkModeState::dark), "DarkModeState.dark");
}

TEST(LibBaseChannelTest, AStreamDeliversWhatTheNativeSideSends) {
    runtime::EngineMessenger messenger;
    MethodChannelLibBase libBase(messenger);
    std::vector<DarkModeState> states;
    QObject::connect(&libBase, &MethodChannelLibBase::darkModeChanged,
                     [&states](DarkModeState state) { states.push_back(state); });
    // The stream has to be asked for before the message is sent, so that a receiver for the
    // channel exists.
    libBase.darkModeStream();
    libBase.darkModeStream();  // kept, not made twice

    // The message takes the form the native side would use: the event map wrapped in a success
    // envelope, sent on the dark mode channel's name.
    messenger.send("lib_base_dark_mode",
                   runtime::StandardMethodCodec::encodeSuccessEnvelope(
                       EncodableMap{{"type", "darkModeChange"}, {"isDarkMode", true}}),
                   {});
    // Delivery may need turns of the event loop, so the test waits up to a second for the first
    // state.
    ASSERT_TRUE(QTest::qWaitFor([&states] { return !states.empty(); }, 1000));
    // One message gives one state, although the stream was asked for twice.
    EXPECT_EQ(states, std::vector<DarkModeState>({DarkModeState::dark}));
}

TEST(PermissionUtilTest, RunsExactlyTheActionOfTheStatus) {
    struct PermissionCase {
        std::optional<PermissionStatus> status;
        const char* action;
    };
    const std::vector<PermissionCase> cases{
        {PermissionStatus::granted, "granted"},
        {PermissionStatus::limited, "granted"},
        {PermissionStatus::denied, "denied"},
        {PermissionStatus::restricted, "denied"},
        {PermissionStatus::provisional, "denied"},
        {std::nullopt, "denied"},
        {PermissionStatus::permanentlyDenied, "settings"},
    };
    for (const PermissionCase& permissionCase : cases) {
        PermissionUtil::setMicrophoneRequest(
            [status = permissionCase.status]() -> QCoro::Task<std::optional<PermissionStatus>> {
                // The inner lambda captures nothing and takes the status as a parameter, which is
                // copied into the coroutine's frame. A captured value would live in the closure,
                // which can be gone before the coroutine resumes.
                return [](std::optional<PermissionStatus> answer)
                           -> QCoro::Task<std::optional<PermissionStatus>> {
                    co_return answer;
                }(status);
            });
        QStringList ran;
        QCoro::waitFor(PermissionUtil::requestRecordingPermission([&ran] { ran << "denied"; },
                                                                  [&ran] { ran << "granted"; },
                                                                  [&ran] { ran << "settings"; }));
        // Comparing the whole list catches a second callback as well as a wrong one.
        EXPECT_EQ(ran, QStringList({permissionCase.action}));
    }
    // Permanently denied without its action runs neither of the others.
    QStringList ran;
    QCoro::waitFor(PermissionUtil::requestRecordingPermission([&ran] { ran << "denied"; },
                                                              [&ran] { ran << "granted"; }));
    EXPECT_TRUE(ran.isEmpty());
    // The request is set on the class, not on an object, so the last canned answer would otherwise
    // outlast this test.
    PermissionUtil::setMicrophoneRequest({});
}

}  // namespace
