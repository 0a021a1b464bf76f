#pragma once

#include <memory>

#include <QCoroTask>
#include <QString>
#include <QWidget>

class QVBoxLayout;
class WebViewController;

// A full web page: a turning ring while the engine starts and loads the address, then the
// engine's surface, or "Error: " and the reason when that failed. Disposes the controller's
// engine when it goes.
class WinWebviewWidget : public QWidget {
    Q_OBJECT
public:
    WinWebviewWidget(QString url, std::shared_ptr<WebViewController> controller,
                     QWidget* parent = nullptr);
    ~WinWebviewWidget() override;

    // The error text shown; empty unless the start failed.
    QString shownError() const { return shownError_; }

signals:
    // The start has ended; `ok` tells whether the surface is shown.
    void initialised(bool ok);

private:
    QCoro::Task<void> _initWebviewWindows();
    void present(QWidget* view);

    QString url_;
    std::shared_ptr<WebViewController> controller_;
    QVBoxLayout* layout_;
    QString shownError_;
};

// The full web page of a screen, drawn by WinWebviewWidget.
class WebViewWidget : public QWidget {
    Q_OBJECT
public:
    WebViewWidget(QString url, std::shared_ptr<WebViewController> controller,
                  QWidget* parent = nullptr);

    WinWebviewWidget* view() const { return view_; }

private:
    WinWebviewWidget* view_;
};
