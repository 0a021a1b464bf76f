#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QCoroFuture>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QMap>
#include <QPromise>
#include <QTemporaryDir>

#include <stdexcept>

#include "support/utils_fixed_clock.h"
#include "utils/windows_log_upload.h"
#include "utils/windows_logger.h"

namespace {

using namespace std::chrono_literals;

// A timer the test ticks by hand through the probe it shares with it.
class ProbedTimer : public RepeatingTimer {
public:
    struct Probe {
        std::chrono::milliseconds interval{0};
        std::function<void()> tick;
        bool active = false;
    };
    explicit ProbedTimer(std::shared_ptr<Probe> probe) : probe_(std::move(probe)) {}
    ~ProbedTimer() override { probe_->active = false; }
    void start(std::chrono::milliseconds interval, std::function<void()> tick) override {
        *probe_ = {interval, std::move(tick), true};
    }
    void stop() override { probe_->active = false; }
    bool isActive() const override { return probe_->active; }

private:
    std::shared_ptr<Probe> probe_;
};

// Holds uploads back until the test opens it; an upload that reaches it after it opened goes on.
class UploadGate {
public:
    UploadGate() { opened_.start(); }
    QFuture<void> opened() { return opened_.future(); }
    void open() { opened_.finish(); }

private:
    QPromise<void> opened_;
};

struct Upload {
    QString key;
    QString path;
    QByteArray content;
};

// The application around the log uploads, scripted by each test.
struct FakeLogServices {
    bool loggedIn = false;
    QMap<QString, QString> parameters;
    QString deviceCode = QStringLiteral("PC-7");
    bool deviceCodeThrows = false;
    QString deviceId = QStringLiteral("uuid-1");
    QStringList failingNames;    // uploads of these file names answer false
    UploadGate* gate = nullptr;  // when set, uploads wait until it opens
    QList<Upload> uploads;
    QList<std::shared_ptr<ProbedTimer::Probe>> timers;

    WindowsLogUploadServices services() {
        return {[this] { return loggedIn; },
                [this](const QString& name) { return parameters.value(name, "off"); },
                [this]() -> QCoro::Task<QString> { return code(this); },
                [this] { return deviceId; },
                [this](QString key, QString path) { return upload(this, key, path); },
                [this]() -> std::unique_ptr<RepeatingTimer> {
                    timers.append(std::make_shared<ProbedTimer::Probe>());
                    return std::make_unique<ProbedTimer>(timers.last());
                }};
    }

    static QCoro::Task<QString> code(FakeLogServices* self) {
        if (self->deviceCodeThrows) {
            throw std::runtime_error("no device code");
        }
        co_return self->deviceCode;
    }

    static QCoro::Task<bool> upload(FakeLogServices* self, QString key, QString path) {
        if (self->gate) {
            co_await self->gate->opened();
        }
        QFile file(path);
        file.open(QIODevice::ReadOnly);
        self->uploads.append({key, path, file.readAll()});
        co_return !self->failingNames.contains(QFileInfo(path).fileName());
    }
};

const QDateTime kNow(QDate(2024, 6, 1), QTime(12, 0));

class LogUploadTest : public ::testing::Test {
protected:
    void SetUp() override { logger.init(dir.path()); }

    QString writeFile(const QString& name, const QByteArray& content = "line\n") {
        QFile file(dir.filePath(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
        return file.fileName();
    }
    // Lets a timer-started upload run to its end.
    void finishRunningUpload() {
        const QDeadlineTimer deadline(5000);
        while (upload.isUploadingCurrentLog() && !deadline.hasExpired()) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        }
        ASSERT_FALSE(upload.isUploadingCurrentLog());
    }
    static QString savedName(std::chrono::milliseconds age) {
        return QStringLiteral("log_%1.txt").arg(kNow.toMSecsSinceEpoch() - age.count());
    }

    FixedClock clock{FixedClock::at(kNow)};
    QTemporaryDir dir;
    WindowsLogger logger{clock, [](const QString&) {}};
    FakeLogServices fake;
    WindowsLogUpload upload{logger, dir.path(), clock, fake.services()};
};

TEST_F(LogUploadTest, LoginPhaseTickUploadsOnlyWhileNobodyIsLoggedInAndTheSwitchIsOn) {
    struct Case {
        bool loggedIn;
        const char* loginSwitch;
        bool uploads;
    };
    const Case cases[] = {{false, "on", true},
                          {false, "off", false},
                          {false, "ON", false},
                          {true, "on", false},
                          {true, "off", false}};
    upload.startLoginLogUploadTimer();
    ASSERT_EQ(fake.timers.size(), 1);
    EXPECT_EQ(fake.timers[0]->interval, 60s);
    logger.clogSimple("something to upload");
    for (const Case& c : cases) {
        fake.uploads.clear();
        fake.loggedIn = c.loggedIn;
        fake.parameters["upload_login_logs_to_oss_switch"] = c.loginSwitch;
        fake.timers[0]->tick();
        finishRunningUpload();
        EXPECT_EQ(fake.uploads.size(), c.uploads ? 1 : 0) << c.loggedIn << c.loginSwitch;
    }
}

TEST_F(LogUploadTest, CurrentLogGoesUnderTheDeviceFolderWithEveryEarlierLine) {
    logger.clogSimple("last line before the upload");
    QCoro::waitFor(upload.uploadCurrentLog());
    ASSERT_EQ(fake.uploads.size(), 1);
    const QString name = QFileInfo(logger.logFilePath()).fileName();
    EXPECT_EQ(fake.uploads[0].key, "zeltest/test_org/windows_logs/PC-7/" + name);
    EXPECT_TRUE(fake.uploads[0].content.endsWith("last line before the upload\n"));
    EXPECT_FALSE(upload.isUploadingCurrentLog());
}

TEST_F(LogUploadTest, DeviceFolderComesFromTheCodeOrElseTheDeviceId) {
    struct Case {
        const char* code;
        bool codeThrows;
        const char* id;
        const char* folder;
    };
    const Case cases[] = {{"  AB\\CD ", false, "uuid-1", "AB"}, {"  ab/cd ", false, "uuid-1", "ab"},
                          {"", false, "uuid-1", "uuid-1"},      {"//", false, "uuid-2", "uuid-2"},
                          {"PC", true, "uuid-3", "uuid-3"},     {"", false, "", ""}};
    const QString name = QFileInfo(logger.logFilePath()).fileName();
    logger.clogSimple("content");
    for (const Case& c : cases) {
        fake.uploads.clear();
        fake.deviceCode = c.code;
        fake.deviceCodeThrows = c.codeThrows;
        fake.deviceId = c.id;
        QCoro::waitFor(upload.uploadCurrentLog());
        ASSERT_EQ(fake.uploads.size(), 1) << c.code;
        EXPECT_EQ(fake.uploads[0].key,
                  QStringLiteral("zeltest/test_org/windows_logs/%1/%2").arg(c.folder, name))
            << c.code;
    }
}

TEST_F(LogUploadTest, HostileDeviceFolderIsNotUploadedTo) {
    fake.deviceCode = "..";
    logger.clogSimple("content");
    QCoro::waitFor(upload.uploadCurrentLog());
    EXPECT_TRUE(fake.uploads.isEmpty());
    EXPECT_FALSE(upload.isUploadingCurrentLog());
}

TEST_F(LogUploadTest, EmptyOrMissingCurrentLogIsSkippedAndClearsTheFlag) {
    WindowsLogger unopened{clock, [](const QString&) {}};
    WindowsLogUpload beforeInit{unopened, dir.path(), clock, fake.services()};
    QCoro::waitFor(beforeInit.uploadCurrentLog());
    EXPECT_FALSE(beforeInit.isUploadingCurrentLog());

    logger.pendingWrites().waitForFinished();
    QFile(logger.logFilePath()).resize(0);
    QCoro::waitFor(upload.uploadCurrentLog());
    EXPECT_FALSE(upload.isUploadingCurrentLog());

    QFile::remove(logger.logFilePath());
    QCoro::waitFor(upload.uploadCurrentLog());
    EXPECT_FALSE(upload.isUploadingCurrentLog());
    EXPECT_TRUE(fake.uploads.isEmpty());
}

TEST_F(LogUploadTest, RunningUploadKeepsItsFlagWhenTheTimerStops) {
    UploadGate gate;
    fake.gate = &gate;
    logger.clogSimple("content");
    upload.startCurrentLogUploadTimer();
    ASSERT_EQ(fake.timers.size(), 1);
    EXPECT_EQ(fake.timers[0]->interval, 300s);

    QCoro::Task<void> first = upload.uploadCurrentLog();
    EXPECT_TRUE(upload.isUploadingCurrentLog());
    upload.stopCurrentLogUploadTimer();
    EXPECT_FALSE(fake.timers[0]->active);
    EXPECT_TRUE(upload.isUploadingCurrentLog());

    QCoro::waitFor(upload.uploadCurrentLog());  // a second one does not start
    gate.open();
    QCoro::waitFor(std::move(first));
    EXPECT_EQ(fake.uploads.size(), 1);
    EXPECT_FALSE(upload.isUploadingCurrentLog());

    fake.gate = nullptr;
    QCoro::waitFor(upload.uploadCurrentLog());
    EXPECT_EQ(fake.uploads.size(), 2);
}

TEST_F(LogUploadTest, CurrentLogTimerRestartsAndTicksWithoutTheSwitch) {
    logger.clogSimple("content");
    upload.startCurrentLogUploadTimer();
    upload.startCurrentLogUploadTimer();
    ASSERT_EQ(fake.timers.size(), 2);
    EXPECT_FALSE(fake.timers[0]->active);
    ASSERT_TRUE(fake.timers[1]->active);
    fake.timers[1]->tick();
    finishRunningUpload();
    EXPECT_EQ(fake.uploads.size(), 1);
}

TEST_F(LogUploadTest, SavedLogsOlderThanThirtyDaysGoEvenWithUploadsOff) {
    const QString expired = writeFile(savedName(24h * 31));
    const QString young = writeFile(savedName(24h * 30 + 23h));
    const QString unnumbered = writeFile("log_abc.txt");
    const QString other = writeFile("notes.txt");
    QDir(dir.path()).mkdir(savedName(24h * 40));

    QCoro::waitFor(upload.uploadSavedLogs());
    EXPECT_FALSE(QFile::exists(expired));
    for (const QString& kept : {young, unnumbered, other, logger.logFilePath()}) {
        EXPECT_TRUE(QFile::exists(kept)) << kept.toStdString();
    }
    EXPECT_TRUE(QFileInfo(dir.filePath(savedName(24h * 40))).isDir());
    EXPECT_TRUE(fake.uploads.isEmpty());
}

TEST_F(LogUploadTest, SavedLogsAreUploadedOneByOneAndDeletedOnlyWhenStored) {
    fake.parameters["upload_logs_to_oss_switch"] = "on";
    const QString stored = writeFile(savedName(24h));
    const QString failed = writeFile("log_abc.txt");
    fake.failingNames = {"log_abc.txt"};
    writeFile("notes.txt");

    QCoro::waitFor(upload.uploadSavedLogs());
    QStringList keys;
    for (const Upload& u : fake.uploads) {
        keys.append(u.key);
    }
    EXPECT_EQ(keys, QStringList({"zeltest/test_org/windows_logs/PC-7/" + savedName(24h),
                                 "zeltest/test_org/windows_logs/PC-7/log_abc.txt"}));
    EXPECT_FALSE(QFile::exists(stored));
    EXPECT_TRUE(QFile::exists(failed));
    EXPECT_TRUE(QFile::exists(logger.logFilePath()));
}

TEST_F(LogUploadTest, MissingLogsFolderUploadsNothing) {
    fake.parameters["upload_logs_to_oss_switch"] = "on";
    WindowsLogUpload elsewhere{logger, dir.filePath("absent"), clock, fake.services()};
    QCoro::waitFor(elsewhere.uploadSavedLogs());
    EXPECT_TRUE(fake.uploads.isEmpty());
}

TEST(LogUploadFolderNameTest, SanitiserKeepsTheFirstNonEmptySegment) {
    const std::pair<const char*, const char*> cases[] = {
        {"  ab/cd ", "ab"}, {"  AB\\CD ", "AB"}, {"//x//", "x"}, {"  ", ""},
        {"", ""},           {"\\/", ""},         {"one", "one"}};
    for (const auto& [input, folder] : cases) {
        EXPECT_EQ(WindowsLogUpload::_sanitizeOssFolderName(input), folder) << input;
    }
}

}  // namespace
