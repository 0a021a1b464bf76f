/*
 * Turns both public switches into one flagged request, sent through the messenger held in the
 * application context's options.
 */
#include "platform_channel/privacy_utils.h"

#include "framework/app_context.h"
#include "platform_channel/window_controls_platform_channel.h"

namespace {

void setPrivacy(bool isPrivacyMode) {
    // With a null messenger the request is dropped, without a log line.
    if (runtime::BinaryMessenger* messenger = appContext().options().messenger) {
        WindowControlsPlatformChannel::setWindowPrivacy(*messenger, isPrivacyMode);
    }
}

}  // namespace

namespace privacy_utils {

void turnOnPrivacyWindow() {
    setPrivacy(true);
}

void turnOffPrivacyWindow() {
    setPrivacy(false);
}

}  // namespace privacy_utils
