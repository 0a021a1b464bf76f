/*
 * Checks the helpers that turn an article's single-character pins into terms, using small pin
 * lists built by hand. In the order of use, runs of marks are split, processTermIndex() numbers
 * the pins by the segments of a divided text, mergeWord2Term() joins pins with the same number,
 * and filterNotOneTone0() keeps the terms worth practising. Finding the title, adding 儿 and
 * locating ellipses are tested on their own. Some tests also read the log, whose wording is part
 * of what they expect.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <vector>

#include <QString>
#include <QStringList>

#include "entity/dye_word_pin.h"
#include "page/exam/wrong_word_retest/wwr_utils.h"
#include "support/clog_tail.h"

namespace {

// A pin of one character with its pinyin, or a mark without pinyin when `pinyin` is empty.
std::shared_ptr<DyeWordPin> termPin(const QString& word, const QString& pinyin = QString()) {
    auto pin = std::make_shared<DyeWordPin>();
    pin->word = word;
    // Without pinyin the field stays unset and does not hold an empty text, since an unset pinyin
    // is what marks have.
    if (!pinyin.isEmpty()) {
        pin->pinyin = pinyin;
    }
    return pin;
}

// One pin per character of the text; "," marks and "/" get no pinyin, the others "a".
DyeWordPinList termPinsOf(const QString& text) {
    DyeWordPinList pins;
    for (const QChar c : text) {
        // Characters outside this list count as spoken, so "#" and the book marks also get the
        // pinyin "a".
        const bool mark = c == u'，' || c == u'。' || c == u'/' || c == u'.' || c == u'…';
        pins.push_back(termPin(QString(c), mark ? QString() : QStringLiteral("a")));
    }
    return pins;
}

QStringList termWords(const DyeWordPinList& pins) {
    QStringList words;
    for (const auto& pin : pins) {
        // A pin without a word shows as "?", so it still takes its place in the compared list.
        words.append(pin->word.value_or(QStringLiteral("?")));
    }
    return words;
}

// "word:termIndex" of each pin.
QStringList numbered(const std::vector<DyeWordPin>& pins) {
    QStringList items;
    for (const DyeWordPin& pin : pins) {
        // An unset number prints as -1, which keeps it apart from the 0 that processTermIndex()
        // gives to a pin it passed over.
        items.append(pin.word.value_or(QStringLiteral("?")) + u':' +
                     QString::number(pin.termIndex.value_or(-1)));
    }
    return items;
}

// The flag decides about a pair of slashes only: "，//" gives three pins without it and "，" plus
// "//" with it. A single slash is a pin of its own either way, as "，/。" shows.
TEST(WwrSplitMarksTest, RunsOfMarksBecomeOnePinPerMark) {
    struct Case {
        QString word;
        bool isBothSlashOneWord;
        QStringList pieces;
    };
    const std::vector<Case> cases = {
        {"，//", false, {"，", "/", "/"}},
        {"，//", true, {"，", "//"}},
        {"//", true, {"//"}},
        {"，/。//", true, {"，", "。", "//"}},
        {"，/。", true, {"，", "/", "。"}},
        {"……", false, {"…", "…"}},
        {"，", false, {"，"}},
    };
    for (const Case& c : cases) {
        const auto run = termPin(c.word);
        const DyeWordPinList split = WwrUtils::getSplitDwpList({run}, c.isBothSlashOneWord);
        EXPECT_EQ(termWords(split), c.pieces) << c.word.toStdString() << c.isBothSlashOneWord;
    }

    // Pins with pinyin and single marks stay the very pins given.
    const DyeWordPinList kept = {termPin("一块", "yí,kuài"), termPin("，"),
                                 std::make_shared<DyeWordPin>()};
    const DyeWordPinList split = WwrUtils::getSplitDwpList(kept);
    ASSERT_EQ(split.size(), kept.size());
    // Compares the pointers, so a copy with equal contents would fail. The empty pin, with neither
    // word nor pinyin, passes through as well.
    for (size_t i = 0; i < kept.size(); ++i) {
        EXPECT_EQ(split[i], kept[i]);
    }
}

// Segments are numbered from 1, and the pins that spell a segment share its number: 我 and 们 get 1,
// 去 gets 2. The "*" and "#" lie between matched pins and get 0. The slash at the end of the text
// adds no further number.
TEST(WwrTermIndexTest, EachSegmentNumbersItsPinsAndUnmatchedPinsGetNone) {
    DyeWordPinList pins = termPinsOf(QStringLiteral("我们去#玩，"));
    pins.insert(pins.begin() + 2, termPin(QStringLiteral("*")));
    pins.push_back(termPin(QStringLiteral("好"), QStringLiteral("hǎo")));
    pins.back()->termIndex = 9;  // no segment reaches it: it keeps its number
    const std::vector<DyeWordPin> result =
        WwrUtils::processTermIndex(QStringLiteral("我们/去/玩/，/"), pins);
    EXPECT_EQ(numbered(result),
              (QStringList{"我:1", "们:1", "*:0", "去:2", "#:0", "玩:3", "，:4", "好:9"}));
    for (size_t i = 0; i < result.size(); ++i) {
        EXPECT_EQ(result[i].id, static_cast<int64_t>(i)) << "the copies are numbered";
    }

    // Either input being empty gives an empty result, not the pins without numbers.
    EXPECT_TRUE(WwrUtils::processTermIndex(QString(), pins).empty());
    EXPECT_TRUE(WwrUtils::processTermIndex(QStringLiteral("我们"), {}).empty());
}

// A pin list holds shared pointers, so numbering in place would change the caller's marks. The ids
// and numbers set here must survive while the returned copies carry new ones.
TEST(WwrTermIndexTest, TheCallersPinsKeepTheirIdsAndNumbers) {
    DyeWordPinList pins = termPinsOf(QStringLiteral("我们去"));
    for (size_t i = 0; i < pins.size(); ++i) {
        pins[i]->id = 1000 + static_cast<int64_t>(i);
        pins[i]->termIndex = 5;
    }
    const std::vector<DyeWordPin> result =
        WwrUtils::processTermIndex(QStringLiteral("我们/去"), pins);
    EXPECT_EQ(numbered(result), (QStringList{"我:1", "们:1", "去:2"}));
    for (size_t i = 0; i < pins.size(); ++i) {
        EXPECT_EQ(pins[i]->id, 1000 + static_cast<int64_t>(i));
        EXPECT_EQ(pins[i]->termIndex, 5);
    }
}

// The segment "…" is one character but the exam's marks may spell it as three pins. The first dot
// matches and the next two take the same number, so 吗 still gets 3. When the pins hold a real "…",
// one pin is enough and nothing more is taken.
TEST(WwrTermIndexTest, AnEllipsisSpeltAsThreeDotsTakesTwoMorePins) {
    struct Case {
        const char* name;
        QString pins;
        QStringList expected;
    };
    const std::vector<Case> cases = {
        {"three dots for the text's …", "好...吗", {"好:1", ".:2", ".:2", ".:2", "吗:3"}},
        {"a … among the pins: no compensation", "好…吗", {"好:1", "…:2", "吗:3"}},
    };
    for (const Case& c : cases) {
        const std::vector<DyeWordPin> result =
            WwrUtils::processTermIndex(QStringLiteral("好/…/吗"), termPinsOf(c.pins));
        EXPECT_EQ(numbered(result), c.expected) << c.name;
    }

    ClogTail tail;
    WwrUtils::processTermIndex(QStringLiteral("好/…/吗"), termPinsOf(QStringLiteral("好...吗")));
    // Counted without the slashes, the text has its ellipsis at 1, while the pins have none; that
    // difference is what calls for the compensation logged below.
    EXPECT_EQ(tail.linesWith(QStringLiteral("processTermIndex: 匹配到")),
              QStringList{"processTermIndex: 匹配到…的序号 分词文本 [1] , dyeWordPinList []"});
    EXPECT_EQ(tail.linesWith(QStringLiteral("三点补偿")),
              QStringList{"processTermIndex: 三点补偿 … ,."});
}

TEST(WwrTermIndexTest, TheArticleEndsBeforeTheSecondSlashOfItsMark) {
    // 57 characters, then "/" at 57 and 58, then more text.
    QString text;
    QString divided;
    // Each character is different and forms a segment of its own, so no pin can match at a wrong
    // place.
    for (int i = 0; i < 57; ++i) {
        text += QChar(u'一' + i);
        divided += QChar(u'一' + i) + QStringLiteral("/");
    }
    DyeWordPinList pins = termPinsOf(text + QStringLiteral("//后来"));
    ClogTail tail;
    const std::vector<DyeWordPin> result =
        WwrUtils::processTermIndex(divided + QStringLiteral("后来"), pins);
    // The 57 characters and the first slash make 58 pins. The second slash and 后来 are cut off,
    // though the log still gives the full size: 57 + 2 + 2 = 61.
    ASSERT_EQ(result.size(), 58u);
    EXPECT_EQ(result.back().word, u"/");
    EXPECT_EQ(tail.linesWith(QStringLiteral("400字结尾")),
              QStringList{"processTermIndex: 400字结尾 58 ,size 61"});

    // Two slashes at the very start cut nothing.
    EXPECT_EQ(
        WwrUtils::processTermIndex(QStringLiteral("好"), termPinsOf(QStringLiteral("//好"))).size(),
        3u);
}

// The pinyin is optional, so a caller can tell a mark with no pinyin from a term whose pinyin is
// an empty text.
DyeWordPin groupPin(const QString& word, std::optional<QString> pinyin, int64_t termIndex) {
    DyeWordPin pin;
    pin.word = word;
    pin.pinyin = std::move(pinyin);
    pin.termIndex = termIndex;
    return pin;
}

TEST(WwrMergeTermsTest, OneTermPerNumberWithItsFieldsJoined) {
    std::vector<DyeWordPin> pins = {
        groupPin("宝", "bǎo", 1), groupPin("岛", "dǎo", 1), groupPin("，", std::nullopt, 2),
        groupPin("台", "tái", 3), groupPin("湾", "wān", 3),
    };
    pins[0].dye = QStringLiteral("0");
    pins[0].pinDye = QStringLiteral("000");
    pins[0].score = 90;
    pins[0].consonantScore = QStringLiteral("90");
    // The first pin gets an empty paper id and index 0 on purpose: the merged term has to end up
    // with the second pin's values, not with these.
    pins[0].paperId = QString();
    pins[0].index = 0;
    pins[1].dye = QStringLiteral("2");
    pins[1].pinDye = QStringLiteral("220");
    pins[1].score = 40;
    pins[1].paperId = QStringLiteral("p1");
    pins[1].index = 4;
    pins[1].sub = 2;
    pins[1].correct = 1;
    pins[1].type = QStringLiteral("x");

    const std::vector<DyeWordPin> terms = WwrUtils::mergeWord2Term(pins);
    ASSERT_EQ(terms.size(), 3u);
    const DyeWordPin& first = terms[0];
    EXPECT_EQ(first.word, u"宝岛");
    EXPECT_EQ(first.pinyin, u"bǎo,dǎo");
    // The dye has one digit per character and is joined without a separator, while the other texts
    // are joined with commas. A missing part keeps its place, hence ",x" and "90,".
    EXPECT_EQ(first.dye, u"02");
    EXPECT_EQ(first.pinDye, u"000,220");
    EXPECT_EQ(first.type, u",x");
    EXPECT_EQ(first.consonantScore, u"90,");
    // The score is the mean of the pins' scores: (90 + 40) / 2 = 65.
    EXPECT_EQ(first.score, 65.0);
    EXPECT_EQ(first.termIndex, 1);
    EXPECT_EQ(first.paperId, u"p1");
    EXPECT_EQ(first.index, 4);
    EXPECT_EQ(first.sub, 2);
    EXPECT_EQ(first.correct, 1);
    EXPECT_FALSE(first.id.has_value());
    // The pin without pinyin still uses up its number, so the terms after it keep their places,
    // but its character is left out.
    EXPECT_EQ(terms[1].word, u"") << "the mark's term holds no pin";
    EXPECT_EQ(terms[2].word, u"台湾");
    EXPECT_EQ(terms[2].termIndex, 3);
    EXPECT_EQ(terms[2].paperId, u"");
}

// The start is the lowest value so far, except that a running 0 counts as not set. With 400, 0,
// 500 it falls to 0 and then restarts at 500. The ending is simply the highest value, where unset
// ones change nothing and none at all gives 0.
TEST(WwrMergeTermsTest, StartRestartsAtZeroAndEndingIsTheLatest) {
    struct Case {
        std::vector<std::optional<int64_t>> starts;
        std::vector<std::optional<int64_t>> endings;
        int64_t start;
        int64_t ending;
    };
    const std::vector<Case> cases = {
        {{0, 300, 200}, {100, 500, 400}, 200, 500},
        {{400, 0, 500}, {450, 0, 600}, 500, 600},
        {{100, 300, 200}, {std::nullopt, 200, 100}, 100, 200},
        {{std::nullopt, 250}, {std::nullopt, std::nullopt}, 250, 0},
    };
    for (const Case& c : cases) {
        std::vector<DyeWordPin> pins;
        for (size_t i = 0; i < c.starts.size(); ++i) {
            pins.push_back(groupPin(QStringLiteral("字"), QStringLiteral("zì"), 1));
            pins.back().start = c.starts[i];
            pins.back().ending = c.endings[i];
        }
        const std::vector<DyeWordPin> terms = WwrUtils::mergeWord2Term(pins);
        ASSERT_EQ(terms.size(), 1u);
        EXPECT_EQ(terms[0].start, c.start);
        EXPECT_EQ(terms[0].ending, c.ending);
    }
}

// One syllable with a tone is enough: 石头 stays for "shí", while 着呢 has none. 在 is too short, and
// the terms with an empty pinyin or no word at all drop out.
TEST(WwrTermFilterTest, OnlyTonedTermsOfTwoOrMoreCharactersStay) {
    std::vector<DyeWordPin> terms = {
        groupPin("宝岛", "bǎo,dǎo", 1),
        groupPin("在", "zài", 2),
        groupPin("着呢", "zhe,ne", 3),
        groupPin("石头", "shí,tou", 4),
        groupPin("……", "", 5),
        groupPin("一块儿", "yí,kuài,r", 6),
        groupPin("", "", 7),
    };
    terms.push_back(DyeWordPin{});
    QStringList kept;
    for (const DyeWordPin& term : WwrUtils::filterNotOneTone0(terms)) {
        kept.append(*term.word);
    }
    EXPECT_EQ(kept, (QStringList{"宝岛", "石头", "一块儿"}));
}

// The last pair of book marks counts, so 乙丙 wins over 甲. Without an opening mark the title runs
// from the start of the text, and without any book mark it is empty.
TEST(WwrArticleTitleTest, TheWordsBetweenTheLastBookMarks) {
    struct Case {
        QString text;
        QString title;
    };
    const std::vector<Case> cases = {
        {"读《宝岛》", "宝岛"}, {"《甲》和《乙丙》。", "乙丙"},
        {"没有书名", ""},       {"半个》", "半个"},
        {"《》", ""},
    };
    for (const Case& c : cases) {
        DyeWordPinList pins = termPinsOf(c.text);
        pins.insert(pins.begin() + 1, std::make_shared<DyeWordPin>());  // no word: skipped
        EXPECT_EQ(WwrUtils::getArticleTitleFromDwpList(pins), c.title) << c.text.toStdString();
    }
}

// Whole segments are compared with a fixed list, so both 一块 and 有点 get their 儿 while 石头 and 重
// stay. Only the character "…" counts as an ellipsis, once per character; three plain dots do not.
TEST(WwrArticleErhuaTest, ListedWordsGetTheirErAndEllipsesAreFound) {
    EXPECT_EQ(WwrUtils::articleAddEr(QStringLiteral("一块/石头/有点/重/，/一块")),
              QStringLiteral("一块儿/石头/有点儿/重/，/一块儿"));
    EXPECT_EQ(WwrUtils::articleAddEr(QStringLiteral("哪里")), QStringLiteral("哪里"));
    EXPECT_EQ(WwrUtils::findAllEllipsisIndices(QStringLiteral("好…吗……")),
              (QList<qsizetype>{1, 3, 4}));
    EXPECT_TRUE(WwrUtils::findAllEllipsisIndices(QStringLiteral("...")).isEmpty());
}

}  // namespace
