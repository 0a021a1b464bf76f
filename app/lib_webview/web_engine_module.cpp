#include "lib_webview/web_engine_module.h"

#include <QOpenGLContext>
#include <QSurfaceFormat>

// Qt GUI's setter of the application's shared GL context, exported but declared in no public
// header.
QT_BEGIN_NAMESPACE
Q_GUI_EXPORT void qt_gl_set_global_share_context(QOpenGLContext* context);
QT_END_NAMESPACE

namespace {

constexpr char kFactorySymbol[] = "create_web_engine_controller";

// Stands in for the engine when its module is missing or broken: the web view shows its error.
class UnavailableWebEngine : public WebEngineController {
public:
    explicit UnavailableWebEngine(QString reason) : reason_(std::move(reason)) {}

    QCoro::Task<void> initialize() override {
        fail();
        co_return;
    }
    QCoro::Task<void> loadUrl(QString) override {
        fail();
        co_return;
    }
    QCoro::Task<QVariant> executeScript(QString) override {
        fail();
        co_return QVariant();
    }
    QCoro::Task<void> goBack() override {
        fail();
        co_return;
    }
    bool canGoBack() const override { return false; }
    void dispose() override {}
    QWidget* surface() const override { return nullptr; }

private:
    [[noreturn]] void fail() const { throw WebEngineError(reason_.toStdString()); }

    QString reason_;
};

// Qt WebEngine reads the format of the application's shared GL context when its first page
// starts, and on X11 dereferences it unchecked. Its pages are composited in software, so a
// context that is never created serves: no GL driver is loaded for it. It lives as long as the
// process, as Qt's own would.
void provideSharedContextFormat() {
    if (!QOpenGLContext::globalShareContext()) {
        auto* context = new QOpenGLContext;
        context->setFormat(QSurfaceFormat::defaultFormat());
        qt_gl_set_global_share_context(context);
    }
}

}  // namespace

WebEngineModule::WebEngineModule(QString path)
    : module_(std::move(path), QStringLiteral("web engine")) {}

QString WebEngineModule::defaultPath() {
    return runtime::DataModule::pathBeside(reinterpret_cast<void*>(&WebEngineModule::defaultPath),
                                           QStringLiteral(SONARA_WEB_ENGINE_MODULE));
}

bool WebEngineModule::load() {
    if (!factory_ && module_.error().isEmpty()) {
        provideSharedContextFormat();
        factory_ = reinterpret_cast<ControllerFactory>(module_.resolve(kFactorySymbol));
    }
    return factory_ != nullptr;
}

std::unique_ptr<WebEngineController> WebEngineModule::createController() {
    if (!load()) {
        return std::make_unique<UnavailableWebEngine>(module_.error());
    }
    return std::unique_ptr<WebEngineController>(factory_());
}
