#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <utility>

namespace {

void setEnvironmentDefault(const char* name, const QByteArray& value) {
    if (qEnvironmentVariableIsEmpty(name)) {
        qputenv(name, value);
    }
}

// A home, its standard folders and a working directory in a temporary folder of the test
// binary's own: what the code under test, and any program a test starts, writes into the
// user's folders or beside itself then never reaches the real ones or the build tree.
class TemporaryHome {
public:
    TemporaryHome() {
        const QDir home(folder_.path());
        if (!folder_.isValid() || !QDir::setCurrent(folder_.path())) {
            qFatal("No temporary home for the tests");
        }
        qputenv("HOME", QFile::encodeName(home.path()));
        for (const auto& [name, path] :
             {std::pair{"XDG_CONFIG_HOME", ".config"}, std::pair{"XDG_DATA_HOME", ".local/share"},
              std::pair{"XDG_STATE_HOME", ".local/state"}, std::pair{"XDG_CACHE_HOME", ".cache"}}) {
            qputenv(name, QFile::encodeName(home.filePath(QString::fromLatin1(path))));
        }
    }

private:
    QTemporaryDir folder_;
};

}  // namespace

// Every test binary runs inside one QApplication; CI selects the offscreen platform.
int main(int argc, char** argv) {
    setEnvironmentDefault("QT_QPA_PLATFORM", "offscreen");
    // The web views' engine will not start its sandbox as root (containers, CI).
    setEnvironmentDefault("QTWEBENGINE_DISABLE_SANDBOX", "1");
    // The services' addresses on loopback port 9 (discard), so that the app a test loads or
    // starts reaches no outside host: a request nobody pointed at a stand-in fails at once.
    for (const char* name : {"SONARA_API_BASE", "SONARA_OTHER_API_BASE", "SONARA_CONTENT_BASE",
                             "SONARA_TEST_SERVER_BASE", "SONARA_OSS_ENDPOINT"}) {
        setEnvironmentDefault(name, "http://127.0.0.1:9/");
    }
    const TemporaryHome home;
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
