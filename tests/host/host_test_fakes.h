#pragma once

#include <QString>
#include <memory>
#include <optional>
#include <vector>

#include "engine/runtime_project.h"
#include "host_platform.h"
#include "host_window.h"
#include "redraw_timer.h"

// The real app module, built beside the program.
inline runtime::RuntimeProject appProject() {
    return runtime::RuntimeProject::fromDataFolder(QStringLiteral(SONARA_RUN_DIR "/data"));
}

class FakeScreenMetrics : public host::platform::ScreenMetrics {
public:
    QSize primaryScreenSize() const override { return {1920, 1080}; }
    host::platform::ScreenScale scaleNearest(QPoint point) const override {
        askedAt = point;
        return scale;
    }

    host::platform::ScreenScale scale;
    mutable std::optional<QPoint> askedAt;
};

class FakeTitleBarTheme : public host::platform::TitleBarTheme {
public:
    std::optional<bool> appsUseLightTheme() const override { return appsUseLight; }
    void setDarkTitleBar(QWidget&, bool dark) override { appliedDark.push_back(dark); }

    std::optional<bool> appsUseLight = true;
    std::vector<bool> appliedDark;
};

// What the window did with its redraw timer; `tick` fires it.
struct RedrawTimerRecord {
    std::vector<int> armedIntervals;
    bool running = false;
    std::function<void()> tick;
};

class FakeRedrawTimer : public host::RedrawTimer {
public:
    explicit FakeRedrawTimer(std::shared_ptr<RedrawTimerRecord> record) : record_(record) {}

    void start(int intervalMs) override {
        record_->armedIntervals.push_back(intervalMs);
        record_->running = true;
    }
    void stop() override { record_->running = false; }

private:
    std::shared_ptr<RedrawTimerRecord> record_;
};

// A host window on fake screens, theme and timer.
struct HostWindowHarness {
    explicit HostWindowHarness(runtime::RuntimeProject project = appProject())
        : window(std::move(project), {screens, theme},
                 [record = timer](std::function<void()> onTick) {
                     record->tick = std::move(onTick);
                     return std::make_unique<FakeRedrawTimer>(record);
                 }) {}

    bool create() {
        return window.CreateTopLevel(QStringLiteral("Sonara平台"), {448, 220}, {1024, 640});
    }

    FakeScreenMetrics screens;
    FakeTitleBarTheme theme;
    std::shared_ptr<RedrawTimerRecord> timer = std::make_shared<RedrawTimerRecord>();
    host::HostWindow window;
};
