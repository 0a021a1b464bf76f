/*
 * Shows a list of entries as a popup route on the root navigator and turns the way it closed into
 * an optional index. A tap on an item's own view pops the route without a value and runs the
 * action on the spot. A tap elsewhere in the entry pops it with the entry's index, and the
 * continuation in showPopMenu looks the action up by that index. Either way just one of the two
 * places runs the action.
 */
#include "lib_base/pop_menu/pop_menu_util.h"

#include <QCoreApplication>
#include <QFuture>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QVBoxLayout>

#include "lib_base/click/custom_click.h"
#include "lib_base/route/app_navigation.h"
#include "lib_base/route/popup_route.h"
#include "lib_base/widgets/decorated_box.h"

namespace {

using std::chrono::milliseconds;

// What the menu's bottom bound assumes of each entry.
constexpr qreal kPopMenuAnchorStep = 31.5;
constexpr int kPopMenuVerticalPadding = 8;
constexpr int kPopMenuScreenMargin = 8;
constexpr int kPopMenuMinWidth = 112;
constexpr int kPopMenuMaxWidth = 280;

// An entry: a tap on the item's view closes the menu without a value and runs the action
// there; a tap elsewhere in the entry closes it with the entry's position.
class PopMenuEntry : public QWidget {
public:
    PopMenuEntry(int index, const PopMenuItem& item) : index_(index) {
        setFixedHeight(PopMenuUtil::kEntryHeight);
        auto* row = new QHBoxLayout(this);
        row->setContentsMargins(0, 0, 0, 0);
        // Copied, because the item belongs to the caller's list and the click handler outlives
        // that list.
        std::function<void()> action = item.onTap;
        row->addWidget(onClick(item.child,
                               [this, action] {
                                   // The menu is popped before the action runs: an action that
                                   // pushed a page first would leave the menu no longer current,
                                   // and popIfCurrent would then do nothing.
                                   Route::popIfCurrent(this);
                                   if (action) {
                                       action();
                                   }
                               }),
                       0, Qt::AlignLeft | Qt::AlignVCenter);
        row->addStretch();
    }

protected:
    void mousePressEvent(QMouseEvent* event) override {
        pressed_ = true;
        event->accept();
    }
    void mouseReleaseEvent(QMouseEvent* event) override {
        event->accept();
        // The press flag is cleared on each release, and a release outside the entry picks
        // nothing, so dragging off cancels the tap.
        if (std::exchange(pressed_, false) && rect().contains(event->position().toPoint())) {
            Route::popIfCurrent(this, index_);
        }
    }

private:
    int index_;
    bool pressed_ = false;
};

QWidget* popMenuView(const QList<PopMenuItem>& items) {
    BoxDecoration look;
    look.color = Qt::white;
    look.borderRadius = BorderRadius::circular(4);
    look.boxShadow = {BoxShadow{QColor(0, 0, 0, 0x33), QPointF(0, 2), 8}};
    auto* menu = new DecoratedBox(look);
    menu->setObjectName(QStringLiteral("popMenu"));
    menu->setMinimumWidth(kPopMenuMinWidth);
    menu->setMaximumWidth(kPopMenuMaxWidth);
    auto* column = new QVBoxLayout(menu);
    column->setContentsMargins(0, kPopMenuVerticalPadding, 0, kPopMenuVerticalPadding);
    column->setSpacing(0);
    for (int i = 0; i < items.size(); ++i) {
        // The index given here must match the order of the action list built in showPopMenu, since
        // it is the only link between the two.
        column->addWidget(new PopMenuEntry(i, items[i]));
    }
    return menu;
}

// Opens towards the side with more room from the anchor, kept inside the area.
PopupRouteOptions::Placement popMenuPlacement(MenuRelativeRect position) {
    return [position](const QRect& area, const QWidget& menu) {
        // At least the minimum width and no larger than the area: a hint 90 wide becomes 112.
        const QSize size = menu.sizeHint().expandedTo(menu.minimumSize()).boundedTo(area.size());
        qreal x = position.left;
        // With more room on the left, the menu's right edge goes to the anchor. In an area 400
        // wide, a tap at 300 gives left 300 and right 100, so a menu 112 wide starts at 400 - 100
        // - 112 = 188.
        if (position.left > position.right) {
            x = area.width() - position.right - size.width();
        }
        const int maxX = area.width() - kPopMenuScreenMargin - size.width();
        const int maxY = area.height() - kPopMenuScreenMargin - size.height();
        // std::clamp needs its lower bound not to exceed the upper. A menu as wide as the area
        // makes maxX -8, so the upper bound is raised to the margin.
        const int left =
            std::clamp(qRound(x), kPopMenuScreenMargin, std::max(kPopMenuScreenMargin, maxX));
        // Near the lower edge the menu moves up: in an area 600 high, a menu 86 high tapped at 580
        // starts at 600 - 8 - 86 = 506.
        const int top = std::clamp(qRound(position.top), kPopMenuScreenMargin,
                                   std::max(kPopMenuScreenMargin, maxY));
        return QRect(QPoint(area.left() + left, area.top() + top), size);
    };
}

}  // namespace

MenuRelativeRect PopMenuUtil::menuPosition(const QPointF& tap, const QRectF& area, int itemCount) {
    return {tap.x() - area.left(), tap.y() - area.top(), area.right() - tap.x(),
            area.bottom() - (tap.y() + kPopMenuAnchorStep * itemCount)};
}

QFuture<std::optional<int>> PopMenuUtil::showPopMenu(const AppNavigation& navigation,
                                                     const QPointF& globalPosition,
                                                     QList<PopMenuItem> items) {
    Navigator* root = navigation.rootNavigator();
    if (!root) {
        // The menu owns the item views from the call on, so they are deleted here when no menu
        // will take them.
        for (const PopMenuItem& item : items) {
            delete item.child;
        }
        return QtFuture::makeReadyFuture(std::optional<int>());
    }
    const QRectF area(root->mapToGlobal(QPoint(0, 0)), QSizeF(root->size()));
    PopupRouteOptions route;
    route.barrierDismissible = true;
    route.transition = PopupTransition::fade;
    route.transitionDuration = milliseconds(300);
    route.placement = popMenuPlacement(menuPosition(globalPosition, area, items.size()));
    QList<std::function<void()>> actions;
    for (const PopMenuItem& item : items) {
        actions.append(item.onTap);
    }
    return root
        ->push(std::make_unique<PopupRoute>(RouteSettings{QStringLiteral("PopMenu"), {}},
                                            popMenuView(items), std::move(route)))
        // Later in the event loop, so an action never runs inside the navigator's pop.
        .then(qApp, [actions](const QVariant& result) -> std::optional<int> {
            // A null result means the barrier or an item's own view closed the menu; in the second
            // case the action has already run, so it must not run again here.
            bool isIndex = false;
            const int index = result.toInt(&isIndex);
            if (result.isNull() || !isIndex || index < 0 || index >= actions.size()) {
                return std::nullopt;
            }
            // An entry without an action still completes with its index.
            if (actions[index]) {
                actions[index]();
            }
            return index;
        });
}
