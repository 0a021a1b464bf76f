#pragma once

#include <memory>
#include <optional>

#include <QCoroTask>
#include <QMap>
#include <QMetaObject>
#include <QString>
#include <QWidget>

#include "utils/repeating_timer.h"

class DelayScheduler;
class TaskSet;
class WebEngineController;

// The height a self-sizing web view takes after a height report, or none when it keeps its
// height. `reported` is none when the report was not a number. Reports of 0 or less change
// nothing, the floor is 500, and once a report was applied, changes of 5 or less are ignored.
std::optional<qreal> adaptiveWebviewHeight(qreal currentHeight, bool heightReceived,
                                           std::optional<qreal> reported);

// A web page inside a scrolling screen that grows to its content's height (never below 500):
// the page reports its height through messages, and the view measures it every second.
// Failures of the engine are swallowed; the view then stays at 500.
class AdaptiveWebviewWin : public QWidget {
    Q_OBJECT
public:
    static constexpr qreal kMinHeight = 500;

    struct Timers {
        DelayScheduler* delays = nullptr;  // none: the event loop's
        RepeatingTimerFactory poll = RepeatingTimer::create;
    };

    // `tasks` owns the engine's start and the page scripts.
    AdaptiveWebviewWin(TaskSet& tasks, QString url, QWidget* parent = nullptr);
    AdaptiveWebviewWin(TaskSet& tasks, QString url, Timers timers, QWidget* parent = nullptr);
    ~AdaptiveWebviewWin() override;

    qreal currentHeight() const { return height_; }
    bool isPageLoaded() const { return pageLoaded_; }

signals:
    void heightChanged(qreal height);

private:
    QCoro::Task<void> _initializeWebView();
    void onUrlChanged(const QString& url);
    void _onPageFinished();
    void _startMessageListening();
    void _startHeightPolling();
    void _updateHeight();
    void _handleWebMessage(const QString& message);
    void applyHeightReport(std::optional<qreal> reported);

    TaskSet& tasks_;
    QString url_;
    Timers timers_;
    std::unique_ptr<WebEngineController> _webViewController;
    qreal height_ = kMinHeight;
    bool loading_ = true;
    bool pageLoaded_ = false;
    bool heightReceived_ = false;
    QMetaObject::Connection urlSubscription_;
    QMetaObject::Connection messageSubscription_;
    std::unique_ptr<RepeatingTimer> pollTimer_;
};

// The self-sizing web view of the mobile layouts. The desktop has no in-app engine of that kind,
// so it shows AdaptiveWebviewWin with the same address; the request headers have no carrier
// there.
class AdaptiveWebviewApp : public QWidget {
    Q_OBJECT
public:
    AdaptiveWebviewApp(TaskSet& tasks, QString url, const QMap<QString, QString>& headers,
                       QWidget* parent = nullptr);

    AdaptiveWebviewWin* view() const { return view_; }

private:
    AdaptiveWebviewWin* view_;
};
