#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QStringList>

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

TEST_F(ProgramFileSafetyTest, AnUnusableDatabaseStopsTheStartWithAMessageAndAFailureStatus) {
    const QString database = dataFolder() + QStringLiteral("/databases/tlx1.db");
    ASSERT_TRUE(QDir().mkpath(database)) << "a folder in the database file's place";
    ASSERT_TRUE(start()) << "no window within " << kLoginWindowTimeout.count() << " s";

    // The message comes over the start window; closing it ends the program.
    const std::optional<VirtualDisplay::MappedWindow> message =
        display.waitForMappedWindow(std::chrono::milliseconds(kStepMs));
    ASSERT_TRUE(message) << "no message shown; " << seen();
    display.requestClose(message->window);
    ASSERT_TRUE(program.waitForFinished(kStepMs)) << seen();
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
}

}  // namespace
