/*
 * Starts a web engine, loads the address and only then puts the engine's surface in the layout. A
 * failure on the way is logged and leaves the widget empty, without pageShown().
 */
#include "widget/web_view/windows_web_view.h"

#include <QPointer>
#include <QVBoxLayout>

#include "framework/task_set.h"
#include "lib_webview/web_engines.h"
#include "utils/clog.h"

WindowsWebView::WindowsWebView(TaskSet& tasks, QString url, QWidget* parent)
    : QWidget(parent), url_(std::move(url)), engine_(createWebEngineController()) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    tasks.start(startEngine());
}

WindowsWebView::~WindowsWebView() {
    engine_->dispose();
}

QCoro::Task<void> WindowsWebView::startEngine() {
    QPointer<WindowsWebView> self(this);
    WebEngineController* engine = engine_.get();
    try {
        co_await engine->initialize();
        if (!self) {
            co_return;
        }
        co_await engine->loadUrl(url_);
    } catch (const std::exception& error) {
        clog(QStringLiteral("WindowsWebView: ") + QString::fromUtf8(error.what()));
        co_return;
    }
    // `self` comes first: the widget owns the engine, so the raw pointer is good only while the
    // widget lives.
    if (self && engine->surface()) {
        layout()->addWidget(engine->surface());
        showingPage_ = true;
        emit pageShown();
    }
}
