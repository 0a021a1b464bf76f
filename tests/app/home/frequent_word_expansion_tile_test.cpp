/*
 * Checks the expandable list of word groups built from the frequent-word model. A test puts a
 * model into the provider with setWords(), builds a FrequentWordExpansionTile on it and reads the
 * groups, their headers and their word grids. The order matters, since the tile's starting state
 * depends on the words already there. Mode 0 shows five groups of frequent words and mode 1 two
 * groups of collected ones. Taps and the late-filled block of other words need settle() before
 * their result is read.
 */
#include <gtest/gtest.h>

#include <QTest>

#include "framework/app_context.h"
#include "lib_base/controls_services.h"
#include "lib_base/widgets/image_item.h"
#include "page/home/frequent_wrong_word/frequent_word_provider.h"
#include "support/catalogue_tile_fixture.h"
#include "support/controls_grab.h"
#include "support/controls_tap.h"
#include "widget/expansion_tile/frequent_word_expansion_tile.h"
#include "widget/text/chart_word.h"

namespace {

// The order is part of the tests: the chip at index 0 selects 舌根音 and the one at index 3 零声母.
const QStringList kChips{"舌根音", "双唇音",     "舌尖中音",   "零声母",
                         "单韵母", "前响复韵母", "中响复韵母", "后响复韵母"};

// Sets just the word and its pinyin, with the syllables separated by commas; the other fields keep
// their defaults.
std::vector<TestWord> wordsOf(std::initializer_list<std::pair<const char*, const char*>> list) {
    std::vector<TestWord> words;
    for (const auto& [word, pinyin] : list) {
        TestWord w;
        w.word = QString::fromUtf8(word);
        w.pinyin = QString::fromUtf8(pinyin);
        words.push_back(w);
    }
    return words;
}

// The groups nl/hf and jqx get no words, which gives the tests empty groups. The list for 零声母 has
// two words and the group of other words three, so a count taken from the wrong list would show.
FrequentWordModel wordsFixture(bool withFlatTongue) {
    FrequentWordModel model;
    if (withFlatTongue) {
        model.flatTongueWords = wordsOf({{"知道", "zhī,dào"}, {"四十", "sì,shí"}});
    }
    model.noseWords = wordsOf({{"人民", "rén,mín"}});
    model.otherWords = wordsOf({{"哥哥", "gē,ge"}, {"爸爸", "bà,ba"}, {"阿姨", "ā,yí"}});
    model.velarWords = wordsOf({{"哥哥", "gē,ge"}});
    model.bilabialWords = wordsOf({{"爸爸", "bà,ba"}});
    model.noConsonantWords = wordsOf({{"阿姨", "ā,yí"}, {"一样", "yī,yàng"}});
    model.collectWords = wordsOf({{"好", "hǎo"}});
    return model;
}

class FrequentWordTileTest : public ::testing::Test {
protected:
    // Runs for each test, as gtest builds a new fixture every time, so words set by one test do
    // not carry over to the next.
    FrequentWordTileTest() { installProviderContainer(); }
    // Call this before building the tile.
    static void setWords(FrequentWordModel model) {
        globalProvider().readNotifier(frequentWordProvider).setState(std::move(model));
    }
    static std::vector<bool> flags(const FrequentWordExpansionTile& tile) {
        std::vector<bool> result;
        for (const CatalogueChapter* group : tile.groups()) {
            result.push_back(group->isExpanded());
        }
        return result;
    }
};

// In mode 0 the first group starts open if it has words. Without flat-tongue words it stays closed
// and no other group opens in its place. In mode 1 the single-character group has one word and
// opens.
TEST_F(FrequentWordTileTest, GroupsStartOpenByTheirModeAndCountTheirWords) {
    const struct {
        const char* name;
        bool flatTongue;
        int mode;
        std::vector<bool> expanded;
        QStringList headers;
    } cases[] = {
        {"frequent words",
         true,
         0,
         {true, false, false, false, false},
         {"平翘舌字词|2个", "前后鼻音字词|1个", "nl/hf字词|0个", "jqx字词|0个", "其他字词|3个"}},
        {"no flat-tongue words", false, 0, {false, false, false, false, false}, {}},
        {"collected words", true, 1, {true, false}, {"单音节字词|1个", "多音节字词|0个"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        setWords(wordsFixture(c.flatTongue));
        FrequentWordExpansionTile tile(kChips, c.mode, appContext().controls().terms);
        EXPECT_EQ(flags(tile), c.expanded);
        // An empty list in a case means that its headers are not compared.
        if (!c.headers.isEmpty()) {
            QStringList headers;
            for (const CatalogueChapter* group : tile.groups()) {
                // Joins the texts of a header, so title and count are compared together, as in
                // 平翘舌字词|2个.
                headers.append(shownTexts(*group->header()).join("|"));
            }
            EXPECT_EQ(headers, c.headers);
        }
    }
}

TEST_F(FrequentWordTileTest, AnEmptyGroupRefusesToOpenWithAToast) {
    ControlsTapper tapper;
    CataloguePageStack toasts;
    setWords(wordsFixture(true));
    FrequentWordExpansionTile tile(kChips, 0, appContext().controls().terms);
    // Group 2 is nl/hf, which the fixture leaves empty.
    tapper.tap(tile.groups()[2]->header());
    settle();
    EXPECT_EQ(toasts.toasts, QStringList{"暂无可强化训练的字词"});
    EXPECT_FALSE(tile.groups()[2]->isExpanded());
    // The arrow must keep its closed image too, so that a refused tap leaves no trace in the
    // header.
    EXPECT_EQ(tile.groups()[2]->header()->findChild<ImageItem*>()->source(),
              catalogue_tile::arrowImage(false));
    // Group 1 has one word, so it opens, and the number of toasts stays at the one from the
    // refused tap.
    tapper.tap(tile.groups()[1]->header());
    settle();
    EXPECT_TRUE(tile.groups()[1]->isExpanded());
    EXPECT_EQ(toasts.toasts.size(), 1);
}

TEST_F(FrequentWordTileTest, CollectedGridsAreTitledAsCollectedWithoutMasteredMarks) {
    FrequentWordModel model = wordsFixture(true);
    // The fixture leaves the collected words of several characters empty. One is added so that
    // both groups have a grid for the loop to check.
    model.collectTerms = wordsOf({{"朋友", "péng,you"}});
    setWords(model);
    FrequentWordExpansionTile collected(kChips, 1, appContext().controls().terms);
    for (const CatalogueChapter* group : collected.groups()) {
        const ChartWord* grid = group->findChild<ChartWord*>();
        ASSERT_NE(grid, nullptr);
        EXPECT_EQ(grid->options().type, "收藏字词");
        EXPECT_FALSE(grid->options().showMastered);
        EXPECT_TRUE(grid->options().showMyAudio);
    }
    // The same model in mode 0 titles the grid with its group's name and shows the mastered marks,
    // so the difference comes from the mode.
    FrequentWordExpansionTile frequent(kChips, 0, appContext().controls().terms);
    const ChartWord* grid = frequent.groups()[0]->findChild<ChartWord*>();
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(grid->options().type, "平翘舌字词");
    EXPECT_TRUE(grid->options().showMastered);
}

TEST_F(FrequentWordTileTest, TheOtherWordsBlockFillsOnTheNextTurnAndFollowsItsChips) {
    ControlsTapper tapper;
    setWords(wordsFixture(true));
    FrequentWordExpansionTile tile(kChips, 0, appContext().controls().terms);
    auto* block = tile.groups()[4]->findChild<OtherWordsBlock*>();
    ASSERT_NE(block, nullptr);
    // The chips are read before any event has run; settle() then gives the block the turn in which
    // it fills.
    EXPECT_TRUE(block->chips().empty()) << "empty on the first turn";
    settle();
    ASSERT_EQ(block->chips().size(), 8u);
    const ChartWord* grid = block->findChild<ChartWord*>();
    EXPECT_EQ(grid->options().type, "舌根音");
    tapper.tap(block->chips()[3]);
    settle();
    EXPECT_EQ(block->selectedChip(), 3);
    // Looked up again after the chip changed, since the earlier pointer may belong to a grid that
    // has been replaced.
    grid = block->findChild<ChartWord*>();
    EXPECT_EQ(grid->options().type, "零声母");
    // 阿姨 and 一样 are the two words of this chip, while the header below goes on counting the three
    // of the whole group.
    EXPECT_EQ(grid->options().testWords.size(), 2u);
    EXPECT_EQ(shownTexts(*tile.groups()[4]->header()).last(), "3个")
        << "the header counts the group, not the chip";
}

TEST_F(FrequentWordTileTest, ATileWithOneGroupOpen) {
    FrequentWordModel model = wordsFixture(true);
    // Five words in the group that starts open, so the picture shows a filled grid above the
    // closed groups.
    model.flatTongueWords = wordsOf({{"知道", "zhī,dào"},
                                     {"四十", "sì,shí"},
                                     {"吃饭", "chī,fàn"},
                                     {"自己", "zì,jǐ"},
                                     {"事情", "shì,qing"}});
    setWords(model);
    FrequentWordExpansionTile tile(kChips, 0, appContext().controls().terms);
    tile.resize(480, 520);
    tile.show();
    // The picture is taken after the window is exposed and pending work has settled, so the block
    // that fills late is included.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&tile));
    settle();
    EXPECT_TRUE(saveControlGrab(tile, "frequent_word_tile"));
}

}  // namespace
