/*
 * Checks how a grid packs items of differing column spans into rows, first as a pure function and
 * then as widget geometry. The row lists hold item indexes in order, and the geometry test uses
 * the same spans as the first table case, so its rows are already known when positions are
 * compared. Empty and invalid settings come last.
 */
#include <gtest/gtest.h>
#include <QLabel>
#include <stdexcept>

#include "lib_base/grid/custom_cross_grid_view.h"

using Rows = std::vector<std::vector<int>>;

TEST(CrossGridTest, RowsFollowTheSpans) {
    // With 4 columns and spans 1, 3, 2, 2, items 0 and 1 fill a row (1 + 3) and items 2 and 3 the
    // next (2 + 2). A span of 5 never fits, so even an untouched row is closed before it, which
    // leaves the empty first row.
    const struct {
        const char* name;
        int columns;
        QMap<int, int> spans;
        int itemCount;
        Rows rows;
    } cases[] = {
        {"spans 1 3 2 2 make two full rows", 4, {{1, 3}, {2, 2}, {3, 2}}, 4, {{0, 1}, {2, 3}}},
        {"an item that does not fit opens the next row", 4, {{0, 3}, {1, 2}}, 2, {{0}, {1}}},
        {"an absent span is one column", 3, {}, 5, {{0, 1, 2}, {3, 4}}},
        {"an over-wide first item closes an empty row first", 4, {{0, 5}}, 2, {{}, {0}, {1}}},
        {"an over-wide item after others closes their row", 4, {{1, 6}}, 3, {{0}, {1}, {2}}},
        {"no items, no rows", 4, {}, 0, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(crossGridRows(c.columns, c.spans, c.itemCount), c.rows);
    }
}

// 4 columns, gaps 10: a 430 wide grid has cells 100 wide.
TEST(CrossGridTest, ItemsTakeTheirSpansOfTheOfferedWidthAndRowsTheirTallestItem) {
    const int heights[] = {20, 30, 20, 40};
    CustomCrossGridView::Options options;
    options.crossAxisCount = 4;
    options.crossAxisSpacing = 10;
    options.mainAxisSpacing = 10;
    options.spanMap = {{1, 3}, {2, 2}, {3, 2}};
    options.itemCount = 4;
    options.itemBuilder = [&heights](int index) {
        auto* item = new QLabel(QString::number(index));
        item->setFixedHeight(heights[index]);
        return item;
    };
    CustomCrossGridView grid(options);
    grid.resize(430, grid.heightForWidth(430));
    grid.show();
    EXPECT_EQ(grid.heightForWidth(430), 30 + 10 + 40);  // no gap after the last row
    // Shorter items are centred in their row: item 2 is 20 high in a row of 40 that starts at 40,
    // so its top is 40 + 10 = 50.
    const QRect expected[] = {
        {0, 5, 100, 20},    // centred in the 30 high first row
        {110, 0, 320, 30},  // three cells and two gaps
        {0, 50, 210, 20},   // second row starts after the row gap
        {220, 40, 210, 40},
    };
    for (int index = 0; index < 4; ++index) {
        SCOPED_TRACE(index);
        EXPECT_EQ(grid.item(index)->geometry(), expected[index]);
    }
}

TEST(CrossGridTest, ZeroItemsMakeAnEmptyGridAndBadSettingsAreRefused) {
    CustomCrossGridView::Options empty;
    empty.crossAxisCount = 4;
    // No builder is set here, and that is accepted because there is nothing to build; with one
    // item it throws below.
    CustomCrossGridView grid(empty);
    EXPECT_EQ(grid.heightForWidth(300), 0);
    EXPECT_EQ(grid.item(0), nullptr);

    CustomCrossGridView::Options noColumns;
    noColumns.crossAxisCount = 0;
    // The braces matter: with parentheses the statement would declare a variable called noColumns
    // instead of building a grid.
    EXPECT_THROW(CustomCrossGridView{noColumns}, std::invalid_argument);
    CustomCrossGridView::Options noBuilder;
    noBuilder.crossAxisCount = 2;
    noBuilder.itemCount = 1;
    EXPECT_THROW(CustomCrossGridView{noBuilder}, std::invalid_argument);
}
