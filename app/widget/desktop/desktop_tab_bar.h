#pragma once

#include <QStringList>
#include <QWidget>
#include <functional>
#include <vector>

// A row of pill tabs, each followed by a gap of 9: the selected one filled with the accent and
// white text, the others white with a thin border. A tap on any tab, the selected one included,
// reports its index; the bar keeps no state. A positive badge count hangs a red badge over the
// tab's top right corner; a shorter badge list shows no badge for the tabs it misses.
class DesktopTabBar : public QWidget {
    Q_OBJECT
public:
    DesktopTabBar(QStringList tabs, int selectedIndex, std::function<void(int)> onTabSelected,
                  std::vector<int> badgeCounts = {}, QWidget* parent = nullptr);

    // The tab areas (pill and gap), in order.
    const std::vector<QWidget*>& tabs() const { return tabs_; }
    // The badge of a tab; none when it shows none.
    QWidget* badgeOf(int index) const;

private:
    std::vector<QWidget*> tabs_;
    std::vector<QWidget*> badges_;
};
