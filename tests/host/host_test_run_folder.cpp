#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>
#include <memory>

#include "host_log.h"

namespace {

// The host tests run in a temporary working directory, as the program runs in its own: the
// process's log, opened in the working directory, then lands there and not in the build tree.
// It is opened before the first test, since some tests move the working directory for a while.
class HostTestRunFolder : public ::testing::Environment {
public:
    void SetUp() override {
        folder_ = std::make_unique<QTemporaryDir>();
        previous_ = QDir::currentPath();
        if (!folder_->isValid() || !QDir::setCurrent(folder_->path())) {
            qFatal("No temporary working directory for the host tests");
        }
        host::HostLog::instance();
    }

    void TearDown() override {
        QDir::setCurrent(previous_);
        folder_.reset();
    }

private:
    std::unique_ptr<QTemporaryDir> folder_;
    QString previous_;
};

const ::testing::Environment* const runFolder =
    ::testing::AddGlobalTestEnvironment(new HostTestRunFolder);

}  // namespace
