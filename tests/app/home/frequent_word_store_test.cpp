/*
 * Checks how the frequent-word store gets its words from a file or the word bank, sorts them into
 * groups, picks a chapter and makes up a word list for a test. The file tests call the parser
 * directly. The others install a new provider container and database, put words in the bank or a
 * state in the store, and read the published model. Random picks run on a fixed cycle of draws,
 * whose source the store holds by pointer and which each test therefore clears at its end.
 */
#include <gtest/gtest.h>

#include <set>
#include <stdexcept>
#include <vector>

#include <QCoroTask>
#include <QStringList>

#include <nlohmann/json.hpp>

#include "database/app_database.h"
#include "database/db_helper.h"
#include "database/entity_registry.h"
#include "new/model/frequent_word_store.h"
#include "page/home/frequent_wrong_word/frequent_word_groups.h"
#include "page/home/frequent_wrong_word/frequent_word_provider.h"
#include "support/pin_words.h"
#include "support/provider_container.h"
#include "support/test_app_context.h"
#include "utils/compute_manager.h"
#include "utils/random_source.h"

namespace {

// With the defaults the word counts as a frequent wrong one, is not collected and has no type.
// Tests pass 0 for `wrongExtent` to keep a word out of testWords.
TestWord storedTestWord(const char* text, const char* pinyin, const char* type = "",
                        int64_t wrongExtent = 1, int64_t collect = 0) {
    TestWord stored;
    stored.word = QString::fromUtf8(text);
    stored.pinyin = QString::fromUtf8(pinyin);
    stored.type = QString::fromUtf8(type);
    stored.wrongExtent = wrongExtent;
    stored.collect = collect;
    return stored;
}

// Keeps the order and any repeats, so comparing the result with a list also checks the order of
// the model's words.
QStringList textsOf(const std::vector<TestWord>& words) {
    QStringList texts;
    for (const TestWord& stored : words) {
        texts << stored.word;
    }
    return texts;
}

// Every item gets the reading "x", which no stored word has. An item taken from the chapter can so
// be told from one made out of a frequent word with the same text.
DyeWordPinList chapterPins(const QStringList& texts) {
    DyeWordPinList pins;
    for (const QString& text : texts) {
        pins.push_back(std::make_shared<DyeWordPin>(DyeWordPin::fromWordAndPinyin(text, "x")));
    }
    return pins;
}

// Draws that walk round a fixed cycle, so that every run picks the same.
class CyclingChance : public RandomSource {
public:
    // Needs at least one value, because nextDouble() takes the position modulo the size.
    explicit CyclingChance(std::vector<double> values) : values_(std::move(values)) {}
    // Const like the method it overrides, hence the mutable position. With two values a and b,
    // successive calls give a, b, a, b.
    double nextDouble() const override { return values_[next_++ % values_.size()]; }

private:
    std::vector<double> values_;
    mutable std::size_t next_ = 0;
};

// A missing "we" drops the element even if it is collected, while "we":0 together with "c":1 keeps
// it. A malformed element is not skipped: reading stops there and the words before it are
// returned.
TEST(FrequentWordFileTest, OnlyWrongOrCollectedElementsBecomeWords) {
    struct Case {
        const char* name;
        const char* file;
        QStringList words;
    };
    const Case cases[] = {
        {"wrong", R"([{"w":"花","p":"huā","we":2}])", {"花"}},
        {"collected without being wrong", R"([{"w":"花","p":"huā","we":0,"c":1}])", {"花"}},
        {"neither", R"([{"w":"花","p":"huā","we":0,"c":0}])", {}},
        {"collected without \"we\"", R"([{"w":"花","p":"huā","c":1}])", {}},
        {"no \"w\"", R"([{"p":"huā","we":1}])", {"*"}},
        {"in file order", R"([{"w":"b","we":1},{"w":"a","we":1}])", {"b", "a"}},
        {"an element that is no object ends the reading",
         R"([{"w":"a","we":1},"b",{"w":"c","we":1}])",
         {"a"}},
        {"a \"we\" that is text ends the reading",
         R"([{"w":"a","we":1},{"w":"b","we":"2"}])",
         {"a"}},
        {"an empty file", "[]", {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(textsOf(getAllWrongWord(nlohmann::ordered_json::parse(c.file))), c.words)
            << c.name;
    }
}

// The second element has nothing but "we", so it shows the default of each field that is left out:
// "*" for the word, empty text for pinyin and type, and zero for the score and the collect mark.
TEST(FrequentWordFileTest, FieldsTakeTheFileOrTheirDefaults) {
    const std::vector<TestWord> words = getAllWrongWord(nlohmann::ordered_json::parse(
        R"([{"w":"花儿","p":"huā,r","type":"13","s":55,"we":3,"c":1},{"we":1}])"));
    ASSERT_EQ(words.size(), 2u);
    EXPECT_EQ(words[0].pinyin, "huā,r");
    EXPECT_EQ(words[0].type, "13");
    EXPECT_EQ(words[0].score, 55.0);
    EXPECT_EQ(words[0].wrongExtent, 3);
    EXPECT_EQ(words[0].collect, 1);
    EXPECT_EQ(words[0].consecutiveWrongCount, 0);
    EXPECT_EQ(words[1].word, "*");
    EXPECT_EQ(words[1].pinyin, "");
    EXPECT_EQ(words[1].type, "");
    EXPECT_EQ(words[1].score, 0.0);
    EXPECT_EQ(words[1].collect, 0);
    // An object at the top level is refused with an exception, unlike a bad element inside an
    // array, which merely ends the reading.
    EXPECT_THROW(getAllWrongWord(nlohmann::ordered_json::parse(R"({"w":"花"})")),
                 std::invalid_argument);
}

// The store over a real bank and the compute worker, with nobody signed in.
class FrequentWordStoreTest : public ::testing::Test {
protected:
    // The container comes first, so that each test starts with an unloaded store; the first store
    // test relies on that. The compute worker has to run before a refresh is awaited.
    void SetUp() override {
        installProviderContainer();
        initializeEntityRegistry();
        ASSERT_TRUE(AppDatabase::instance().startFresh());
        QCoro::waitFor(TestAppContext::current().context().compute().initialize());
    }

    static FrequentWordProvider& store() {
        return globalProvider().readNotifier(frequentWordProvider);
    }
    static const FrequentWordModel& model() { return globalProvider().read(frequentWordProvider); }

    // Returns after the refresh has finished, so the model can be read straight away.
    static void refreshOver(std::vector<TestWord> bank) {
        DBHelper::insertAll(appContext().database(), bank);
        QCoro::waitFor(store().refreshTrainWords());
    }
};

TEST_F(FrequentWordStoreTest, AnEmptyBankPublishesEmptyLoadedLists) {
    ASSERT_FALSE(model().isDataLoaded);
    refreshOver({});
    EXPECT_TRUE(model().isDataLoaded);
    EXPECT_TRUE(model().testWords.empty());
    EXPECT_TRUE(model().collectAll.empty());
    EXPECT_EQ(model().totalNumber, 0);
    // With no words the total is 0, and dividing by it would give NaN. The shares must come out as
    // plain zeros.
    for (double ratio : {model().flatTongueRatio, model().noseWordsRatio, model().nlhfWordsRatio,
                         model().jqxWordsRatio, model().otherWordsRatio}) {
        EXPECT_EQ(ratio, 0.0);
    }
}

// The trainings, the exams and the word controls reach the home screens' store through the
// one the composition root hands in, and see what it published.
TEST_F(FrequentWordStoreTest, TheHandedInStoreIsTheHomeScreensStore) {
    refreshOver({storedTestWord("花", "hua1")});
    // Compares addresses after converting to the shared type, so an equal copy would not pass. The
    // second check adds that the refreshed words are visible through it.
    EXPECT_EQ(&frequentWordStore(), static_cast<FrequentWordStore*>(&store()));
    EXPECT_EQ(textsOf(frequentWordStore().state().testWords), QStringList{QStringLiteral("花")});
}

// The digits of the type choose among the first four groups: "13" puts 绿 in the first and the
// third. The syllables decide about the last one. Membership is counted per group: 1 + 1 + 1 + 1 +
// 2 = 6, although there are three frequent words. 好 has a wrongExtent of 0 and is in no group at
// all.
TEST_F(FrequentWordStoreTest, AWordCountsOnceInEveryGroupItBelongsTo) {
    refreshOver({storedTestWord("绿", "lǜ", "13"), storedTestWord("中", "zhōng", "2"),
                 storedTestWord("家", "jiā", "4"), storedTestWord("好", "hǎo", "", 0)});
    EXPECT_EQ(textsOf(model().testWords), QStringList({"绿", "中", "家"}));
    EXPECT_EQ(textsOf(model().flatTongueWords), QStringList({"绿"}));
    EXPECT_EQ(textsOf(model().nlhfWords), QStringList({"绿"}));
    EXPECT_EQ(textsOf(model().noseWords), QStringList({"中"}));
    EXPECT_EQ(textsOf(model().jqxWords), QStringList({"家"}));
    // By their syllables: l and ü in lǜ, ia in jiā; zh and ong are in no list.
    EXPECT_EQ(textsOf(model().otherWords), QStringList({"绿", "家"}));
    // 绿 is in two of these finer lists, for its initial and for its vowel, but only once in
    // otherWords, so it adds one to the total there and not two.
    EXPECT_EQ(textsOf(model().apicalWords), QStringList({"绿"}));
    EXPECT_EQ(textsOf(model().singleVowelWords), QStringList({"绿"}));
    EXPECT_EQ(textsOf(model().backDiphthongWords), QStringList({"家"}));
    EXPECT_TRUE(model().velarWords.empty()) << "hǎo is not a frequent wrong word";
    EXPECT_EQ(model().totalNumber, 6);
    EXPECT_DOUBLE_EQ(model().flatTongueRatio, 1.0 / 6);
    EXPECT_DOUBLE_EQ(model().otherWordsRatio, 2.0 / 6);
}

// Being collected and being wrong are independent: 草地 is both and shows up in collectAll and
// testWords, the first two are only collected, and 风 is only wrong. One character makes a word,
// more make a term.
TEST_F(FrequentWordStoreTest, CollectedWordsSplitByLength) {
    refreshOver({storedTestWord("花", "huā", "", 0, 1), storedTestWord("花儿", "huā,r", "", 0, 1),
                 storedTestWord("草地", "cǎo,dì", "", 2, 1),
                 storedTestWord("风", "fēng", "", 2, 0)});
    EXPECT_EQ(textsOf(model().collectAll), QStringList({"花", "花儿", "草地"}));
    EXPECT_EQ(textsOf(model().collectWords), QStringList({"花"}));
    EXPECT_EQ(textsOf(model().collectTerms), QStringList({"花儿", "草地"}));
    EXPECT_EQ(textsOf(model().testWords), QStringList({"草地", "风"}));
}

// A refresh that succeeds does not clear the flag, since new states are made by copying the
// present one. resetData() starts from a fresh model and drops it together with the loaded mark.
TEST_F(FrequentWordStoreTest, ACopyKeepsTheLoadErrorAndAFreshModelForgetsIt) {
    store().setState(
        FrequentWordModel{}.copyWith([](FrequentWordModel& m) { m.loadError = true; }));
    refreshOver({storedTestWord("风", "fēng")});
    EXPECT_TRUE(model().loadError) << "later copies carry it over";
    store().resetData();
    EXPECT_FALSE(model().loadError);
    EXPECT_FALSE(model().isDataLoaded);
}

// The chapter is 20 plus the number of the largest group, and a tie goes to the earlier one. Sizes
// {0, 1, 2, 2, 0} give group 3 and so 23; five empty groups count as a tie and give 21.
TEST_F(FrequentWordStoreTest, TheChapterFollowsTheLargestGroupOrIsDrawn) {
    struct Case {
        std::vector<int> sizes;  // groups 1 to 5
        int chapter;
    };
    const Case cases[] = {
        {{0, 0, 0, 0, 0}, 21}, {{2, 2, 0, 0, 0}, 21}, {{0, 3, 1, 0, 0}, 22},
        {{0, 1, 2, 2, 0}, 23}, {{0, 0, 0, 1, 0}, 24}, {{1, 0, 0, 0, 4}, 25},
    };
    for (const Case& c : cases) {
        FrequentWordModel groups;
        // The order of the pointers is the group numbering, so it must match the order of `sizes`.
        std::vector<TestWord>* lists[] = {&groups.flatTongueWords, &groups.noseWords,
                                          &groups.nlhfWords, &groups.jqxWords, &groups.otherWords};
        for (std::size_t i = 0; i < c.sizes.size(); ++i) {
            lists[i]->assign(std::size_t(c.sizes[i]), storedTestWord("字", "zì"));
        }
        store().setState(groups);
        EXPECT_EQ(store().getChapterIndex(false), c.chapter) << c.chapter;
    }
    // Fifty chapters, 0 to 49: a draw of 0.5 gives 25, and 0.999 * 50 = 49.95 is cut to 49. A draw
    // of 1.0 would give 50 and is held at 49.
    const std::pair<double, int> draws[] = {{0.0, 0}, {0.5, 25}, {0.999, 49}, {1.0, 49}};
    for (const auto& [draw, chapter] : draws) {
        const CyclingChance chance({draw});
        store().setRandomSource(&chance);
        EXPECT_EQ(store().getChapterIndex(true), chapter) << draw;
    }
    // The draw sources lived inside the loop, so the store must not keep a pointer to one of them.
    store().setRandomSource(nullptr);
}

// The result is checked as a set with counts, because its order depends on the draws. In the first
// case three frequent texts leave 10 - 3 = 7 places, filled from the nine chapter texts other than
// 三.
TEST_F(FrequentWordStoreTest, TheWordListTakesEachFrequentTextOnceThenTheChaptersOthers) {
    const CyclingChance chance({0.7, 0.1, 0.4, 0.9, 0.2});
    store().setRandomSource(&chance);
    struct Case {
        const char* name;
        std::vector<TestWord> words;
        QStringList chapter;
        // What the result holds, in any order.
        QStringList expected;
    };
    const QStringList ten = {"一", "二", "三", "四", "五", "六", "七", "八", "九", "十"};
    const Case cases[] = {
        {"three frequent characters fill up from the chapter's others",
         {storedTestWord("花", "huā"), storedTestWord("草", "cǎo"), storedTestWord("三", "sān")},
         ten,
         {"花", "草", "三", "一", "二", "四", "五", "六", "七", "八", "九", "十"}},
        {"a text with two readings gives one item",
         {storedTestWord("长", "cháng"), storedTestWord("长", "zhǎng"),
          storedTestWord("花", "huā")},
         {"一", "二", "三"},
         {"长", "花", "一", "二", "三"}},
        {"more frequent words than items: only frequent words",
         {storedTestWord("花", "huā"), storedTestWord("草", "cǎo"), storedTestWord("树", "shù")},
         {"一", "二"},
         {"花", "草", "树"}},
        {"too few others: the chapter's items by position fill the rest",
         {storedTestWord("一", "yī")},
         {"一", "一", "二"},
         {"一", "二"}},
        {"no items", {storedTestWord("花", "huā")}, {}, {}},
    };
    for (const Case& c : cases) {
        const DyeWordPinList result = store().getWordList(c.words, chapterPins(c.chapter));
        const QStringList texts = pinWords(result);
        // The length is that of the chapter in every case: frequent words take places and never
        // add any, so an empty chapter gives an empty list.
        EXPECT_EQ(result.size(), std::size_t(c.chapter.size())) << c.name;
        const std::set<QString> allowed(c.expected.begin(), c.expected.end());
        for (const QString& text : texts) {
            EXPECT_TRUE(allowed.count(text)) << c.name << ": " << text.toStdString();
        }
        // Distinct texts rather than stored words: the two readings of 长 make one entry here, as
        // they make one item in the result.
        const std::set<QString> frequent = [&] {
            std::set<QString> seen;
            for (const TestWord& stored : c.words) {
                seen.insert(stored.word);
            }
            return seen;
        }();
        for (const QString& text : frequent) {
            // With more frequent texts than places some are left out, so the count can be demanded
            // only when all of them fit. For the chapter 一, 一, 二 and the frequent word 一, three
            // places with 一 exactly once mean that 二 is used twice.
            if (std::size_t(c.chapter.size()) >= frequent.size()) {
                EXPECT_EQ(texts.count(text), 1) << c.name << ": " << text.toStdString();
            }
        }
    }
    // `chance` ends with this function, so the store's pointer to it is dropped first.
    store().setRandomSource(nullptr);
}

// One place and one frequent word leave nothing to chance, so no draw source is set. The pinyin
// shows that the item was made from the stored word and not from the chapter, whose reading is
// "x".
TEST_F(FrequentWordStoreTest, TheWordListKeepsTheFrequentWordsOwnFields) {
    TestWord frequent = storedTestWord("花", "huā", "2");
    frequent.score = 42.5;
    frequent.collect = 1;
    const DyeWordPinList result = store().getWordList({frequent}, chapterPins({"一"}));
    ASSERT_EQ(result.size(), 1u);
    EXPECT_EQ(result[0]->word, "花");
    EXPECT_EQ(result[0]->pinyin, "huā");
    EXPECT_EQ(result[0]->type, "2");
    EXPECT_EQ(result[0]->score, 42.5);
    EXPECT_EQ(result[0]->collect, 1);
}

}  // namespace
