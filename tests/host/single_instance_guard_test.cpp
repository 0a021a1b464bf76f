#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QSignalSpy>
#include <QTest>
#include <cstring>

#include "host_test_fakes.h"
#include "single_instance_guard.h"

namespace {

using host::SingleInstanceGuard;

QString uniqueGuardName() {
    static int counter = 0;
    return QStringLiteral("sonara_guard_test_%1_%2")
        .arg(QCoreApplication::applicationPid())
        .arg(++counter);
}

// A socket file with nobody listening, as a crashed instance leaves it.
bool leaveStaleSocket(const QString& path) {
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const QByteArray encoded = QFile::encodeName(path);
    std::strncpy(address.sun_path, encoded.constData(), sizeof address.sun_path - 1);
    const bool bound = ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    ::close(fd);
    return bound && QFileInfo::exists(path);
}

class SingleInstanceGuardTest : public ::testing::Test {
protected:
    QString name = uniqueGuardName();
    SingleInstanceGuard first{name};
    QSignalSpy raiseRequests{&first, &SingleInstanceGuard::raiseRequested};
};

TEST_F(SingleInstanceGuardTest, SecondStartYieldsAndAsksTheFirstToRaise) {
    ASSERT_FALSE(first.yieldToRunningInstance());
    SingleInstanceGuard second(name);
    EXPECT_TRUE(second.yieldToRunningInstance());
    EXPECT_TRUE(QTest::qWaitFor([&] { return raiseRequests.count() == 1; }, 5000));
}

TEST_F(SingleInstanceGuardTest, SocketIsForItsUserOnly) {
    ASSERT_FALSE(first.yieldToRunningInstance());
    const QFileInfo socket(QDir(QDir::tempPath()).filePath(name));
    ASSERT_TRUE(socket.exists());
    const auto othersAccess = QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup |
                              QFile::ReadOther | QFile::WriteOther | QFile::ExeOther;
    EXPECT_FALSE(socket.permissions() & othersAccess);
}

TEST_F(SingleInstanceGuardTest, StaleSocketIsTakenOver) {
    ASSERT_TRUE(leaveStaleSocket(QDir(QDir::tempPath()).filePath(name)));
    EXPECT_FALSE(first.yieldToRunningInstance());
    // The takeover really holds the name.
    SingleInstanceGuard second(name);
    EXPECT_TRUE(second.yieldToRunningInstance());
    EXPECT_TRUE(QTest::qWaitFor([&] { return raiseRequests.count() == 1; }, 5000));
}

TEST_F(SingleInstanceGuardTest, SecondStartRestoresTheMinimisedWindow) {
    ASSERT_FALSE(first.yieldToRunningInstance());
    HostWindowHarness harness;
    QObject::connect(&first, &SingleInstanceGuard::raiseRequested, &harness.window,
                     &host::HostWindow::RestoreAndRaise);
    ASSERT_TRUE(harness.create());
    ASSERT_TRUE(QTest::qWaitFor([&] { return harness.window.isVisible(); }, 5000));
    harness.window.showMinimized();

    SingleInstanceGuard second(name);
    EXPECT_TRUE(second.yieldToRunningInstance());
    EXPECT_TRUE(QTest::qWaitFor([&] { return !harness.window.isMinimized(); }, 5000));
    EXPECT_TRUE(harness.window.isVisible());
}

TEST_F(SingleInstanceGuardTest, SecondStartBeforeTheWindowExistsChangesNothing) {
    ASSERT_FALSE(first.yieldToRunningInstance());
    HostWindowHarness harness;
    QObject::connect(&first, &SingleInstanceGuard::raiseRequested, &harness.window,
                     &host::HostWindow::RestoreAndRaise);

    SingleInstanceGuard second(name);
    EXPECT_TRUE(second.yieldToRunningInstance());
    ASSERT_TRUE(QTest::qWaitFor([&] { return raiseRequests.count() == 1; }, 5000));
    EXPECT_FALSE(harness.window.isVisible());
    EXPECT_FALSE(harness.window.hasTopLevel());
}

}  // namespace
