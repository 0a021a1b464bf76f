/*
 * Checks how platform channel clients behave when the desktop host does or does not answer them.
 * Clients that wait for a result are run as coroutines, with their outcome turned into text so
 * that one table covers both a returned value and a thrown error. The calls whose result is not
 * awaited are checked separately, through a page refresh that has to happen without any handler.
 */
#include <gtest/gtest.h>

#include "channel/engine_messenger.h"
#include "channel/method_channel.h"
#include "platform_channel/huawei_login_platform_channel.h"
#include "platform_channel/permission_platform_channel.h"
#include "platform_channel/scheme_platform_channel.h"
#include "platform_channel/window_controls_platform_channel.h"
#include "plugins/channels/platform_channel_call.h"
#include "support/audio_test_fakes.h"
#include "support/fake_speech_host.h"

namespace {

// The exception surfaces at the co_await, so the await has to stay inside the try. Other
// exceptions are not caught here and pass on to the caller.
QCoro::Task<QString> outcomeOf(QCoro::Task<bool> call) {
    try {
        co_return (co_await std::move(call)) ? QStringLiteral("true") : QStringLiteral("false");
    } catch (const MissingPluginError&) {
        co_return QStringLiteral("missing handler");
    }
}

struct HandlerCase {
    const char* name;
    std::function<void(runtime::MethodResult&)> reply;  // empty: no handler
    const char* outcome;
};

TEST(DesktopUnhandledChannels, WaitingClientsFailOnlyForWantOfAHandler) {
    const HandlerCase cases[] = {
        {"noHandler", {}, "missing handler"},
        {"platformError", [](runtime::MethodResult& r) { r.error("DENIED"); }, "false"},
        {"noReply", [](runtime::MethodResult& r) { r.success(); }, "false"},
        {"granted", [](runtime::MethodResult& r) { r.success(true); }, "true"},
    };
    FakeMediaScheduler scheduler;
    // A new messenger for each case keeps a handler set in one case from answering the next.
    for (const HandlerCase& handler : cases) {
        runtime::EngineMessenger messenger;
        runtime::MethodChannel scheme(messenger, "com.kavro.scheme");
        runtime::MethodChannel permission(messenger, "com.kavro.permission");
        // An empty function leaves both channels unregistered, which is the one case expected to
        // throw. An error reply and a reply without a value both end as false.
        if (handler.reply) {
            const auto answer = [reply = handler.reply](const runtime::MethodCall&,
                                                        std::unique_ptr<runtime::MethodResult> r) {
                reply(*r);
            };
            scheme.setMethodCallHandler(answer);
            permission.setMethodCallHandler(answer);
        }
        EXPECT_EQ(driveTask(outcomeOf(SchemePlatformChannel::openScheme(messenger, "weixin://")),
                            scheduler),
                  QString::fromUtf8(handler.outcome))
            << handler.name;
        EXPECT_EQ(
            driveTask(outcomeOf(PermissionPlatformChannel::requestMicro(messenger)), scheduler),
            QString::fromUtf8(handler.outcome))
            << handler.name;
    }
}

TEST(DesktopUnhandledChannels, TheOrientationSwitchStillRefreshesTheExamPage) {
    runtime::EngineMessenger messenger;
    int refreshed = 0;
    WindowControlsPlatformChannel::setWindowLandSpace(messenger, [&refreshed] { ++refreshed; });
    WindowControlsPlatformChannel::setWindowPrivacy(messenger, true);
    HuaweiLoginPlatformChannel::pushHuaweiLogin(messenger, "138****0000");
    FakeMediaScheduler scheduler;
    // Nothing here awaits the three calls, so the clock is turned to let their pending work run.
    // The refresh must come exactly once.
    turnClock(scheduler, 100);
    EXPECT_EQ(refreshed, 1);
}

}  // namespace
