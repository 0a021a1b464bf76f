/*
 * Tests TestWordDao against a database in a temporary folder, along with the counting and text
 * rules that need no database and the train type enums. Fixture tests insert rows with plain SQL,
 * call the DAO, then check its return value and, for several writes, read the row back with SQL so
 * that the DAO does not vouch for itself. Seed words are built from a group and an index, and the
 * index can be recovered from the text, so a test can tell which score rank a picked word had.
 * Each fixture test gets its own folder and database, so rows never carry over.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include <QTemporaryDir>

#include <nlohmann/json.hpp>

#include "database/app_database.h"
#include "database/test_word_dao.h"
#include "database/train_types.h"
#include "entity/dye_word_pin.h"
#include "entity/test_word.h"
#include "utils/windows_logger.h"

using Json = nlohmann::ordered_json;

namespace {

// One row with its phoneme columns; the later values default.
struct SeedWord {
    // Values are told apart by position, so a test may stop after the last one it needs. Giving
    // only 好, hao3 and 50 leaves the phoneme columns empty, tone and type at 1 and the three
    // progress counters at 0. To set wrongExtent, the ninth value, all eight before it must be
    // written out.
    SeedWord(std::string word, std::string pinyin, double score, std::string shengMu = {},
             std::string yunMu = {}, std::string tone = "1", std::string pinyinNoTone = {},
             std::string type = "1", int wrongExtent = 0, int collect = 0,
             int consecutiveWrongCount = 0)
        : word(std::move(word)),
          pinyin(std::move(pinyin)),
          score(score),
          shengMu(std::move(shengMu)),
          yunMu(std::move(yunMu)),
          tone(std::move(tone)),
          pinyinNoTone(std::move(pinyinNoTone)),
          type(std::move(type)),
          wrongExtent(wrongExtent),
          collect(collect),
          consecutiveWrongCount(consecutiveWrongCount) {}

    std::string word;
    std::string pinyin;
    double score;
    // A comma list with one element per syllable, like yunMu, tone and pinyinNoTone: 你好 is seeded
    // with n,h here and i,ao in yunMu.
    std::string shengMu;
    std::string yunMu;
    std::string tone;
    std::string pinyinNoTone;
    // May also be a comma list, but its elements are not tied to syllables: a word of type 1,3 is
    // counted under sub type 1.
    std::string type;
    int wrongExtent;
    int collect;
    int consecutiveWrongCount;
};

// Keeps the order of the rows, so comparing the result with a vector also checks the DAO's
// sorting. Where the order is not fixed, tests pass the result through sortedTexts or a set.
std::vector<std::string> wordsOf(const std::vector<TestWord>& words) {
    std::vector<std::string> texts;
    for (const TestWord& word : words) {
        texts.push_back(word.word.toStdString());
    }
    return texts;
}

// Two-character words made of one repeated code point, so each seed is distinct by index.
std::string seedText(int group, int index, int length = 2) {
    std::string text;
    for (int i = 0; i < length; ++i) {
        // Group 2, index 3 gives code point 0x4e00 + 203. The index has to stay below 100, because
        // group 2, index 100 would be the same character as group 3, index 0.
        text += QString(QChar(0x4e00 + group * 100 + index)).toStdString();
    }
    return text;
}

// Undoes the arithmetic of seedText and drops the group: group 3, index 7 lies 307 above 0x4e00,
// and 307 % 100 is 7. Reading one UTF-16 unit is enough because these characters need no surrogate
// pair. The text must not be empty.
int seedIndex(const std::string& text) {
    return (QString::fromStdString(text).at(0).unicode() - 0x4e00) % 100;
}

// Takes its argument by value, so callers can pass a temporary or a braced list. Both sides of a
// comparison must go through it, since it sorts by UTF-8 bytes and not by any order a reader would
// expect.
std::vector<std::string> sortedTexts(std::vector<std::string> texts) {
    std::sort(texts.begin(), texts.end());
    return texts;
}

// Builds the result of one reading. The reading counts as correct when pinDye is 000; a nonzero
// digit, as in 020, marks it wrong. The correct field starts at 0 in both cases, so a test can see
// whether updateScore changed it to 1.
DyeWordPin seedMark(const std::string& word, const std::string& pinyin, bool correct,
                    std::optional<double> score) {
    DyeWordPin mark;
    mark.word = QString::fromStdString(word);
    mark.pinyin = QString::fromStdString(pinyin);
    mark.pinDye = correct ? QStringLiteral("000") : QStringLiteral("020");
    mark.score = score;
    mark.correct = 0;
    return mark;
}

class TestWordStoreTest : public ::testing::Test {
protected:
    // GoogleTest constructs the fixture members before it calls this, so the database object
    // already exists when the entities are registered, but no statement of a test body has run
    // yet.
    void SetUp() override { initializeEntityRegistry(); }

    void seed(const SeedWord& s) {
        // The values must follow the column list one for one. Going around the DAO lets a test
        // store states the DAO would not write itself in one step, such as a chosen wrongExtent
        // together with phoneme columns.
        database.database()->execute(
            "INSERT INTO test_word (word, pinyin, score, shengMu, yunMu, tone, pinyinNoTone, "
            "type, wrongExtent, collect, consecutiveWrongCount) VALUES (?,?,?,?,?,?,?,?,?,?,?)",
            {s.word, s.pinyin, s.score, s.shengMu, s.yunMu, s.tone, s.pinyinNoTone, s.type,
             s.wrongExtent, s.collect, s.consecutiveWrongCount});
    }
    // `count` words of one phoneme with rising scores.
    void seedPhoneme(int group, const std::string& phoneme, int count) {
        for (int i = 0; i < count; ++i) {
            // The score rises with i, so the index of a word is also its rank from the lowest
            // score. The balance tests rely on this when they expect indices 0 to 5 first.
            seed({seedText(group, i), "a1,a1", 10.0 + i, phoneme + "," + phoneme, "a,a"});
        }
    }
    // Reads the stored columns without the DAO. When no row matches, at(0) throws and the test
    // fails there, so using this also proves that the row exists.
    Json rowOf(const std::string& word, const std::string& pinyin) {
        return database.database()
            ->query("SELECT * FROM test_word WHERE word=? AND pinyin=?", {word, pinyin})
            .at(0);
    }

    // The order of these three members matters. The folder must exist before the database is
    // opened in it, and the DAO refers to the database. Destruction runs the other way, so the
    // folder is removed last.
    QTemporaryDir folder;
    AppDatabase database{folder.filePath(QStringLiteral("databases")), ModelReflector::instance(),
                         WindowsLogger::instance()};
    TestWordDao words{database};
};

TEST(TestWordGroupRule, CapsAtTwelveCharactersAndEightWordsUnlessBothAreFull) {
    const struct {
        // With 5 characters and 20 words, the words are cut to 8, giving 13. With 11 and 9, the
        // characters are one short of their cap, so the words are still cut: 11 + 8 = 19. With 20
        // and 10 both caps are reached and nothing is cut, giving 30.
        int64_t singles, words, expected;
    } cases[] = {{12, 7, 19}, {20, 10, 30}, {5, 20, 13}, {0, 0, 0}, {12, 8, 20}, {11, 9, 19}};
    for (const auto& c : cases) {
        EXPECT_EQ(TestWordDao::groupAvailableCount(c.singles, c.words), c.expected)
            << c.singles << " characters, " << c.words << " words";
    }
}

TEST(TestWordFormatSubType, MapsOnlyTheCombinedNames) {
    // The stored name cannot be found by cutting at the slash: iou/iu keeps its first half, while
    // un/uen keeps its second. Names that are not combined, even ui on its own, pass through
    // unchanged.
    const std::pair<const char*, const char*> cases[] = {
        {"iou/iu", "iou"}, {"uei/ui", "uei"}, {"un/uen", "uen"}, {"ui", "ui"}, {"ang", "ang"}};
    for (const auto& [shown, stored] : cases) {
        EXPECT_EQ(TestWordDao::formatSubType(QString::fromUtf8(shown)), QString::fromUtf8(stored));
    }
}

TEST(TestWordErhua, JoinsOnlyAWholeRElement) {
    // An element is joined to the one before it only when it is exactly r, whether last or in the
    // middle (nǎ,r,de becomes nǎr,de). An element that merely starts with r, as in ér,rén, is a
    // syllable and keeps its comma, and a lone rè has nothing to join.
    const std::pair<const char*, const char*> cases[] = {
        {"huā,r", "huār"},    {"yī,diǎn,r", "yī,diǎnr"}, {"nǎ,r,de", "nǎr,de"},
        {"ér,rén", "ér,rén"}, {"zhè,rén,r", "zhè,rénr"}, {"rè", "rè"},
        {"hǎo", "hǎo"}};
    for (const auto& [given, normalized] : cases) {
        EXPECT_EQ(TestWordDao::normalizeErhua(QString::fromUtf8(given)),
                  QString::fromUtf8(normalized))
            << given;
    }
}

TEST(TrainTypes, TextFormsAndIndices) {
    EXPECT_EQ(toString(BasicTrainType::tone), QStringLiteral("BasicTrainType.tone"));
    EXPECT_EQ(toString(IntensiveTrainType::persistentError),
              QStringLiteral("IntensiveTrainType.persistentError"));
    EXPECT_EQ(toString(TrainType::intensity), QStringLiteral("TrainType.intensity"));
    EXPECT_EQ(toString(TestResultType::article), QStringLiteral("TestResultType.article"));
    // The numeric values are pinned as well as the names, so inserting or reordering an enumerator
    // before these makes the test fail.
    EXPECT_EQ(static_cast<int>(BasicTrainType::flatTongue), 1);
    EXPECT_EQ(static_cast<int>(BasicTrainType::other), 5);
    EXPECT_EQ(static_cast<int>(TrainType::basic), 1);
}

TEST_F(TestWordStoreTest, AvailableCountsHonourElementsExclusionsAndPolyphones) {
    for (int i = 0; i < 5; ++i) {
        // Five single characters, below the cap of 12, so the 20 two-character words seeded next
        // are cut to 8 in the grouped counts.
        seed({seedText(1, i, 1), "zha1", 50, "zh", "a", "1", "zha", "1"});
    }
    for (int i = 0; i < 20; ++i) {
        seed({seedText(2, i), "zha1,zha1", 50, "zh,zh", "a,a", "1,1", "zha,zha", "1,3"});
    }
    // Another pinyin of a stored word, a near-miss initial and an untyped word.
    seed({seedText(1, 0, 1), "zha4", 50, "zh", "a", "4", "zha", "1"});
    seed({seedText(3, 0, 1), "zi1", 50, "z", "i", "1", "zi", "1"});
    seed({seedText(3, 1, 1), "zhi1", 50, "zh", "i", "1", "zhi", "2"});

    // Seven single-character rows have the initial zh, but the first character is stored under
    // both zha1 and zha4 and counts once, leaving 6. The 20 words add 8.
    EXPECT_EQ(words.getAvailableCountBySmOrYm(QStringLiteral("zh"), {}), 6 + 8);
    EXPECT_EQ(words.getAvailableCountBySubTypeAndSy(QStringLiteral("1"), QStringLiteral("zh"), {}),
              5 + 8);
    EXPECT_EQ(words.getAvailableCountBySmOrYm(QStringLiteral("z"), {}), 1)
        << "z is no element of zh";

    // An entry in words drops a word under all its readings; an entry in keys, written as
    // word-pinyin, drops one reading. Of the five characters, index 1 goes by word and index 2 by
    // its only key, while index 0 survives through zha4, so 3 remain.
    TestWordDao::Exclusions excluded;
    excluded.words << QString::fromStdString(seedText(1, 1, 1));
    excluded.keys << QString::fromStdString(seedText(1, 2, 1) + "-zha1");
    excluded.keys << QString::fromStdString(seedText(1, 0, 1) + "-zha1");
    EXPECT_EQ(
        words.getAvailableCountBySubTypeAndSy(QStringLiteral("1"), QStringLiteral("zh"), excluded),
        3 + 8)
        << "the word excluded under one pinyin still counts under the other";

    // These counts are not capped: all 20 words are reported, not 8. The second call still counts
    // distinct words, 5 from 6 rows, because zha1 and zha4 share the toneless form zha.
    EXPECT_EQ(words.getCountByCombinePyAndLength(QStringLiteral("zha"), {2, 3, 4}, {}), 20);
    EXPECT_EQ(words.getActualAvailableCountByCombinePyAndLength(QStringLiteral("zha"), {1}, {}), 5);
}

TEST_F(TestWordStoreTest, SelectionsOrderByScoreAndHonourExclusionsAndLengths) {
    // Scores are deliberately out of insertion order, so a result in stored order would not pass
    // for one sorted by score.
    seed({"你", "ni3", 30, "n", "i", "3", "ni", "3"});
    seed({"好", "hao3", 10, "h", "ao", "3", "hao", "3"});
    seed({"好", "hao4", 90, "h", "ao", "4", "hao", "3"});
    seed({"女", "nv3", 20, "n", "v", "3", "nv", "3"});
    seed({"你好", "ni3,hao3", 5, "n,h", "i,ao", "3,3", "ni,hao", "3"});
    seed({"南", "nan2", 40, "n", "an", "2", "nan", "2"});

    // Length 1 keeps out 你好, although its score of 5 is the lowest of all. The rest follow by
    // score: 10, 20, 30.
    EXPECT_EQ(wordsOf(words.queryWordLowestWithExclude({1}, 10, QStringLiteral("%3%"), {})),
              (std::vector<std::string>{"好", "女", "你"}))
        << "a polyphone yields one row";
    TestWordDao::Exclusions excluded;
    excluded.words << QStringLiteral("女");
    excluded.keys << QStringLiteral("好-hao3");
    const auto lowest = words.queryWordLowestByPhoneme(QStringLiteral("h"), {1}, 10, {}, excluded);
    ASSERT_EQ(lowest.size(), 1u);
    EXPECT_EQ(lowest[0].pinyin, QStringLiteral("hao4")) << "only the excluded key is dropped";
    // The same exclusions apply here: 女 would come first with 20 but is dropped by word, so 你 (30)
    // and 南 (40) remain.
    EXPECT_EQ(wordsOf(words.queryScoreAscBySmOrYm(QStringLiteral("n"), {1}, 10, excluded)),
              (std::vector<std::string>{"你", "南"}));
    EXPECT_EQ(wordsOf(words.queryScoreAscBySmOrYm(QStringLiteral("n"), {2}, 10, {})),
              (std::vector<std::string>{"你好"}));
    // The row was seeded with nv, so the lookup has to treat ü and v as the same letter.
    EXPECT_EQ(wordsOf(words.queryScoreAscByCombinePy(QStringLiteral("nü"), {1}, 10, {})),
              (std::vector<std::string>{"女"}));
    EXPECT_EQ(words.queryRandomWordWithExclude({1, 2}, 2, {}, {}).size(), 2u);
    // A syllable matches as an element of the list, so ni finds both 你 and 你好. Only the number of
    // rows is checked, because the order is random.
    EXPECT_EQ(words.queryRandomByCombinePy(QStringLiteral("ni"), {1, 2}, 10, {}).size(), 2u);
}

TEST_F(TestWordStoreTest, HundredsOfExclusionsAreBoundOneByOne) {
    seed({"你", "ni3", 30, "n", "i", "3", "ni", "3"});
    seed({"它", "ta1", 30, "t", "a", "1", "ta", "3"});
    TestWordDao::Exclusions excluded;
    for (int i = 0; i < 600; ++i) {
        // Quotes, brackets and comment dashes would break the statement if these texts were pasted
        // into the SQL instead of being bound.
        excluded.words << QStringLiteral("x%1').*--").arg(i);
        excluded.keys << QStringLiteral("y%1'-").arg(i);
    }
    // The one exclusion that matches a row comes after 600 others. If the list were cut short, 你
    // would show up in the result beside 它.
    excluded.words << QStringLiteral("你");
    EXPECT_EQ(wordsOf(words.queryWordLowestWithExclude({1}, 10, {}, excluded)),
              (std::vector<std::string>{"它"}));
}

TEST_F(TestWordStoreTest, ToneMixTakesEachFirstToneOrOne) {
    for (int tone = 1; tone <= 4; ++tone) {
        for (int i = 0; i < 5; ++i) {
            // The tone column reads 2,1 for the group of tone 2, so a query that looked at any
            // element instead of the first would also take these words for tone 1. The cast to
            // double is needed because a braced list does not accept a non-constant int for a
            // double.
            seed({seedText(tone, i, 1), "a", double(10 * i), "", "a", std::to_string(tone) + ",1"});
        }
    }
    // Without a tone the limit of 3 applies to each of the four tones, hence 12 rows. With tone 2
    // it applies to that tone alone and yields the three lowest scores: 0, 10 and 20.
    const auto mixed = words.queryWordByToneMix({1}, 3, std::nullopt, {}, false);
    ASSERT_EQ(mixed.size(), 12u);
    const auto oneTone = words.queryWordByToneMix({1}, 3, 2, {}, false);
    EXPECT_EQ(wordsOf(oneTone),
              (std::vector<std::string>{seedText(2, 0, 1), seedText(2, 1, 1), seedText(2, 2, 1)}));
}

TEST_F(TestWordStoreTest, TrainLastPrefersWrongWordsReadCorrectlyThenOtherMarkedWords) {
    seed({"甲", "jia3", 50, "j", "ia", "3", "jia", "4", 2});
    seed({"乙", "yi3", 50, "", "i", "3", "yi", "4", 1});
    seed({"丙", "bing3", 50, "b", "ing", "3", "bing", "4", 0});
    seed({"丁", "ding1", 50, "d", "ing", "1", "ding", "4", 3});
    auto db = database.database();
    // Only 甲 and 丁 have both a wrongExtent above 0 and a correct reading. 乙 has extent 1 but was
    // read wrongly, and 丙 was read correctly but has extent 0, so each fails one half of the
    // condition.
    const std::pair<const char*, const char*> marks[] = {
        {"甲", "000"}, {"乙", "010"}, {"丙", "000"}, {"丁", "000"}};
    for (const auto& [word, pinDye] : marks) {
        db->execute("INSERT INTO dye_word_pin (paperId, word, pinDye) VALUES (?,?,?)",
                    {"p1", word, pinDye});
    }
    const auto two = words.queryTrainLast(QStringLiteral("p1"), {1}, 2, {});
    std::set<std::string> firstTwo;
    for (const auto& text : wordsOf(two)) {
        firstTwo.insert(text);
    }
    // Compared as a set because the order within the preferred pair is not promised. The limit of
    // 2 shows that this pair fills the places before the others get one.
    EXPECT_EQ(firstTwo, (std::set<std::string>{"甲", "丁"}));
    const auto all = words.queryTrainLast(QStringLiteral("p1"), {1}, 10, {});
    ASSERT_EQ(all.size(), 4u);
    const auto allTexts = wordsOf(all);
    // With room for everyone, the other two follow in either order, and only after the preferred
    // pair.
    EXPECT_EQ(sortedTexts({allTexts[2], allTexts[3]}), sortedTexts({"乙", "丙"}));
    EXPECT_TRUE(words.queryTrainLast(QStringLiteral("none"), {1}, 10, {}).empty());
}

TEST_F(TestWordStoreTest, PhonemeBalanceRaisesTheQuotaOfThePhonemesThatHaveWords) {
    seedPhoneme(1, "zh", 10);
    seedPhoneme(2, "ch", 10);
    seedPhoneme(3, "sh", 10);
    // No word is seeded for r. The 20 requested words split into 5 for each of the four phonemes,
    // and the 5 that r cannot supply are shared among the other three.
    const QStringList phonemes = {"zh", "ch", "sh", "r"};
    const auto result = words.queryRandomWordByPhonemeBalance(phonemes, {}, {2}, 20, {}, false);
    ASSERT_EQ(result.size(), 20u);
    std::vector<std::string> expectedHead;
    for (int group = 1; group <= 3; ++group) {
        for (int i = 0; i < 6; ++i) {
            expectedHead.push_back(seedText(group, i));
        }
    }
    const auto texts = wordsOf(result);
    EXPECT_EQ(std::vector<std::string>(texts.begin(), texts.begin() + 18), expectedHead)
        << "quota 5 grows by 5 / 3 to 6, lowest scores first";
    // Three phonemes with 6 words each make 18, so 2 places are left. They are filled from what
    // the quotas did not use, which is indices 6 to 9 of a group.
    for (std::size_t i = 18; i < 20; ++i) {
        const int index = seedIndex(texts[i]);
        EXPECT_TRUE(index >= 6 && index <= 9) << "a spare word follows its group's quota";
    }
    // A word taken under a quota must not come back as a spare.
    EXPECT_EQ(std::set<std::string>(texts.begin(), texts.end()).size(), 20u);
}

TEST_F(TestWordStoreTest, PhonemeBalanceBelowOnePerPhonemeDrawsFromSpares) {
    seedPhoneme(1, "zh", 10);
    seedPhoneme(2, "ch", 10);
    // Two words over three phonemes give a quota of 2 / 3 = 0 in whole numbers, so no phoneme gets
    // a fixed share and both places are filled from the spares.
    const auto result =
        words.queryRandomWordByPhonemeBalance({"zh", "ch", "sh"}, {}, {2}, 2, {}, false);
    ASSERT_EQ(result.size(), 2u);
    for (const auto& text : wordsOf(result)) {
        EXPECT_LT(seedIndex(text), 4) << "spares are 4 a group";
    }
}

TEST_F(TestWordStoreTest, PhonemeBalanceGivesWhatTheStoreHoldsAndNothingWithoutPhonemes) {
    // Only 4 words exist for a request of 8, and the result is neither padded nor repeated, with
    // or without random order.
    seedPhoneme(1, "zh", 4);
    for (bool random : {false, true}) {
        EXPECT_EQ(words.queryRandomWordByPhonemeBalance({"zh"}, {}, {2}, 8, {}, random).size(), 4u);
    }
    EXPECT_TRUE(words.queryRandomWordByPhonemeBalance({}, {}, {2}, 8, {}, false).empty());
}

TEST_F(TestWordStoreTest, SyllableModeNeedsExactlyTwoPhonemes) {
    seedPhoneme(1, "zh", 5);
    seed({seedText(6, 0), "hao3,hao3", 1, "h,h", "ao,ao", "3,3", "hao,hao"});
    // Four words are requested and five zh words exist, but with two phonemes the syllable decides
    // and only the hao word is returned.
    EXPECT_EQ(wordsOf(words.queryRandomWordByPhonemeBalance({"zh", "h"}, QStringLiteral("hao"), {2},
                                                            4, {}, false)),
              (std::vector<std::string>{seedText(6, 0)}));
    // With a single phoneme the syllable is ignored: the zh words have an empty pinyinNoTone, yet
    // four of them come back.
    EXPECT_EQ(
        words.queryRandomWordByPhonemeBalance({"zh"}, QStringLiteral("hao"), {2}, 4, {}, false)
            .size(),
        4u);
}

TEST_F(TestWordStoreTest, ScoreUpdatesFollowTheWrongExtentRule) {
    const struct {
        std::optional<int> stored;  // none: the word is not in the table yet
        bool correct;
        int expectedExtent;
        // True only for the step from 1 to 0, when a correct reading clears the last of the
        // extent. A word already at 0, or a new one, leaves the mark untouched.
        bool markSetCorrect;
    } cases[] = {{2, true, 1, false},           {1, true, 0, true},
                 {0, true, 0, false},           {0, false, 2, false},
                 {3, false, 4, false},          {std::nullopt, false, 2, false},
                 {std::nullopt, true, 0, false}};
    int n = 0;
    for (const auto& c : cases) {
        // A fresh character for each case keeps the cases from updating each other's rows.
        const std::string word = seedText(7, n++, 1);
        if (c.stored) {
            seed({word, "a1", 50, "zh", "a", "1", "a", "1", *c.stored});
        }
        // The mark is a named variable because updateScore also reports through it, by setting its
        // correct field.
        DyeWordPin mark = seedMark(word, "a1", c.correct, 77.5);
        const std::optional<TestWord> written = words.updateScore(mark);
        ASSERT_TRUE(written.has_value());
        EXPECT_EQ(written->wrongExtent, c.expectedExtent) << word;
        EXPECT_EQ(mark.correct == 1, c.markSetCorrect) << word;
        const Json row = rowOf(word, "a1");
        EXPECT_EQ(row["wrongExtent"], c.expectedExtent);
        EXPECT_EQ(row["score"], 77.5);
        if (c.stored) {
            // An update of a stored word changes its progress columns in place; replacing the
            // whole row would lose the seeded initial.
            EXPECT_EQ(row["shengMu"], "zh") << "the phoneme columns are kept";
        }
    }
}

TEST_F(TestWordStoreTest, SuccessiveUpdatesOfOneWordReadEachOthersResult) {
    // Starts at 3 to show that a correct reading does not simply subtract one: the extent goes
    // from 3 straight to 1, then to 0, then stays at 0.
    seed({"好", "hao3", 50, "h", "ao", "3", "hao", "3", 3});
    std::vector<DyeWordPin> marks = {seedMark("好", "hao3", true, 60),
                                     seedMark("好", "hao3", true, std::nullopt),
                                     seedMark("好", "hao3", true, 70)};
    std::vector<int64_t> extents;
    // The loop needs a reference, otherwise the flags checked below would be set on copies.
    for (DyeWordPin& mark : marks) {
        extents.push_back(words.updateScore(mark)->wrongExtent);
    }
    EXPECT_EQ(extents, (std::vector<int64_t>{1, 0, 0}));
    EXPECT_EQ(marks[1].correct, 1);
    EXPECT_EQ(marks[2].correct, 0);

    // The second mark must see what the first one wrote: the wrong reading lifts the extent from 0
    // to 2, and the correct one then lowers it to 1. Working from the value before the batch would
    // give 0.
    std::vector<DyeWordPin> batch = {seedMark("好", "hao3", false, 10),
                                     seedMark("好", "hao3", true, std::nullopt),
                                     seedMark("新", "xin1", false, 20)};
    EXPECT_TRUE(words.updateScores(batch));
    EXPECT_EQ(rowOf("好", "hao3")["wrongExtent"], 1);
    EXPECT_EQ(rowOf("好", "hao3")["score"], 0.0) << "a mark without a score stores 0";
    EXPECT_EQ(rowOf("新", "xin1")["wrongExtent"], 2);
    std::vector<DyeWordPin> none;
    EXPECT_TRUE(words.updateScores(none));
}

TEST_F(TestWordStoreTest, WholeRecordAndCollectionUpdatesWithEmptyPinyinReachEveryRow) {
    seed({"好", "hao3", 50});
    seed({"好", "hao4", 50});
    TestWord record;
    record.word = QStringLiteral("好");
    record.score = 88;
    record.wrongExtent = 3;
    record.consecutiveWrongCount = 2;
    // The record has no pinyin, so it matches 好 by word alone and both readings are updated,
    // giving 2.
    EXPECT_EQ(words.updateTestWords({record}), 2);
    EXPECT_EQ(rowOf("好", "hao4")["wrongExtent"], 3);
    EXPECT_EQ(words.updateTestWords({}), 0);
    EXPECT_EQ(words.updateCollectTestWord(record, true), 2);

    // A syllable of its own "r" joins the one before; a syllable starting with r stays.
    seed({"花儿", "hua1r", 50});
    // Here the comma is expected to survive: ren2 begins with r but is a full syllable, so the row
    // is found under er2,ren2 as stored.
    seed({"儿人", "er2,ren2", 50});
    const std::pair<const char*, const char*> collected[] = {{"花儿", "hua1,r"},
                                                             {"儿人", "er2,ren2"}};
    for (const auto& [word, pinyin] : collected) {
        TestWord entry;
        entry.word = QString::fromUtf8(word);
        entry.pinyin = QString::fromUtf8(pinyin);
        EXPECT_EQ(words.updateCollectTestWord(entry, true), 1) << pinyin;
        const auto found = words.getTestWords(entry.pinyin, entry.word);
        ASSERT_EQ(found.size(), 1u) << pinyin;
        EXPECT_EQ(found[0].collect, 1);
    }
}

TEST_F(TestWordStoreTest, ListsFollowWrongExtentCollectionAndResetClearsThem) {
    // Each of the first three words sets exactly one of the counters wrongExtent, collect and
    // consecutiveWrongCount, and 丁 sets none, so each list below shows which counters it looks at.
    seed({"甲", "a", 10, "j", "ia", "1", "jia", "1", 2, 0, 0});
    seed({"乙", "a", 10, "", "i", "1", "yi", "1", 0, 1, 0});
    seed({"丙", "a", 10, "b", "ing", "1", "bing", "1", 0, 0, 1});
    seed({"丁", "a", 10, "d", "ing", "1", "ding", "1", 0, 0, 0});
    const auto sorted = [](const std::vector<TestWord>& list) {
        return sortedTexts(wordsOf(list));
    };
    EXPECT_EQ(sorted(words.getAllTrainWords()), sortedTexts({"甲"}));
    // The upload list takes words with an extent or a collection mark, while the warning list
    // below takes an extent or a consecutive wrong count.
    EXPECT_EQ(sorted(words.getAllTrainUploadWords()), sortedTexts({"甲", "乙"}));
    EXPECT_EQ(sorted(words.getAllWrongWarnTrainWords()), sortedTexts({"甲", "丙"}));
    EXPECT_EQ(sorted(words.getAllTrainCollectWords()), sortedTexts({"乙"}));

    words.resetTrainWordProgress();
    EXPECT_TRUE(words.getAllTrainWords().empty());
    EXPECT_TRUE(words.getAllTrainUploadWords().empty());
    EXPECT_TRUE(words.getAllWrongWarnTrainWords().empty());
    EXPECT_TRUE(words.getAllTrainCollectWords().empty());
    // The reset clears the counters but keeps the rows and their phoneme columns; rowOf would
    // throw if the row had been deleted.
    EXPECT_EQ(rowOf("甲", "a")["shengMu"], "j");
    EXPECT_EQ(rowOf("甲", "a")["type"], "1");
}

TEST_F(TestWordStoreTest, MissingTableGivesEmptyResultsNotFailures) {
    // Reads then give empty lists or 0, and updateScore reports the failure by returning no word.
    database.database()->execute("DROP TABLE test_word");
    EXPECT_TRUE(words.getAllTrainWords().empty());
    EXPECT_TRUE(words.getAllTrainCollectWords().empty());
    EXPECT_TRUE(words.queryRandomBySmOrYm(QStringLiteral("zh"), {1}, 5, {}).empty());
    EXPECT_TRUE(words.queryWordByToneMix({1}, 3, std::nullopt, {}, true).empty());
    EXPECT_EQ(words.getAvailableCountBySmOrYm(QStringLiteral("zh"), {}), 0);
    EXPECT_EQ(words.getCountByCombinePyAndLength(QStringLiteral("zha"), {1}, {}), 0);
    DyeWordPin mark = seedMark("好", "hao3", true, 1);
    EXPECT_FALSE(words.updateScore(mark).has_value());
    // Has no expectation of its own: an exception from the reset would fail the test.
    words.resetTrainWordProgress();
}

}  // namespace
