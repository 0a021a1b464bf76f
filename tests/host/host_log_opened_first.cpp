#include <gtest/gtest.h>

#include "host_log.h"

namespace {

// The process's log opens in the working directory of its first entry. The test main's working
// directory is a temporary folder, but some tests move it for a while: open the log first.
class HostLogOpenedFirst : public ::testing::Environment {
public:
    void SetUp() override { host::HostLog::instance(); }
};

const ::testing::Environment* const hostLogOpenedFirst =
    ::testing::AddGlobalTestEnvironment(new HostLogOpenedFirst);

}  // namespace
