/*
 * Shows three tabs with a practice record entry beside them, and category chips below while the
 * tab at index 1 is highlighted. Two tab indices are kept: the one the page passed last and the
 * highlighted one, which a tap moves at once. Taps are reported through the constructor's
 * callbacks, and the page hands new values back through didUpdateWidget, which refreshes only what
 * differs. The tabs and the entry are placed by hand whenever their row is resized, while the chip
 * row is discarded and built anew.
 */
#include "page/sentence_800/sentence_practice/widgets/tab_navigation.h"

#include <algorithm>

#include <QEvent>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "config/font_config.h"
#include "config/size_extension.h"
#include "lib_base/click/custom_click.h"
#include "lib_base/custom_scroll/kx_scroll_view.h"
#include "lib_base/widgets/decorated_box.h"
#include "lib_base/widgets/image_item.h"
#include "page/sentence_800/sentence_practice/widgets/segmented_tabs.h"
#include "page/sentence_800/widgets/sentence_bubble_tooltip.h"
#include "page/sentence_800/widgets/sentence_card_box.h"
#include "theme/kx_theme.h"
#include "widget/text/custom_text.h"

using SizeExtension::kAppScale;
using SizeExtension::setWidth;
using SizeExtension::setWidthPx;

namespace {

// Position of "全部句子" in _tabs, the tab that has the chips. Reordering those names means changing
// this too.
constexpr int kNavAllTab = 1;
constexpr qreal kNavRowHeight = 32;
constexpr qreal kNavTabsRadius = 6;
// Design units taken off the available width before tabsWidth clamps the rest.
constexpr qreal kNavTabsSideRoom = 108;
constexpr qreal kNavTabsMinWidth = 210;
constexpr qreal kNavTabsMaxWidth = 270;
constexpr qreal kNavRowGap = 14;
constexpr qreal kNavRecordHeight = 28;
constexpr qreal kNavRecordMargin = 8;
constexpr qreal kNavRecordIcon = 25;
constexpr qreal kNavBarWidth = 4;
constexpr qreal kNavBarHeight = 18;
constexpr qreal kNavHeadingGap = 8;
constexpr qreal kNavChipsHeight = 26;
constexpr qreal kNavChipGap = 6;
constexpr qreal kNavChipPadding = 12;
constexpr QRgb kNavChipLight = 0xFFF0F3F5;

const QString kNavRecordTip = QStringLiteral("每日20句，完整记录你的学习轨迹");

QWidget* navRecordFace() {
    auto* face = new QWidget;
    auto* row = new QHBoxLayout(face);
    row->setContentsMargins(setWidthPx(kNavRecordMargin), 0, setWidthPx(kNavRecordMargin), 0);
    row->setSpacing(setWidthPx(4));
    row->addWidget(
        new ImageItem(QStringLiteral("assets/image/sentence/actionbar_ic_trainrecord.png"),
                      setWidth(kNavRecordIcon), setWidth(kNavRecordIcon)));
    row->addWidget(CustomText::styled(QStringLiteral("练习记录"), font_config::kNormalWeight, 14,
                                      KXTheme::kBaseTextColor));
    face->setFixedHeight(setWidthPx(kNavRecordHeight));
    // Keeps a layout from stretching the face beyond the width its icon and label ask for.
    face->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    return face;
}

}  // namespace

// Members are initialised in declaration order, so _tabs and selectedIndex_ are ready when the
// segmented control is built from them. Declaring either one after tabs_ would pass it an
// uninitialised value.
TabNavigation::TabNavigation(std::function<void()> onRecordTap,
                             std::function<void(int)> onTabChanged, QStringList categoryNames,
                             int selectedTabIndex, std::optional<int> selectedCategoryIndex,
                             std::function<void(int)> onCategorySelected, QWidget* parent)
    : QWidget(parent),
      onRecordTap_(std::move(onRecordTap)),
      onTabChanged_(std::move(onTabChanged)),
      onCategorySelected_(std::move(onCategorySelected)),
      categoryNames_(std::move(categoryNames)),
      selectedTabIndex_(selectedTabIndex),
      selectedCategoryIndex_(selectedCategoryIndex),
      _tabs({QStringLiteral("每日20句"), QStringLiteral("全部句子"), QStringLiteral("收藏句子")}),
      selectedIndex_(selectedTabIndex),
      tabRow_(new QWidget),
      tabs_(new _SegmentedTabs(_tabs, selectedIndex_, kNavTabsMinWidth, kNavRowHeight,
                               kNavTabsRadius, [this](int index) { onTabTapped(index); })),
      categorySlot_(new QWidget) {
    tabRow_->setFixedHeight(setWidthPx(kNavRowHeight));
    // This row has no layout, so its resize events, caught by the filter, are what place the tabs
    // and the record entry.
    tabRow_->installEventFilter(this);
    tabs_->setParent(tabRow_);
    QWidget* face = navRecordFace();
    recordTapArea_ = onCustomClick(face, [this] {
        if (onRecordTap_) {
            onRecordTap_();
        }
    });
    SentenceBubbleTooltipOptions bubble;
    bubble.showOnHover = true;
    // With taps off, the tooltip adds no click handler of its own around the tap area, which
    // already has the record callback.
    bubble.showOnTap = false;
    recordEntry_ = new SentenceBubbleTooltip(recordTapArea_, kNavRecordTip, bubble, tabRow_);

    // The slot stays in the column for good, so chip rows can come and go without touching the
    // outer layout.
    categorySlotLayout_ = new QHBoxLayout(categorySlot_);
    categorySlotLayout_->setContentsMargins(0, 0, 0, 0);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(setWidthPx(kNavRowGap));
    column->addWidget(tabRow_);
    column->addWidget(categorySlot_);
    rebuildCategoryRow();
}

// Widths of 300, 350 and 400 give 210 (192 raised to the minimum), 242 and 270 (292 cut to the
// maximum).
qreal TabNavigation::tabsWidth(qreal availableWidth) {
    return std::clamp(availableWidth - kNavTabsSideRoom, kNavTabsMinWidth, kNavTabsMaxWidth);
}

// The new tab is compared with the one passed last, not with the highlighted one. If the page
// passed 0 and the user then tapped tab 1, another call with 0 leaves tab 1 highlighted.
void TabNavigation::didUpdateWidget(QStringList categoryNames, int selectedTabIndex,
                                    std::optional<int> selectedCategoryIndex) {
    // Both flags must be worked out before the fields below are overwritten and the names are
    // moved away.
    const bool tabChanged = selectedTabIndex != selectedTabIndex_;
    const bool chipsChanged = tabChanged || categoryNames != categoryNames_ ||
                              selectedCategoryIndex != selectedCategoryIndex_;
    selectedTabIndex_ = selectedTabIndex;
    categoryNames_ = std::move(categoryNames);
    selectedCategoryIndex_ = selectedCategoryIndex;
    if (tabChanged) {
        selectedIndex_ = selectedTabIndex;
        tabs_->setSelectedIndex(selectedIndex_);
    }
    if (chipsChanged) {
        rebuildCategoryRow();
    }
}

// While another tab is highlighted chips_ is empty, so every index gives null.
QWidget* TabNavigation::categoryChip(int index) const {
    if (index < 0 || index >= static_cast<int>(chips_.size())) {
        return nullptr;
    }
    return chips_[static_cast<size_t>(index)];
}

bool TabNavigation::eventFilter(QObject* watched, QEvent* event) {
    if (watched == tabRow_ && event->type() == QEvent::Resize) {
        placeTabRow();
    }
    // The base class returns false here, so the row still handles the event itself.
    return QWidget::eventFilter(watched, event);
}

void TabNavigation::onTabTapped(int index) {
    // Taken before the index changes, as the test below needs the old state.
    const bool wasAllTab = selectedIndex_ == kNavAllTab;
    selectedIndex_ = index;
    tabs_->setSelectedIndex(index);
    // Only entering or leaving the all tab affects the chips: 0 to 1 builds them, 1 to 2 removes
    // them, and 0 to 2 or a second tap on 1 changes nothing.
    if (wasAllTab != (index == kNavAllTab)) {
        rebuildCategoryRow();
    }
    // Called last, so a callback that goes straight into didUpdateWidget finds the highlight and
    // the chips already up to date.
    if (onTabChanged_) {
        onTabChanged_(index);
    }
}

void TabNavigation::placeTabRow() {
    // Pixels are turned back into design units, which tabsWidth works in.
    const qreal available = tabRow_->width() / kAppScale;
    tabs_->setTabsWidth(tabsWidth(available));
    // The move follows the width change because centring uses the control's current width: 300
    // pixels in a row of 1000 start at 350.
    tabs_->move((tabRow_->width() - tabs_->width()) / 2, 0);
    const QSize entry = recordEntry_->sizeHint();
    recordEntry_->setGeometry(tabRow_->width() - entry.width(),
                              (tabRow_->height() - entry.height()) / 2, entry.width(),
                              entry.height());
}

void TabNavigation::rebuildCategoryRow() {
    // These are plain pointers into the old row. Clearing them first keeps categoryChip from
    // returning a chip that is about to be deleted.
    chips_.clear();
    if (categoryRow_) {
        // A chip's tap may be what led here: the old row goes once that tap is done.
        categoryRow_->hide();
        categoryRow_->deleteLater();
        // The QPointer would become null only at the deferred deletion; until then categoryRow()
        // would still return the hidden row.
        categoryRow_ = nullptr;
    }
    if (selectedIndex_ != kNavAllTab) {
        return;
    }
    auto* row = new QWidget;
    auto* line = new QHBoxLayout(row);
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(setWidthPx(kNavHeadingGap));
    line->addWidget(sentenceAccentBar(kNavBarWidth, kNavBarHeight));
    line->addWidget(
        CustomText::styled(QStringLiteral("句子分类"), 600, 15, KXTheme::kBaseTextColor));

    // Only the chips go into the scroller, so the accent bar and the heading stay in place while a
    // long list moves sideways.
    auto* chips = new QWidget;
    auto* chipLine = new QHBoxLayout(chips);
    chipLine->setContentsMargins(0, 0, 0, 0);
    chipLine->setSpacing(setWidthPx(kNavChipGap));
    for (int i = 0; i < categoryNames_.size(); ++i) {
        QWidget* chip = buildCategoryChip(i);
        // The position in chips_ equals the category index, which categoryChip relies on.
        chips_.push_back(chip);
        chipLine->addWidget(chip);
    }
    chipLine->addStretch();
    auto* scroller = new KXScrollView(chips, Qt::Horizontal);
    scroller->setFixedHeight(setWidthPx(kNavChipsHeight));
    line->addWidget(scroller, 1);
    categoryRow_ = row;
    categorySlotLayout_->addWidget(row);
    // The slot may already be on screen, and a widget added to a visible parent does not appear
    // immediately by itself.
    row->show();
}

QWidget* TabNavigation::buildCategoryChip(int index) {
    // An empty optional equals no index, so without a selected category no chip is marked.
    const bool selected = selectedCategoryIndex_ == index;
    BoxDecoration look;
    // A radius of half the height makes the ends of the chip semicircles.
    look.borderRadius = BorderRadius::circular(setWidth(kNavChipsHeight) / 2);
    if (selected) {
        look.color = QColor::fromRgba(KXTheme::kAccentColor);
    } else {
        look.borderColor = QColor::fromRgba(kNavChipLight);
        look.borderWidth = 1;
    }
    auto* face = new DecoratedBox(look);
    face->setFixedHeight(setWidthPx(kNavChipsHeight));
    auto* centre = new QHBoxLayout(face);
    centre->setContentsMargins(setWidthPx(kNavChipPadding), 0, setWidthPx(kNavChipPadding), 0);
    const QColor ink = selected ? QColor::fromRgba(kNavChipLight) : KXTheme::ff203d40With75();
    centre->addWidget(new CustomText(categoryNames_[index], font_config::normal11(), ink), 0,
                      Qt::AlignCenter);
    CustomClickOptions click;
    click.borderRadius = setWidth(kNavChipsHeight) / 2;
    return onCustomClick(
        face,
        [this, index] {
            // The tap only reports the index. The chip changes its look when the page passes the
            // new category to didUpdateWidget, which rebuilds the row.
            if (onCategorySelected_) {
                onCategorySelected_(index);
            }
        },
        click);
}
