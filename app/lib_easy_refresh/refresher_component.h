#pragma once

#include <QCoroTask>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <functional>

#include "lib_easy_refresh/refresher_controller.h"

class QScrollArea;
class QVBoxLayout;
class QLabel;
class TaskSet;

// A pull-to-refresh list: a scrolled child with a classic header and footer. Scrolling up past
// the top refreshes (when refreshing is enabled); scrolling down past the end loads the next
// page (when loading is enabled and there are more pages).
class RefresherComponent : public QWidget {
    Q_OBJECT
public:
    using Callback = std::function<QCoro::Task<void>()>;
    using ChildBuilder = std::function<QWidget*()>;

    struct Options {
        RefresherController* controller = nullptr;  // not owned
        Callback onRefresh;
        Callback onLoad;
        ChildBuilder childBuilder;
        bool enableRefresh = true;
        bool enableLoad = true;
        bool noMore = false;
    };

    // `tasks` owns the refreshes and the loads.
    RefresherComponent(Options options, TaskSet& tasks, QWidget* parent = nullptr);

    // Builds the child again (after the items or the status changed).
    void rebuild();
    void setNoMore(bool noMore);

    bool canRefresh() const;
    bool canLoad() const;
    // What the gestures do; nothing when not allowed or already busy.
    void pullToRefresh();
    void pullUpToLoad();

    QString headerText() const;
    QString footerText() const;
    QWidget* child() const { return child_; }
    QScrollArea* scrollArea() const { return scroll_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QCoro::Task<void> runRefresh();
    QCoro::Task<void> runLoad();
    void showPhases();

    Options options_;
    TaskSet& tasks_;
    QPointer<RefresherController> controller_;
    QScrollArea* scroll_ = nullptr;
    QVBoxLayout* column_ = nullptr;
    QLabel* header_ = nullptr;
    QLabel* footer_ = nullptr;
    QWidget* child_ = nullptr;
};
