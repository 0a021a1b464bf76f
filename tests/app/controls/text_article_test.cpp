/*
 * Tests how an article becomes terms on screen: the colour rules, the word list built from pins,
 * the grid and passage layouts, sentence selection and taps. Most tests fill
 * ArticleWidget::Options, build a view and inspect the LetterWidget terms it made, through their
 * options or their drawn items. The reading position is shared state outside the view: tests set
 * it through reading(), and a tap on a term can change it. Some tests also render the view and
 * look at the ink itself.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <QMouseEvent>
#include <QTest>

#include "entity/line_content_entity.h"
#include "entity/test_word.h"
#include "lib_base/click/custom_click.h"
#include "support/clog_tail.h"
#include "support/controls_grab.h"
#include "support/controls_tap.h"
#include "support/term_column_ink.h"
#include "support/text_view_fixture.h"
#include "utils/ai_paper_utils.h"
#include "utils/article_paragraphs.h"
#include "widget/text/article_widget.h"
#include "widget/text/term_colors.h"
#include "widget/text/term_services.h"

namespace {

using ArticleWidgetTest = TextViewTest;
using LetterWidgetTest = TextViewTest;

// A pin without a word and one with an empty word both come out as an empty string here.
QStringList wordsOf(const DyeWordPinList& pins) {
    QStringList words;
    for (const auto& pin : pins) {
        words.append(pin->word.value_or(QString()));
    }
    return words;
}

// Gives all pins the same syllable, for tests where the words and their positions matter but the
// reading does not.
DyeWordPinList pinsOf(const QStringList& words) {
    DyeWordPinList pins;
    for (const QString& word : words) {
        pins.push_back(TextViewTest::pin(word, QStringLiteral("a")));
    }
    return pins;
}

// Counts pixels close to a colour.
int pixelsNear(const QImage& image, const QColor& color) {
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor pixel = image.pixelColor(x, y);
            // Each channel may differ by up to 39, which also takes in antialiased pixels near the
            // full colour. Alpha is not compared.
            if (std::abs(pixel.red() - color.red()) < 40 &&
                std::abs(pixel.green() - color.green()) < 40 &&
                std::abs(pixel.blue() - color.blue()) < 40) {
                ++count;
            }
        }
    }
    return count;
}

// Runs the colour function directly, without a widget, on one input per row. Rows that set several
// conditions at once show which of them wins.
TEST(TermColorTest, TheFirstRuleThatAppliesGivesTheColour) {
    TestWord learned;
    learned.word = QStringLiteral("率");
    learned.wrongExtent = 1;
    // Builds a one-word list for 率 with the given score and extent. An extent of 0 marks the word
    // as not wrong, whatever its score.
    const auto withScore = [&](double score, int64_t extent) {
        TestWord word = learned;
        word.score = score;
        word.wrongExtent = extent;
        return std::vector<TestWord>{word};
    };
    struct Case {
        const char* name;
        TermColorInput input;
        std::vector<TestWord> words;
        QColor expected;
    };
    // 石 serves rows where the character itself does not matter; 率 is used where the character is
    // looked up.
    const QString shi = QStringLiteral("石");
    const QString lv = QStringLiteral("率");
    // Some rows fix the order of the rules: a row colour and a placeholder both beat digit 2. The
    // video selection colour also needs enableDyePin; without it the plain selection colour is
    // used. With showUserWrong, 率 is wrong although its word list is empty, so that rule does not
    // depend on the list passed in. Of the scores, 80 still counts as flawed while 59.9 is wrong.
    const Case cases[] = {
        {"digit 0, character",
         {.character = shi, .digit = "0", .enableDyePin = true},
         {},
         term_colors::kText},
        {"digit 0, syllable",
         {.character = shi, .digit = "0", .isPinyin = true, .enableDyePin = true},
         {},
         term_colors::kPinyin},
        {"digit 2",
         {.character = shi, .digit = "2", .enableDyePin = true},
         {},
         term_colors::kWrong},
        {"digit 4",
         {.character = shi, .digit = "4", .enableDyePin = true},
         {},
         term_colors::kWrong},
        {"digit 1",
         {.character = shi, .digit = "1", .enableDyePin = true},
         {},
         term_colors::kFlawed},
        {"missing digit", {.character = shi, .enableDyePin = true}, {}, term_colors::kText},
        {"selected",
         {.character = shi, .digit = "0", .selected = true, .enableDyePin = true},
         {},
         term_colors::kSelected},
        {"selected in video",
         {.character = shi,
          .digit = "0",
          .selected = true,
          .isInVideo = true,
          .enableDyePin = true},
         {},
         term_colors::kVideoSelected},
        {"selected without marks, in video",
         {.character = shi, .selected = true, .isInVideo = true},
         {},
         term_colors::kSelected},
        {"wrong mark without marks",
         {.character = shi, .digit = "0", .wrongMark = true},
         {},
         term_colors::kWrong},
        {"pause flag",
         {.character = QStringLiteral("/"), .pauseFlag = true},
         {},
         term_colors::kWrong},
        {"video default", {.character = shi, .isInVideo = true}, {}, term_colors::kVideoText},
        {"placeholder",
         {.character = shi, .digit = "2", .placeholder = true, .enableDyePin = true},
         {},
         Qt::transparent},
        {"row colour wins over marks",
         {.character = shi,
          .digit = "2",
          .enableDyePin = true,
          .evenRowTextColor = QColor(Qt::blue)},
         {},
         QColor(Qt::blue)},
        {"misread character", {.character = lv, .showUserWrong = true}, {}, term_colors::kWrong},
        {"not misread",
         {.character = QStringLiteral("字"), .showUserWrong = true},
         {},
         term_colors::kText},
        {"mine score 80",
         {.character = lv, .showMineWrong = true},
         withScore(80, 1),
         term_colors::kFlawed},
        {"mine score 59.9",
         {.character = lv, .showMineWrong = true},
         withScore(59.9, 1),
         term_colors::kWrong},
        {"mine score 80.5 leaves the marks in charge",
         {.character = lv, .digit = "1", .enableDyePin = true, .showMineWrong = true},
         withScore(80.5, 1),
         term_colors::kFlawed},
        {"mine word not wrong",
         {.character = lv, .showMineWrong = true},
         withScore(10, 0),
         term_colors::kText},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(getWordOrPinyinColor(c.input, c.words), c.expected);
    }
}

TEST_F(ArticleWidgetTest, BuildsTheWordListFromTheLines) {
    struct Case {
        const char* name;
        QStringList words;
        bool wordMode;
        QStringList expected;
    };
    // In the first row seven pins become six words: the 儿 after 块 is taken into it, while the one
    // after 这 stays a word of its own. Word mode leaves the same 块 and 儿 apart.
    const Case cases[] = {
        {"erhua joined, a later 儿 kept",
         {"一", "块", "儿", "很", "好", "这", "儿"},
         false,
         {"一", "块", "很", "好", "这", "儿"}},
        {"word mode joins nothing",
         {"一", "块", "儿", "很", "好"},
         true,
         {"一", "块", "儿", "很", "好"}},
        {"erhua at the end of a line", {"小", "脸"}, false, {"小", "脸"}},
        {"markers keep their places",
         {"/", "@3", "//", "a//b", "*", "......", "好"},
         false,
         {"/", "@3", "//", "a//b", "*", "......", "好"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ArticleWidget::Options options;
        options.wordPins = pinsOf(c.words);
        options.isWordWord = c.wordMode;
        ArticleWidget view(options);
        EXPECT_EQ(wordsOf(view.wordList()), c.expected);
    }
}

TEST_F(ArticleWidgetTest, WritesTheErhuaROnlyIntoItsOwnCopies) {
    DyeWordPinList pins{pin("一", "yí"), pin("块", "kuài"), pin("儿", "ér"), pin("好", "hǎo")};
    ArticleWidget::Options options;
    options.wordPins = pins;
    ArticleWidget view(options);
    // The list of pins holds pointers, so writing the joined "r" into the original would change
    // the caller's data. The view's entry says kuàir while the caller's pin still says kuài.
    EXPECT_EQ(view.wordList()[1]->pinyin, QStringLiteral("kuàir"));
    EXPECT_EQ(pins[1]->pinyin, QStringLiteral("kuài"));

    // The options hold the same pin objects, so this edit reaches the second view. A syllable that
    // already ends in "r" must not get another one.
    pins[1]->pinyin = QStringLiteral("kuàir");
    ArticleWidget again(options);
    EXPECT_EQ(again.wordList()[1]->pinyin, QStringLiteral("kuàir"));
}

TEST_F(ArticleWidgetTest, DrawsMarkersNotButKeepsTheirPositions) {
    ArticleWidget::Options options;
    options.wordPins = pinsOf({"/", "@", "@3", "*", "......", "//", "a//b", "好"});
    ArticleWidget view(options);
    QStringList drawn;
    QList<int> positions;
    for (LetterWidget* term : view.terms()) {
        // The indent at the start of a passage is a term too but stands for no word, so it is left
        // out of the comparison.
        if (term->options().isIndent) {
            continue;
        }
        drawn.append(term->options().dyeWordPin->word.value_or(QString()));
        positions.append(term->options().index);
    }
    EXPECT_EQ(drawn, (QStringList{"//", "a//b", "好"}));
    // Five of the eight entries are not drawn, yet the rest keep their places in the word list.
    // Renumbering them from 0 would break the match between a term and its sentence range.
    EXPECT_EQ(positions, (QList<int>{5, 6, 7}));
    EXPECT_TRUE(view.terms().front()->options().isIndent);
}

TEST_F(ArticleWidgetTest, CompletesTheLastGridRowWithPlaceholders) {
    struct Case {
        const char* name;
        int terms;
        bool withMarker;
        bool isPlaceholder;
        int placeholders;
    };
    // The rows fit a grid of four columns: 10 terms need 2 blanks to reach 12, and 8 need none. A
    // marker takes part in this count although it is not drawn, so 9 entries with one marker get 3
    // blanks.
    const Case cases[] = {
        {"10 terms", 10, false, true, 2},
        {"8 terms", 8, false, true, 0},
        {"placeholders off", 10, false, false, 0},
        {"a marker counts", 9, true, true, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QStringList words;
        for (int i = 0; i < c.terms; ++i) {
            words.append(c.withMarker && i == 4 ? QStringLiteral("@") : QStringLiteral("字"));
        }
        ArticleWidget::Options options;
        options.wordPins = pinsOf(words);
        options.isWordWord = true;
        options.isPlaceholder = c.isPlaceholder;
        ArticleWidget view(options);
        EXPECT_EQ(view.placeholderCount(), c.placeholders);
        int blanks = 0;
        for (LetterWidget* term : view.terms()) {
            blanks += term->options().isPlaceHolder ? 1 : 0;
        }
        EXPECT_EQ(blanks, c.placeholders);
        // With the marker row this gives 9 - 1 + 3 = 11 terms.
        EXPECT_EQ(view.terms().size(), c.terms - (c.withMarker ? 1 : 0) + c.placeholders);
    }
}

TEST_F(ArticleWidgetTest, SelectsTheSentenceAtTheReadingPosition) {
    // An empty separator splits the string into single characters, with empty parts at both ends
    // that have to be skipped.
    DyeWordPinList pins =
        pinsOf(QString("一二三四五六七八九十").split(QString(), Qt::SkipEmptyParts));
    LineContentEntity first =
        LineContentEntity::wordPins(DyeWordPinList(pins.begin(), pins.begin() + 5));
    first.paragraphIndex = 1;
    first.lineIndex = 1;
    first.startIndex = 0;
    // The end index is inclusive: five words from 0 end at 4, and the next line starts at 5.
    first.endIndex = 4;
    LineContentEntity second =
        LineContentEntity::wordPins(DyeWordPinList(pins.begin() + 5, pins.end()));
    second.paragraphIndex = 1;
    second.lineIndex = 2;
    second.startIndex = 5;
    second.endIndex = 9;
    ArticleWidget::Options options;
    options.wordPins = pins;
    options.lineContentEntity = std::vector<LineContentEntity>{first, second};
    ArticleWidget view(options);
    // Before any reading position matches a line, -1 stands for no sentence.
    EXPECT_EQ(view.sentenceStart(), -1);

    // The view is not rebuilt by the test; it has to follow the shared reading state on its own.
    // Paragraph 1 and sentence 2 match the second line, which covers the words 5 to 9.
    reading().changedWithTap(1, 2, 0);
    EXPECT_EQ(view.sentenceStart(), 5);
    EXPECT_EQ(view.sentenceEnd(), 9);
    QList<int> selected;
    for (LetterWidget* term : view.terms()) {
        if (term->options().isSelected) {
            selected.append(term->options().index);
        }
    }
    EXPECT_EQ(selected, (QList<int>{5, 6, 7, 8, 9}));
    // The first term of each sentence carries the key the reading pages scroll to.
    ASSERT_EQ(view.termKeys().size(), 3);
    EXPECT_EQ(view.termKeys()[1]->options().index, 0);
    EXPECT_EQ(view.termKeys()[2]->options().index, 5);

    // Setting this option either way overrides the reading position, which still points at the
    // second sentence: true selects all words and false selects none.
    for (const bool only : {true, false}) {
        options.isOnlyShowSentence = only;
        ArticleWidget forced(options);
        for (LetterWidget* term : forced.terms()) {
            if (!term->options().isIndent) {
                EXPECT_EQ(term->options().isSelected, only);
            }
        }
    }
}

TEST_F(ArticleWidgetTest, GivesTheSecondRowItsRowColours) {
    ArticleWidget::Options options;
    options.wordPins = pinsOf(QString("一二三四五六七八九").split(QString(), Qt::SkipEmptyParts));
    options.isWordWord = true;
    options.crossAxisCount = 3;
    options.enableDyePin = true;
    options.follow = false;
    options.evenRowBackgroundColor = QColor(Qt::yellow);
    options.evenRowTextColor = QColor(Qt::blue);
    ArticleWidget view(options);
    for (int i = 0; i < view.terms().size(); ++i) {
        SCOPED_TRACE(i);
        // With three columns the second row holds the terms 3 to 5. The third row must be back to
        // the normal colour, so the row colours alternate rather than start at row two.
        const bool second = i >= 3 && i <= 5;
        EXPECT_EQ(view.terms()[i]->options().evenRowTextColor.has_value(), second);
        EXPECT_EQ(view.terms()[i]->drawnItems().front().characterColors.front(),
                  second ? QColor(Qt::blue) : term_colors::kText);
    }
}

// A passage of about 300 characters with orange and red marks, a sentence at the reading
// position, an erhua word and pauses.
DyeWordPinList markedPassage() {
    const QString text = QStringLiteral(
        "那是力争上游的一种树，笔直的干，笔直的枝。它的干呢，通常是丈把高，像是加以人工似的，一丈以"
        "内，"
        "绝无旁枝；它所有的丫枝呢，一律向上，而且紧紧靠拢，也像是加以人工似的，成为一束，绝无横斜逸"
        "出；"
        "它的宽大的叶子也是片片向上，几乎没有斜生的，更不用说倒垂了；它的皮，光滑而有银色的晕圈，微"
        "微泛"
        "出淡青色。这是虽在北方的风雪的压迫下却保持着倔强挺立的一种树！哪怕只有碗来粗细罢，它却努力"
        "向上"
        "发展，高到丈许，两丈，参天耸立，不折不挠，对抗着西北风。这就是白杨树，西北极普通的一种树，"
        "然而"
        "决不是平凡的树！我们在小摊儿上买了一块儿糖，大伙儿都很高兴。");
    DyeWordPinList pins;
    int position = 0;
    for (const QChar character : text) {
        auto made = TextViewTest::pin(QString(character), QStringLiteral("shù"));
        // The remainders spread the marks over the text. Where both match, "2" wins: position 58
        // leaves 3 when divided by 11 and 2 when divided by 7.
        made->dye = position % 11 == 3  ? QStringLiteral("2")
                    : position % 7 == 2 ? QStringLiteral("1")
                                        : QStringLiteral("0");
        made->sentenceIndex = position < 20 ? 0 : 1;
        // Places a pause at the positions 9, 46, 83 and so on, 37 apart.
        made->isSub = position % 37 == 9;
        pins.push_back(made);
        ++position;
    }
    return pins;
}

TEST_F(ArticleWidgetTest, DrawsAMarkedPassageInTheChineseFaceWithoutTouchingThePins) {
    DyeWordPinList pins = markedPassage();
    // Copies the pins by value, since a second list of pointers would show the same changes as the
    // first. The full stop added below is not part of the copy.
    std::vector<DyeWordPin> before;
    for (const auto& p : pins) {
        before.push_back(*p);
    }
    // A punctuation mark that carries digit 2, to show that it is drawn in the text colour all the
    // same.
    pins.push_back(pin("。", "", "2"));
    LineContentEntity sentence = LineContentEntity::wordPins(pins);
    sentence.lineIndex = 0;
    sentence.startIndex = 0;
    sentence.endIndex = 9;
    ArticleReadingModel model;
    // Pauses are drawn when the reading state asks for them, so the state is set before the view
    // is built.
    model.isShowSub = true;
    reading().setState(model);

    ArticleWidget::Options options;
    options.wordPins = pins;
    options.lineContentEntity = std::vector<LineContentEntity>{sentence};
    options.enableDyePin = true;
    options.enabledHeavyLight = true;
    options.fontStyleType = FontStyleType::large;
    ArticleWidget view(options);
    view.resize(720, 1000);
    view.show();
    ASSERT_TRUE(saveControlGrab(view, QStringLiteral("article_marked_passage")));

    bool sawRed = false;
    bool sawPause = false;
    for (LetterWidget* term : view.terms()) {
        for (const QString& family : term->characterGlyphFamilies()) {
            EXPECT_EQ(family, QStringLiteral("Noto Sans CJK SC"));
        }
        if (term->options().isIndent) {
            continue;
        }
        const auto items = term->drawnItems();
        // A term with a pause draws two items, the character and the pause. The two flags prove
        // after the loop that the conditional checks really met such terms.
        sawPause = sawPause || items.size() == 2;
        // Selected terms have their own colour, so the marked ones among the first ten words, such
        // as position 3, are skipped.
        if (term->options().dyeWordPin->dye == QStringLiteral("2") && !term->options().isSelected) {
            sawRed = true;
            EXPECT_EQ(items.front().characterColors.front(), term_colors::kWrong);
            const QImage image = term->grab().toImage();
            EXPECT_GT(pixelsNear(image, term_colors::kWrong), 10);
        }
        if (term->options().dyeWordPin->dye == QStringLiteral("0") && !term->options().isSelected &&
            items.size() == 1) {
            // With enabledHeavyLight the syllable of an unmarked character is drawn at half
            // opacity.
            EXPECT_EQ(items.front().syllableColors.front().alpha(), 0x80);
        }
    }
    EXPECT_TRUE(sawRed);
    EXPECT_TRUE(sawPause);
    // Punctuation draws without marks, and the caller's pins keep theirs.
    EXPECT_EQ(view.terms().back()->drawnItems().front().characterColors.front(),
              term_colors::kText);
    EXPECT_EQ(pins.back()->dye, QStringLiteral("2"));
    for (std::size_t i = 0; i < before.size(); ++i) {
        EXPECT_EQ(pins[i]->pinyin, before[i].pinyin);
        EXPECT_EQ(pins[i]->dye, before[i].dye);
    }
}

TEST_F(ArticleWidgetTest, AReadingChangeWrittenWithAnAtShowsTheSpokenReading) {
    struct Case {
        const char* name;
        QString word;
        QString pinyin;
        QString shown;
    };
    // The part after "@" is the reading to show, and the rule works per syllable: "yī@yì,qǐ"
    // becomes "yì" and "qǐ", written together without the comma.
    const Case cases[] = {
        {"one syllable", "一", "yī@yí", "yí"},
        {"the other change", "一", "yī@yì", "yì"},
        {"in a word", "一起", "yī@yì,qǐ", "yìqǐ"},
        {"without a change", "好", "hǎo", "hǎo"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ArticleWidget::Options options;
        options.lineContentEntity =
            std::vector<LineContentEntity>{LineContentEntity::wordPins({pin(c.word, c.pinyin)})};
        options.isShowPy = true;
        ArticleWidget view(options);
        QStringList shown;
        for (const LetterWidget* term : view.terms()) {
            for (const LetterWidget::DrawnItem& item : term->drawnItems()) {
                if (item.characters == c.word) {
                    shown << item.pinyin;
                }
            }
        }
        // Comparing whole lists also demands that the word is drawn exactly once.
        EXPECT_EQ(shown, QStringList{c.shown});
    }
}

TEST_F(ArticleWidgetTest, GridOfWordsWithPlaceholdersAndEvenRows) {
    DyeWordPinList pins;
    const QStringList words{"石块", "率领", "花儿", "打扫", "秋天",
                            "一块", "苹果", "出发", "锻炼", "友谊"};
    const QStringList pinyins{"shí,kuài", "shuài,lǐng", "huār",   "dǎ,sǎo",    "qiū,tiān",
                              "yí,kuài",  "píng,guǒ",   "chū,fā", "duàn,liàn", "yǒu,yì"};
    // A word has one digit per syllable: "02" leaves 石 unmarked and marks 块, while 花儿 with its
    // single syllable "huār" has one digit.
    const QStringList dyes{"02", "10", "0", "00", "22", "01", "00", "10", "00", "02"};
    for (int i = 0; i < words.size(); ++i) {
        pins.push_back(pin(words[i], pinyins[i], dyes[i]));
    }
    ArticleWidget::Options options;
    options.wordPins = pins;
    options.isWordWord = true;
    options.enableDyePin = true;
    options.evenRowBackgroundColor = QColor::fromRgba(0xFFF7F9FA);
    ArticleWidget view(options);
    view.resize(480, 300);
    view.show();
    EXPECT_EQ(view.placeholderCount(), 2);
    ASSERT_TRUE(saveControlGrab(view, QStringLiteral("article_word_grid")));
}

TEST_F(ArticleWidgetTest, TheSyllablesOfAWordAreWrittenApartInGridsAndPassages) {
    // An erhua "r" stays on its syllable; every other syllable keeps a gap from the last.
    const QStringList words{"工厂", "上面", "庄稼", "一会儿", "花儿", "好"};
    const QStringList pinyins{"gōng,chǎng", "shàng,mian", "zhuāng,jia", "yí,huì,r", "huā,r", "hǎo"};
    // The same words go through both layouts, since the gaps must hold in a grid and in running
    // text.
    for (const bool grid : {true, false}) {
        SCOPED_TRACE(grid ? "word grid" : "passage");
        DyeWordPinList pins;
        for (int i = 0; i < words.size(); ++i) {
            pins.push_back(pin(words[i], pinyins[i], "00"));
        }
        ArticleWidget::Options options;
        options.wordPins = pins;
        options.isWordWord = grid;
        options.isShowPy = true;
        ArticleWidget view(options);
        qsizetype shown = 0;
        for (const LetterWidget* term : view.terms()) {
            for (const LetterWidget::DrawnItem& item : term->drawnItems()) {
                const qsizetype word = words.indexOf(item.characters);
                if (word < 0) {
                    continue;  // the indent and the grid's placeholders
                }
                ++shown;
                SCOPED_TRACE(pinyins[word].toStdString());
                const QStringList syllables = pinyins[word].split(u',');
                // Checked before the loop below, which indexes the spans by syllable and would
                // otherwise read past the end.
                ASSERT_EQ(item.syllableSpans.size(), syllables.size());
                // Compares neighbours, so a word with one syllable has nothing to compare. For
                // "yí,huì,r" the gap after yí must be at least 3, while the "r" must touch huì.
                for (qsizetype i = 0; i + 1 < syllables.size(); ++i) {
                    EXPECT_GT(item.syllableSpans[i].second, item.syllableSpans[i].first);
                    const qreal gap =
                        item.syllableSpans[i + 1].first - item.syllableSpans[i].second;
                    if (syllables[i + 1] == u"r") {
                        EXPECT_NEAR(gap, 0, 0.5) << i;
                    } else {
                        EXPECT_GE(gap, 3) << i;
                    }
                }
            }
        }
        // Each word must have been met once; a lookup that matched nothing would otherwise pass
        // without a single check.
        EXPECT_EQ(shown, words.size());
        if (grid) {
            view.resize(480, 120);
            view.show();
            EXPECT_TRUE(saveControlGrab(view, QStringLiteral("article_word_grid_pinyin")));
        }
    }
}

TEST_F(ArticleWidgetTest, EachSyllableOfAPassageIsInkedOverItsCharacterInEverySize) {
    // Pause marks, a "//" before a word, an erhua word and quotes along the lines.
    const QString raw = QStringLiteral(
        "[00:00.00]《秋叶》"
        "[00:02.00]秋天(qiū tiān)到了(dào le)，树上(shù shang)的(de)叶子(yè zi)变黄(biàn "
        "huáng)了(le)「1」。"
        "[00:07.80]一阵(yí zhèn)风(fēng)吹来(chuī lái)，“叶子(yè zi)”像(xiàng)蝴蝶(hú "
        "dié)一样(yí yàng)飞舞(fēi wǔ)「3」。"
        "#*[00:13.90]我们(wǒ men)把(bǎ)落叶(luò yè)捡(jiǎn)起来(qǐ lai)，//做成(zuò "
        "chéng)漂亮(piào liang)的(de)书签(shū qiān)，花儿(huār)「2」也(yě)笑了(xiào le)。");
    const ArticleParagraphs paragraphs = AiPaperUtils::getArticleParagraphsByRawString(raw);
    // The "#*" in the text opens the second paragraph; the timestamps before it stay in the first.
    ASSERT_EQ(paragraphs.size(), 2u);
    for (const FontStyleType size :
         {FontStyleType::normal, FontStyleType::large, FontStyleType::superLarge}) {
        // Starts again for each font size and runs over both paragraphs.
        int columns = 0;
        for (const ArticleParagraph& paragraph : paragraphs) {
            ArticleWidget::Options options;
            options.lineContentEntity = paragraph;
            options.isShowMark = true;
            options.enabledHeavyLight = true;
            options.fontStyleType = size;
            ArticleWidget view(options);
            // Uses the height the view asks for at this width, so that all its lines fit before
            // the ink is measured.
            view.resize(720, view.heightForWidth(720));
            view.show();
            for (LetterWidget* term : view.terms()) {
                for (const auto& [pinyin, characters] : termColumnInkCentres(*term)) {
                    SCOPED_TRACE(term->options().dyeWordPin->word.value_or("").toStdString());
                    // Compares the centre of the drawn pinyin with the centre of the characters
                    // beneath it, so uneven glyph margins within a layout box do not hide a shift.
                    EXPECT_NEAR(pinyin, characters, 1.5);
                    ++columns;
                }
            }
        }
        // A column for each syllable; the erhua word's one syllable spans both characters.
        EXPECT_EQ(columns, 45) << int(size);
    }
}

TEST_F(LetterWidgetTest, ATapOpensTheDialogAtTheTappedPinOrMovesTheReading) {
    DyeWordPinList pins{pin("一", "yí"), pin("块", "kuài"), pin("儿", "ér"), pin("好", "hǎo")};
    // Gives the last pin a reading position of its own, so that a tap on it can be recognised in
    // the shared state later.
    pins[3]->paragraphIndex = 2;
    pins[3]->sentenceIndex = 4;
    pins[3]->time = 900;
    std::optional<WordDialogRequest> opened;
    TermServices terms;
    terms.showWordDialog = [&](WordDialogRequest request) { opened = request; };
    ControlsTapper guard;
    const auto tapLast = [&guard](const ArticleWidget& view) {
        LetterWidget* last = view.terms().back();
        // This view is not shown, so the term gets its natural size by hand; the click point has
        // to lie inside it.
        last->resize(last->sizeHint());
        // Clicks are debounced, so the waiting time has to be passed before each tap or the second
        // and third could be swallowed.
        guard.passDebounce(last);
        QTest::mouseClick(last, Qt::LeftButton, {}, QPoint(2, 2));
    };

    ArticleWidget::Options options;
    options.wordPins = pins;
    options.enableClickShowWordSheet = true;
    options.terms = &terms;
    options.bottomSheetTitle = QString();
    {
        ArticleWidget view(options);
        tapLast(view);
        ASSERT_TRUE(opened);
        // 好 is the third term drawn but the fourth entry of the caller's list.
        EXPECT_EQ(view.terms().back()->options().index, 2);
        // The dialog gets all four pins, including the 儿 that the view joined to 块. The start
        // index therefore counts in that list: the view's own index 2 would open at 儿.
        EXPECT_EQ(opened->initIndex, 3);
        EXPECT_EQ(opened->title, QStringLiteral("单音节字词"));
        ASSERT_EQ(opened->words.size(), 4U);
        // The dialog works on copies, so what it does to a word does not reach the caller's pins.
        EXPECT_NE(opened->words[3].get(), pins[3].get());
        EXPECT_EQ(opened->words[3]->word, QStringLiteral("好"));
    }

    ClogTail log;
    for (const bool video : {false, true}) {
        SCOPED_TRACE(video);
        // Clears the position left by the previous round; otherwise the second round would pass
        // even if its tap did nothing.
        reading().setState(ArticleReadingModel{});
        // With the word dialog turned off, the same tap moves the reading position instead.
        options.enableClickShowWordSheet = false;
        options.isInVideo = video;
        ArticleWidget view(options);
        tapLast(view);
        EXPECT_EQ(*reading().state().articleSentenceModel, (ArticleSentenceModel{2, 4, 900}));
    }
    // Both rounds move the reading, yet the log holds one line for the two taps, so just one of
    // the modes writes it.
    EXPECT_EQ(log.linesWith(QStringLiteral("changedWithTap :")),
              (QStringList{"changedWithTap : paragraphIndex 2 , sentenceIndex 4 , time 900"}));
}

}  // namespace
