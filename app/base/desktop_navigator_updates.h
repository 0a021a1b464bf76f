#pragma once

#include <QObject>

// The desktop main window's tab changes as the players hear them: the owner of the tab-change
// counter forwards each change here, and every living player that pauses on a tab change
// listens.
class DesktopNavigatorUpdates : public QObject {
    Q_OBJECT

public:
    void forward(int oldValue, int newValue) { emit changed(oldValue, newValue); }

signals:
    void changed(int oldValue, int newValue);
};

DesktopNavigatorUpdates& desktopNavigatorUpdates();
