// The backtrace back end is a library of its own; it reads names and lines from debug data.
#define BOOST_STACKTRACE_LINK
#include "utils/stack_trace.h"

#include <boost/stacktrace.hpp>

QString currentStackTrace() {
    // The first frame is this function.
    return QString::fromStdString(boost::stacktrace::to_string(
        boost::stacktrace::stacktrace(1, static_cast<std::size_t>(-1))));
}
