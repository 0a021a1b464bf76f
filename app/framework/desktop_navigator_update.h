#pragma once

#include <QObject>

// Counts the desktop tab changes. The tab switch adds one; players listen to `changed` and
// pause their playback.
class DesktopNavigatorUpdate : public QObject {
    Q_OBJECT

public:
    int value() const { return value_; }
    void increment();

signals:
    void changed(int oldValue, int newValue);

private:
    int value_ = 0;
};

// The one counter of the process.
DesktopNavigatorUpdate& desktopNavigatorUpdate();
