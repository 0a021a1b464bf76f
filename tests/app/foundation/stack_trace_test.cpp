/*
 * Checks that currentStackTrace names its caller and the test above it while leaving itself out of
 * the text.
 */
#include <gtest/gtest.h>

#include <QString>

#include "utils/stack_trace.h"

namespace {

// noinline keeps this function as a frame of its own; once inlined, its name could be missing from
// the trace.
[[gnu::noinline]] QString traceOfANamedCaller() {
    return currentStackTrace();
}

TEST(StackTraceTest, NamesTheCallerAndTheCallsAboveIt) {
    const QString trace = traceOfANamedCaller();
    EXPECT_TRUE(trace.contains(QStringLiteral("traceOfANamedCaller"))) << trace.toStdString();
    EXPECT_TRUE(trace.contains(QStringLiteral("NamesTheCallerAndTheCallsAboveIt")))
        << trace.toStdString();
    // The trace begins at its caller, not inside the helper.
    EXPECT_FALSE(trace.contains(QStringLiteral("currentStackTrace"))) << trace.toStdString();
    EXPECT_GT(trace.count(u'\n'), 2);
}

}  // namespace
