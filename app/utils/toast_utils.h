#pragma once

#include <optional>

#include <QObject>
#include <QString>
#include <QTimer>

// One short message in the toast box.
struct ToastEntry {
    QString message;
    int durationSeconds = 1;
    double yOffset = 0;  // -1 the top edge, 0 the centre, 1 the bottom edge

    // Where the box's top edge lies in a window of that height.
    double boxTop(double windowHeight, double boxHeight) const {
        return (1 + yOffset) / 2 * (windowHeight - boxHeight);
    }
};

// Shows short transient messages; a new toast replaces the one on screen. The overlay draws
// the entry it is given and removes it on dismissal.
class ToastUtils : public QObject {
    Q_OBJECT

public:
    // The overlay tag of the toast entry.
    static inline const QString tag = QStringLiteral("toast");

    explicit ToastUtils(QObject* parent = nullptr);

    void show(const QString& message, int duration = 1, double yOffset = 0);

    // The toast on screen, if any.
    const std::optional<ToastEntry>& current() const { return current_; }

signals:
    // The overlay entry under the tag is to go (the toast on screen, if any).
    void dismissRequested(const QString& tag);
    void shown(const ToastEntry& entry);

private:
    void expire();

    std::optional<ToastEntry> current_;
    QTimer lifetime_;
};

// The toast service of the process.
ToastUtils& toastUtils();
