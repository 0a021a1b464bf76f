#pragma once

#include <chrono>
#include <optional>

#include <QObject>

class Clock;
class QWidget;

// The debounce shared by every guarded control below the widget that holds it. The
// application's root view holds the program's one; a tree of widgets without a holder gets one
// for its topmost widget at its first guarded tap.
class ClickDebounce : public QObject {
    Q_OBJECT

public:
    static constexpr int kIntervalMs = 300;

    explicit ClickDebounce(QWidget* holder);

    // The debounce of the nearest widget up from `widget`, itself included, that holds one.
    static ClickDebounce& of(QWidget* widget);

    // Whether a click may run now; accepting moves the shared stamp. A clock set back before the
    // stamp accepts at once rather than refusing until it catches up.
    bool ableToClick(int intervalMs = kIntervalMs);
    // The clock the stamp is measured with (the system clock unless a test sets one).
    void setClock(const Clock* clock);

private:
    const Clock* clock_;
    std::optional<std::chrono::system_clock::time_point> lastTimeClick_;
};
