#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QLocalSocket>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QTest>

namespace {

constexpr int kProcessTimeoutMs = 20000;

// Runs the built program offscreen, with temporary and runtime folders of its own so that its
// single-instance socket cannot meet that of any other run.
class HostProcessTest : public ::testing::Test {
protected:
    void start(QProcess& process,
               const QString& program = QStringLiteral(SONARA_RUN_DIR "/Sonara")) {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("QT_QPA_PLATFORM", "offscreen");
        environment.insert("TMPDIR", tempDir.path());
        environment.insert("XDG_RUNTIME_DIR", tempDir.path());
        process.setProcessEnvironment(environment);
        process.setWorkingDirectory(tempDir.path());
        process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        process.start(program, {});
        ASSERT_TRUE(process.waitForStarted(kProcessTimeoutMs));
    }

    bool listensOnTheInstanceSocket() const {
        QLocalSocket probe;
        probe.connectToServer(QDir(tempDir.path()).filePath("app_single_instance_mutex"));
        return probe.waitForConnected(100);
    }

    void TearDown() override {
        for (QProcess* process : {&first, &second}) {
            if (process->state() != QProcess::NotRunning) {
                process->kill();
                process->waitForFinished(kProcessTimeoutMs);
            }
        }
    }

    QTemporaryDir tempDir;
    QProcess first;
    QProcess second;
};

TEST_F(HostProcessTest, SecondStartExitsZeroWhileTheFirstRuns) {
    start(first);
    ASSERT_TRUE(QTest::qWaitFor([&] { return listensOnTheInstanceSocket(); }, kProcessTimeoutMs));

    start(second);
    ASSERT_TRUE(second.waitForFinished(kProcessTimeoutMs));
    EXPECT_EQ(second.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(second.exitCode(), 0);
    EXPECT_EQ(first.state(), QProcess::Running);
}

TEST_F(HostProcessTest, ExitsOneWithoutTheAppModule) {
    const QString program = QDir(tempDir.path()).filePath("Sonara");
    ASSERT_TRUE(QFile::copy(QStringLiteral(SONARA_RUN_DIR "/Sonara"), program));
    start(first, program);
    ASSERT_TRUE(first.waitForFinished(kProcessTimeoutMs));
    EXPECT_EQ(first.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(first.exitCode(), 1);
}

}  // namespace
