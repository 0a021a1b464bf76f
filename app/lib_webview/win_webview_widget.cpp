#include "lib_webview/win_webview_widget.h"

#include <QDebug>
#include <QLabel>
#include <QPointer>
#include <QVBoxLayout>

#include "framework/app_context.h"
#include "lib_base/widgets/progress_ring.h"
#include "lib_webview/web_view_controller.h"
#include "theme/kx_theme.h"

WinWebviewWidget::WinWebviewWidget(QString url, std::shared_ptr<WebViewController> controller,
                                   QWidget* parent)
    : QWidget(parent),
      url_(std::move(url)),
      controller_(std::move(controller)),
      layout_(new QVBoxLayout(this)) {
    layout_->setContentsMargins(0, 0, 0, 0);
    present(new ProgressRing(36, 3, QColor::fromRgba(KXTheme::kAccentColor)));
    appContext().tasks().start(_initWebviewWindows());
}

WinWebviewWidget::~WinWebviewWidget() {
    controller_->engine().dispose();
}

QCoro::Task<void> WinWebviewWidget::_initWebviewWindows() {
    QPointer<WinWebviewWidget> self(this);
    WebEngineController& engine = controller_->engine();
    QString error;
    try {
        co_await engine.initialize();
        if (self) {
            co_await engine.loadUrl(url_);
        }
    } catch (const std::exception& failure) {
        error = QString::fromUtf8(failure.what());
    }
    if (!self) {
        co_return;
    }
    if (!error.isEmpty()) {
        shownError_ = QStringLiteral("Error: ") + error;
        qDebug().noquote() << shownError_;
        auto* label = new QLabel(shownError_);
        label->setAlignment(Qt::AlignCenter);
        label->setWordWrap(true);
        present(label);
        emit initialised(false);
        co_return;
    }
    present(engine.surface());
    emit initialised(true);
}

void WinWebviewWidget::present(QWidget* view) {
    while (QLayoutItem* item = layout_->takeAt(0)) {
        if (QWidget* old = item->widget(); old && old != view) {
            old->deleteLater();
        }
        delete item;
    }
    const bool isSurface = view == controller_->engine().surface();
    layout_->addWidget(view, 1, isSurface ? Qt::Alignment() : Qt::AlignCenter);
}

WebViewWidget::WebViewWidget(QString url, std::shared_ptr<WebViewController> controller,
                             QWidget* parent)
    : QWidget(parent), view_(new WinWebviewWidget(std::move(url), std::move(controller), this)) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(view_);
}
