#include <gtest/gtest.h>

#include <chrono>
#include <iostream>
#include <optional>
#include <vector>

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonObject>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include "standin_server.h"
#include "virtual_display.h"

namespace {

using namespace std::chrono_literals;

// What only a web page, a GL context or media playback needs: Qt WebEngine and Qt Quick/QML,
// the GL drivers behind the GL dispatch libraries that Qt GUI links (Mesa, LLVM, Qt's GL window
// integrations), Qt Multimedia with its back-ends, PulseAudio and their codecs, and what only a
// chart (Qt Charts with Qt OpenGL), an animation, a QR code or a page's title needs; and the
// shared SQLite and pugixml, whose loading cost the start more than the app module carrying
// them built in.
constexpr const char* kLateLibraries[] = {"libQt6WebEngine",
                                          "libQt6Quick",
                                          "libQt6Qml",
                                          "libGLX_mesa",
                                          "libEGL_mesa",
                                          "libgallium",
                                          "_dri.so",
                                          "libLLVM",
                                          "libglapi",
                                          "libgbm",
                                          "libdrm_",
                                          "libxcb-glx",
                                          "libqxcb-glx-integration",
                                          "libqxcb-egl-integration",
                                          "libffmpegmediaplugin",
                                          "libgstreamermediaplugin",
                                          "libavcodec",
                                          "libavformat",
                                          "libswscale",
                                          "libswresample",
                                          "libgstreamer",
                                          "libQt6Multimedia",
                                          "libpulse",
                                          "libQt6Charts",
                                          "libQt6OpenGL",
                                          "librlottie",
                                          "libqrencode",
                                          "libgumbo",
                                          "libsqlite3",
                                          "libpugixml"};
// What drawing a picture from its vectors needs: a start whose pictures are kept rasterised
// draws none (the first start, which rasterises them, does).
constexpr const char* kVectorLibraries[] = {"libQt6Svg", "libsvg_picture", "libqsvg"};

constexpr auto kFirstWindowTimeout = 30s;

// The privacy page the login window links to, and the picture that page shows: asked for only
// once the engine has parsed the page.
constexpr char kPrivacyPath[] = "/privacy-zeltest.html";
constexpr char kPictureOfThePage[] = "/privacy-page-picture.png";
constexpr char kPrivacyPage[] =
    "<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>隐私政策</title></head>"
    "<body><p>隐私政策</p><img src=\"/privacy-page-picture.png\"></body></html>";
// Where the login window shows its 《隐私政策》 link on a 1280x800 screen.
constexpr int kPrivacyLinkX = 1007;
constexpr int kPrivacyLinkY = 449;

// The built program started as a learner starts it: on a display of its own, from a fresh home,
// with every service address on the loopback stand-in.
class ProgramStartTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(standin.isRunning());
        ASSERT_TRUE(home.isValid());
        ASSERT_TRUE(QDir(home.path()).mkpath(QStringLiteral("runtime")));
        QFile::setPermissions(QDir(home.path()).filePath(QStringLiteral("runtime")),
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }

    void TearDown() override {
        if (program.state() != QProcess::NotRunning) {
            program.kill();
            program.waitForFinished();
        }
    }

    // Starts the program; its first top-level window once mapped.
    std::optional<VirtualDisplay::MappedWindow> startAndWaitForTheFirstWindow() {
        const QDir folder(home.path());
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("DISPLAY", QString::fromStdString(display.name()));
        environment.insert("QT_QPA_PLATFORM", "xcb");
        // The data and cache folders lie in the fresh home.
        environment.remove("XDG_DATA_HOME");
        environment.remove("XDG_CACHE_HOME");
        environment.insert("HOME", folder.path());
        environment.insert("TMPDIR", folder.path());
        environment.insert("XDG_RUNTIME_DIR", folder.filePath(QStringLiteral("runtime")));
        const QString base = standin.baseUrl().toString();
        for (const char* name : {"SONARA_API_BASE", "SONARA_OTHER_API_BASE",
                                 "SONARA_TEST_SERVER_BASE", "SONARA_MAKER_WEB_URL"}) {
            environment.insert(name, base);
        }
        environment.insert("SONARA_CONTENT_BASE", base + QStringLiteral("zeltest/"));
        environment.insert("SONARA_OSS_ENDPOINT", base.chopped(1));
        environment.insert("SONARA_WEB_HOST", base.chopped(1));
        environment.insert("SONARA_OSS_BUCKET", "zeltest");
        program.setProcessEnvironment(environment);
        program.setWorkingDirectory(folder.path());
        program.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        program.setStandardOutputFile(QProcess::nullDevice());
        display.discardEvents();
        program.start(QStringLiteral(SONARA_RUN_DIR "/Sonara"), {});
        if (!program.waitForStarted()) {
            return std::nullopt;
        }
        return display.waitForMappedWindow(kFirstWindowTimeout);
    }

    // The files on the late list, or on `libraries`, that the program has mapped, one a line.
    std::string lateLibrariesMapped(std::vector<const char*> libraries = {}) const {
        libraries.insert(libraries.end(), std::begin(kLateLibraries), std::end(kLateLibraries));
        QFile maps(QStringLiteral("/proc/%1/maps").arg(program.processId()));
        if (!maps.open(QIODevice::ReadOnly)) {
            return "(no maps to read)";
        }
        QStringList found;
        for (const QByteArray& line : maps.readAll().split('\n')) {
            const QString path = QString::fromLocal8Bit(line.mid(line.indexOf('/')));
            for (const char* library : libraries) {
                if (line.contains('/') && path.contains(QLatin1String(library)) &&
                    !found.contains(path)) {
                    found.append(path);
                }
            }
        }
        return found.join('\n').toStdString();
    }

    // How the program ended, or that it still runs.
    std::string programState() const {
        if (program.state() != QProcess::NotRunning) {
            return "the program runs";
        }
        return program.exitStatus() == QProcess::CrashExit
                   ? "the program crashed"
                   : "the program exited with status " + std::to_string(program.exitCode());
    }

    // The paths the stand-in was asked for, one a line.
    std::string pathsAskedFor() const {
        QStringList paths;
        for (const QJsonValue& request : standin.requests()) {
            paths.append(request.toObject().value(QStringLiteral("path")).toString());
        }
        return paths.join('\n').toStdString();
    }

    QByteArray residentSize() const {
        QFile status(QStringLiteral("/proc/%1/status").arg(program.processId()));
        if (status.open(QIODevice::ReadOnly)) {
            for (const QByteArray& line : status.readAll().split('\n')) {
                if (line.startsWith("VmRSS:")) {
                    return line.mid(6).simplified();
                }
            }
        }
        return "unknown";
    }

    StandinServer standin;
    VirtualDisplay display;
    QTemporaryDir home;
    QProcess program;
};

TEST_F(ProgramStartTest, TheFirstWindowShowsWithNoLateLibraryMapped) {
    const std::optional<VirtualDisplay::MappedWindow> window = startAndWaitForTheFirstWindow();
    ASSERT_TRUE(window) << "no window within " << kFirstWindowTimeout.count() << " s";
    // Its first picture is what the start must make; everything loaded until then counts.
    ASSERT_TRUE(display.waitForPaintedWindow(window->window, kFirstWindowTimeout))
        << "the first window painted nothing (" << programState() << ")";
    EXPECT_EQ(lateLibrariesMapped(), "");
    std::cout << "resident size at the first window: " << residentSize().toStdString() << '\n';
}

TEST_F(ProgramStartTest, AStartWithKeptPicturesDrawsThemWithoutTheirVectors) {
    // The first start keeps its three start pictures and the carousel's first frame after its
    // first paint.
    ASSERT_TRUE(startAndWaitForTheFirstWindow());
    const QDir kept(QDir(home.path()).filePath(QStringLiteral(".cache/Sonara/pictures")));
    ASSERT_TRUE(QTest::qWaitFor(
        [&kept] { return kept.entryList({QStringLiteral("*.raster")}, QDir::Files).size() >= 4; },
        30000))
        << "kept: " << kept.entryList().join(' ').toStdString();
    program.kill();
    program.waitForFinished();

    const std::optional<VirtualDisplay::MappedWindow> window = startAndWaitForTheFirstWindow();
    ASSERT_TRUE(window) << "no window within " << kFirstWindowTimeout.count() << " s";
    ASSERT_TRUE(display.waitForPaintedWindow(window->window, kFirstWindowTimeout))
        << "the first window painted nothing (" << programState() << ")";
    EXPECT_EQ(lateLibrariesMapped({std::begin(kVectorLibraries), std::end(kVectorLibraries)}), "");
}

TEST_F(ProgramStartTest, AWebPageOpenedAfterStartLoadsAndTheProgramGoesOn) {
    ASSERT_TRUE(standin.script(StandinServer::Script(kPrivacyPath)
                                   .contentType(QStringLiteral("text/html; charset=utf-8"))
                                   .body(kPrivacyPage)
                                   .times(5)));
    const std::optional<VirtualDisplay::MappedWindow> window = startAndWaitForTheFirstWindow();
    ASSERT_TRUE(window);

    // The login window comes after the start page; the link is tapped until the page is asked for,
    // on whichever window shows there (the start window is made anew without its title bar).
    QDeadlineTimer linkDeadline(60000);
    while (standin.requests(kPrivacyPath).isEmpty() && !linkDeadline.hasExpired() &&
           program.state() == QProcess::Running) {
        if (const std::optional<uint32_t> shown =
                display.topWindowAt(kPrivacyLinkX, kPrivacyLinkY)) {
            display.click(*shown, kPrivacyLinkX, kPrivacyLinkY);
        }
        QTest::qWait(1000);
    }
    ASSERT_FALSE(standin.requests(kPrivacyPath).isEmpty())
        << "the privacy page was not asked for (" << programState() << "); the stand-in saw:\n"
        << pathsAskedFor();
    EXPECT_TRUE(
        QTest::qWaitFor([&] { return !standin.requests(kPictureOfThePage).isEmpty(); }, 30000))
        << "the page's picture was not asked for (" << programState() << ")";
    QTest::qWait(1000);
    EXPECT_EQ(programState(), "the program runs");
}

// A preferences file no start can read is set aside whole, and the start goes on.
TEST_F(ProgramStartTest, ADamagedPreferencesFileIsSetAsideAndTheStartGoesOn) {
    const QDir data(QDir(home.path()).filePath(QStringLiteral(".local/share/Sonara")));
    ASSERT_TRUE(data.mkpath(QStringLiteral(".")));
    for (const QByteArray& damaged : {QByteArray("{\"token\": garbage"), QByteArray()}) {
        SCOPED_TRACE(damaged.isEmpty() ? "empty" : "garbage");
        for (const QString& left : data.entryList({QStringLiteral("preferences.json*")})) {
            ASSERT_TRUE(QFile::remove(data.filePath(left)));
        }
        QFile preferences(data.filePath(QStringLiteral("preferences.json")));
        ASSERT_TRUE(preferences.open(QIODevice::WriteOnly));
        preferences.write(damaged);
        preferences.close();

        ASSERT_TRUE(startAndWaitForTheFirstWindow()) << programState();
        QTest::qWait(1000);
        EXPECT_EQ(programState(), "the program runs");
        const QStringList kept = data.entryList({QStringLiteral("preferences.json.damaged-*")});
        ASSERT_EQ(kept.size(), 1);
        QFile copy(data.filePath(kept[0]));
        ASSERT_TRUE(copy.open(QIODevice::ReadOnly));
        EXPECT_EQ(copy.readAll(), damaged);
        program.kill();
        program.waitForFinished();
    }
}

// The program under a window manager (openbox), as on a learner's desktop; skipped where no
// openbox is installed (scripts/setup.sh installs it).
class ProgramUnderWindowManagerTest : public ProgramStartTest {
protected:
    void SetUp() override {
        ProgramStartTest::SetUp();
        const QString openbox = QStandardPaths::findExecutable(QStringLiteral("openbox"));
        if (openbox.isEmpty()) {
            GTEST_SKIP() << "no openbox installed";
        }
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("DISPLAY", QString::fromStdString(display.name()));
        environment.insert("HOME", home.path());
        windowManager.setProcessEnvironment(environment);
        windowManager.setStandardOutputFile(QProcess::nullDevice());
        windowManager.setStandardErrorFile(QProcess::nullDevice());
        windowManager.start(openbox, {});
        ASSERT_TRUE(windowManager.waitForStarted());
        ASSERT_TRUE(QTest::qWaitFor(
            [this] {
                return !display.values32(display.root(), "_NET_SUPPORTING_WM_CHECK").empty();
            },
            30000))
            << "openbox did not take the display";
    }

    void TearDown() override {
        ProgramStartTest::TearDown();
        if (windowManager.state() != QProcess::NotRunning) {
            windowManager.terminate();
            windowManager.waitForFinished();
        }
    }

    QProcess windowManager;
};

// The program draws its own title bar and window buttons: the window manager is asked for none
// (openbox frames an undecorated window with no extents), so no second set of buttons shows.
TEST_F(ProgramUnderWindowManagerTest, TheWindowShowsNoSystemTitleBar) {
    ASSERT_TRUE(startAndWaitForTheFirstWindow())
        << "no window within " << kFirstWindowTimeout.count() << " s";
    std::vector<uint32_t> extents;
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            const std::vector<uint32_t> clients =
                display.values32(display.root(), "_NET_CLIENT_LIST");
            extents = clients.empty() ? std::vector<uint32_t>()
                                      : display.values32(clients.front(), "_NET_FRAME_EXTENTS");
            return extents == std::vector<uint32_t>{0, 0, 0, 0};
        },
        30000))
        << "frame extents: " << extents.size() << " values, the top one "
        << (extents.size() > 2 ? extents[2] : 0) << " (" << programState() << ")";
}

}  // namespace
