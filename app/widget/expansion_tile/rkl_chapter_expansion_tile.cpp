/*
 * Lists lessons in two foldable groups inside a scroll view of fixed width and marks the one being
 * studied. The contents are set at construction, so only folding leads to a rebuild. Each build
 * records its row widgets by group, and the first time the tile is shown a delayed step uses that
 * record to scroll to the studied row. A tap on a row is reported with its section, its row and
 * its position across the sections.
 */
#include "widget/expansion_tile/rkl_chapter_expansion_tile.h"

#include <algorithm>
#include <array>
#include <chrono>

#include <QHBoxLayout>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>

#include "config/font_config.h"
#include "framework/delay_scheduler.h"
#include "lib_base/click/custom_click.h"
#include "lib_base/click/touch_ripple_behavior.h"
#include "theme/kx_theme.h"
#include "widget/desktop/desktop_box.h"
#include "widget/text/custom_text.h"

namespace {

// The group of section 0 is titled first.
const std::array<QString, 2> kRklGroupTitles{QStringLiteral("拓展"), QStringLiteral("必练")};
// Where the studied row comes to rest, as a share of the view's height.
constexpr qreal kStudiedRowAlignment = 0.2;

}  // namespace

namespace rkl_chapter_expansion_tile {

QWidget* _titleWidget(const QString& title) {
    auto* box = new QWidget;
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(desktopLength(16), 0, 0, 0);
    row->addWidget(new CustomText(title, font_config::textStyle(font_config::kMediumWeight, 11),
                                  QColor::fromRgba(KXTheme::kBaseTextColor)));
    return box;
}

QWidget* _trailingWidget(bool expanded, int64_t count) {
    catalogue_tile::TrailingLook look;
    look.fontSize = 10;
    look.arrowSize = 17;
    return catalogue_tile::trailing(QStringLiteral("共%1课时").arg(count), expanded, look);
}

}  // namespace rkl_chapter_expansion_tile

RklChapterExpansionTile::RklChapterExpansionTile(RklContentList contents, int64_t sectionIndex,
                                                 int64_t rowIndex, ItemTap onItemTap,
                                                 DelayScheduler& scheduler, QWidget* parent)
    : CatalogueTile(parent),
      contents_(std::move(contents)),
      sectionIndex_(sectionIndex),
      rowIndex_(rowIndex),
      onItemTap_(std::move(onItemTap)),
      scheduler_(scheduler),
      expanded_(kRklGroupTitles.size(), true) {
    setFixedWidth(desktopLength(kTileWidth));
    scroll_.setDuration(kScrollDurationMs);
    scroll_.setEasingCurve(TouchRippleCurves::easeInOut());
    connect(&scroll_, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
        // The animation only counts from start to end value; this connection is what moves the
        // bar.
        scrollArea()->verticalScrollBar()->setValue(value.toInt());
    });
    // Must come before the first build, since rebuildNow() puts the rows in the scroll view only
    // if there is one.
    enableScrolling();
    rebuildNow();
}

void RklChapterExpansionTile::build(QVBoxLayout* column) {
    groups_.clear();
    // Starts each build with one empty list per group, so no pointer to a row of the previous
    // build is left for scrollToStudiedRow().
    itemKeys_.assign(kRklGroupTitles.size(), {});
    for (size_t group = 0; group < kRklGroupTitles.size(); ++group) {
        std::vector<QWidget*>& rows = itemKeys_[group];
        for (const auto& content : contents_) {
            // A group's index is its section number, so contents with a section other than 0 or 1
            // get no row.
            if (content->sectionIndex == static_cast<int64_t>(group)) {
                // The size is read before the row is added: the first row gets 0 and is numbered
                // "1.", and each group counts from 1 again.
                rows.push_back(_tileItem(*content, static_cast<int64_t>(rows.size())));
            }
        }
        // Folding redraws the groups only; the studied row is not brought into view again.
        auto* chapter =
            new CatalogueChapter(rkl_chapter_expansion_tile::_titleWidget(kRklGroupTitles[group]),
                                 rkl_chapter_expansion_tile::_trailingWidget(
                                     expanded_[group], static_cast<int64_t>(rows.size())),
                                 rows, expanded_[group], [this, group] {
                                     expanded_[group] = !expanded_[group];
                                     scheduleRebuild();
                                 });
        groups_.push_back(chapter);
        column->addWidget(chapter);
    }
    // Leaves some room under the last row at the end of the scroll range.
    column->addSpacing(desktopLength(20));
}

QWidget* RklChapterExpansionTile::_tileItem(const RklContent& content, int64_t j) {
    // Both indexes must match, as the same row index can occur in either section.
    const bool selected = content.sectionIndex == sectionIndex_ && content.rowIndex == rowIndex_;
    auto* rowView = new QWidget;
    auto* line = new QHBoxLayout(rowView);
    line->setContentsMargins(desktopLength(16), desktopLength(8), desktopLength(16),
                             desktopLength(8));
    CustomText::Options look;
    look.color = QColor::fromRgba(selected ? KXTheme::kAccentColor : KXTheme::kBaseTextColor);
    line->addWidget(
        new CustomText(QString::number(j + 1) + QStringLiteral(".") + content.contentName,
                       font_config::textStyle(font_config::kNormalWeight, 11), look),
        1);
    CustomClickOptions click;
    click.enableSplashColor = true;
    // The callback keeps copies of the two numbers and no reference to the content.
    const int64_t section = content.sectionIndex;
    const int64_t row = content.rowIndex;
    return onCustomClick(
        rowView, [this, section, row] { onRowTap(section, row); }, click);
}

void RklChapterExpansionTile::onRowTap(int64_t section, int64_t row) const {
    // Counts the contents of all lower sections, wherever they stand in the list. With 3 contents
    // in section 0, a tap on section 1, row 2 reports 2 + 3 = 5 as the overall position.
    const auto before = std::count_if(contents_.begin(), contents_.end(), [section](const auto& c) {
        return c->sectionIndex < section;
    });
    if (onItemTap_) {
        onItemTap_(section, row, row + static_cast<int64_t>(before));
    }
}

void RklChapterExpansionTile::showEvent(QShowEvent* event) {
    CatalogueTile::showEvent(event);
    // A widget gets a show event each time it is shown again; only the first one scrolls, so later
    // the learner's own scroll position is not overridden.
    if (shownOnce_) {
        return;
    }
    shownOnce_ = true;
    // After the first frame, then a short wait for the pop-up to settle.
    QTimer::singleShot(0, this, [this] {
        scheduler_.schedule(std::chrono::milliseconds(kScrollDelayMs), this,
                            [this] { scrollToStudiedRow(); });
    });
}

void RklChapterExpansionTile::scrollToStudiedRow() {
    // A position outside the groups has no row to bring into view.
    if (sectionIndex_ < 0 || sectionIndex_ >= static_cast<int64_t>(itemKeys_.size())) {
        return;
    }
    const std::vector<QWidget*>& rows = itemKeys_[static_cast<size_t>(sectionIndex_)];
    if (rowIndex_ < 0 || rowIndex_ >= static_cast<int64_t>(rows.size())) {
        return;
    }
    // The row index is used as a position in the group here, while _tileItem() compares it with
    // the content's rowIndex. Both mean the same row as long as a section's contents come in
    // rowIndex order from 0. If the group has been folded during the wait, the row is hidden and
    // animateScrollTo() does nothing.
    animateScrollTo(rows[static_cast<size_t>(rowIndex_)], kStudiedRowAlignment, scroll_);
}
