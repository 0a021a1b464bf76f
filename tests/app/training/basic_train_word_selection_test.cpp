#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>

#include <QCoroTask>

#include <nlohmann/json.hpp>

#include "common/provider/app_providers.h"
#include "common/provider/practice_provider.h"
#include "database/db_helper.h"
#include "database/entity_registry.h"
#include "database/test_word_dao.h"
#include "framework/app_context.h"
#include "framework/service_locator.h"
#include "main/app_init.h"
#include "page/exam/basic_train/basic_train_word_selection.h"
#include "page/exam/basic_train/training_services.h"
#include "service/online_args/online_param_provider.h"
#include "support/basic_train_word_store.h"
#include "support/http_test_fixture.h"
#include "support/provider_container.h"
#include "utils/string_utils.h"
#include "utils/test/train_utils.h"

namespace {

// Each of the five rules serves ruleTimes groups in a row, and groups beyond the fifth rule fall
// back to rule 0. With 150 words and ruleTimes 1, groups 5, 6 and 7 therefore all give 0.
TEST(BasicTrainRuleIndex, FollowsTheRunsGroupsRuleTimesAndShift) {
    const struct {
        // Only groups and ruleTimes reach the function; wordCount labels a failure. A group stands
        // for twenty words, with a part group counted whole, so 150 words make 8 groups.
        int wordCount, groups, ruleTimes;
        // Shifts the rules later by one round, with the extra round going to rule 0. With
        // ruleTimes 2, group 4 gives 4 / 2 - 1 = 1, while groups 0 and 1 would fall below zero and
        // stay at 0.
        bool plus;
        std::vector<int> rules;
    } cases[] = {
        {20, 1, 1, false, {0}},
        {100, 5, 1, false, {0, 1, 2, 3, 4}},
        {120, 6, 1, false, {0, 1, 2, 3, 4, 0}},
        {150, 8, 1, false, {0, 1, 2, 3, 4, 0, 0, 0}},
        {200, 10, 2, false, {0, 0, 1, 1, 2, 2, 3, 3, 4, 4}},
        {240, 12, 2, true, {0, 0, 0, 0, 1, 1, 2, 2, 3, 3, 4, 4}},
        {300, 15, 3, false, {0, 0, 0, 1, 1, 1, 2, 2, 2, 3, 3, 3, 4, 4, 4}},
        {400, 20, 4, false, {0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2, 2, 3, 3, 3, 3, 4, 4, 4, 4}},
    };
    for (const auto& c : cases) {
        std::vector<int> rules;
        for (int group = 0; group < c.groups; ++group) {
            rules.push_back(basicTrainRuleIndex(group, c.ruleTimes, c.plus));
        }
        EXPECT_EQ(rules, c.rules) << c.wordCount << " words";
    }
    EXPECT_EQ(basicTrainRuleIndex(3, 0, false), 3) << "no rule times count as one";
}

// Shared by select, which puts it in the query, and storeMarks, which puts it on the pins. The
// reread rule finds the marks of a run by this id, so both must use the same one.
const QString kPaper = QStringLiteral("7_1700000000000");

// The sub types come from TrainUtils, the same list subTypeIndex searches, so an index found there
// points at the same name in the card.
TrainTypeModelEntity basicTrainCard(int type) {
    TrainTypeModelEntity card;
    card.wordType = type;
    const QStringList list = TrainUtils::getSubTypeList(type);
    card.subTypeList = std::vector<QString>(list.begin(), list.end());
    return card;
}

// An unknown name gives -1. queryOf names a sub type only for an index above 0, so a misspelt name
// would not fail here but leave the query without a sub type name.
int subTypeIndex(int type, const char* name) {
    return static_cast<int>(TrainUtils::getSubTypeList(type).indexOf(QString::fromUtf8(name)));
}

std::vector<QString> wordTexts(const std::vector<TestWord>& words) {
    std::vector<QString> texts;
    for (const TestWord& word : words) {
        texts.push_back(word.word);
    }
    return texts;
}

// Compares whole elements between commas, so a column holding "zh" does not count as having "z",
// nor "ang" as having "n". A column without a value has no elements.
bool listHas(const std::optional<QString>& column, const char* element) {
    return column && column->split(u',').contains(QString::fromUtf8(element));
}

// The context's word store seeded with the training fixture; the service's polyphone list
// leaves out one reading of 行, the neutral-tone list 喜欢.
class BasicTrainSelectionTest : public HttpStandinTest {
protected:
    // A fatal assertion here makes gtest skip the test body, so no test runs with a half-prepared
    // store. The seed goes in last, after the entity types are registered.
    void SetUp() override {
        HttpStandinTest::SetUp();
        installProviderContainer();
        setupServiceLocator(getIt());
        initializeEntityRegistry();
        // Each entry joins a word and one reading with a hyphen, so the exclusion works per
        // reading: 行 read as xíng stays available, which the exclusion test relies on.
        ASSERT_TRUE(server().script(
            StandinServer::Script(QStringLiteral("/nuvoApp/zelTrain/multiPinyinLessData.do"))
                .body(QByteArray(R"(["行-háng"])"))));
        OnlineParamProvider& remote = globalProvider().readNotifier(onlineParamProvider);
        // Works on a copy of the current parameters and writes the whole model back, so the other
        // switches keep their values.
        OnlineParamModel switches = remote.state();
        switches.switch_train_exclude_tone0 = QStringLiteral("on");
        remote.setState(switches);
        basic_train_word_store::seed();
    }

    // Takes the query by value because it fills in the paper id before moving it on; tests need
    // not set it. waitFor runs an event loop until the coroutine ends, so the scripted HTTP answer
    // can arrive meanwhile.
    static BasicTrainGroup select(BasicTrainGroupQuery query) {
        query.paperId = kPaper;
        return QCoro::waitFor(selectBasicTrainGroup(trainingServices(), std::move(query)));
    }

    // A subType of 0 stands for the whole category. For the whole range and for single training no
    // card is attached; singleQuery builds its own. The enum value doubles as the card's word
    // type, so the two numberings must agree. An index past the end of the sub type list throws
    // from at().
    static BasicTrainGroupQuery queryOf(BasicTrainType type, int group, int subType = 0) {
        BasicTrainGroupQuery query;
        query.type = type;
        query.groupIndex = group;
        query.subType = subType;
        if (type != BasicTrainType::all && type != BasicTrainType::single) {
            query.entity = basicTrainCard(static_cast<int>(type));
            query.subTypeName = subType > 0 ? query.entity->subTypeList->at(subType) : QString();
        }
        return query;
    }

    // Replaces the training totals as a whole, so nothing of an earlier call remains when a test
    // goes through several cases.
    static void setTotals(double zcs, double nasal, double nlhf, double jqx, double other) {
        Practice& practice = globalProvider().readNotifier(practiceProvider);
        PracticeModel next = practice.state();
        TrainData totals;
        totals.avgZcsScore = zcs;
        totals.avgNasalScore = nasal;
        totals.avgNlhfScore = nlhf;
        totals.avgJqxScore = jqx;
        totals.avgOtherScore = other;
        // Below every other non-zero average used in these tests. If the tone average took part in
        // the weakest-category step it would win each time, and the expected digits would not come
        // out.
        totals.avgToneScore = 1;
        next.trainData = totals;
        practice.setState(next);
    }

    // Marks of this run's paper, read cleanly or not.
    static void storeMarks(const std::vector<std::pair<TestWord, const char*>>& marks) {
        std::vector<DyeWordPin> pins;
        for (const auto& [word, pinDye] : marks) {
            DyeWordPin pin = DyeWordPin::fromTestWord(word);
            pin.paperId = kPaper;
            pin.pinDye = QString::fromUtf8(pinDye);
            pins.push_back(pin);
        }
        DBHelper::insertAll(appContext().database(), pins, true);
    }
};

// Characters first, at most twelve, then at most eight longer words.
void expectGroupShape(const std::vector<TestWord>& words, const std::string& name) {
    // Without longer words this is the end iterator, and the two checks on the tail hold for an
    // empty range. A character that turns up after a longer word is caught by the all_of below.
    // The er group may hold more than eight longer words, so its test does not use this helper.
    const auto firstLonger = std::find_if(words.begin(), words.end(),
                                          [](const TestWord& w) { return w.word.size() > 1; });
    EXPECT_LE(firstLonger - words.begin(), 12) << name;
    EXPECT_LE(words.end() - firstLonger, 8) << name;
    EXPECT_TRUE(
        std::all_of(firstLonger, words.end(), [](const TestWord& w) { return w.word.size() > 1; }))
        << name << ": the characters come first";
}

// Within characters and within longer words the scores rise.
void expectLowestFirst(const std::vector<TestWord>& words, const std::string& name) {
    // Starting at 1 lets empty groups and groups of one word pass. Equal scores are allowed.
    for (std::size_t i = 1; i < words.size(); ++i) {
        // Scores start afresh where the longer words begin, so the last character and the first
        // longer word are not compared.
        if (words[i].word.size() > 1 && words[i - 1].word.size() == 1) {
            continue;
        }
        EXPECT_LE(words[i - 1].score, words[i].score) << name << " at " << i;
    }
}

// The group number acts as the rule number here: 0 draws at random, 1 and 3 take the lowest
// scores. Group 2, the weakest-category step, is a random draw for a named category, as the nasal
// row shows.
TEST_F(BasicTrainSelectionTest, EachRuleQueriesItsCategoryAndSubType) {
    using Check = std::function<bool(const TestWord&)>;
    // The type column may carry several category digits, so containing the digit is enough.
    const auto category = [](const char* digit) {
        return Check([digit](const TestWord& w) { return w.type && w.type->contains(digit); });
    };
    const auto initial = [](const char* letter) {
        return Check([letter](const TestWord& w) { return listHas(w.shengMu, letter); });
    };
    const auto final = [](const char* letter) {
        return Check([letter](const TestWord& w) { return listHas(w.yunMu, letter); });
    };
    // Only the first syllable decides, because the tone column starts with the digit of that
    // syllable.
    const auto firstTone = [](const char* digit) {
        return Check([digit](const TestWord& w) { return w.tone && w.tone->startsWith(digit); });
    };
    const struct {
        const char* name;
        BasicTrainType type;
        int group;
        int subType;
        Check every;
        bool lowest;
        std::size_t expectedSize;  // 0: not checked
    } cases[] = {
        {"whole range, random", BasicTrainType::all, 0, 0, {}, false, 20},
        {"whole range, lowest", BasicTrainType::all, 1, 0, {}, true, 20},
        {"flat and retroflex, random", BasicTrainType::flatTongue, 0, 0, category("1"), false, 19},
        {"flat and retroflex, lowest", BasicTrainType::flatTongue, 3, 0, category("1"), true, 19},
        {"zh, random", BasicTrainType::flatTongue, 0, subTypeIndex(1, "zh"),
         [](const TestWord& w) { return listHas(w.shengMu, "zh") && w.type->contains(u'1'); },
         false, 0},
        {"zh, lowest", BasicTrainType::flatTongue, 1, subTypeIndex(1, "zh"), initial("zh"), true,
         0},
        {"nasal, random", BasicTrainType::nasalSound, 2, 0, category("2"), false, 0},
        {"un/uen, lowest", BasicTrainType::nasalSound, 3, subTypeIndex(2, "un/uen"), final("uen"),
         true, 0},
        {"ang, random", BasicTrainType::nasalSound, 0, subTypeIndex(2, "ang"), final("ang"), false,
         0},
        {"n-l and h-f, lowest", BasicTrainType::nlhf, 1, 0, category("3"), true, 0},
        {"l, random", BasicTrainType::nlhf, 0, subTypeIndex(3, "l"), initial("l"), false, 0},
        {"j-q-x, random", BasicTrainType::jqx, 0, 0, category("4"), false, 0},
        {"x, lowest", BasicTrainType::jqx, 3, subTypeIndex(4, "x"), initial("x"), true, 0},
        {"other, random", BasicTrainType::other, 0, 0, category("5"), false, 0},
        {"iou/iu, random", BasicTrainType::other, 0, subTypeIndex(5, "iou/iu"), final("iou"), false,
         2},
        {"second tone, random", BasicTrainType::tone, 0, 2, firstTone("2"), false, 0},
        {"third tone, lowest", BasicTrainType::tone, 1, 3, firstTone("3"), true, 0},
        {"tones together: the general queries", BasicTrainType::tone, 0, 0, {}, false, 20},
    };
    for (const auto& c : cases) {
        const BasicTrainGroup group = select(queryOf(c.type, c.group, c.subType));
        // An empty group would let the loops below pass without checking a single word.
        ASSERT_FALSE(group.words.empty()) << c.name;
        expectGroupShape(group.words, c.name);
        // 20 is both parts full, twelve characters and eight longer words. The flat and retroflex
        // category gives 19: twelve of its characters and seven longer words, one short of the
        // limit.
        if (c.expectedSize > 0) {
            EXPECT_EQ(group.words.size(), c.expectedSize) << c.name;
        }
        for (const TestWord& word : group.words) {
            // Rows for the general queries leave the check empty, and calling an empty
            // std::function would throw.
            if (c.every) {
                EXPECT_TRUE(c.every(word)) << c.name << ": " << word.word.toStdString();
            }
        }
        if (c.lowest) {
            expectLowestFirst(group.words, c.name);
        }
        ASSERT_EQ(group.pins.size(), group.words.size()) << c.name;
    }
}

TEST_F(BasicTrainSelectionTest, TheLowestRuleTakesTheLowestScoredCharacters) {
    // Fourteen characters of the category; their scores rise in seeding order.
    const BasicTrainGroup group = select(queryOf(BasicTrainType::flatTongue, 1));
    std::vector<QString> characters;
    for (const TestWord& word : group.words) {
        if (word.word.size() == 1) {
            characters.push_back(word.word);
        }
    }
    // Vectors are compared, so the order counts as well as the choice. The limit of twelve leaves
    // out the two highest scored of the fourteen.
    const std::vector<QString> lowest{"字", "次", "四", "知", "吃", "是",
                                      "日", "早", "草", "三", "在", "才"};
    EXPECT_EQ(characters, lowest);
}

// The averages map to the digits 1 to 5 in the order of the columns. In the first row nlhf has 0
// and is skipped, so nasal with 60 wins and gives digit 2. In the second, nasal and jqx tie at 60
// and the later one, digit 4, is taken.
TEST_F(BasicTrainSelectionTest, TheWeakestCategoryStepPicksTheLowestAverageAboveZero) {
    const struct {
        const char* name;
        double zcs, nasal, nlhf, jqx, other;
        QChar digit;  // none: any category
    } cases[] = {
        {"nasal lowest", 80, 60, 0, 90, 70, u'2'},
        {"a tie goes to the later category", 80, 60, 70, 60, 90, u'4'},
        {"zero averages take no part", 0, 0, 75, 0, 0, u'3'},
        {"no average above zero", 0, 0, 0, 0, 0, QChar()},
    };
    for (const auto& c : cases) {
        setTotals(c.zcs, c.nasal, c.nlhf, c.jqx, c.other);
        const BasicTrainGroup group = select(queryOf(BasicTrainType::all, 2));
        ASSERT_FALSE(group.words.empty()) << c.name;
        // With every average at zero there is no weakest category, and the step falls back to a
        // full random group.
        if (c.digit.isNull()) {
            EXPECT_EQ(group.words.size(), 20u) << c.name << ": random words of the whole store";
            continue;
        }
        for (const TestWord& word : group.words) {
            EXPECT_TRUE(word.type->contains(c.digit)) << c.name << ": " << word.word.toStdString();
        }
    }
}

// These are the averages that send the whole-range query to the nasal words. A query for j-q-x
// must keep its own category although its average of 90 is the highest.
TEST_F(BasicTrainSelectionTest, TheWeakestCategoryStepLeavesANamedCategoryAlone) {
    setTotals(80, 60, 0, 90, 70);
    const BasicTrainGroup group = select(queryOf(BasicTrainType::jqx, 2));
    ASSERT_FALSE(group.words.empty());
    for (const TestWord& word : group.words) {
        EXPECT_TRUE(word.type->contains(u'4')) << word.word.toStdString();
    }
}

TEST_F(BasicTrainSelectionTest, TheLastRuleRereadsThisRunsWordsCleanWrongOnesFirst) {
    using basic_train_word_store::word;
    TestWord wrongBefore = word("秋", "qiū");
    wrongBefore.wrongExtent = 1;
    TestWord alsoWrong = word("学习", "xué,xí");
    alsoWrong.wrongExtent = 2;
    // Two updated rows prove that both words were in the store; otherwise the wrong marks would be
    // missing and the order below would mean nothing.
    ASSERT_EQ(TestWordDao(appContext().database()).updateTestWords({wrongBefore, alsoWrong}), 2);
    storeMarks({{word("妈", "mā"), "000"},
                {wrongBefore, "000"},
                {word("大", "dà"), "010"},
                {alsoWrong, "00"},
                {word("朋友", "péng,yǒu"), "02"}});
    // The same five words are expected for the whole range and for a named category, as this rule
    // goes by the marks of the paper.
    for (const BasicTrainType type : {BasicTrainType::all, BasicTrainType::nasalSound}) {
        const BasicTrainGroup group = select(queryOf(type, 4));
        const std::vector<QString> texts = wordTexts(group.words);
        ASSERT_EQ(texts.size(), 5u);
        EXPECT_EQ(texts[0], QStringLiteral("秋")) << "a clean reading of a wrong word first";
        // Neither 妈 nor 大 was wrong before, so their order is left open. The wrong-first order
        // applies within the characters and again within the longer words: 学习 leads 朋友 but comes
        // after all characters.
        EXPECT_EQ(std::set<QString>(texts.begin() + 1, texts.begin() + 3),
                  (std::set<QString>{"妈", "大"}));
        EXPECT_EQ(texts[3], QStringLiteral("学习"));
        EXPECT_EQ(texts[4], QStringLiteral("朋友"));
    }
}

TEST_F(BasicTrainSelectionTest, ExcludedWordsAndReadingsNeverAppear) {
    using basic_train_word_store::word;
    // The excluded entries would be the first taken: the lowest scores and this run's marks.
    TestWord hang = word("行", "háng");
    hang.score = 1;
    TestWord like = word("喜欢", "xǐ,huan");
    like.score = 1;
    ASSERT_EQ(TestWordDao(appContext().database()).updateTestWords({hang, like}), 2);
    // The allowed reading of 行 is marked too, so the reread rule still has a word to give once
    // both excluded entries are dropped.
    storeMarks({{hang, "0"}, {like, "00"}, {word("行", "xíng"), "0"}});
    // With a single average above zero, the weakest-category step of the whole-range query goes to
    // the nlhf words.
    setTotals(0, 0, 70, 0, 0);
    bool xingSeen = false;
    for (const BasicTrainType type :
         {BasicTrainType::all, BasicTrainType::nlhf, BasicTrainType::jqx}) {
        for (int group = 0; group < 5; ++group) {
            for (const TestWord& chosen : select(queryOf(type, group)).words) {
                EXPECT_FALSE(chosen.word == u"行" && chosen.pinyin == u"háng")
                    << "group " << group << " of type " << static_cast<int>(type);
                EXPECT_NE(chosen.word, QStringLiteral("喜欢")) << "group " << group;
                // Looks at the text alone; the excluded reading would already have failed the
                // expectation above.
                xingSeen = xingSeen || chosen.word == u"行";
            }
        }
    }
    EXPECT_TRUE(xingSeen) << "only the excluded reading is left out";
}

TEST_F(BasicTrainSelectionTest, TheErGroupTakesRetroflexWordsUpToTwenty) {
    BasicTrainGroupQuery query = queryOf(BasicTrainType::other, 0, subTypeIndex(5, "er"));
    // Guards against an index of 0 or -1, which would leave the name empty and turn this into an
    // ordinary query of the category.
    ASSERT_EQ(query.subTypeName, QStringLiteral("er"));
    const std::vector<QString> first = wordTexts(select(query).words);
    ASSERT_EQ(first.size(), 15u) << "three characters, then twelve words (more than eight)";
    EXPECT_EQ(std::set<QString>(first.begin(), first.begin() + 3),
              (std::set<QString>{"二", "耳", "而"}));
    EXPECT_TRUE(
        std::all_of(first.begin() + 3, first.end(), [](const QString& w) { return w.size() > 1; }));

    // Same query, later rule: the three characters drop out and the twelve words stay, 15 - 3 =
    // 12.
    query.groupIndex = 1;
    const std::vector<QString> later = wordTexts(select(query).words);
    EXPECT_EQ(later.size(), 12u) << "words only after the first rule";
    EXPECT_TRUE(
        std::all_of(later.begin(), later.end(), [](const QString& w) { return w.size() > 1; }));
}

SelectSingleContent singleItem(const char* content, int index, const char* title) {
    SelectSingleContent item;
    item.content = QString::fromUtf8(content);
    item.index = index;
    item.title = QString::fromUtf8(title);
    return item;
}

// A single training of the picked items, with their combination when given.
BasicTrainGroupQuery singleQuery(int group, std::vector<SelectSingleContent> items,
                                 const char* combinePy = "") {
    BasicTrainGroupQuery query;
    query.type = BasicTrainType::single;
    query.groupIndex = group;
    // The combination is kept on the query and on its card, and both are filled from this one
    // value.
    query.combinePy = QString::fromUtf8(combinePy);
    TrainTypeModelEntity card;
    card.wordType = 7;
    card.combinePy = query.combinePy;
    card.selectSingleContentList = std::move(items);
    query.entity = card;
    return query;
}

// The syllable counts whatever its tone, so 中 and 种子 both belong. The random and the lowest rule
// find the same five words, because the scope holds no more; sets are compared as the order may
// differ.
TEST_F(BasicTrainSelectionTest, ASingleTrainingWithACombinationGivesThatSyllable) {
    for (const int group : {0, 1, 4}) {
        const BasicTrainGroupQuery query = singleQuery(
            group, {singleItem("zh", 14, "声母"), singleItem("ong", 23 + 27, "韵母")}, "zhong");
        // Marks are stored only now, so the earlier rules run without them. The reread rule then
        // gives just the marked word, not the other four of the syllable.
        if (group == 4) {
            storeMarks({{basic_train_word_store::word("中国", "zhōng,guó"), "00"}});
        }
        const std::vector<QString> texts = wordTexts(select(query).words);
        const std::set<QString> expected =
            group == 4 ? std::set<QString>{"中国"}
                       : std::set<QString>{"中", "钟", "重", "中国", "种子"};
        EXPECT_EQ(std::set<QString>(texts.begin(), texts.end()), expected) << "group " << group;
    }
}

// Without a combination the items are alternatives: a word fits if it carries either initial.
TEST_F(BasicTrainSelectionTest, ASingleTrainingOfItemsSpreadsOverThem) {
    const BasicTrainGroup group =
        select(singleQuery(0, {singleItem("n", 6, "声母"), singleItem("l", 7, "声母")}));
    ASSERT_FALSE(group.words.empty());
    for (const TestWord& word : group.words) {
        EXPECT_TRUE(listHas(word.shengMu, "n") || listHas(word.shengMu, "l"))
            << word.word.toStdString();
    }
}

TEST_F(BasicTrainSelectionTest, PinsSplitTheRetroflexEndingAndMakeTheReferenceText) {
    const BasicTrainGroup group = select(
        singleQuery(0, {singleItem("h", 12, "声母"), singleItem("ua", 23 + 13, "韵母")}, "hua"));
    const std::vector<QString> chosen = wordTexts(group.words);
    ASSERT_EQ(std::set<QString>(chosen.begin(), chosen.end()),
              (std::set<QString>{"花", "花费", "花儿"}));
    // Rebuilt from the pins and not from the words, because the two can differ in their readings.
    // Joined by blanks in group order, it must equal the text the selection returned.
    QStringList texts;
    for (std::size_t i = 0; i < group.pins.size(); ++i) {
        const DyeWordPin& pin = group.pins[i];
        EXPECT_EQ(pin.word, group.words[i].word);
        EXPECT_EQ(pin.paperId, kPaper);
        if (pin.word == u"花儿") {
            EXPECT_EQ(pin.pinyin, QStringLiteral("huā,r")) << "the 儿 has its own syllable";
        } else {
            EXPECT_EQ(pin.pinyin, group.words[i].pinyin);
        }
        texts << StringUtils::getTestStringFromDyeWordPin(pin, true);
    }
    EXPECT_EQ(group.testText, texts.join(u' '));
    EXPECT_TRUE(group.testText.contains(QStringLiteral("花")));
}

// An empty scope stays empty and does not fall back to words of the whole store, as the
// weakest-category step does.
TEST_F(BasicTrainSelectionTest, AScopeWithoutWordsGivesAnEmptyGroup) {
    const BasicTrainGroup group = select(
        singleQuery(0, {singleItem("zh", 14, "声母"), singleItem("ua", 23 + 13, "韵母")}, "zhua"));
    EXPECT_TRUE(group.words.empty());
    EXPECT_TRUE(group.pins.empty());
    EXPECT_TRUE(group.testText.isEmpty());
}

}  // namespace
