/*
 * Hands each message to the shared WindowsLogger, caller's location included.
 */
#include "utils/clog.h"

#include "utils/windows_logger.h"

void clog(const QString& message, const QString& tag, std::source_location caller) {
    WindowsLogger::instance().log(message, tag, caller);
}
