#pragma once

// The window's screen-capture protection, asked of the window-controls channel; without the
// host's channels (or a handler for them) nothing happens.
namespace privacy_utils {

void turnOnPrivacyWindow();
void turnOffPrivacyWindow();

}  // namespace privacy_utils
