#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include <QPointer>
#include <QVariantAnimation>

#include "new/model/rklmodel.h"
#include "widget/expansion_tile/catalogue_tile.h"

class DelayScheduler;
class QString;

namespace rkl_chapter_expansion_tile {

// A group title of the course catalogues (tongue twisters, article reading, speech): the text
// 16 from the left, weight 600, size 11, on one line cut with an ellipsis.
QWidget* _titleWidget(const QString& title);
// "共<count>课时" and the fold arrow (expanded) or the down arrow, right-aligned.
QWidget* _trailingWidget(bool expanded, int64_t count);

}  // namespace rkl_chapter_expansion_tile

// The content picker of the tongue-twister study page: the chapter's contents in the groups
// "拓展" (section 0) and "必练" (section 1), the content being studied in the accent colour and
// brought into view once the tile is shown. A content of any other section is in no group.
class RklChapterExpansionTile : public CatalogueTile {
    Q_OBJECT
public:
    // Tells the tapped row's section, row and index in `contents`.
    using ItemTap = std::function<void(int64_t section, int64_t row, int64_t index)>;

    static constexpr int kScrollDelayMs = 200;
    static constexpr int kScrollDurationMs = 200;
    static constexpr qreal kTileWidth = 280;

    // `contents`: the chapter's contents ordered by section, then row.
    RklChapterExpansionTile(RklContentList contents, int64_t sectionIndex, int64_t rowIndex,
                            ItemTap onItemTap, DelayScheduler& scheduler,
                            QWidget* parent = nullptr);

    const std::vector<CatalogueChapter*>& groups() const { return groups_; }
    // The rows of each group, in order.
    const std::vector<std::vector<QWidget*>>& itemKeys() const { return itemKeys_; }
    // The animated scroll to the studied row; tests drive its time.
    QVariantAnimation& scrollAnimation() { return scroll_; }

protected:
    void build(QVBoxLayout* column) override;
    void showEvent(QShowEvent* event) override;

private:
    QWidget* _tileItem(const RklContent& content, int64_t j);
    void onRowTap(int64_t section, int64_t row) const;
    void scrollToStudiedRow();

    RklContentList contents_;
    int64_t sectionIndex_;
    int64_t rowIndex_;
    ItemTap onItemTap_;
    DelayScheduler& scheduler_;
    std::vector<bool> expanded_;
    std::vector<CatalogueChapter*> groups_;
    std::vector<std::vector<QWidget*>> itemKeys_;
    bool shownOnce_ = false;
    QVariantAnimation scroll_;
};
