#include "lib_webview/adaptive_webview_win.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPointer>
#include <QVBoxLayout>
#include <chrono>
#include <cmath>

#include "framework/delay_scheduler.h"
#include "framework/task_set.h"
#include "lib_webview/web_engines.h"

namespace {

using namespace std::chrono_literals;

constexpr qreal kAdaptiveSameHeightTolerance = 5;

// Hides the page's scroll bars, reports its height on "HEIGHT_CHANNEL" unless the page fixed it
// (window.fixedHeight), and reports again as its images load or the window resizes.
const char kAdaptivePageScript[] = R"JS(
(function () {
  var style = document.createElement('style');
  style.textContent = 'html, body { overflow: hidden !important; }' +
      ' ::-webkit-scrollbar { display: none !important; width: 0 !important; height: 0 !important; }' +
      ' * { scrollbar-width: none !important; }';
  (document.head || document.documentElement).appendChild(style);
  function post(channel, data) {
    window.chrome.webview.postMessage(JSON.stringify({ channel: channel, data: data }));
  }
  function measure() {
    var b = document.body, d = document.documentElement;
    return Math.max(b ? b.scrollHeight : 0, b ? b.offsetHeight : 0,
                    d.clientHeight, d.scrollHeight, d.offsetHeight);
  }
  function reportHeight() {
    if (window.fixedHeight != null) { return; }
    post('HEIGHT_CHANNEL', [String(measure())]);
  }
  var pending = 0;
  function settle() {
    pending = Math.max(0, pending - 1);
    if (pending === 0) { setTimeout(reportHeight, 200); }
  }
  function track(img) {
    if (img.complete) { return; }
    pending++;
    post('IMAGE_LOAD_CHANNEL', ['image_loading']);
    img.addEventListener('load', function () { post('IMAGE_LOAD_CHANNEL', ['image_loaded']); settle(); }, { once: true });
    img.addEventListener('error', function () { post('IMAGE_LOAD_CHANNEL', ['image_error']); settle(); }, { once: true });
  }
  setTimeout(function () {
    if (window.fixedHeight != null) { return; }
    Array.prototype.forEach.call(document.images, track);
    setTimeout(reportHeight, 100);
    new MutationObserver(function (mutations) {
      var direct = false, nested = false;
      mutations.forEach(function (mutation) {
        mutation.addedNodes.forEach(function (node) {
          if (node.tagName === 'IMG') { direct = true; track(node); }
          else if (node.querySelectorAll) {
            node.querySelectorAll('img').forEach(function (img) { nested = true; track(img); });
          }
        });
      });
      if (direct) { setTimeout(reportHeight, 100); } else if (nested) { setTimeout(reportHeight, 300); }
    }).observe(document.body || document.documentElement, { childList: true, subtree: true });
    window.addEventListener('resize', function () { setTimeout(reportHeight, 200); });
  }, 300);
})();
)JS";

// Measures the page whatever it fixed, reports it and answers it.
const char kAdaptiveMeasureScript[] = R"JS(
(function () {
  var b = document.body, d = document.documentElement;
  var height = Math.max(b ? b.scrollHeight : 0, b ? b.offsetHeight : 0,
                        d.clientHeight, d.scrollHeight, d.offsetHeight);
  window.chrome.webview.postMessage(JSON.stringify({ channel: 'HEIGHT_CHANNEL', data: [String(height)] }));
  return height;
})();
)JS";

// Runs a script whose outcome nobody waits for; its failure is of no interest.
QCoro::Task<void> runAdaptiveScript(WebEngineController* engine, QString script) {
    try {
        co_await engine->executeScript(std::move(script));
    } catch (const std::exception&) {
    }
}

std::optional<qreal> adaptiveReportedNumber(const QJsonValue& value) {
    bool ok = value.isDouble();
    const double number = ok ? value.toDouble() : value.toString().toDouble(&ok);
    return ok && std::isfinite(number) ? std::optional<qreal>(number) : std::nullopt;
}

}  // namespace

std::optional<qreal> adaptiveWebviewHeight(qreal currentHeight, bool heightReceived,
                                           std::optional<qreal> reported) {
    const qreal value = reported.value_or(AdaptiveWebviewWin::kMinHeight);
    if (value <= 0) {
        return std::nullopt;
    }
    const qreal height = std::max(value, AdaptiveWebviewWin::kMinHeight);
    if (heightReceived && std::abs(height - currentHeight) <= kAdaptiveSameHeightTolerance) {
        return std::nullopt;
    }
    return height;
}

AdaptiveWebviewWin::AdaptiveWebviewWin(TaskSet& tasks, QString url, QWidget* parent)
    : AdaptiveWebviewWin(tasks, std::move(url), Timers{}, parent) {}

AdaptiveWebviewWin::AdaptiveWebviewWin(TaskSet& tasks, QString url, Timers timers, QWidget* parent)
    : QWidget(parent),
      tasks_(tasks),
      url_(std::move(url)),
      timers_(std::move(timers)),
      _webViewController(createWebEngineController()) {
    if (!timers_.delays) {
        timers_.delays = &DelayScheduler::system();
    }
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    setFixedHeight(qRound(height_));
    tasks_.start(_initializeWebView());
}

AdaptiveWebviewWin::~AdaptiveWebviewWin() {
    disconnect(urlSubscription_);
    disconnect(messageSubscription_);
    if (pollTimer_) {
        pollTimer_->stop();
    }
    _webViewController->dispose();
}

QCoro::Task<void> AdaptiveWebviewWin::_initializeWebView() {
    QPointer<AdaptiveWebviewWin> self(this);
    WebEngineController* engine = _webViewController.get();
    try {
        co_await engine->initialize();
        if (!self) {
            co_return;
        }
        if (QWidget* surface = engine->surface()) {
            layout()->addWidget(surface);
        }
        disconnect(urlSubscription_);
        urlSubscription_ = connect(engine, &WebEngineController::urlChanged, this,
                                   &AdaptiveWebviewWin::onUrlChanged);
        co_await engine->loadUrl(url_);
    } catch (const std::exception&) {
        // The view stays at its first height with whatever the engine shows.
    }
}

void AdaptiveWebviewWin::onUrlChanged(const QString& url) {
    if (!url.isEmpty() && loading_) {
        _onPageFinished();
    }
}

void AdaptiveWebviewWin::_onPageFinished() {
    loading_ = false;
    pageLoaded_ = true;
    tasks_.start(
        runAdaptiveScript(_webViewController.get(), QString::fromUtf8(kAdaptivePageScript)));
    _startMessageListening();
    _startHeightPolling();
}

void AdaptiveWebviewWin::_startMessageListening() {
    disconnect(messageSubscription_);
    messageSubscription_ = connect(_webViewController.get(), &WebEngineController::webMessage, this,
                                   &AdaptiveWebviewWin::_handleWebMessage);
}

void AdaptiveWebviewWin::_startHeightPolling() {
    if (pollTimer_) {
        pollTimer_->stop();
    }
    pollTimer_ = timers_.poll();
    pollTimer_->start(1s, [this] {
        if (pageLoaded_) {
            _updateHeight();
        }
    });
}

void AdaptiveWebviewWin::_updateHeight() {
    tasks_.start(
        runAdaptiveScript(_webViewController.get(), QString::fromUtf8(kAdaptiveMeasureScript)));
}

void AdaptiveWebviewWin::_handleWebMessage(const QString& message) {
    const QJsonDocument document = QJsonDocument::fromJson(message.toUtf8());
    if (!document.isObject()) {
        return;
    }
    const QJsonObject object = document.object();
    const QString channel = object.value(QStringLiteral("channel")).toString();
    if (channel == QLatin1String("HEIGHT_CHANNEL")) {
        const QJsonValue data = object.value(QStringLiteral("data"));
        if (!data.isArray() || data.toArray().isEmpty()) {
            return;
        }
        applyHeightReport(adaptiveReportedNumber(data.toArray().first()));
    } else if (channel == QLatin1String("IMAGE_LOAD_CHANNEL")) {
        timers_.delays->schedule(100ms, this, [this] { _updateHeight(); });
    }
}

void AdaptiveWebviewWin::applyHeightReport(std::optional<qreal> reported) {
    const std::optional<qreal> height = adaptiveWebviewHeight(height_, heightReceived_, reported);
    if (!height) {
        return;
    }
    height_ = *height;
    heightReceived_ = true;
    setFixedHeight(qRound(height_));
    emit heightChanged(height_);
}

AdaptiveWebviewApp::AdaptiveWebviewApp(TaskSet& tasks, QString url, const QMap<QString, QString>&,
                                       QWidget* parent)
    : QWidget(parent), view_(new AdaptiveWebviewWin(tasks, std::move(url), this)) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(view_);
}
