#pragma once

#include <QObject>
#include <QPointer>
#include <QWebEnginePage>

#include "lib_webview/web_engine_controller.h"

class QWebEngineView;

// The page side of `window.chrome.webview.postMessage`: the one object the page can reach.
class WebViewMessageBridge : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    Q_INVOKABLE void postMessage(const QString& text) { emit posted(text); }

signals:
    void posted(const QString& text);
};

// A page that opens only what isOpenableWebAddress allows, and accepts a certificate the web
// engine doubts only where the HTTP layer would: the engine knows nothing of the program's extra
// authority, and a check of chain, time and name alone would let through what the HTTP layer
// refuses (a weak key or signature, a client-only certificate, a name outside its alternative
// names).
class WebViewEnginePage : public QWebEnginePage {
    Q_OBJECT
public:
    WebViewEnginePage(QWebEngineProfile* profile, QObject* parent);

signals:
    void refused(const QString& url);

protected:
    bool acceptNavigationRequest(const QUrl& url, NavigationType type, bool isMainFrame) override;
};

// The web view engine on Qt WebEngine (its default, off-the-record profile).
class QtWebEngineController : public WebEngineController {
    Q_OBJECT
public:
    QtWebEngineController() = default;
    ~QtWebEngineController() override;

    QCoro::Task<void> initialize() override;
    QCoro::Task<void> loadUrl(QString url) override;
    QCoro::Task<QVariant> executeScript(QString script) override;
    QCoro::Task<void> goBack() override;
    bool canGoBack() const override;
    void dispose() override;
    QWidget* surface() const override;

private:
    void createView();
    WebViewEnginePage* livePage(const char* operation) const;
    void reportUrl(const QUrl& url);

    QPointer<QWebEngineView> view_;
    QPointer<WebViewEnginePage> page_;
    bool disposed_ = false;
    bool loading_ = false;
    QString reportedUrl_;
};
