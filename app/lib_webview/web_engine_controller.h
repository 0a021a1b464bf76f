#pragma once

#include <stdexcept>

#include <QCoroTask>
#include <QObject>
#include <QString>
#include <QVariant>

class QWidget;

// A failed engine call: the engine did not start, refused an address or lost its page.
class WebEngineError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// One embedded browser: created idle, initialised once, then loads addresses, runs scripts and
// reports what its page does. Pages reach the application only through
// `window.chrome.webview.postMessage(text)`. Only http(s) addresses (and about:blank) are opened;
// every other scheme is refused, whether asked for here or by the page. Failing calls throw
// WebEngineError.
class WebEngineController : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    virtual QCoro::Task<void> initialize() = 0;
    virtual QCoro::Task<void> loadUrl(QString url) = 0;
    // The script's completion value.
    virtual QCoro::Task<QVariant> executeScript(QString script) = 0;
    virtual QCoro::Task<void> goBack() = 0;
    // Whether the history holds a page before the one shown; false before initialise and after
    // dispose.
    virtual bool canGoBack() const = 0;
    // Frees the engine; later calls fail.
    virtual void dispose() = 0;
    // What the engine draws on, once initialised; none before and after dispose.
    virtual QWidget* surface() const = 0;

signals:
    // The address of the page now shown, once its document is in place.
    void urlChanged(const QString& url);
    void titleChanged(const QString& title);
    void webMessage(const QString& message);
    // The page tried to open an address of another scheme; nothing was opened.
    void navigationRefused(const QString& url);
};

// Whether an address may be opened in a web view: http(s) with a host, or about:blank.
bool isOpenableWebAddress(const QString& url);
// Whether an address is a valid http(s) address with a host.
bool isHttpWebAddress(const QString& url);
