#pragma once

#include <memory>

#include <QCoroTask>
#include <QString>
#include <QWidget>

class TaskSet;
class WebEngineController;

// A web view that starts its own engine on the address: empty until the engine has loaded
// it, then the engine's surface fills the space. Built once by the dialog that hosts it;
// `tasks` owns the engine's start.
class WindowsWebView : public QWidget {
    Q_OBJECT
public:
    WindowsWebView(TaskSet& tasks, QString url, QWidget* parent = nullptr);
    ~WindowsWebView() override;

    const QString& url() const { return url_; }
    // Whether the engine's surface is shown.
    bool isShowingPage() const { return showingPage_; }

signals:
    void pageShown();

private:
    QCoro::Task<void> startEngine();

    QString url_;
    std::unique_ptr<WebEngineController> engine_;
    bool showingPage_ = false;
};
