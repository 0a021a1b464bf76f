#pragma once

#include <QPointer>
#include <QWidget>

#include "base/app_lifecycle_state.h"
#include "base/page_lifecycle_callback.h"

// What both page-state bases share: the content built once from buildUI when the page is first
// polished (before it shows) or at ensureBuilt, the frame laid out again from the settings at every
// resize or refresh, initStateAsync once after the first frame, and the lifecycle forwarding for
// pages that ask for it.
class PageStateBase : public QWidget, public PageLifecycleCallback {
    Q_OBJECT
public:
    explicit PageStateBase(QWidget* parent = nullptr);
    ~PageStateBase() override;

    // Builds the page now when it is not built yet.
    void ensureBuilt();
    // Reads the settings anew and lays the frame out again.
    void refresh();
    bool isBuilt() const { return built_; }

protected:
    // Whether the page hears lifecycle changes (and handles back itself); read at start and
    // kept: a screen keeps it constant.
    virtual bool isHandleLifecycle() const { return false; }
    // Runs once, after the first frame of the page.
    virtual void initStateAsync() {}
    // The page content; every screen implements it.
    virtual QWidget* buildUI() = 0;
    // Default: logs "didPageLifecycleChanged: " and the state.
    void didPageLifecycleChanged(AppLifecycleState state) override;

    // The two bases: make the frame around the content once, lay it out at every pass.
    virtual void buildFrame(QWidget* content) = 0;
    virtual void layoutFrame() = 0;
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void forwardLifecycle(AppLifecycleState state);
    // Minimising or hiding the page's window pauses it; showing it again resumes it.
    void watchWindow();
    void windowEvent(QWidget* window, QEvent* event);

    bool built_ = false;
    bool shown_ = false;
    bool handlesLifecycle_ = false;
    QPointer<QWidget> watchedWindow_;
    bool windowPaused_ = false;
};
