#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

namespace quillon {

// One line of the library's log "soe_sdk.log": items joined by blanks after a local time stamp.
// Only the component lines of the offline path and a few markers pass the filter.
void logFile(std::initializer_list<std::string_view> items);
std::string getSDKLogPath();
void setLogSwitch(bool enabled);

// Diagnostics that never reach the log file; they go to standard output.
void console(const std::string& text);

}  // namespace quillon
