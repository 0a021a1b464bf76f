#include <gtest/gtest.h>

#include <QApplication>

namespace {

void setEnvironmentDefault(const char* name, const QByteArray& value) {
    if (qEnvironmentVariableIsEmpty(name)) {
        qputenv(name, value);
    }
}

}  // namespace

// Every test binary runs inside one QApplication; CI selects the offscreen platform.
int main(int argc, char** argv) {
    setEnvironmentDefault("QT_QPA_PLATFORM", "offscreen");
    // The web views' engine will not start its sandbox as root (containers, CI).
    setEnvironmentDefault("QTWEBENGINE_DISABLE_SANDBOX", "1");
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
