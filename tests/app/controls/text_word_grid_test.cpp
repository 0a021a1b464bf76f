/*
 * Tests two views of words with pinyin and colour marks: a passage result that is split into
 * lines, and a grid with one cell for each usable pin. Text and colour rules are read through
 * getters, while spacing is checked on rectangles and on the pixels of a grab. Taps go to the
 * grid's cells, and the dialog requests they cause land in a list on the fixture instead of
 * opening anything.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <QTest>

#include "new/widgets/word_widget.h"
#include "support/clog_tail.h"
#include "support/controls_grab.h"
#include "support/text_view_fixture.h"
#include "widget/text/chart_word.h"
#include "widget/text/term_colors.h"
#include "widget/text/term_services.h"
#include "widget/text/word_widget.h"

namespace {

using PassageResultTest = TextViewTest;

// Stands in for the string helpers' check: word and pinyin present, one syllable per
// character unless the last character is a merged 儿.
class ChartWordTest : public TextViewTest {
protected:
    void SetUp() override {
        TextViewTest::SetUp();
        // Keeping the requests lets a test count the taps that got through and read what the grid
        // filled in. A grid reaches this callback only if its options point to terms_.
        terms_.showWordDialog = [this](WordDialogRequest request) {
            opened_.push_back(std::move(request));
        };
    }
    TermServices terms_;
    std::vector<WordDialogRequest> opened_;
};

// A "#" marks a line and is no word, so it gets no pinyin. The other words share one dummy
// syllable, which these tests never compare.
new_widgets::WordWidget::Item item(const QString& word, int64_t dye = 0) {
    new_widgets::WordWidget::Item made;
    made.word = word;
    made.pinyin = word == u"#" ? QString() : QStringLiteral("pīn");
    made.dye = dye;
    return made;
}

QStringList lineWords(const new_widgets::WordWidget::Line& line) {
    QStringList words;
    for (const auto& entry : line) {
        words.append(entry.word);
    }
    return words;
}

TEST_F(PassageResultTest, SplitsThePassageIntoIndentedLines) {
    struct Case {
        const char* name;
        QStringList items;
        std::vector<QStringList> lines;
    };
    // Each "#" opens a new line and is shown there as "*". A leading one leaves no empty line
    // before it, and of two in a row the first keeps a line holding nothing but its mark.
    const Case cases[] = {
        {"a # starts an indented line", {"我", "#", "你", "他"}, {{"我"}, {"*", "你", "他"}}},
        {"a leading # indents the first line", {"#", "我"}, {{"*", "我"}}},
        {"two # in a row", {"#", "#", "我"}, {{"*"}, {"*", "我"}}},
        {"no #", {"我", "你"}, {{"我", "你"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<new_widgets::WordWidget::Item> items;
        for (const QString& word : c.items) {
            items.push_back(item(word));
        }
        const auto lines = new_widgets::WordWidget::splitArticleIntoLines(items);
        // The loop indexes the expected lines by the actual count, so the sizes have to agree
        // first.
        ASSERT_EQ(lines.size(), c.lines.size());
        for (std::size_t i = 0; i < lines.size(); ++i) {
            EXPECT_EQ(lineWords(lines[i]), c.lines[i]);
        }
    }
    EXPECT_EQ(new_widgets::WordWidget::colorOf(0), term_colors::kText);
    EXPECT_EQ(new_widgets::WordWidget::colorOf(1), term_colors::kFlawed);
    EXPECT_EQ(new_widgets::WordWidget::colorOf(2), term_colors::kWrong);
    // A mark of 7 is coloured like 2, so an unexpected high value does not pass for plain text.
    EXPECT_EQ(new_widgets::WordWidget::colorOf(7), term_colors::kWrong);

    TestWordResultModel empty;
    EXPECT_TRUE(new_widgets::WordWidget(empty).lines().empty());
    TestWordResultModel onlyWords;
    // Lines are built from articleResult alone; a result that has only words leaves the view
    // empty.
    onlyWords.wordResult = {item("我")};
    EXPECT_TRUE(new_widgets::WordWidget(onlyWords).lines().empty());

    TestWordResultModel passage;
    passage.articleResult = {item("我"), item("#"), item("你", 1), item("他", 2)};
    new_widgets::WordWidget view(passage);
    view.resize(360, view.heightForWidth(360));
    // Pinyin is shown from the start, so this is the taller height that hiding it must go below.
    const int withPinyin = view.heightForWidth(360);
    view.showPinyin(false);
    EXPECT_LT(view.heightForWidth(360), withPinyin);
    view.showPinyin(true);
    ASSERT_TRUE(saveControlGrab(view, QStringLiteral("passage_result")));
}

TEST_F(ChartWordTest, ColoursEachCellByItsMarks) {
    struct Case {
        const char* name;
        QString dye;
        bool isShowDye;
        QList<QColor> syllables;
        QList<QColor> characters;
    };
    // Each digit belongs to one syllable, in order. With "1" for two syllables the first is flawed
    // and the second, having no digit, is wrong. A 0 leaves the ordinary colours, which differ
    // between the syllable and its character.
    const Case cases[] = {
        {"a missing digit counts as wrong",
         "1",
         true,
         {term_colors::kFlawed, term_colors::kWrong},
         {term_colors::kFlawed, term_colors::kWrong}},
        {"marks off",
         "1",
         false,
         {term_colors::kPinyin, term_colors::kPinyin},
         {term_colors::kText, term_colors::kText}},
        {"digit 4 and 0",
         "40",
         true,
         {term_colors::kWrong, term_colors::kPinyin},
         {term_colors::kWrong, term_colors::kText}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        text_widget::WordWidget::Options options;
        options.dyeWordPins =
            std::make_shared<const DyeWordPinList>(DyeWordPinList{pin("石块", "shí,kuài", c.dye)});
        options.isShowDye = c.isShowDye;
        text_widget::WordWidget cell(options);
        EXPECT_EQ(cell.syllables(), (QStringList{"shí", "kuài"}));
        EXPECT_EQ(cell.syllableColors(), c.syllables);
        EXPECT_EQ(cell.characterColors(), c.characters);
    }
}

TEST_F(ChartWordTest, APinyinWiderThanItsCharactersWidensTheCellAndNeverTouchesItsNeighbour) {
    const struct {
        QString word;
        QString pinyin;
    } cases[] = {
        {"上面", "shàng,mian"}, {"工厂", "gōng,chǎng"}, {"庄稼", "zhuāng,jia"},
        {"窗户", "chuāng,hu"},  {"一会儿", "yí,huì,r"}, {"石块", "shí,kuài"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pinyin.toStdString());
        text_widget::WordWidget::Options options;
        options.dyeWordPins =
            std::make_shared<const DyeWordPinList>(DyeWordPinList{pin(c.word, c.pinyin, "00")});
        options.isShowDye = false;
        text_widget::WordWidget cell(options);
        // At its own hint the cell has just the room it asked for, so a hint that ignored the wide
        // pinyin would fail the checks below.
        cell.resize(cell.sizeHint());
        const QList<QRectF> rects = cell.syllableRects();
        // The checks below use front, back and indexes, which are undefined on a list that is too
        // short.
        ASSERT_EQ(rects.size(), cell.syllables().size());
        // The syllables stand within the framed box, and the box within the cell.
        const QRectF box = cell.boxRect();
        EXPECT_GE(box.left(), 0);
        EXPECT_LE(box.right(), cell.width());
        EXPECT_GE(rects.front().left(), box.left());
        EXPECT_LE(rects.back().right(), box.right());
        // Blank columns of the pinyin row: no pixel darker than the empty cell. A letter's
        // tail may reach a little past its advance; clear columns must still part the two.
        const QImage image = cell.grab().toImage();
        const int top = int(rects.front().top());
        const int bottom = int(rects.front().bottom());
        // Counts the columns from one x to another, both included, that have no pixel darker than
        // grey 200 within the pinyin row. The range is clamped to the image because pixel needs
        // valid coordinates.
        const auto blankColumns = [&image, top, bottom](int from, int to) {
            int blank = 0;
            for (int x = std::max(from, 0); x <= std::min(to, image.width() - 1); ++x) {
                bool ink = false;
                // One dark pixel settles the column, so the scan ends there.
                for (int y = top; y <= bottom && !ink; ++y) {
                    ink = qGray(image.pixel(x, y)) < 200;
                }
                blank += ink ? 0 : 1;
            }
            return blank;
        };
        // The last syllable has no neighbour to its right, so the loop ends one short of it.
        for (qsizetype i = 0; i + 1 < rects.size(); ++i) {
            EXPECT_GE(rects[i + 1].left() - rects[i].right(), 3) << i;
            EXPECT_GE(blankColumns(int(rects[i].right()), int(rects[i + 1].left())), 2) << i;
        }
    }
}

TEST_F(ChartWordTest, LeavesUnusablePinsOutOfItsOwnListOnly) {
    ChartWord::Options options;
    // "苹果" has two characters but one syllable, and the last pin has no word, so both drop out.
    // "花儿" stays with a single syllable because its final 儿 is merged into it.
    options.dyeWordPins = {pin("花儿", "huār"), pin("苹果", "píng"), pin("石块", "shí,kuài", "02"),
                           pin("", "a")};
    // A copy from before the grid is built, to show that the caller's four pins are all still
    // there afterwards.
    const DyeWordPinList callers = options.dyeWordPins;
    ChartWord grid(options);
    ASSERT_EQ(grid.shownPins().size(), 2U);
    EXPECT_EQ(grid.shownPins()[0]->word, QStringLiteral("花儿"));
    EXPECT_EQ(grid.shownPins()[1]->word, QStringLiteral("石块"));
    EXPECT_EQ(grid.cells().size(), 2);
    EXPECT_EQ(options.dyeWordPins.size(), callers.size());

    ChartWord::Options fromWords;
    for (const auto& [word, pinyin] :
         {std::pair{"率", "shuài"}, {"好", "hǎo"}, {"打扫", "dǎ,sǎo"}}) {
        TestWord testWord;
        testWord.word = QString::fromUtf8(word);
        testWord.pinyin = QString::fromUtf8(pinyin);
        fromWords.testWords.push_back(testWord);
    }
    ChartWord made(fromWords);
    ASSERT_EQ(made.cells().size(), 3);
    // The cast is unchecked and relies on the grid making its cells of this type.
    EXPECT_EQ(static_cast<text_widget::WordWidget*>(made.cells()[2])->syllables(),
              (QStringList{"dǎ", "sǎo"}));
}

TEST_F(ChartWordTest, ATapOpensTheWordDialogOnTheCell) {
    ChartWord::Options options;
    options.dyeWordPins = {pin("石块", "shí,kuài", "02"), pin("打扫", "dǎ,sǎo", "10")};
    options.type = QStringLiteral("训练结果");
    options.myAudioUrl = QStringLiteral("mine.mp3");
    options.terms = &terms_;
    // Opened before the first tap, so that it covers the taps on all three grids.
    ClogTail log;
    {
        ChartWord grid(options);
        grid.resize(400, 200);
        grid.show();
        // The second cell is tapped, so an index of 1 cannot be mistaken for a default of 0.
        QTest::mouseClick(grid.cells()[1], Qt::LeftButton, {}, QPoint(5, 5));
        ASSERT_EQ(opened_.size(), 1U);
        EXPECT_EQ(opened_[0].initIndex, 1);
        EXPECT_EQ(opened_[0].title, QStringLiteral("训练结果"));
        EXPECT_EQ(opened_[0].myAudioUrl, QStringLiteral("mine.mp3"));
        // The test sets no format, so this value comes from the grid.
        EXPECT_EQ(opened_[0].auFormat, QStringLiteral("mp3"));
    }
    options.isShowWordDialog = false;
    ChartWord quiet(options);
    quiet.resize(400, 200);
    quiet.show();
    QTest::mouseClick(quiet.cells()[0], Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(opened_.size(), 1U);
    // Switched on again so that the null terms alone account for the missing dialog.
    options.isShowWordDialog = true;
    options.terms = nullptr;
    ChartWord unserved(options);
    unserved.resize(400, 200);
    unserved.show();
    QTest::mouseClick(unserved.cells()[0], Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(opened_.size(), 1U) << "a grid given no word cards opens none";
    // Each of the three taps is logged, also the two that open no dialog. This shows that those
    // taps did reach their cells.
    EXPECT_EQ(log.linesWith(QStringLiteral("onClick showMyAudio")).size(), 3);
}

TEST_F(ChartWordTest, GrabOfAResultGrid) {
    ChartWord::Options options;
    const QStringList words{"石块", "率领", "花儿", "打扫", "秋天", "锻炼", "友谊", "上面", "工厂"};
    const QStringList pinyins{"shí,kuài",  "shuài,lǐng", "huār",       "dǎ,sǎo",    "qiū,tiān",
                              "duàn,liàn", "yǒu,yì",     "shàng,mian", "gōng,chǎng"};
    const QStringList dyes{"02", "10", "00", "00", "22", "00", "01", "12", "00"};
    // The three lists are read in step, so a word added to one needs its entry in the other two.
    for (int i = 0; i < words.size(); ++i) {
        options.dyeWordPins.push_back(pin(words[i], pinyins[i], dyes[i]));
    }
    ChartWord grid(options);
    // A widget without a height for its width answers -1, and the grid then takes 240 instead.
    grid.resize(420, grid.heightForWidth(420) > 0 ? grid.heightForWidth(420) : 240);
    grid.show();
    ASSERT_TRUE(saveControlGrab(grid, QStringLiteral("chart_word")));
}

}  // namespace
