#pragma once

#include <functional>
#include <optional>

#include <QFuture>
#include <QList>
#include <QPointF>
#include <QRectF>

class AppNavigation;
class QWidget;

// One entry of the pop-up menu: the view it shows (with the caller's own insets) and the
// action run when it is chosen.
struct PopMenuItem {
    QWidget* child = nullptr;  // taken over by the menu
    std::function<void()> onTap;
};

// Distances of the menu's anchor from the four edges of the application area.
struct MenuRelativeRect {
    qreal left = 0;
    qreal top = 0;
    qreal right = 0;
    qreal bottom = 0;
};

namespace PopMenuUtil {

inline constexpr int kEntryHeight = 35;

// The anchor of a menu of `itemCount` entries opened by a tap at `tap`, both global.
MenuRelativeRect menuPosition(const QPointF& tap, const QRectF& area, int itemCount);

// Opens the menu at the tap on the root navigator of `navigation`. Completes with the chosen
// entry's position when an entry closed it with its value, else with none; at once with none when
// there is no root view. Each chosen entry's action runs exactly once.
QFuture<std::optional<int>> showPopMenu(const AppNavigation& navigation,
                                        const QPointF& globalPosition, QList<PopMenuItem> items);

}  // namespace PopMenuUtil
