#pragma once

#include <functional>
#include <optional>
#include <vector>

#include <QCoroTask>
#include <QRectF>
#include <QString>

#include "window/screen_retriever.h"

class DelayScheduler;
class QObject;

namespace runtime {
class WindowManager;
}

// What fitting the main window needs from the platform's window and screen services.
class DesktopWindowService {
public:
    virtual ~DesktopWindowService() = default;

    // The window acted on; null once it is gone.
    virtual QObject* window() const = 0;
    virtual std::vector<runtime::Display> allDisplays() const = 0;
    virtual std::optional<runtime::Display> primaryDisplay() const = 0;
    virtual QRectF bounds() const = 0;
    virtual bool isFullScreen() const = 0;
    virtual void leaveFullScreen() = 0;
    virtual bool isMaximized() const = 0;
    virtual void unmaximize() = 0;
    virtual void setPosition(QPointF position) = 0;
    virtual void setSize(QSizeF size) = 0;
    virtual void setAlwaysOnTop(bool alwaysOnTop) = 0;
    virtual void show() = 0;
    virtual void focus() = 0;
};

// The engine's window service and the screens of this machine.
class EngineWindowService final : public DesktopWindowService {
public:
    explicit EngineWindowService(runtime::WindowManager& window);

    QObject* window() const override;
    std::vector<runtime::Display> allDisplays() const override;
    std::optional<runtime::Display> primaryDisplay() const override;
    QRectF bounds() const override;
    bool isFullScreen() const override;
    void leaveFullScreen() override;
    bool isMaximized() const override;
    void unmaximize() override;
    void setPosition(QPointF position) override;
    void setSize(QSizeF size) override;
    void setAlwaysOnTop(bool alwaysOnTop) override;
    void show() override;
    void focus() override;

private:
    runtime::WindowManager& window_;
    runtime::ScreenRetriever screens_;
};

// Fits the main window to the visible area's origin and the full size of the screen holding it.
class DesktopWindowManager {
public:
    using LogSink = std::function<void(const QString& line)>;

    DesktopWindowManager() = delete;

    // Waits 500 ms, then makes up to three attempts 300 ms apart until one succeeds. An attempt
    // fails when the window is gone, and a throw counts as a failure.
    static QCoro::Task<void> maximizeWindowOnCurrentScreen(DesktopWindowService& window,
                                                           DelayScheduler& scheduler, LogSink log);
    static QCoro::Task<void> maximizeWindowOnCurrentScreen(DesktopWindowService& window);

    // The first display whose visible area holds the centre of `bounds` (edges included), else
    // the first display; none without displays.
    static std::optional<runtime::Display> displayHolding(
        const std::vector<runtime::Display>& displays, QRectF bounds);

private:
    static QCoro::Task<bool> fitWindow(DesktopWindowService& window, DelayScheduler& scheduler,
                                       const LogSink& log);
    static std::optional<runtime::Display> currentDisplay(const DesktopWindowService& window,
                                                          const LogSink& log);
};
