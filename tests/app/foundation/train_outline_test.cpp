/*
 * Covers the outline word list from its XML text to stored rows and letter groups. Raw items are
 * split into entries, each entry becomes a word with its phoneme columns, and the store tests load
 * the same entries into the database and read them back. The shipped asset serves as input to
 * several tests, so editing it can fail them as well as changing the parser can. Grouping is
 * checked both as a direct call and through the compute worker.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <set>

#include <QRegularExpression>

#include <QCoroTask>

#include <nlohmann/json.hpp>

#include "database/entity_registry.h"
#include "database/test_word_dao.h"
#include "entity/test_word.h"
#include "entity/train_data_with_score.h"
#include "framework/app_context.h"
#include "utils/compute_manager.h"
#include "utils/pinyin_utils.h"
#include "utils/score_result/phoneme_utils.h"
#include "utils/string_utils.h"
#include "utils/test/train_utils.h"
#include "utils/xml_utils.h"

namespace {

const QString kOutlineAsset = QStringLiteral("assets/res/outline_table.xml");

// The terms are appended after the words, and the store test relies on that order when it takes
// the last parsed entry as a term.
QStringList shippedOutlineItems() {
    QStringList items = QCoro::waitFor(
        XmlUtils::getXmlStringArray(QStringLiteral("outline_table_words"), kOutlineAsset));
    items << QCoro::waitFor(
        XmlUtils::getXmlStringArray(QStringLiteral("outline_table_terms"), kOutlineAsset));
    return items;
}

// Whether the syllable is a reading of the character, a neutral tone matching any reading.
bool isReadingOf(QChar character, const QString& syllable) {
    const QStringList readings = PinyinUtils::readings(character.unicode());
    if (readings.contains(syllable)) {
        return true;
    }
    // Only a syllable without a tone gets this looser comparison, so "zi" passes for a character
    // read "zǐ", while a wrong tone mark still fails.
    return StringUtils::getToneNumber(syllable) == 0 &&
           std::any_of(readings.begin(), readings.end(), [&](const QString& reading) {
               return PhonemeUtils::pinWipeTone(reading) == PhonemeUtils::pinWipeTone(syllable);
           });
}

// Fills just the text and the pinyin and leaves the phoneme columns unset, so grouping has to work
// from the pinyin.
TestWord outlineWord(const char* word, const char* pinyin) {
    TestWord entry;
    entry.word = QString::fromUtf8(word);
    entry.pinyin = QString::fromUtf8(pinyin);
    return entry;
}

// An r-coloured syllable is split to give 花儿 one syllable per character: "huār" becomes "hua,r",
// and the r has an initial but an empty final, hence "ua,". The vowel ü is written two ways: "yǔ"
// gives the final "ü", "lǜ" gives "v". A syllable without a tone mark counts as tone 0. Entries
// lacking a word, a numeric category or enough syllables are dropped without affecting their
// neighbours, so 好 survives among four bad ones.
TEST(TrainOutlineParseTest, EntriesBecomeWordsWithTheirPhonemes) {
    const struct {
        const char* item;
        std::vector<std::array<const char*, 6>>
            words;  // word, type, noTone, initials, finals, tones
    } cases[] = {
        {"花儿{1}(huār)", {{"花儿", "1", "hua,r", "h,r", "ua,", "1"}}},
        {"东西{2}(dōng)", {}},
        {"一{1}(yī)", {{"一", "1", "yi", "y", "i", "1"}}},
        {"词语{1,2}(cí,yǔ)\n  绿{5}(lǜ)\t桌子{1}(zhuō,zi)",
         {{"词语", "1,2", "ci,yu", "c,y", "i,ü", "2,3"},
          {"绿", "5", "lv", "l", "v", "4"},
          {"桌子", "1", "zhuo,zi", "zh,z", "uo,i", "1,0"}}},
        {"abc 字(zì) 字{x}(zì) {1}(a)  好{3}(hǎo)", {{"好", "3", "hao", "h", "ao", "3"}}},
        {"", {}},
    };
    for (const auto& c : cases) {
        const std::vector<TestWord> words = TrainUtils::parseTestWords(QString::fromUtf8(c.item));
        // Stops the case on a size mismatch, because the loop below indexes the expected words by
        // the parsed position.
        ASSERT_EQ(words.size(), c.words.size()) << c.item;
        for (std::size_t i = 0; i < words.size(); ++i) {
            const auto& e = c.words[i];
            EXPECT_EQ(words[i].word, QString::fromUtf8(e[0])) << c.item;
            EXPECT_EQ(words[i].type, QString::fromUtf8(e[1])) << c.item;
            EXPECT_EQ(words[i].pinyinNoTone, QString::fromUtf8(e[2])) << c.item;
            EXPECT_EQ(words[i].shengMu, QString::fromUtf8(e[3])) << c.item;
            EXPECT_EQ(words[i].yunMu, QString::fromUtf8(e[4])) << c.item;
            EXPECT_EQ(words[i].tone, QString::fromUtf8(e[5])) << c.item;
            EXPECT_EQ(words[i].score, 0);
            EXPECT_EQ(words[i].wrongExtent, 0);
        }
    }
}

// A final r may cover 儿, so "yī,diǎnr" fits the three characters of 一点儿 with two syllables. 儿
// alone needs its own full syllable "ér", and a surplus syllable is refused just as a missing one
// is.
TEST(TrainOutlineParseTest, SyllablesMustFitTheCharacters) {
    const struct {
        const char* word;
        const char* pinyin;
        bool kept;
    } cases[] = {
        {"你好", "nǐ,hǎo", true},   {"花儿", "huār", true},   {"一点儿", "yī,diǎnr", true},
        {"东西", "dōng", false},    {"好", "hǎo,hǎo", false}, {"儿", "ér", true},
        {"花儿", "huā,r,r", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(TrainUtils::shouldKeepOutlineWord(QString::fromUtf8(c.word),
                                                    QString::fromUtf8(c.pinyin)),
                  c.kept)
            << c.word << " " << c.pinyin;
    }
}

TEST(TrainOutlineAssetTest, EveryShippedEntryParsesAndReadsAsTheCharacterTableHasIt) {
    const QStringList items = shippedOutlineItems();
    ASSERT_FALSE(items.isEmpty());
    qsizetype tokens = 0;
    for (const QString& item : items) {
        // Counts entries by whitespace alone, independently of the parser, so that one the parser
        // rejects shows up as a difference in the totals.
        tokens += item.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts).size();
    }
    const std::vector<TestWord> words = TrainUtils::convertRawStringToTestWord(items);
    EXPECT_EQ(static_cast<qsizetype>(words.size()), tokens) << "no entry is dropped";
    std::set<std::pair<QString, QString>> keys;
    for (const TestWord& word : words) {
        // Word and pinyin together must be unique, since the store test looks a row up by this
        // pair. The same characters may recur with another reading.
        EXPECT_TRUE(keys.emplace(word.word, word.pinyin).second) << word.word.toStdString();
        const QStringList syllables =
            StringUtils::getSplitErHuaPy(word.word, word.pinyin).split(u',');
        ASSERT_EQ(syllables.size(), word.word.size()) << word.word.toStdString();
        for (qsizetype i = 0; i < syllables.size(); ++i) {
            // The bare "r" left by splitting an r-coloured syllable is accepted for 儿 without
            // asking the character table. It is accepted for no other character.
            const bool erhua = word.word.at(i) == u'儿' && syllables[i] == u"r";
            EXPECT_TRUE(erhua || isReadingOf(word.word.at(i), syllables[i]))
                << word.word.toStdString() << " " << syllables[i].toStdString();
        }
        const QStringList categories = word.type->split(u',');
        EXPECT_TRUE(std::all_of(categories.begin(), categories.end(), [](const QString& digit) {
            return digit.size() == 1 && digit >= u"1" && digit <= u"5";
        })) << word.word.toStdString();
    }
}

class TrainOutlineStoreTest : public ::testing::Test {
protected:
    void SetUp() override { initializeEntityRegistry(); }

    // Takes the word first, whereas the DAO call takes the pinyin first. At least one row must
    // match, because the first one is taken unconditionally.
    static TestWord stored(const QString& word, const QString& pinyin) {
        return TestWordDao(appContext().database()).getTestWords(pinyin, word).at(0);
    }
};

// Loading runs twice with a practice result saved in between. The second load meets rows that
// already exist and must leave their score, error level, collected mark and wrong streak alone.
TEST_F(TrainOutlineStoreTest, AReloadAfterPracticeKeepsTheLearnersProgress) {
    QCoro::waitFor(TrainUtils::getAllOurLineTestWords());
    const std::vector<TestWord> all = TrainUtils::convertRawStringToTestWord(shippedOutlineItems());
    const TestWord& first = all.front();
    const TestWord& term = all.back();
    const TestWord loaded = stored(first.word, first.pinyin);
    EXPECT_EQ(loaded.shengMu, first.shengMu) << "the phoneme columns are stored";
    EXPECT_EQ(loaded.tone, first.tone);

    // Starting from the stored row means that the update changes the four progress fields and
    // nothing else.
    TestWord practised = loaded;
    practised.score = 42.5;
    practised.wrongExtent = 2;
    practised.collect = 1;
    practised.consecutiveWrongCount = 1;
    ASSERT_EQ(TestWordDao(appContext().database()).updateTestWords({practised}), 1);

    QCoro::waitFor(TrainUtils::getAllOurLineTestWords());
    const TestWord kept = stored(first.word, first.pinyin);
    EXPECT_DOUBLE_EQ(kept.score, 42.5);
    EXPECT_EQ(kept.wrongExtent, 2);
    EXPECT_EQ(kept.collect, 1);
    EXPECT_EQ(kept.consecutiveWrongCount, 1);
    EXPECT_EQ(stored(term.word, term.pinyin).score, 0);
    // Although the whole outline is loaded, the one practised word is all that this query returns.
    EXPECT_EQ(TestWordDao(appContext().database()).getAllTrainWords().size(), 1u);
}

// Letters match whole initials and finals, so "s" takes 三 but not 上. After j and q a written u
// counts as ü, which puts 军 under "ün" and 全 under "üan", while 春 and 关 stay under "un" and "uan".
// Results follow the order of the letters, not of the words: "an" yields 三 and 饭馆, "f" adds
// nothing new, and "uan" adds 关 without repeating 饭馆.
TEST(TrainLetterGroupTest, WordsAreTakenByInitialOrFinalOnceEach) {
    const std::vector<TestWord> words{
        outlineWord("上", "shàng"),      outlineWord("三", "sān"), outlineWord("全", "quán"),
        outlineWord("关", "guān"),       outlineWord("略", "lüè"), outlineWord("月", "yuè"),
        outlineWord("，", "，"),         outlineWord("军", "jūn"), outlineWord("春", "chūn"),
        outlineWord("饭馆", "fàn,guǎn"),
    };
    const struct {
        QStringList letters;
        std::vector<const char*> taken;
    } cases[] = {
        {{"s"}, {"三"}},
        {{"sh"}, {"上"}},
        {{"uan"}, {"关", "饭馆"}},
        {{"üan"}, {"全"}},
        {{"un"}, {"春"}},
        {{"ün"}, {"军"}},
        {{"ve"}, {"略"}},
        {{"an", "f", "uan"}, {"三", "饭馆", "关"}},
        {{}, {}},
    };
    for (const auto& c : cases) {
        std::vector<std::string> names;
        for (const TestWord& word :
             TrainUtils::getPhonemeByLettersByWrongWord({c.letters, words})) {
            names.push_back(word.word.toStdString());
        }
        std::vector<std::string> expected(c.taken.begin(), c.taken.end());
        EXPECT_EQ(names, expected) << c.letters.join(u' ').toStdString();
    }
}

TEST(TrainLetterGroupTest, TheWorkerGroupsAsADirectCallDoes) {
    const std::vector<TestWord> words =
        TrainUtils::convertRawStringToTestWord(shippedOutlineItems());
    AppContext& context = AppContext::current("The letter-group test");
    // The worker has to be up before the first request is sent to it, so the start is awaited.
    QCoro::waitFor(context.compute().initialize());
    for (const QStringList* group :
         {&TrainUtils::otherWordsRegex(), &TrainUtils::velarConsonantRegex(),
          &TrainUtils::singleVowelRegex(), &TrainUtils::backDiphthongRegex()}) {
        const LetterGroupRequest request{*group, words};
        const std::vector<TestWord> direct = TrainUtils::getPhonemeByLettersByWrongWord(request);
        const std::vector<TestWord> onWorker = QCoro::waitFor(
            context.compute().compute(&TrainUtils::getPhonemeByLettersByWrongWord, request));
        // Without this, two empty results would compare equal and prove nothing.
        EXPECT_FALSE(direct.empty());
        EXPECT_EQ(onWorker, direct) << group->join(u' ').toStdString();
    }
}

// Asking for three letters yields two, as only zh and ün have a score; zero and negative counts
// yield none. The ascending list differs in that it also holds the unscored letters, ahead of the
// scored ones, so its front is not the lowest scored letter.
TEST(TrainLowestLettersTest, OnlyScoredLettersAreReturnedLowestFirst) {
    TrainDataWithScore scores;
    scores.zh = 71;
    scores.vn = 55.5;
    scores.quSheng = 10;  // a tone is no letter
    const struct {
        int count;
        QStringList expected;
    } cases[] = {
        {3, {"ün", "zh"}},
        {1, {"ün"}},
        {0, {}},
        {-2, {}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(TrainUtils::getLowestPinyinScores(scores, c.count), c.expected) << c.count;
    }
    const std::vector<PinyinScore> ascending = TrainUtils::getPyScoreAscList(scores);
    ASSERT_EQ(ascending.size(), 59u);
    EXPECT_EQ(ascending.back().letter, QStringLiteral("zh"));
    EXPECT_EQ(ascending.front().letter, QStringLiteral("b")) << "unscored letters keep their order";
}

}  // namespace
