#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include <QPointer>
#include <QScrollArea>
#include <QSize>
#include <QVariantAnimation>

#include "new/model/rklmodel.h"

// The scrolling table of a chapter's categories (sections) and their contents (rows): each
// section is its header over its rows, the rows shown while the category is expanded. Every row
// is as high as its section's header, so the header's measured height stands for each row in the
// offset arithmetic.
class SectionTableViewState : public QScrollArea {
    Q_OBJECT
public:
    static constexpr int kScrollDurationMs = 300;
    // The design height of a section's header and of each of its rows.
    static constexpr qreal kRowHeight = 40;

    explicit SectionTableViewState(RklCategoriesList sections, QWidget* parent = nullptr);

    // The size of the view under `key`; none when it is gone or not laid out in the table.
    std::optional<QSize> getWidgetSize(const QWidget* key) const;
    // The scroll offset of row `b` of section `a`: every earlier section's header, and its rows
    // while expanded, then section a's header and b of its rows.
    double calculateOffsetForItem(int64_t a, int64_t b) const;
    // Animates the table to that offset; nothing for a section outside the table or for the
    // first three rows of the first section, which stay where they are.
    void scrollToItem(int64_t a, int64_t b);

    // One header per section, in order.
    const std::vector<QPointer<QWidget>>& sectionKeys() const { return sectionKeys_; }
    // The table's scroll position animation; tests read where it goes.
    QVariantAnimation& scrollController() { return scroll_; }

private:
    // h(i): the height under the i-th key, 0 when it measures nothing.
    double heightOf(size_t section) const;

    RklCategoriesList sections_;
    std::vector<QPointer<QWidget>> sectionKeys_;
    QVariantAnimation scroll_;
};

// The section table over a chapter's categories.
class SectionTableView2 : public QWidget {
    Q_OBJECT
public:
    explicit SectionTableView2(RklCategoriesList sections, QWidget* parent = nullptr);

    SectionTableViewState* state() const { return state_; }

private:
    SectionTableViewState* state_;
};
