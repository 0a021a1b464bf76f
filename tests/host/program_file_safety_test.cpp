#include <gtest/gtest.h>

#include <sys/stat.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <QTest>

#include "learner_program_fixture.h"

namespace {

using namespace learner_program;

class ProgramFileSafetyTest : public LearnerProgramFixture {
protected:
    // The app's log of the run, from every file in its logs folder.
    QByteArray appLog() const {
        QByteArray text;
        QDirIterator logs(dataFolder() + QStringLiteral("/logs"), {QStringLiteral("*.txt")},
                          QDir::Files);
        while (logs.hasNext()) {
            QFile file(logs.next());
            if (file.open(QIODevice::ReadOnly)) {
                text += file.readAll();
            }
        }
        return text;
    }

    // What under the folder is open to anyone but its user: folders not 0700, files not 0600,
    // anything else (sockets) with a bit for the group or others; one "mode path" a line.
    static std::string notOwnerOnly(const QString& folder) {
        QStringList found;
        QDirIterator entries(folder,
                             QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                             QDirIterator::Subdirectories);
        while (entries.hasNext()) {
            const QString entry = entries.next();
            struct stat status {};
            if (::lstat(QFile::encodeName(entry).constData(), &status) != 0) {
                continue;  // gone while the program runs
            }
            const mode_t mode = status.st_mode & 07777;
            const bool ownerOnly = S_ISDIR(status.st_mode)   ? mode == 0700
                                   : S_ISREG(status.st_mode) ? mode == 0600
                                                             : (mode & 0077) == 0;
            if (!ownerOnly) {
                found.append(QString::number(mode, 8) + QLatin1Char(' ') + entry);
            }
        }
        return found.join(QLatin1Char('\n')).toStdString();
    }
};

// The column of the stop notice's 退出 on the 1280 x 800 screen, and how long each tap waits.
constexpr int kStopNoticeExitX = 770;
constexpr int kStopNoticeExitTop = 420;
constexpr int kStopNoticeExitBottom = 540;
constexpr int kStopNoticeExitStep = 10;
constexpr int kStopNoticeTapWaitMs = 600;

TEST_F(ProgramFileSafetyTest, AnUnusableDatabaseStopsTheStartWithAMessageAndAFailureStatus) {
    const QString database = dataFolder() + QStringLiteral("/databases/tlx1.db");
    ASSERT_TRUE(QDir().mkpath(database)) << "a folder in the database file's place";
    ASSERT_TRUE(start()) << "no window within " << kLoginWindowTimeout.count() << " s";

    // The message comes over the start page, in the window; its 退出 ends the program. The
    // button sits right under the message, whose height follows the folder's path: tapped
    // down the column it lies in until the program ends.
    ASSERT_TRUE(
        QTest::qWaitFor([this] { return appLog().contains("无法打开本地数据库 "); }, kStepMs))
        << seen();
    QTest::qWait(kCardComesInMs);
    EXPECT_TRUE(running()) << "the start waits for the learner; " << seen();
    for (int y = kStopNoticeExitTop; y <= kStopNoticeExitBottom && running();
         y += kStopNoticeExitStep) {
        const int point[2] = {kStopNoticeExitX, y};
        tap(point);
        program.waitForFinished(kStopNoticeTapWaitMs);
    }
    ASSERT_FALSE(running()) << "退出 did not end the program; " << seen();
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(program.exitCode(), 1);
    const QByteArray log = appLog();
    EXPECT_TRUE(log.contains(("无法打开本地数据库 " + database + ": ").toUtf8())) << seen();
    EXPECT_TRUE(log.contains("unable to open database file")) << log.toStdString();
}

TEST_F(ProgramFileSafetyTest, EverythingALearnersRunWritesIsForTheLearnerAlone) {
    ASSERT_TRUE(start()) << "no window within " << kLoginWindowTimeout.count() << " s";
    ASSERT_TRUE(logIn());
    ASSERT_TRUE(readTheFirstFrequentWordAloud());

    ASSERT_TRUE(QFile::exists(QDir(runFolder()).filePath(QStringLiteral("app_log.txt"))));
    ASSERT_TRUE(QFile::exists(dataFolder() + QStringLiteral("/databases/tlx1.db")));
    ASSERT_FALSE(appLog().isEmpty());
    // The home holds the data folder and the recordings; the program writes nothing else in
    // the working, temporary and runtime folders either.
    for (const char* folder : {"home", "run", "tmp", "runtime"}) {
        EXPECT_EQ(notOwnerOnly(path(folder)), "") << folder;
    }
    // Recordings go nowhere another account could reach first: not into the shared folder.
    EXPECT_FALSE(QFileInfo::exists(path("tmp") + QStringLiteral("/zeltest")));
    EXPECT_TRUE(
        QFileInfo(dataFolder() + QStringLiteral("/zeltest/zeltest_appdata/audio_temp")).isDir());
}

// A run that ends without tearing down (killed, its display gone) leaves nothing in the shared
// temporary folder: neither the players' authorities nor the recordings go there.
TEST_F(ProgramFileSafetyTest, AKilledRunLeavesNothingInTheTemporaryFolder) {
    ASSERT_TRUE(start()) << "no window within " << kLoginWindowTimeout.count() << " s";
    ASSERT_TRUE(QTest::qWaitFor(printed("initFileLocalPath"), kStepMs)) << seen();
    program.kill();
    ASSERT_TRUE(program.waitForFinished(kStepMs));
    EXPECT_EQ(QDir(path("tmp")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
              QStringList());
}

// A link in the lock file's place: running unlocked, this start could delete the database
// another instance has open. It stops with its own message, and its 退出 ends it with 1.
TEST_F(ProgramFileSafetyTest, ALockFileThatCannotBeHeldStopsTheStartWithAMessage) {
    const QString lock = dataFolder() + QStringLiteral("/app_single_instance_mutex.lock");
    const QString elsewhere = path("elsewhere");
    ASSERT_TRUE(QDir().mkpath(dataFolder()));
    ASSERT_TRUE(QFile::link(elsewhere, lock));
    ASSERT_TRUE(start()) << "no message within " << kLoginWindowTimeout.count() << " s";

    const QByteArray reason =
        ("The data folder cannot be locked: " + lock + ": it is a symbolic link").toUtf8();
    ASSERT_TRUE(QTest::qWaitFor([&] { return hostLog().contains(reason); }, kStepMs)) << seen();
    EXPECT_TRUE(running()) << "the message waits for the learner; " << seen();
    const std::optional<uint32_t> message = display.topWindowAt(640, 400);
    ASSERT_TRUE(message.has_value()) << seen();
    display.requestClose(*message);
    ASSERT_TRUE(program.waitForFinished(kStepMs)) << seen();
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(program.exitCode(), 1);
    EXPECT_FALSE(QFileInfo::exists(elsewhere)) << "the link is not followed";
    EXPECT_FALSE(QFileInfo::exists(dataFolder() + QStringLiteral("/databases")))
        << "the app never ran";
}

}  // namespace
