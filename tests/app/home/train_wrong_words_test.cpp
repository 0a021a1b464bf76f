/*
 * Checks which word records change after an exam's marks and after readings on the training cards.
 * The exam tests put a hand-made frequent-word state into the global provider, pass marks to
 * `getMachineNormalUpdateWords` and compare the returned records, in order, with what is expected.
 * The card tests store three rows, load the provider's lists from them, feed readings to the
 * training session and check both the returned flags and the rows. Both halves work through the
 * global provider, so its container must be installed and filled before the tested calls.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <QCoroTask>

#include <nlohmann/json.hpp>

#include "database/db_helper.h"
#include "database/entity_registry.h"
#include "database/test_word_dao.h"
#include "entity/dye_word_pin.h"
#include "entity/test_word.h"
#include "page/home/frequent_wrong_word/frequent_word_provider.h"
#include "support/provider_container.h"
#include "support/test_app_context.h"
#include "utils/compute_manager.h"
#include "utils/test/train_session_manager.h"
#include "utils/test/train_utils.h"

namespace {

// The counts default to zero so that collected words can be listed by word and pinyin alone.
struct StoredWord {
    const char* word{};
    const char* pinyin{};
    int64_t wrongExtent{};
    int64_t consecutiveWrongCount{};
};

// `dye` holds one digit per syllable, as "12" does for "xué,shēng". In the exam tables 0 stands
// for a correct syllable, 1 for a weak, 2 for a wrong and 4 for a lost one. With nullopt the
// mark's dye stays unset, which is not the same as a text of zeros.
struct ExamMark {
    const char* word;
    const char* pinyin;
    std::optional<const char*> dye;
    double score = 50;
};

// Score and type are not part of the table comparison; the test for a new word covers them.
struct ExpectedUpdate {
    const char* word;
    const char* pinyin;
    int64_t wrongExtent;
    int64_t consecutiveWrongCount;
    int64_t collect = 0;
};

TestWord wrongWordsRecord(const char* word, const char* pinyin, int64_t wrongExtent = 0,
                          int64_t consecutiveWrongCount = 0) {
    TestWord record;
    record.word = QString::fromUtf8(word);
    record.pinyin = QString::fromUtf8(pinyin);
    record.wrongExtent = wrongExtent;
    record.consecutiveWrongCount = consecutiveWrongCount;
    return record;
}

// A frequent-word state with `existing` words in the list besides the warning words.
FrequentWordModel wrongWordsState(int existing, const std::vector<StoredWord>& warnings,
                                  const std::vector<StoredWord>& collected = {}) {
    FrequentWordModel state;
    // Each filler is a different single character, counted up from U+4E00, so 100 of them are 100
    // distinct words. Their number is what matters, because it moves the state across the limits
    // of 30 and 100 that the exam cases name.
    for (int i = 0; i < existing; ++i) {
        state.testWords.push_back(
            wrongWordsRecord(QString(QChar(0x4e00 + i)).toUtf8().constData(), "a", 2));
    }
    for (const StoredWord& stored : warnings) {
        // Warning words are held by shared pointer, so a copy of the state still points at the
        // same records. The in-place test relies on this.
        state.wrongWarnWords.push_back(std::make_shared<TestWord>(wrongWordsRecord(
            stored.word, stored.pinyin, stored.wrongExtent, stored.consecutiveWrongCount)));
    }
    // A collected word goes into `collectAll` alone, so a case can show that the flag reaches an
    // update for a word that is in neither of the other lists, as with 一个.
    for (const StoredWord& stored : collected) {
        TestWord record = wrongWordsRecord(stored.word, stored.pinyin);
        record.collect = 1;
        state.collectAll.push_back(record);
    }
    return state;
}

DyeWordPinList wrongWordsMarks(const std::vector<ExamMark>& marks) {
    DyeWordPinList pins;
    for (const ExamMark& mark : marks) {
        auto pin = std::make_shared<DyeWordPin>();
        pin->word = QString::fromUtf8(mark.word);
        pin->pinyin = QString::fromUtf8(mark.pinyin);
        if (mark.dye) {
            pin->dye = QString::fromUtf8(*mark.dye);
        }
        pin->score = mark.score;
        pin->type = QStringLiteral("1");
        pins.push_back(pin);
    }
    return pins;
}

// The container has to be installed before its notifier is read. `setState` replaces the whole
// state, so warning records changed by one case do not carry over into the next.
void setFrequentWords(FrequentWordModel state) {
    installProviderContainer();
    globalProvider().readNotifier(frequentWordProvider).setState(std::move(state));
}

struct ExamCase {
    const char* name;
    int existing;
    std::vector<StoredWord> warnings;
    std::vector<StoredWord> collected;
    std::vector<ExamMark> marks;
    std::vector<ExpectedUpdate> expected;
};

// The list size decides what a weak mark does. With 28 words, 山 and 水 both get extent 2; with 29,
// the red 火 gets it and the two weak words only a warning count of 1. With 100, 风 goes from (0, 1)
// to (2, 2) on its second wrong exam, the new 云 starts at (0, 1), and 雨, already at 2, is not
// returned. Red words precede weak ones in the result: 学生 comes before 老师 though it was marked
// later.
TEST(TrainWrongWordsTest, ExamMarksGiveTheirUpdates) {
    const ExamCase cases[] = {
        {"a wrong character enters directly", 0, {}, {}, {{"你", "nǐ", "2"}}, {{"你", "nǐ", 2, 0}}},
        {"a lost character is wrong", 0, {}, {}, {{"好", "hǎo", "4"}}, {{"好", "hǎo", 2, 0}}},
        {"a weak and a wrong character make a red word",
         50,
         {},
         {},
         {{"老师", "lǎo,shī", "10"}, {"学生", "xué,shēng", "12"}},
         {{"学生", "xué,shēng", 2, 0}, {"老师", "lǎo,shī", 0, 1}}},
        {"the 30th word enters directly only when red",
         29,
         {},
         {},
         {{"山", "shān", "1"}, {"水", "shuǐ", "1"}, {"火", "huǒ", "2"}},
         {{"火", "huǒ", 2, 0}, {"山", "shān", 0, 1}, {"水", "shuǐ", 0, 1}}},
        {"two weak words below 30 enter directly",
         28,
         {},
         {},
         {{"山", "shān", "1"}, {"水", "shuǐ", "1"}},
         {{"山", "shān", 2, 0}, {"水", "shuǐ", 2, 0}}},
        {"from 100 on a word enters on its second wrong exam",
         100,
         {{"风", "fēng", 0, 1}, {"雨", "yǔ", 2, 0}},
         {},
         {{"风", "fēng", "2"}, {"雨", "yǔ", "2"}, {"云", "yún", "1"}},
         {{"风", "fēng", 2, 2}, {"云", "yún", 0, 1}}},
        {"a listed word read wrongly is written again on the direct path",
         0,
         {{"雨", "yǔ", 2, 0}},
         {},
         {{"雨", "yǔ", "2", 33}},
         {{"雨", "yǔ", 2, 0}}},
        {"a correct reading takes a warning word out; others stay unwritten",
         0,
         {{"花", "huā", 0, 1}, {"草", "cǎo", 2, 0}, {"树", "shù", 0, 0}},
         {},
         {{"花", "huā", ""}, {"草", "cǎo", "0"}, {"树", "shù", "0"}, {"鸟", "niǎo", "0"}},
         {{"花", "huā", 0, 0}, {"草", "cǎo", 0, 0}}},
        {"a mark without colours is neither wrong nor correct",
         0,
         {{"花", "huā", 0, 1}},
         {},
         {{"花", "huā", std::nullopt}},
         {}},
        {"readings are stored in citation form and keep the collection",
         0,
         {{"花儿", "huār", 1, 0}},
         {{"一个", "yī,gè"}},
         {{"一个", "yí,gè", "02"}, {"不得", "bú,dé", "20"}, {"花儿", "huā,r", "00"}},
         {{"一个", "yī,gè", 2, 0, 1}, {"不得", "bu,dé", 2, 0}, {"花儿", "huār", 0, 0}}},
    };
    for (const ExamCase& c : cases) {
        setFrequentWords(wrongWordsState(c.existing, c.warnings, c.collected));
        const std::vector<TestWord> updates =
            TrainUtils::getMachineNormalUpdateWords(wrongWordsMarks(c.marks));
        // Stops the test on a size mismatch, since the loop below indexes both vectors with the
        // same `i`.
        ASSERT_EQ(updates.size(), c.expected.size()) << c.name;
        for (std::size_t i = 0; i < updates.size(); ++i) {
            const ExpectedUpdate& e = c.expected[i];
            EXPECT_EQ(updates[i].word, QString::fromUtf8(e.word)) << c.name << " #" << i;
            EXPECT_EQ(updates[i].pinyin, QString::fromUtf8(e.pinyin)) << c.name << " #" << i;
            EXPECT_EQ(updates[i].wrongExtent, e.wrongExtent) << c.name << " #" << i;
            EXPECT_EQ(updates[i].consecutiveWrongCount, e.consecutiveWrongCount)
                << c.name << " #" << i;
            EXPECT_EQ(updates[i].collect, e.collect) << c.name << " #" << i;
        }
    }
}

TEST(TrainWrongWordsTest, ANewWordCarriesTheMarksScoreTypeAndCollection) {
    setFrequentWords(wrongWordsState(0, {}));
    DyeWordPinList pins = wrongWordsMarks({{"你", "nǐ", "2", 41.5}});
    // The list holds shared pointers, so the tested function could alter the caller's marks
    // through it. The last check of this test guards against that.
    pins[0]->collect = 1;
    const std::vector<TestWord> updates = TrainUtils::getMachineNormalUpdateWords(pins);
    ASSERT_EQ(updates.size(), 1u);
    EXPECT_DOUBLE_EQ(updates[0].score, 41.5);
    EXPECT_EQ(updates[0].type, QStringLiteral("1"));
    EXPECT_EQ(updates[0].collect, 1);
    EXPECT_EQ(*pins[0]->pinyin, QStringLiteral("nǐ")) << "the caller's marks stay as they were";
}

TEST(TrainWrongWordsTest, WarningWordsChangeInPlaceEvenWhenNothingIsWritten) {
    setFrequentWords(wrongWordsState(100, {{"雨", "yǔ", 2, 0}, {"风", "fēng", 0, 1}}));
    // The copy is taken before the exam. It sees the new count only because both states point at
    // the same warning records.
    const FrequentWordModel copy = globalProvider().read(frequentWordProvider);
    const std::vector<TestWord> updates =
        TrainUtils::getMachineNormalUpdateWords(wrongWordsMarks({{"雨", "yǔ", "2"}}));
    EXPECT_TRUE(updates.empty());
    EXPECT_EQ(copy.wrongWarnWords[0]->consecutiveWrongCount, 1)
        << "the shared record counts the reading";

    // The second exam of a word read wrongly once brings it in; a third leaves it be.
    EXPECT_EQ(TrainUtils::getMachineNormalUpdateWords(wrongWordsMarks({{"风", "fēng", "2"}}))
                  .at(0)
                  .wrongExtent,
              2);
    EXPECT_TRUE(
        TrainUtils::getMachineNormalUpdateWords(wrongWordsMarks({{"风", "fēng", "2"}})).empty());
}

// Word cards over the real word store of the test's context.
class TrainWordCardTest : public ::testing::Test {
protected:
    // The order matters: the container must exist before a notifier is used, the worker must be
    // running before words are stored, and the rows must be in the database before the lists are
    // loaded from it.
    void SetUp() override {
        installProviderContainer();
        initializeEntityRegistry();
        // The word store classifies on the worker.
        QCoro::waitFor(TestAppContext::current().context().compute().initialize());
        DBHelper::insertAll(appContext().database(),
                            std::vector<TestWord>{wrongWordsRecord("绿", "lǜ", 2, 0),
                                                  wrongWordsRecord("花儿", "huār", 2, 0),
                                                  wrongWordsRecord("草", "cǎo", 0, 1)});
        reloadState();
    }

    static void reloadState() {
        QCoro::waitFor(globalProvider().readNotifier(frequentWordProvider).updateTrainWords({}));
    }

    // The default dye "2" makes the card one that was read wrongly in the exam. Passing "00" gives
    // a card without a wrong syllable.
    static DyeWordPin card(const char* word, const char* pinyin, const char* storedDye = "2") {
        DyeWordPin pin;
        pin.word = QString::fromUtf8(word);
        pin.pinyin = QString::fromUtf8(pinyin);
        pin.dye = QString::fromUtf8(storedDye);
        return pin;
    }

    // Waits for each reading to finish before the next one starts, because the flag returned for a
    // reading depends on those before it.
    static std::vector<bool> read(const DyeWordPin& pin, const std::vector<QStringList>& readings) {
        std::vector<bool> results;
        for (const QStringList& codes : readings) {
            results.push_back(QCoro::waitFor(trainingSession().handleTrainingResult(pin, codes)));
        }
        return results;
    }

    // The query takes the pinyin first and the word second, the reverse of this helper's own
    // parameters.
    static TestWord stored(const char* word, const char* pinyin) {
        return TestWordDao(appContext().database())
            .getTestWords(QString::fromUtf8(pinyin), QString::fromUtf8(word))
            .at(0);
    }

    const QStringList right_{"000"};
    // Only the second code differs from a correct reading, and only by one digit; that is enough
    // to make the whole reading wrong.
    const QStringList wrong_{"000", "010"};
};

TEST_F(TrainWordCardTest, TwoCorrectReadingsInARowTakeTheWordOut) {
    EXPECT_EQ(read(card("绿", "lǜ"), {right_, right_}), (std::vector<bool>{false, true}));
    EXPECT_EQ(stored("绿", "lǜ").wrongExtent, 0);
    // One word is left because 绿 has dropped to extent 0, 草 was stored at 0 with a mere warning,
    // and 花儿 still has 2.
    EXPECT_TRUE(globalProvider().read(frequentWordProvider).testWords.size() == 1)
        << "the lists are read again";
}

TEST_F(TrainWordCardTest, AWrongReadingStartsTheCountAgain) {
    EXPECT_EQ(read(card("绿", "lǜ"), {right_, wrong_, right_}),
              (std::vector<bool>{false, false, false}));
    EXPECT_EQ(stored("绿", "lǜ").wrongExtent, 2);
    // This is a new card object for the same word, yet one more correct reading completes the pair
    // begun by the last reading above. The count is therefore not kept in the card.
    EXPECT_EQ(read(card("绿", "lǜ"), {right_}), (std::vector<bool>{true}))
        << "the count outlives the sheet";
}

TEST_F(TrainWordCardTest, ASeparateErhuaSyllableFindsTheStoredWord) {
    EXPECT_EQ(read(card("花儿", "huā,r"), {right_, right_}), (std::vector<bool>{false, true}));
    EXPECT_EQ(stored("花儿", "huār").wrongExtent, 0);
}

// The first card has no wrong syllable, so even three correct readings leave the row for 绿 at 2.
// The second belongs to a word at extent 0, where there is nothing to take out: the flag stays
// false, although the warning count still falls from 1 to 0.
TEST_F(TrainWordCardTest, CardsThatNeverWereWrongOrOnlyWarnedGiveFalse) {
    EXPECT_EQ(read(card("绿", "lǜ", "00"), {right_, right_, right_}),
              (std::vector<bool>{false, false, false}));
    EXPECT_EQ(stored("绿", "lǜ").wrongExtent, 2);

    EXPECT_EQ(read(card("草", "cǎo"), {right_, right_}), (std::vector<bool>{false, false}));
    EXPECT_EQ(stored("草", "cǎo").consecutiveWrongCount, 0) << "the warning is reset and stored";
}

}  // namespace
