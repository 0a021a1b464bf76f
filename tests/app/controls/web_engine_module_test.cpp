#include <gtest/gtest.h>

#include <QCoroTask>
#include <QFile>
#include <QString>
#include <memory>

#include "lib_webview/web_engine_module.h"
#include "lib_webview/web_engines.h"

// Qt WebEngine comes with the first web engine made, not with the application's code.
namespace {

bool qtWebEngineMapped() {
    QFile maps(QStringLiteral("/proc/self/maps"));
    return maps.open(QIODevice::ReadOnly) && maps.readAll().contains("libQt6WebEngineCore");
}

// Taken before any test runs, whatever the order.
const bool kQtWebEngineMappedAtStart = qtWebEngineMapped();

QCoro::Task<QString> initializeErrorOf(WebEngineController& engine) {
    try {
        co_await engine.initialize();
        co_return QString();
    } catch (const WebEngineError& error) {
        co_return QString::fromUtf8(error.what());
    }
}

QString initializeError(WebEngineController& engine) {
    return QCoro::waitFor(initializeErrorOf(engine));
}

}  // namespace

TEST(WebEngineModuleTest, QtWebEngineIsLoadedWithTheFirstEngineOnly) {
    EXPECT_FALSE(kQtWebEngineMappedAtStart);
    const std::unique_ptr<WebEngineController> engine = createWebEngineController();
    ASSERT_EQ(initializeError(*engine), QString());
    EXPECT_NE(engine->surface(), nullptr);
    EXPECT_TRUE(qtWebEngineMapped());
}

TEST(WebEngineModuleTest, AMissingModuleFailsEveryCallWithTheReason) {
    WebEngineModule module(QStringLiteral("/nonexistent/libweb_engine.so"));
    const std::unique_ptr<WebEngineController> engine = module.createController();
    const QString error = initializeError(*engine);
    EXPECT_TRUE(error.startsWith("the web engine module cannot be loaded")) << error.toStdString();
    EXPECT_EQ(engine->surface(), nullptr);
    // Asked again, it still fails without trying to load anything else.
    EXPECT_EQ(initializeError(*module.createController()), error);
}
