#include "lib_webview/qt_web_engine_controller.h"

#include <memory>

#include <QCoroFuture>
#include <QFile>
#include <QFuture>
#include <QPromise>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QSslSocket>
#include <QTimer>
#include <QWebChannel>
#include <QWebEngineCertificateError>
#include <QWebEngineHistory>
#include <QWebEngineProfile>
#include <QWebEngineScript>
#include <QWebEngineScriptCollection>
#include <QWebEngineSettings>
#include <QWebEngineView>

namespace {

// How long Qt's handshake may take to settle a certificate the engine doubts; refused after.
constexpr std::chrono::seconds kHandshakeDeadline{15};

// One certificate the engine doubts, held while a TLS handshake of Qt's own is made to the same
// host and port with the HTTP clients' configuration: accepted when that handshake succeeds and
// the server shows it the same certificate, refused on any error or after the deadline. Goes
// once settled.
class HttpLayerCertificateCheck : public QObject {
public:
    HttpLayerCertificateCheck(QWebEngineCertificateError error, QObject* parent)
        : QObject(parent), error_(std::move(error)), shown_(error_.certificateChain().value(0)) {
        error_.defer();
        connect(&handshake_, &QSslSocket::encrypted, this,
                [this] { settle(handshake_.peerCertificate() == shown_); });
        connect(&handshake_, &QSslSocket::sslErrors, this, [this] { settle(false); });
        connect(&handshake_, &QSslSocket::errorOccurred, this, [this] { settle(false); });
        connect(&deadline_, &QTimer::timeout, this, [this] { settle(false); });
        deadline_.setSingleShot(true);
        deadline_.start(kHandshakeDeadline);
        // The default configuration is the HTTP clients' own: the system's authorities and the
        // extra ones, and the same key, signature, usage and name checks.
        handshake_.setSslConfiguration(QSslConfiguration::defaultConfiguration());
        const QUrl url = error_.url();
        handshake_.connectToHostEncrypted(url.host(), quint16(url.port(443)));
    }

private:
    void settle(bool accept) {
        if (settled_) {
            return;
        }
        settled_ = true;
        deadline_.stop();
        accept ? error_.acceptCertificate() : error_.rejectCertificate();
        handshake_.abort();
        deleteLater();
    }

    QWebEngineCertificateError error_;
    QSslCertificate shown_;
    QSslSocket handshake_;
    QTimer deadline_;
    bool settled_ = false;
};

// Defines window.chrome.webview.postMessage on every document before the page's own scripts
// run. The channel library stays private to this script; messages posted before the channel
// is connected wait for it.
QString webViewBridgeScript() {
    QFile library(QStringLiteral(":/qtwebchannel/qwebchannel.js"));
    if (!library.open(QIODevice::ReadOnly)) {
        throw WebEngineError("the web channel library is missing");
    }
    return QStringLiteral("(function () {\n") + QString::fromUtf8(library.readAll()) +
           QStringLiteral(R"JS(
  if (!window.qt || !window.qt.webChannelTransport) { return; }
  var pending = [];
  var bridge = null;
  new QWebChannel(window.qt.webChannelTransport, function (channel) {
    bridge = channel.objects.webview;
    pending.forEach(function (text) { bridge.postMessage(text); });
    pending = [];
  });
  window.chrome = window.chrome || {};
  window.chrome.webview = {
    postMessage: function (message) {
      var text = typeof message === 'string' ? message : JSON.stringify(message);
      if (bridge) { bridge.postMessage(text); } else { pending.push(text); }
    }
  };
})();
)JS");
}

}  // namespace

WebViewEnginePage::WebViewEnginePage(QWebEngineProfile* profile, QObject* parent)
    : QWebEnginePage(profile, parent) {
    connect(this, &QWebEnginePage::certificateError, this,
            [this](QWebEngineCertificateError error) {
                new HttpLayerCertificateCheck(std::move(error), this);
            });
}

bool WebViewEnginePage::acceptNavigationRequest(const QUrl& url, NavigationType, bool) {
    const QString address = url.toString();
    if (isOpenableWebAddress(address)) {
        return true;
    }
    emit refused(address);
    return false;
}

QtWebEngineController::~QtWebEngineController() {
    dispose();
}

QCoro::Task<void> QtWebEngineController::initialize() {
    if (disposed_) {
        throw WebEngineError("the web view was disposed");
    }
    if (!view_) {
        createView();
    }
    co_return;
}

void QtWebEngineController::createView() {
    QWebEngineScript bridgeScript;
    bridgeScript.setName(QStringLiteral("chrome.webview"));
    bridgeScript.setSourceCode(webViewBridgeScript());
    bridgeScript.setInjectionPoint(QWebEngineScript::DocumentCreation);
    bridgeScript.setWorldId(QWebEngineScript::MainWorld);
    bridgeScript.setRunsOnSubFrames(false);

    view_ = new QWebEngineView();
    page_ = new WebViewEnginePage(QWebEngineProfile::defaultProfile(), view_);
    auto* bridge = new WebViewMessageBridge(page_);
    auto* channel = new QWebChannel(page_);
    channel->registerObject(QStringLiteral("webview"), bridge);
    page_->setWebChannel(channel, QWebEngineScript::MainWorld);
    page_->scripts().insert(bridgeScript);
    // Every address of another scheme then comes to acceptNavigationRequest, which refuses it,
    // instead of some being handed to the desktop's own handlers.
    page_->settings()->setUnknownUrlSchemePolicy(QWebEngineSettings::AllowAllUnknownUrlSchemes);
    view_->setPage(page_);

    connect(bridge, &WebViewMessageBridge::posted, this, &WebEngineController::webMessage);
    connect(page_, &WebViewEnginePage::refused, this, &WebEngineController::navigationRefused);
    connect(page_, &QWebEnginePage::titleChanged, this, &WebEngineController::titleChanged);
    connect(page_, &QWebEnginePage::loadStarted, this, [this] { loading_ = true; });
    connect(page_, &QWebEnginePage::loadFinished, this, [this](bool) {
        loading_ = false;
        reportUrl(page_->url());
    });
    // Changes inside a shown document (fragments, history entries) come without a load.
    connect(page_, &QWebEnginePage::urlChanged, this, [this](const QUrl& url) {
        if (!loading_) {
            reportUrl(url);
        }
    });
}

void QtWebEngineController::reportUrl(const QUrl& url) {
    const QString address = url.toString();
    if (address != reportedUrl_) {
        reportedUrl_ = address;
        emit urlChanged(address);
    }
}

WebViewEnginePage* QtWebEngineController::livePage(const char* operation) const {
    if (!page_) {
        throw WebEngineError(std::string(operation) + ": the web view is not initialised");
    }
    return page_;
}

QCoro::Task<void> QtWebEngineController::loadUrl(QString url) {
    WebViewEnginePage* page = livePage("loadUrl");
    if (!isOpenableWebAddress(url)) {
        throw WebEngineError("only http(s) addresses open: " + url.toStdString());
    }
    page->load(QUrl(url));
    co_return;
}

QCoro::Task<QVariant> QtWebEngineController::executeScript(QString script) {
    WebViewEnginePage* page = livePage("executeScript");
    auto result = std::make_shared<QVariant>();
    auto promise = std::make_shared<QPromise<void>>();
    QFuture<void> done = promise->future();
    promise->start();
    page->runJavaScript(script, QWebEngineScript::MainWorld,
                        [result, promise](const QVariant& value) {
                            *result = value;
                            promise->finish();
                        });
    co_await done;
    // A promise dropped unfinished (the page went away) leaves the future cancelled.
    if (done.isCanceled()) {
        throw WebEngineError("executeScript: the page went away");
    }
    co_return *result;
}

QCoro::Task<void> QtWebEngineController::goBack() {
    livePage("goBack")->triggerAction(QWebEnginePage::Back);
    co_return;
}

bool QtWebEngineController::canGoBack() const {
    return !disposed_ && page_ && page_->history()->canGoBack();
}

void QtWebEngineController::dispose() {
    disposed_ = true;
    delete view_.data();  // the page, channel and bridge are its children
}

QWidget* QtWebEngineController::surface() const {
    return view_.data();
}
