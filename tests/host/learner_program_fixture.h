#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <optional>

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include "standin_server.h"
#include "virtual_display.h"
#include "wav_fixture.h"

namespace learner_program {

using namespace std::chrono_literals;

constexpr auto kLoginWindowTimeout = 60s;
// How long a step may take on a busy machine: each waits for its own sign, never for a time.
constexpr int kStepMs = 90000;
// How long a tap is given to show before it is tapped again.
constexpr int kRetapMs = 4000;
// How long the word card takes to come in: a tap while it moves lands beside it and closes it.
constexpr int kCardComesInMs = 1500;

constexpr char kPhone[] = "13900000001";

// Points of a 1280x800 screen: the login window's QR-code corner, the exam home's 查看 of the
// frequent words, the word guide's 知道了, the first frequent word (the stand-in seeds 日) and
// the word card's 点击朗读.
constexpr int kQrCorner[] = {1105, 150};
constexpr int kFrequentWords[] = {780, 337};
constexpr int kGuideDone[] = {639, 504};
constexpr int kFirstWord[] = {69, 567};
constexpr int kReadAloud[] = {638, 465};

// The built program started from a folder of its own, as from a launcher or a terminal
// anywhere, on its own display, with a fresh home and every service address on the loopback
// stand-in; the recorder reads a short tone in place of a microphone.
class LearnerProgramFixture : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(standin.isRunning());
        ASSERT_TRUE(temp.isValid());
        const QDir folder(temp.path());
        for (const char* name : {"home", "run", "runtime", "tmp"}) {
            ASSERT_TRUE(folder.mkpath(QString::fromLatin1(name)));
        }
        QFile::setPermissions(folder.filePath(QStringLiteral("runtime")),
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        ASSERT_TRUE(WavFixture{.samples = toneSamples(6000, 8000)}.writeTo(wavPath()));
        QObject::connect(&program, &QProcess::readyReadStandardOutput,
                         [this] { output += program.readAllStandardOutput(); });
    }

    void TearDown() override {
        if (program.state() != QProcess::NotRunning) {
            program.kill();
            program.waitForFinished();
        }
    }

    QString path(const char* name) const { return QDir(temp.path()).filePath(name); }
    QString wavPath() const { return path("input.wav"); }
    QString runFolder() const { return path("run"); }
    // The application's data folder in the fresh home: the database, the logs, the recordings.
    QString dataFolder() const { return path("home") + QStringLiteral("/.local/share/Sonara"); }

    QProcessEnvironment environment() const {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        for (const char* name : {"XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME",
                                 "WAYLAND_DISPLAY", "SONARA_AUDIO_INPUT_WAV"}) {
            environment.remove(name);
        }
        environment.insert("DISPLAY", QString::fromStdString(display.name()));
        environment.insert("QT_QPA_PLATFORM", "xcb");
        environment.insert("HOME", path("home"));
        environment.insert("TMPDIR", path("tmp"));
        environment.insert("XDG_RUNTIME_DIR", path("runtime"));
        environment.insert("SONARA_AUDIO_INPUT_WAV", wavPath());
        // The addresses scripts/standin_addresses.sh sets for the run: https on the TLS
        // listener, under the authority the program is told to trust.
        const QString base = standin.tlsBaseUrl().toString();
        for (const char* name :
             {"SONARA_API_BASE", "SONARA_OTHER_API_BASE", "SONARA_CONTENT_BASE",
              "SONARA_MAKER_WEB_URL", "SONARA_CONTENT_BUCKET_BASE", "SONARA_WEB_HOST",
              "SONARA_H5_HOST", "SONARA_IMAGE_HOST", "SONARA_CONTENT_HOST", "SONARA_OSR_ENDPOINT",
              "SONARA_XFYUN_ENDPOINT"}) {
            environment.insert(name, base);
        }
        environment.insert("SONARA_TEST_SERVER_BASE", standin.baseUrl().toString());
        environment.insert("SONARA_OSS_ENDPOINT", base.chopped(1));
        environment.insert("SONARA_SOE_SERVICE_URL", base.chopped(1));
        environment.insert("SONARA_EXTRA_CA_FILE", standin.caFile());
        environment.insert("SONARA_OSS_BUCKET", "zeltest");
        return environment;
    }

    // With `channels` MergedChannels, what the program writes to stderr reaches `output` too.
    bool start(QProcess::ProcessChannelMode channels = QProcess::ForwardedErrorChannel) {
        program.setProcessEnvironment(environment());
        program.setWorkingDirectory(runFolder());
        program.setProcessChannelMode(channels);
        display.discardEvents();
        program.start(QStringLiteral(SONARA_RUN_DIR "/Sonara"), {});
        return program.waitForStarted() && display.waitForMappedWindow(kLoginWindowTimeout);
    }

    bool running() const { return program.state() == QProcess::Running; }

    // A tap on whichever window lies at the point, as a finger would.
    void tap(const int (&point)[2]) {
        if (const std::optional<uint32_t> window = display.topWindowAt(point[0], point[1])) {
            display.click(*window, point[0], point[1]);
        }
    }
    // Taps the point, again each few seconds, until `shown` holds; false when it never did.
    bool tapUntil(const int (&point)[2], const std::function<bool()>& shown) {
        QDeadlineTimer deadline(kStepMs);
        while (!deadline.hasExpired() && running()) {
            tap(point);
            if (QTest::qWaitFor(shown, kRetapMs)) {
                return true;
            }
        }
        return shown();
    }
    // Opens the word card when it is not open, taps its 点击朗读 and waits for the score; the
    // first tap records, the next one stops and has the recording scored.
    bool readTheWordAloud() {
        constexpr char kOpened[] = "[word_widget]: onClick";
        constexpr char kClosed[] = "showWordDialog onDismiss";
        QDeadlineTimer deadline(kStepMs);
        while (!deadline.hasExpired() && running()) {
            if (output.count(kClosed) >= output.count(kOpened)) {
                const qsizetype opened = output.count(kOpened);
                if (!tapUntil(kFirstWord, [&] { return output.count(kOpened) > opened; })) {
                    return false;
                }
                QTest::qWait(kCardComesInMs);
            }
            tap(kReadAloud);
            if (QTest::qWaitFor(printed("handleRecordFinished"), kRetapMs)) {
                return true;
            }
        }
        return false;
    }
    std::function<bool()> printed(const char* text) const {
        return [this, text] { return output.contains(text); };
    }
    std::function<bool()> askedFor(const char* requestPath) const {
        return [this, requestPath] { return !standin.requests(requestPath).isEmpty(); };
    }

    // The seeded learner logs in with a QR code, until the exam home asks for the records.
    ::testing::AssertionResult logIn() {
        if (!tapUntil(kQrCorner, askedFor("/nuvoPay/Login/zelTest/v3/desktop/requestLogin.do"))) {
            return ::testing::AssertionFailure() << "no QR code asked for; " << seen();
        }
        if (!confirmOnThePhone()) {
            return ::testing::AssertionFailure() << "the stand-in's phone page lists no code";
        }
        if (!QTest::qWaitFor(askedFor("/nuvoPay/scores/desktop/get.do"), kStepMs)) {
            return ::testing::AssertionFailure()
                   << "the exam home never asked for the records; " << seen();
        }
        return ::testing::AssertionSuccess();
    }
    // From the exam home: the frequent words open and their first is read aloud and scored.
    ::testing::AssertionResult readTheFirstFrequentWordAloud() {
        if (!tapUntil(kFrequentWords, printed("FrequentWordWindowsPage"))) {
            return ::testing::AssertionFailure()
                   << "the frequent-word page did not open; " << seen();
        }
        if (!tapUntil(kGuideDone, printed("showFrequentWordTipDialog onDismiss"))) {
            return ::testing::AssertionFailure() << "the word guide did not close; " << seen();
        }
        if (!readTheWordAloud()) {
            return ::testing::AssertionFailure() << "the word was never scored; " << seen();
        }
        return ::testing::AssertionSuccess();
    }

    // The phone's part of a QR-code login, on the stand-in's page: the code waiting is scanned,
    // then confirmed for the seeded learner's number.
    bool confirmOnThePhone() {
        const QByteArray page = send("/qr-login");
        const QRegularExpressionMatch token =
            QRegularExpression(QStringLiteral("name=\"token\" value=\"([0-9a-f]+)\""))
                .match(QString::fromUtf8(page));
        if (!token.hasMatch()) {
            return false;
        }
        const QByteArray code = token.captured(1).toLatin1();
        send("/qr-login/scan", "token=" + code);
        send("/qr-login/confirm", "token=" + code + "&phone=" + kPhone);
        return true;
    }
    QByteArray send(const char* requestPath, const QByteArray& form = {}) const {
        return standin.send(form.isEmpty() ? "GET" : "POST", QString::fromLatin1(requestPath), form,
                            QStringLiteral("application/x-www-form-urlencoded"));
    }

    // The engine's answer to the last evaluation, as the host printed it.
    QJsonObject lastEngineResult() const {
        constexpr char kMark[] = "onResultCallback,onResult: ";
        const qsizetype at = output.lastIndexOf(kMark);
        if (at < 0) {
            return {};
        }
        const qsizetype from = at + qsizetype(sizeof kMark) - 1;
        return QJsonDocument::fromJson(output.mid(from, output.indexOf('\n', from) - from))
            .object();
    }
    QByteArray hostLog() const {
        QFile log(QDir(runFolder()).filePath(QStringLiteral("app_log.txt")));
        return log.open(QIODevice::ReadOnly) ? log.readAll() : QByteArray();
    }
    std::string seen() const {
        return "the program printed, at its end:\n" + output.right(4000).toStdString() +
               "\nits log:\n" + hostLog().toStdString();
    }

    StandinServer standin{{}, StandinServer::Tls::on};
    VirtualDisplay display;
    QTemporaryDir temp;
    QProcess program;
    QByteArray output;
};

}  // namespace learner_program
