/*
 * Sends window requests that report nothing back: both methods return void, so a caller cannot
 * learn the outcome.
 */
#include "platform_channel/window_controls_platform_channel.h"

#include "plugins/channels/platform_channel_call.h"
#include "utils/clog.h"

void WindowControlsPlatformChannel::setWindowLandSpace(
    runtime::BinaryMessenger& messenger, const std::function<void()>& refreshExamPage) {
    clog(QStringLiteral("WindowControlsPlatformChannel invoke: setWindowLandSpace"));
    sendUnobserved(messenger, "com.kavro.windowControls", "setWindowLandSpace");
    // Runs right after the send, without waiting for a reply. An empty callback is skipped,
    // because calling an empty std::function throws.
    if (refreshExamPage) {
        refreshExamPage();
    }
}

void WindowControlsPlatformChannel::setWindowPrivacy(runtime::BinaryMessenger& messenger,
                                                     bool isPrivacyMode) {
    clog(QStringLiteral("WindowControlsPlatformChannel invoke: setWindowPrivacy"));
    runtime::EncodableMap arguments{{"isPrivacyMode", isPrivacyMode}};
    sendUnobserved(messenger, "com.kavro.windowControls", "setWindowPrivacy", std::move(arguments));
}
