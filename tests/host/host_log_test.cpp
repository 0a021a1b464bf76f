#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStringList>
#include <QTemporaryDir>
#include <QUuid>
#include <functional>
#include <string>
#include <thread>

#include "host_log.h"

namespace {

class HostLogTest : public ::testing::Test {
protected:
    std::string logPath() const { return dir.filePath("app_log.txt").toStdString(); }

    QByteArray contents() const {
        QFile file(QString::fromStdString(logPath()));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // The lines of the file without their time stamps; every line must carry one.
    QStringList messages() const {
        static const QRegularExpression stamp(
            QStringLiteral(R"(^\[\d{4}-\d{2}-\d{2} \d{2}:\d{2}:\d{2}\] )"));
        QStringList lines = QString::fromUtf8(contents()).split('\n');
        EXPECT_EQ(lines.takeLast(), QString()) << "the file ends with a line end";
        QStringList result;
        for (const QString& line : lines) {
            const QRegularExpressionMatch match = stamp.match(line);
            if (!match.hasMatch()) {
                result.append(QStringLiteral("<unstamped>") + line);
                continue;
            }
            result.append(line.mid(match.capturedLength()));
        }
        return result;
    }

    QTemporaryDir dir;
};

TEST_F(HostLogTest, WritesOneStampedLinePerEntry) {
    host::HostLog log(logPath());
    log.write("loaded %s with code %d", "libsoe.so", 7);
    log.write("second");
    EXPECT_EQ(messages(), QStringList({"loaded libsoe.so with code 7", "second"}));
}

TEST_F(HostLogTest, CutsLongMessagesTo1023Bytes) {
    host::HostLog log(logPath());
    log.write("%s", std::string(2000, 'x').c_str());
    EXPECT_EQ(messages(), QStringList({QString(1023, 'x')}));
}

TEST_F(HostLogTest, MessageEndingInNewlineLeavesAnEmptyLine) {
    host::HostLog log(logPath());
    log.write("load failed\n");
    const QByteArray text = contents();
    EXPECT_TRUE(text.endsWith("] load failed\n\n")) << text.toStdString();
    EXPECT_EQ(text.count('\n'), 2);
}

TEST_F(HostLogTest, LaterLogsAppendToEarlierLines) {
    { host::HostLog(logPath()).write("first run"); }
    host::HostLog(logPath()).write("second run");
    EXPECT_EQ(messages(), QStringList({"first run", "second run"}));
}

TEST_F(HostLogTest, ConcurrentWritersNeverMixLines) {
    // One log shared by two threads, and a second log on the same file as another process.
    host::HostLog shared(logPath());
    host::HostLog other(logPath());
    constexpr int kEntries = 300;
    const std::string padding(200, '.');
    auto writeEntries = [&](host::HostLog& log, char name) {
        for (int i = 0; i < kEntries; ++i) {
            log.write("%c%s%c", name, padding.c_str(), name);
        }
    };
    std::thread a(writeEntries, std::ref(shared), 'a');
    std::thread b(writeEntries, std::ref(shared), 'b');
    std::thread c(writeEntries, std::ref(other), 'c');
    a.join();
    b.join();
    c.join();

    const QStringList lines = messages();
    ASSERT_EQ(lines.size(), 3 * kEntries);
    for (const QString& line : lines) {
        ASSERT_EQ(line.size(), 202) << line.toStdString();
        ASSERT_EQ(line.front(), line.back()) << line.toStdString();
    }
}

TEST_F(HostLogTest, UnopenableFileDropsEntries) {
    const std::string path = dir.filePath("missing/app_log.txt").toStdString();
    host::HostLog log(path);
    log.write("dropped");
    EXPECT_FALSE(QFile::exists(QString::fromStdString(path)));
}

TEST_F(HostLogTest, TheFileIsOwnerOnlyWhetherNewOrLeftByAnEarlierRun) {
    for (const bool leftBefore : {false, true}) {
        SCOPED_TRACE(leftBefore ? "left by an earlier run, open to all" : "new");
        const QString path = QString::fromStdString(logPath());
        QFile::remove(path);
        if (leftBefore) {
            QFile earlier(path);
            ASSERT_TRUE(earlier.open(QIODevice::WriteOnly));
            ASSERT_TRUE(earlier.setPermissions(earlier.permissions() | QFile::ReadOther |
                                               QFile::ReadGroup | QFile::WriteGroup));
        }
        host::HostLog(logPath()).write("entry");
        struct stat status {};
        ASSERT_EQ(::stat(logPath().c_str(), &status), 0);
        EXPECT_EQ(status.st_mode & 07777, 0600u);
    }
}

// Someone who can write the working folder plants a link to a file of the user's.
TEST_F(HostLogTest, ALinkPlantedAsTheLogIsNotFollowed) {
    const QString target = dir.filePath("victim.txt");
    for (const bool targetExists : {false, true}) {
        SCOPED_TRACE(targetExists ? "link to an existing file" : "dangling link");
        QFile::remove(target);
        QFile::remove(QString::fromStdString(logPath()));
        if (targetExists) {
            QFile victim(target);
            ASSERT_TRUE(victim.open(QIODevice::WriteOnly));
            victim.write("kept");
        }
        ASSERT_TRUE(QFile::link(target, QString::fromStdString(logPath())));

        ::testing::internal::CaptureStderr();
        {
            host::HostLog log(logPath());
            log.write("not written through the link");
        }
        const std::string stderrText = ::testing::internal::GetCapturedStderr();
        EXPECT_NE(stderrText.find(logPath()), std::string::npos) << stderrText;
        EXPECT_NE(stderrText.find("symbolic link"), std::string::npos) << stderrText;
        QFile victim(target);
        if (targetExists) {
            ASSERT_TRUE(victim.open(QIODevice::ReadOnly));
            EXPECT_EQ(victim.readAll(), "kept");
        } else {
            EXPECT_FALSE(victim.exists());
        }
    }
}

// Someone who can write the working folder leaves a file or a pipe of theirs under the name:
// the log would be theirs to read, or hold the start until they read it.
TEST_F(HostLogTest, ALogFileThatIsNotTheUsersOwnIsNotWritten) {
    const struct Case {
        const char* name;
        std::function<void(const std::string& path)> plant;
        const char* reason;
        bool needsRoot;  // only root can give a file to another user
    } cases[] = {
        {"another user's file",
         [](const std::string& path) {
             QFile planted(QString::fromStdString(path));
             ASSERT_TRUE(planted.open(QIODevice::WriteOnly));
             planted.write("theirs\n");
             planted.close();
             ASSERT_EQ(::chown(path.c_str(), 65534, 65534), 0);
         },
         "it belongs to another user", true},
        {"a named pipe nobody reads",
         [](const std::string& path) { ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0); },
         "No such device or address", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.needsRoot && ::geteuid() != 0) {
            continue;
        }
        QFile::remove(QString::fromStdString(logPath()));
        c.plant(logPath());
        struct stat before {};
        ASSERT_EQ(::lstat(logPath().c_str(), &before), 0);

        ::testing::internal::CaptureStderr();
        host::HostLog(logPath()).write("not for them");
        const std::string stderrText = ::testing::internal::GetCapturedStderr();
        EXPECT_NE(stderrText.find(logPath() + " is not written: " + c.reason), std::string::npos)
            << stderrText;
        struct stat after {};
        ASSERT_EQ(::lstat(logPath().c_str(), &after), 0);
        EXPECT_EQ(after.st_size, before.st_size);
        EXPECT_EQ(after.st_mode, before.st_mode) << "not made the user's either";
    }
}

// Under the test runner the process's log lies in the run's temporary working directory, and
// stays there while a test works in another folder.
TEST(HostProcessLogTest, LiesInTheRunsTemporaryWorkingDirectory) {
    const QString runFolder = QDir::currentPath();
    const QString temporaries = QFileInfo(QDir::tempPath()).canonicalFilePath();
    EXPECT_TRUE(runFolder.startsWith(temporaries + '/')) << runFolder.toStdString();

    const QByteArray marker = QUuid::createUuid().toByteArray();
    QTemporaryDir elsewhere;
    ASSERT_TRUE(QDir::setCurrent(elsewhere.path()));
    host::WriteHostLog("moved %s", marker.constData());
    ASSERT_TRUE(QDir::setCurrent(runFolder));

    QFile log(QDir(runFolder).filePath("app_log.txt"));
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    EXPECT_TRUE(log.readAll().contains("] moved " + marker + '\n'));
    EXPECT_FALSE(QFile::exists(elsewhere.filePath("app_log.txt")));
}

}  // namespace
