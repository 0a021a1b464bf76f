#pragma once

#include <QCoroTask>
#include <QString>

// Stores the region chosen in the region dialog in the user record.
class RegionSwitchManager {
public:
    static RegionSwitchManager& instance();

    // The code when not empty, else the name.
    QCoro::Task<void> switchRegion(QString name, QString code);

private:
    friend class AppContext;
    RegionSwitchManager() = default;
};
