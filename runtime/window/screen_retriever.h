#pragma once

#include <QPointF>
#include <QSizeF>
#include <QString>
#include <optional>
#include <vector>

namespace runtime {

// One screen in logical pixels; the visible area leaves out task bars and docks.
struct Display {
    QString name;
    QSizeF size;
    QPointF visiblePosition;
    QSizeF visibleSize;
};

// Screen-enumeration service.
class ScreenRetriever {
public:
    std::vector<Display> allDisplays() const;
    std::optional<Display> primaryDisplay() const;  // none while no screen is attached
};

}  // namespace runtime
