/*
 * Checks two widgets that list course contents in foldable groups: the expansion tile, built over
 * one flat list, and the section table, built over ready-made categories. The tile tests make
 * contents that carry their own section and row, then read back the shown texts, the accent
 * colour, the reported taps and the scroll animation. The tile's delays run on a scheduler moved
 * by hand, so they can be tested to the millisecond. The table tests give the headers fixed
 * heights, which turns the expected scroll offsets into plain sums written out in the case tables.
 */
#include <gtest/gtest.h>

#include <memory>
#include <tuple>
#include <vector>

#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

#include "lib_base/widgets/image_item.h"
#include "page/exam/normal_exam/rkl_course/view/rkl_chapter_expansion_tile.h"
#include "page/exam/normal_exam/rkl_course/view/section_table_view.h"
#include "support/catalogue_tile_fixture.h"
#include "support/controls_grab.h"
#include "support/controls_tap.h"
#include "support/manual_delay_scheduler.h"
#include "support/test_app_context.h"
#include "widget/text/custom_text.h"

namespace {

using std::chrono::milliseconds;

std::shared_ptr<RklContent> rklContent(const QString& name, int64_t section, int64_t row) {
    auto content = std::make_shared<RklContent>();
    content->contentName = name;
    content->contentId = name;
    content->sectionIndex = section;
    content->rowIndex = row;
    return content;
}

// `counts[s]` contents in section s, named "s-r".
RklContentList rklChapterOf(const std::vector<int>& counts) {
    RklContentList contents;
    // Sections are appended one after the other, so {2, 3} gives "0-0", "0-1", "1-0", "1-1",
    // "1-2". The flat index a tap reports relies on this order.
    for (size_t section = 0; section < counts.size(); ++section) {
        for (int row = 0; row < counts[section]; ++row) {
            contents.push_back(rklContent(QStringLiteral("%1-%2").arg(section).arg(row),
                                          static_cast<int64_t>(section), row));
        }
    }
    return contents;
}

QStringList rklAccented(const QWidget& view) {
    QStringList names;
    for (const CustomText* text : view.findChildren<CustomText*>()) {
        // Colour alone marks the studied row here, so another text drawn in the same colour would
        // be returned as well.
        if (text->span().style.color == QColor(0xFF2BC5D6)) {
            names.append(text->span().text);
        }
    }
    return names;
}

class RklChapterExpansionTileTest : public ::testing::Test {
protected:
    // The context takes ownership of the scheduler, while the raw pointer stays behind for moving
    // time on. scheduler_ must stay declared before context_: members are initialised in
    // declaration order, and the reverse would wrap a pointer not yet set.
    RklChapterExpansionTileTest()
        : scheduler_(new ManualDelayScheduler),
          context_(std::unique_ptr<DelayScheduler>(scheduler_)) {}

    std::unique_ptr<RklChapterExpansionTile> tileOver(RklContentList contents, int64_t section,
                                                      int64_t row) {
        // The tap callback writes into the fixture, so a tile must not outlive it; the tests hold
        // theirs as locals.
        return std::make_unique<RklChapterExpansionTile>(
            std::move(contents), section, row,
            [this](int64_t s, int64_t r, int64_t i) { taps.emplace_back(s, r, i); }, *scheduler_);
    }

    ManualDelayScheduler* scheduler_;
    TestAppContext context_;
    // After the context, whose click guard it sets the clock of.
    ControlsTapper tapper;
    std::vector<std::tuple<int64_t, int64_t, int64_t>> taps;
};

TEST_F(RklChapterExpansionTileTest, TheGroupsAreSectionsZeroAndOneWithTheStudiedRowAccented) {
    RklContentList contents = rklChapterOf({2, 3});
    contents.push_back(rklContent("2-0", 2, 0));
    auto tile = tileOver(contents, 1, 2);
    ASSERT_EQ(tile->groups().size(), 2u);
    // A row's text is its number counted from 1, a dot and the content's name, so row 0 of section
    // 0 reads "1.0-0".
    EXPECT_EQ(shownTexts(*tile->groups()[0]).join("|"), "拓展|共2课时|1.0-0|2.0-1");
    EXPECT_EQ(shownTexts(*tile->groups()[1]).join("|"), "必练|共3课时|1.1-0|2.1-1|3.1-2");
    EXPECT_EQ(rklAccented(*tile), QStringList{"3.1-2"});
    // The section-2 content is in neither group.
    EXPECT_FALSE(shownTexts(*tile).join("|").contains("2-0"));
}

TEST_F(RklChapterExpansionTileTest, AnEmptyGroupKeepsItsTitleAndCountsNoLesson) {
    // Section 0 gets no content, yet its group must exist: groups() and itemKeys() are indexed by
    // section, and section 1 has to stay at index 1.
    auto tile = tileOver(rklChapterOf({0, 2}), 1, 0);
    EXPECT_EQ(shownTexts(*tile->groups()[0]->header()).join("|"), "拓展|共0课时");
    EXPECT_TRUE(tile->groups()[0]->children().empty());
    EXPECT_EQ(tile->itemKeys()[1].size(), 2u);
}

TEST_F(RklChapterExpansionTileTest, ATapTellsTheSectionTheRowAndTheFlatIndex) {
    auto tile = tileOver(rklChapterOf({5, 4}), 0, 0);
    tile->resize(tile->width(), 600);
    tile->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(tile.get()));
    tapper.tap(tile->itemKeys()[1][2]);
    tapper.tap(tile->itemKeys()[0][3]);
    using Tap = std::tuple<int64_t, int64_t, int64_t>;
    // The third value is the place in the flat list: the 5 rows of section 0 plus row 2 make 7,
    // while row 3 of section 0 is simply 3.
    EXPECT_EQ(taps, (std::vector<Tap>{{1, 2, 7}, {0, 3, 3}}));
}

TEST_F(RklChapterExpansionTileTest, FoldingAGroupSwapsItsArrowAndHidesItsRows) {
    auto tile = tileOver(rklChapterOf({2, 2}), 0, 0);
    tile->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(tile.get()));
    // Reads the first image found in the header, so the header must have one, and an image added
    // ahead of the arrow would be read in its place.
    const auto arrowOf = [](const CatalogueChapter& group) {
        return group.header()->findChild<ImageItem*>()->source();
    };
    EXPECT_EQ(arrowOf(*tile->groups()[0]), "assets/image/normal_exam/list/common_ic_fold.png");
    tapper.tap(tile->groups()[0]->header());
    settle();
    EXPECT_EQ(arrowOf(*tile->groups()[0]), "assets/image/normal_exam/list/common_ic_arrow.png");
    EXPECT_FALSE(tile->groups()[0]->isExpanded());
    // Groups fold independently, so closing the first leaves the second open.
    EXPECT_TRUE(tile->groups()[1]->isExpanded());
    // Folding brings nothing into view.
    scheduler_->advance(milliseconds(1000));
    settle();
    EXPECT_EQ(tile->scrollAnimation().state(), QAbstractAnimation::Stopped);
}

TEST_F(RklChapterExpansionTileTest, TheStudiedRowComesToAFifthOfTheWayDown200MsAfterShowing) {
    auto tile = tileOver(rklChapterOf({8, 8}), 1, 2);
    // The height is kept small so that the 16 rows overflow it. The exact comparison below needs
    // that room, because a scroll bar clamps values outside its range.
    tile->resize(tile->width(), 200);
    tile->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(tile.get()));
    settle();
    // One millisecond early the animation must still be idle, and the next millisecond starts it,
    // which pins the delay at exactly 200 ms.
    scheduler_->advance(milliseconds(199));
    EXPECT_EQ(tile->scrollAnimation().state(), QAbstractAnimation::Stopped);
    scheduler_->advance(milliseconds(1));
    ASSERT_EQ(tile->scrollAnimation().state(), QAbstractAnimation::Running);
    EXPECT_EQ(tile->scrollAnimation().duration(), 200);
    // Jumps to the end of the 200 ms run, so the bar holds its final value without a real wait.
    tile->scrollAnimation().setCurrentTime(200);
    QScrollArea* area = tile->scrollArea();
    // Mapped to the scrolled content rather than the viewport, so the result does not change with
    // the scroll position.
    const int rowTop = tile->itemKeys()[1][2]->mapTo(area->widget(), QPoint(0, 0)).y();
    EXPECT_EQ(area->verticalScrollBar()->value(),
              rowTop - qRound(0.2 * area->viewport()->height()));
    EXPECT_TRUE(saveControlGrab(*tile, "rkl_chapter_expansion_tile"));
}

TEST_F(RklChapterExpansionTileTest, APositionOutsideTheGroupsScrollsNowhere) {
    // A section past the last, a row past the three there are, and a negative section.
    for (const auto& [section, row] : {std::pair{2, 0}, std::pair{0, 9}, std::pair{-1, 0}}) {
        SCOPED_TRACE(testing::Message() << section << "," << row);
        auto tile = tileOver(rklChapterOf({3, 3}), section, row);
        tile->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(tile.get()));
        settle();
        // A valid position would start its animation at this moment.
        scheduler_->advance(milliseconds(200));
        EXPECT_EQ(tile->scrollAnimation().state(), QAbstractAnimation::Stopped);
        EXPECT_TRUE(rklAccented(*tile).isEmpty());
    }
}

// Categories of `rows[i]` contents each, the first expanded as told.
RklCategoriesList rklSectionsOf(const std::vector<int>& rows, bool firstExpanded = true) {
    RklCategoriesList sections;
    for (size_t i = 0; i < rows.size(); ++i) {
        auto category = std::make_shared<RklCategories>();
        category->category = QStringLiteral("第%1组").arg(i + 1);
        for (int r = 0; r < rows[i]; ++r) {
            // Ids repeat between categories and the section index is 0 throughout, so a test has
            // to address a row by its category's place in the list.
            category->rkls.push_back(rklContent(QStringLiteral("内容%1").arg(r), 0, r));
        }
        sections.push_back(category);
    }
    // Needs at least one category, since front() of an empty list is undefined. The others keep
    // their default state.
    sections.front()->expanded = firstExpanded;
    return sections;
}

class SectionTableViewTest : public ::testing::Test {
protected:
    // The table shown with its headers `heights` high.
    std::unique_ptr<SectionTableView2> tableOf(RklCategoriesList sections,
                                               const std::vector<int>& heights) {
        auto table = std::make_unique<SectionTableView2>(std::move(sections));
        // There may be fewer heights than sections but not more, as the loop indexes the section
        // keys.
        for (size_t i = 0; i < heights.size(); ++i) {
            table->state()->sectionKeys()[i]->setFixedHeight(heights[i]);
        }
        table->resize(300, 200);
        table->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(table.get()));
        settle();
        return table;
    }

    TestAppContext context_;
};

TEST_F(SectionTableViewTest, TheOffsetAddsEveryEarlierHeaderAndItsRowsWhileExpanded) {
    // A row counts as high as its own section's header. With headers of 40 and 50, section 1 row 2
    // lies at 40 + 200 + 50 + 100 = 390, or at 190 once the five rows of section 0 are folded
    // away.
    const struct {
        const char* name;
        bool firstExpanded;
        int64_t section;
        int64_t row;
        double offset;
    } cases[] = {
        {"second section, first expanded", true, 1, 2, 40 + 5 * 40 + 50 + 2 * 50},
        {"second section, first collapsed", false, 1, 2, 40 + 50 + 100},
        {"first section", true, 0, 3, 4 * 40},
        {"a section past the keys measures 0", true, 2, 1, 40 + 5 * 40 + 50 + 4 * 50},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto table = tableOf(rklSectionsOf({5, 4}, c.firstExpanded), {40, 50});
        EXPECT_DOUBLE_EQ(table->state()->calculateOffsetForItem(c.section, c.row), c.offset);
    }
}

TEST_F(SectionTableViewTest, AHeaderThatIsGoneMeasuresZero) {
    auto table = tableOf(rklSectionsOf({5, 4}), {40, 50});
    delete table->state()->sectionKeys()[0].data();
    EXPECT_FALSE(table->state()->getWidgetSize(table->state()->sectionKeys()[0]).has_value());
    // Without its header, section 0 adds nothing for itself or its five rows, so 390 drops to 150.
    EXPECT_DOUBLE_EQ(table->state()->calculateOffsetForItem(1, 2), 50 + 2 * 50);
}

TEST_F(SectionTableViewTest, ScrollingSkipsTheFirstThreeRowsAndPositionsOutsideTheTable) {
    // Row 2 of section 0 stays put and row 3 moves to 160, yet row 0 of section 1 does scroll, to
    // 290: a low row number alone does not stop a scroll.
    const struct {
        int64_t section;
        int64_t row;
        std::optional<int> target;
    } cases[] = {
        {0, 2, std::nullopt}, {0, 3, 4 * 40},        {1, 0, 40 + 5 * 40 + 50},
        {2, 0, std::nullopt}, {-1, 5, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.section << "," << c.row);
        // A new table for each case keeps an animation started by the previous one from being
        // mistaken for this one's.
        auto table = tableOf(rklSectionsOf({5, 4}), {40, 50});
        QVariantAnimation& scroll = table->state()->scrollController();
        table->state()->scrollToItem(c.section, c.row);
        if (!c.target) {
            EXPECT_EQ(scroll.state(), QAbstractAnimation::Stopped);
            continue;
        }
        ASSERT_EQ(scroll.state(), QAbstractAnimation::Running);
        EXPECT_EQ(scroll.duration(), 300);
        // The target is read from the animation's end value, so the scroll need not run to its
        // end.
        EXPECT_EQ(scroll.endValue().toInt(), *c.target);
    }
}

}  // namespace
