#pragma once

#include <functional>
#include <optional>

#include <QPointer>
#include <QStringList>
#include <QWidget>

class QHBoxLayout;
class SentenceBubbleTooltip;
class _SegmentedTabs;

// The home page's tab row: the three segmented tabs centred and the "练习记录" entry at the
// right end; under it, while the all tab is highlighted, the row of category chips. The row keeps
// its own highlighted tab, which a tap changes at once and the page's choice overrides.
class TabNavigation : public QWidget {
    Q_OBJECT
public:
    // `selectedCategoryIndex` is none when there are no categories.
    TabNavigation(std::function<void()> onRecordTap, std::function<void(int)> onTabChanged,
                  QStringList categoryNames, int selectedTabIndex,
                  std::optional<int> selectedCategoryIndex,
                  std::function<void(int)> onCategorySelected, QWidget* parent = nullptr);

    // The page's new values: a selected tab other than the last one passed becomes the
    // highlighted tab; the chips follow the names and the selected category.
    void didUpdateWidget(QStringList categoryNames, int selectedTabIndex,
                         std::optional<int> selectedCategoryIndex);

    // The segmented control's width for an available width, both in design units.
    static qreal tabsWidth(qreal availableWidth);

    int selectedIndex() const { return selectedIndex_; }
    _SegmentedTabs* tabs() const { return tabs_; }
    SentenceBubbleTooltip* recordEntry() const { return recordEntry_; }
    // The record entry's tap area.
    QWidget* recordTapArea() const { return recordTapArea_; }
    // Null while the all tab is not highlighted.
    QWidget* categoryRow() const { return categoryRow_; }
    // The chip of category `index`; null when there is none shown.
    QWidget* categoryChip(int index) const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void onTabTapped(int index);
    void rebuildCategoryRow();
    QWidget* buildCategoryChip(int index);
    void placeTabRow();

    std::function<void()> onRecordTap_;
    std::function<void(int)> onTabChanged_;
    std::function<void(int)> onCategorySelected_;
    QStringList categoryNames_;
    int selectedTabIndex_;
    std::optional<int> selectedCategoryIndex_;
    const QStringList _tabs;
    int selectedIndex_;

    QWidget* tabRow_;
    _SegmentedTabs* tabs_;
    SentenceBubbleTooltip* recordEntry_;
    QWidget* recordTapArea_ = nullptr;
    QWidget* categorySlot_;
    QHBoxLayout* categorySlotLayout_;
    QPointer<QWidget> categoryRow_;
    std::vector<QWidget*> chips_;
};
