/*
 * Drives a two-level list of chapters and lessons through taps and page calls, and checks which
 * selection wins, which chapters are open and what the page is told. GuardedCatalogue gives the
 * list a guard whose future stays unfinished, so a test decides when and in what order its
 * questions are answered. A guarded selection goes from selectItem, selectNext or a row tap into
 * asked, and after answer(n, true) into selection() and told. Tests therefore read asked before
 * they answer, and the selection afterwards.
 */
#include <gtest/gtest.h>

#include <QLabel>
#include <QPromise>
#include <QTest>
#include <memory>
#include <vector>

#include "support/controls_grab.h"
#include "widget/expansion_tile/two_level_expansion_list.h"

namespace {

using Selection = TwoLevelExpansionListState::Selection;
using List = TwoLevelExpansionList<QString, QString>;

// A catalogue whose guard answers only when the test says so, recording what it was asked and
// what the page was told.
class GuardedCatalogue {
public:
    // Each count makes one chapter: {3, 0, 2} gives three chapters, the middle one without
    // lessons, and the last lesson reads "3-2". The callbacks below keep the this pointer, so a
    // catalogue must not be moved once it is built.
    explicit GuardedCatalogue(std::vector<int> lessonsPerChapter,
                              TwoLevelExpansionListState::Options options = {}) {
        std::vector<QString> chapters;
        std::vector<std::vector<QString>> lessons;
        for (size_t c = 0; c < lessonsPerChapter.size(); ++c) {
            chapters.push_back(QStringLiteral("第%1章").arg(c + 1));
            // A chapter with a count of 0 still gets its empty entry, which keeps lessons and
            // chapters aligned by index.
            lessons.emplace_back();
            for (int l = 0; l < lessonsPerChapter[c]; ++l) {
                lessons.back().push_back(QStringLiteral("%1-%2").arg(c + 1).arg(l + 1));
            }
        }
        List::Builders builders;
        builders.primaryItemBuilder = [](const QString& chapter, bool expanded) {
            return new QLabel(chapter + (expanded ? " ▲" : " ▼"));
        };
        builders.secondaryItemBuilder = [](const QString& lesson, int, int, bool selected) {
            // The selection mark is part of the text, so a test can read the state from the label:
            // lesson 2-2 shows "● 2-2" when selected and "○ 2-2" otherwise.
            auto* row = new QLabel((selected ? "● " : "○ ") + lesson);
            row->setMinimumHeight(30);
            return row;
        };
        builders.canSelectSecondaryItem = [this](const QString& lesson, int p, int s) {
            asked.push_back({p, s});
            (void)lesson;
            // The promise has to outlive this call, because a QPromise destroyed before it
            // finishes cancels its future. Sharing it through pending keeps the question open
            // until answer() is called; start() comes first so that the future handed out is
            // already running.
            auto promise = std::make_shared<QPromise<bool>>();
            promise->start();
            pending.push_back(promise);
            return promise->future();
        };
        builders.onSecondaryItemSelected = [this](const QString& lesson, int p, int s) {
            told.push_back({p, s});
            toldLessons.push_back(lesson);
        };
        list = std::make_unique<List>(chapters, lessons, builders, options);
        list->resize(300, 600);
    }

    // Answers the guard asked `n`-th (from 0).
    void answer(size_t n, bool allowed) {
        // The result goes in before finish(), since a finished promise takes no more results. The
        // event loop then turns once, so work queued by the answer has run before the caller
        // checks anything. An n that was never asked makes at() throw.
        pending.at(n)->addResult(allowed);
        pending.at(n)->finish();
        QCoreApplication::processEvents();
    }

    std::vector<Selection> asked;
    std::vector<Selection> told;
    std::vector<QString> toldLessons;
    std::vector<std::shared_ptr<QPromise<bool>>> pending;
    // Declared last so that it is destroyed first: the callbacks inside it write to the vectors
    // above.
    std::unique_ptr<List> list;
};

TEST(TwoLevelExpansionListTest, AFalseAnswerChangesNothing) {
    GuardedCatalogue catalogue({3, 2});
    // Indices count from 0, so this asks for lesson "2-2" while the default options have selected
    // (0, 0).
    catalogue.list->selectItem(1, 1);
    ASSERT_EQ(catalogue.asked, (std::vector<Selection>{{1, 1}}));
    EXPECT_EQ(catalogue.list->selection(), Selection(0, 0)) << "nothing moves while it waits";
    catalogue.answer(0, false);
    EXPECT_EQ(catalogue.list->selection(), Selection(0, 0));
    EXPECT_FALSE(catalogue.list->isExpanded(1));
    EXPECT_TRUE(catalogue.told.empty());
}

TEST(TwoLevelExpansionListTest, OfOverlappingGuardsTheLastToAnswerTrueDecides) {
    // Neither question cancels the other. With answers {1, true} then {0, true} the selection goes
    // to (1, 1) and then to (0, 2), so the older request wins because its yes came last. A refusal
    // leaves an earlier yes in place.
    const struct {
        const char* name;
        std::vector<std::pair<size_t, bool>> answers;  // which guard answers, in order
        Selection finalSelection;
        std::vector<Selection> told;
    } cases[] = {
        {"answered in order", {{0, true}, {1, true}}, {1, 1}, {{0, 2}, {1, 1}}},
        {"answered out of order", {{1, true}, {0, true}}, {0, 2}, {{1, 1}, {0, 2}}},
        {"the later answer refuses", {{1, true}, {0, false}}, {1, 1}, {{1, 1}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        GuardedCatalogue catalogue({3, 2});
        // One tap on a lesson row, one selection by the page, both pending at once.
        QTest::mouseClick(catalogue.list->lessonRowOf(0, 2), Qt::LeftButton);
        catalogue.list->selectItem(1, 1);
        // Both questions must be open before any is answered; their order here fixes what index 0
        // and index 1 mean in the answers column.
        ASSERT_EQ(catalogue.asked, (std::vector<Selection>{{0, 2}, {1, 1}}));
        for (const auto& [n, allowed] : c.answers) {
            catalogue.answer(n, allowed);
        }
        EXPECT_EQ(catalogue.list->selection(), c.finalSelection);
        EXPECT_EQ(catalogue.told, c.told);
    }
}

TEST(TwoLevelExpansionListTest, SelectNextMovesOnAndStopsAtTheEndOrBeforeAnEmptyChapter) {
    const struct {
        const char* name;
        std::vector<int> lessons;
        std::optional<Selection> from;  // none: nothing selected at start
        std::optional<Selection> target;
    } cases[] = {
        {"within a chapter", {3, 2}, Selection{0, 1}, Selection{0, 2}},
        {"into the next chapter", {3, 2}, Selection{0, 2}, Selection{1, 0}},
        {"last lesson of the last chapter", {3, 2}, Selection{1, 1}, std::nullopt},
        {"an empty chapter next", {3, 0, 2}, Selection{0, 2}, std::nullopt},
        {"nothing selected", {3, 2}, std::nullopt, Selection{0, 0}},
        {"nothing selected, first chapter empty", {0, 2}, std::nullopt, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TwoLevelExpansionListState::Options options;
        // An index of -1 in both options starts the list with nothing selected, which selection()
        // reports as nullopt.
        options.initialPrimaryIndex = c.from ? c.from->first : -1;
        options.initialSecondaryIndex = c.from ? c.from->second : -1;
        GuardedCatalogue catalogue(c.lessons, options);
        ASSERT_EQ(catalogue.list->selection(), c.from);
        catalogue.list->selectNext();
        // With nowhere to go the guard is not even asked. An empty chapter ends the move and is
        // not skipped: in {3, 0, 2}, going on from (0, 2) does not jump to (2, 0).
        if (!c.target) {
            EXPECT_TRUE(catalogue.asked.empty());
            continue;
        }
        ASSERT_EQ(catalogue.asked, std::vector<Selection>{*c.target});
        catalogue.answer(0, true);
        EXPECT_EQ(catalogue.list->selection(), c.target);
        EXPECT_EQ(catalogue.told, std::vector<Selection>{*c.target});
        // Moving on also opens the chapter it lands in, as when (0, 2) leads to (1, 0) and chapter
        // 1 was closed before.
        EXPECT_TRUE(catalogue.list->isExpanded(c.target->first));
    }
}

TEST(TwoLevelExpansionListTest, ReselectAndOutOfRangeIndices) {
    const struct {
        const char* name;
        bool allowReselect;
        int p, s;
        bool asksGuard;
    } cases[] = {
        {"the current lesson without reselect", false, 0, 0, false},
        {"the current lesson with reselect", true, 0, 0, true},
        {"a chapter of -1", true, -1, 0, false},
        {"a lesson beyond the chapter", true, 0, 3, false},
        {"a chapter beyond the list", true, 2, 0, false},
    };
    // The list is {3, 2}, so (0, 3) is one past the last lesson of chapter 0 and (2, 0) one past
    // the last chapter. Both are dropped before the guard is reached, even with reselect allowed.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TwoLevelExpansionListState::Options options;
        options.allowReselect = c.allowReselect;
        GuardedCatalogue catalogue({3, 2}, options);
        catalogue.list->selectItem(c.p, c.s);
        EXPECT_EQ(catalogue.asked.size(), c.asksGuard ? 1u : 0u);
        if (c.asksGuard) {
            catalogue.answer(0, true);
            EXPECT_EQ(catalogue.told, (std::vector<Selection>{{c.p, c.s}}));
        }
        // The unguarded call has to ignore bad indices as well; the valid rows name (0, 0) itself,
        // so each case ends on the starting selection.
        catalogue.list->selectItemOnly(c.p, c.s);
        EXPECT_EQ(catalogue.list->selection(), Selection(0, 0));
    }
}

TEST(TwoLevelExpansionListTest, SelectItemOnlySkipsGuardAndPageButOpensTheChapter) {
    GuardedCatalogue catalogue({3, 2, 2});
    // Chapter 2 starts closed and is opened by hand, to show that selecting in chapter 1 does not
    // fold the others.
    QTest::mouseClick(catalogue.list->headerOf(2), Qt::LeftButton);
    ASSERT_TRUE(catalogue.list->isExpanded(2));
    catalogue.list->selectItemOnly(1, 1);
    EXPECT_TRUE(catalogue.asked.empty());
    EXPECT_TRUE(catalogue.told.empty());
    EXPECT_EQ(catalogue.list->selection(), Selection(1, 1));
    EXPECT_TRUE(catalogue.list->isExpanded(0)) << "chapters that were open stay open";
    EXPECT_TRUE(catalogue.list->isExpanded(1));
    EXPECT_TRUE(catalogue.list->isExpanded(2));
    // The label made by secondaryItemBuilder sits inside the row widget, hence the child lookup.
    // Its filled mark proves that the row was rebuilt or updated for the new selection.
    auto* row = qobject_cast<QLabel*>(catalogue.list->lessonRowOf(1, 1)->findChild<QLabel*>());
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->text(), "● 2-2");
}

TEST(TwoLevelExpansionListTest, AHeaderTapFoldsTheChapterOverTwoHundredMilliseconds) {
    GuardedCatalogue catalogue({3, 2});
    catalogue.list->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(catalogue.list.get()));
    QTest::mouseClick(catalogue.list->headerOf(0), Qt::LeftButton);
    EXPECT_FALSE(catalogue.list->isExpanded(0));
    // isExpanded() changes at the tap, while the animation is still on its way. Folding plays the
    // reveal backward, so time 0 is its end and the value 0.0 means fully folded; setting the time
    // avoids waiting the 200 milliseconds.
    QVariantAnimation* reveal = catalogue.list->expandAnimationOf(0);
    ASSERT_EQ(reveal->state(), QAbstractAnimation::Running);
    EXPECT_EQ(reveal->duration(), 200);
    EXPECT_EQ(reveal->direction(), QAbstractAnimation::Backward);
    reveal->setCurrentTime(0);
    EXPECT_EQ(reveal->currentValue().toReal(), 0.0);
    QTest::mouseClick(catalogue.list->headerOf(0), Qt::LeftButton);
    EXPECT_TRUE(catalogue.list->isExpanded(0));
    // Jumps to the open end of the reveal, so that the grab does not catch a half-open chapter.
    reveal->setCurrentTime(reveal->duration());
    QCoreApplication::processEvents();
    EXPECT_TRUE(saveControlGrab(*catalogue.list, "two_level_expansion_list"));
}

}  // namespace
