/*
 * Checks the sentence practice models from the JSON they are read from to the JSON they write,
 * with the pinyin tone changes in between. The readers build on the lenient _asInt, _asDouble and
 * _asString converters, while other fields are strict and throw JsonConvertError. A SentenceItem
 * derives its display tokens, evaluation tokens and evaluation text from its sentence and
 * bracketed pinyin at the time of the call, using word lists that a remote parameter can replace.
 * The settings tests share the session store: storeProfileSetting writes the user record there,
 * and SentenceSettingConfig::current must be called again to see a change.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>

#include <QCoroTask>

#include <nlohmann/json.hpp>

#include "generated/json/base/json_value.h"
#include "lib_base/utils/preference_keys.h"
#include "lib_base/utils/sp_util.h"
#include "network/sentence_800/sentence_models.h"
#include "new/utils/session_services.h"
#include "service/online_args/online_param_util.h"
#include "support/test_app_context.h"

namespace sentence800 {
namespace {

// Json::parse throws on malformed text, so a mistyped fixture ends the test with an error instead
// of passing as an empty value.
Json parsed(const char* text) {
    return Json::parse(text);
}

SentenceItem sentenceOf(const char* sentence, const char* withPinyin) {
    SentenceItem item;
    item.sentence = QString::fromUtf8(sentence);
    item.sentenceWithPinyin = QString::fromUtf8(withPinyin);
    return item;
}

QString joined(const QStringList& tokens) {
    return tokens.join(u' ');
}

// _asInt rounds JSON numbers half away from zero, so 6.5 gives 7 and -2.5 gives -3. Text is
// trimmed and must then be a whole number: " -7 " is read, but "7.0" falls back to -1, as do
// booleans, null, arrays and objects.
TEST(SentenceModelsConverters, AsIntAsDoubleAsString) {
    const struct {
        const char* value;
        int64_t expected;
    } ints[] = {
        {"7", 7},          {"\"7\"", 7},      {"\" -7 \"", -7}, {"\"7.0\"", -1}, {"6.5", 7},
        {"-2.5", -3},      {"2.4", 2},        {"true", -1},     {"null", -1},    {"[7]", -1},
        {"{\"a\":7}", -1}, {"\"seven\"", -1}, {"\"\"", -1},
    };
    for (const auto& c : ints) {
        EXPECT_EQ(_asInt(parsed(c.value), -1), c.expected) << c.value;
    }
    // With no fallback given, a null value yields 0.
    EXPECT_EQ(_asInt(Json()), 0);

    // Unlike _asInt, _asDouble takes fractions and exponents in text, so " 1e2 " is 100.
    // Unreadable text, null, booleans and arrays give 0, which can't be told from a real zero.
    const struct {
        const char* value;
        double expected;
    } doubles[] = {
        {"\"88.5\"", 88.5}, {"null", 0}, {"3", 3},           {"2.25", 2.25},
        {"\"x\"", 0},       {"true", 0}, {"\" 1e2 \"", 100}, {"[1]", 0},
    };
    for (const auto& c : doubles) {
        EXPECT_DOUBLE_EQ(_asDouble(parsed(c.value)), c.expected) << c.value;
    }

    // Null takes the fallback, but an empty text is a value of its own and stays empty. Numbers
    // keep their JSON spelling, so 12.0 does not shrink to 12.
    const struct {
        const char* value;
        const char* expected;
    } texts[] = {
        {"null", "fallback"}, {"\"abc\"", "abc"}, {"12", "12"},
        {"12.0", "12.0"},     {"true", "true"},   {"\"\"", ""},
    };
    for (const auto& c : texts) {
        EXPECT_EQ(_asString(parsed(c.value), QStringLiteral("fallback")),
                  QString::fromUtf8(c.expected))
            << c.value;
    }
}

TEST(SentenceModelsReaders, ASentenceIsReadLeniently) {
    // The fixture mixes kinds on purpose: a number for sentenceNumber, which becomes text, and a
    // text for avgScore, which becomes a number.
    const SentenceItem item = SentenceItem::fromJson(parsed(R"({
        "sentenceNumber": 12, "sentence": "你好。", "sentenceWithPinyin": "你好(nǐ hǎo)。",
        "catName": "问候", "subCatName": "见面", "avgScore": "88", "score": 79.5,
        "favorited": true, "mastered": null, "difficultyLevel": "L1", "isReview": 1})"));
    EXPECT_EQ(item.sentenceNumber, QStringLiteral("12"));
    EXPECT_EQ(item.catName, QStringLiteral("问候"));
    EXPECT_EQ(item.avgScore, 88);
    // The 79.5 in the reply is rounded to a whole score.
    EXPECT_EQ(item.score, 80);
    // A missing count stays unset instead of turning into 0, whereas the missing or null flags
    // below become false.
    EXPECT_EQ(item.totalChars, std::nullopt);
    EXPECT_TRUE(item.favorited);
    EXPECT_FALSE(item.mastered);
    EXPECT_FALSE(item.practicedLastRound);
}

// A strict field of the wrong kind fails the whole reply, wherever it sits.
TEST(SentenceModelsReaders, AStrictFieldOfAnotherKindFailsTheWholeRead) {
    // Strict fields take no near misses: 1 or "true" is not a boolean, and 5 is not a text. A bad
    // element inside a list throws out of the reader of the whole reply. The case with a text in
    // list shows that rows is not tried as a substitute, although it holds a valid list; a null in
    // list would be passed over.
    const struct {
        const char* name;
        const char* json;
        std::function<void(const Json&)> read;
    } cases[] = {
        {"favorited 1", R"({"list":[{"sentenceNumber":"1","favorited":1}]})",
         [](const Json& j) { PagedSentenceData::fromJson(j); }},
        {"mastered text", R"({"sentences":[{"mastered":"true"}]})",
         [](const Json& j) { DailyListData::fromJson(j); }},
        {"roundId number", R"({"roundId":5})", [](const Json& j) { DailyListData::fromJson(j); }},
        {"allManuallyMastered 0", R"({"allManuallyMastered":0})",
         [](const Json& j) { DailyListData::fromJson(j); }},
        {"sentences object", R"({"sentences":{}})",
         [](const Json& j) { DailyListData::fromJson(j); }},
        {"element not an object", R"({"rows":["1"]})",
         [](const Json& j) { PagedSentenceData::fromJson(j); }},
        {"list text", R"({"list":"x","rows":[]})",
         [](const Json& j) { PagedSentenceData::fromJson(j); }},
        {"currentLevel number", R"({"currentLevel":2})",
         [](const Json& j) { UserStat::fromJson(j); }},
        {"practiceId number", R"({"list":[{"practiceId":3}]})",
         [](const Json& j) { PagedPracticeRecordData::fromJson(j); }},
        {"toggle favorited text", R"({"favorited":"false"})",
         [](const Json& j) { ToggleFavoriteResult::fromJson(j); }},
        {"toggle mastered 1", R"({"mastered":1})",
         [](const Json& j) { ToggleMasteredResult::fromJson(j); }},
        {"module_enabled text", R"({"module_enabled":"yes"})",
         [](const Json& j) { SentenceSettingConfig::fromJson(j); }},
        {"title number", R"({"title":7})",
         [](const Json& j) { SentenceSettingConfig::fromJson(j); }},
        {"reply not an object", R"([])", [](const Json& j) { UserStat::fromJson(j); }},
    };
    for (const auto& c : cases) {
        EXPECT_THROW(c.read(parsed(c.json)), JsonConvertError) << c.name;
    }
}

TEST(SentenceModelsReaders, AbsentAndNullStrictFieldsGiveTheirDefaults) {
    const DailyListData daily =
        DailyListData::fromJson(parsed(R"({"roundId":null,"date":"2026-01-01","newCount":20})"));
    // Qt treats a null QString and an empty one as equal, so this holds for either and does not
    // pin down which of them is stored.
    EXPECT_EQ(daily.roundId, QString());
    EXPECT_EQ(daily.level, QString());
    EXPECT_FALSE(daily.allManuallyMastered);
    EXPECT_TRUE(daily.sentences.empty());

    // The numeric fields of a record are lenient and accept text: "91.5" becomes 91.5 and "3"
    // becomes 3. An explicit null in lastScore means no earlier score, not a score of 0.
    const PracticeRecord record = PracticeRecord::fromJson(parsed(
        R"({"score":"91.5","totalIncorrect":"3","startTime":"1700000000000","lastScore":null})"));
    EXPECT_DOUBLE_EQ(record.score, 91.5);
    EXPECT_EQ(record.totalIncorrect, 3);
    EXPECT_EQ(record.startTime, QStringLiteral("1700000000000"));
    EXPECT_EQ(record.practiceType, QString());
    EXPECT_EQ(record.lastScore, std::nullopt);
    EXPECT_EQ(PracticeRecord::fromJson(parsed(R"({"lastScore":"80"})")).lastScore, 80.0);

    EXPECT_FALSE(ToggleMasteredResult::fromJson(Json::object()).mastered);
    const UserStat stat = UserStat::fromJson(parsed(R"({"avgScore":86.5,"lastScore":"77.25"})"));
    // The two scores of a UserStat are kept differently: avgScore is a whole number, so 86.5
    // becomes 87, while lastScore keeps its fraction.
    EXPECT_EQ(stat.avgScore, 87);
    EXPECT_DOUBLE_EQ(stat.lastScore, 77.25);
}

// The keys are tried in the order list, sentences, rows, and a null counts as absent. The first
// one holding a list wins outright; lists under later keys are not merged in. When no key holds a
// list the result is empty, not an error.
TEST(SentenceModelsReaders, SentenceListsComeFromTheFirstKeyThatHoldsOne) {
    const struct {
        const char* json;
        const char* numbers;
    } cases[] = {
        {R"({"rows":[{"sentenceNumber":"3"}]})", "3"},
        {R"({"list":null,"sentences":[{"sentenceNumber":"2"}],"rows":[{"sentenceNumber":"3"}]})",
         "2"},
        {R"({"list":[{"sentenceNumber":"1"}],"sentences":[{"sentenceNumber":"2"}]})", "1"},
        {R"({"list":null,"total":0})", ""},
        {R"({})", ""},
    };
    for (const auto& c : cases) {
        QStringList numbers;
        for (const SentenceItem& item : PagedSentenceData::fromJson(parsed(c.json)).list) {
            numbers << item.sentenceNumber;
        }
        EXPECT_EQ(numbers.join(u','), QString::fromUtf8(c.numbers)) << c.json;
    }
}

// Twenty-five numbered sentences and one plain text go in. The cut to twenty has to come before
// the elements are converted, or the text at the end would make the read throw.
TEST(SentenceModelsReaders, TheDailyRoundKeepsItsFirstTwentySentences) {
    Json sentences = Json::array();
    for (int i = 1; i <= 25; ++i) {
        sentences.push_back({{"sentenceNumber", std::to_string(i)}});
    }
    // Elements past the first twenty are not read at all.
    sentences.push_back("not a sentence");
    const DailyListData daily = DailyListData::fromJson(
        {{"roundId", "r1"}, {"level", "二级甲等"}, {"sentences", sentences}});
    // The count is checked fatally first, since front and back on an empty list are undefined.
    ASSERT_EQ(daily.sentences.size(), 20u);
    EXPECT_EQ(daily.sentences.front().sentenceNumber, QStringLiteral("1"));
    EXPECT_EQ(daily.sentences.back().sentenceNumber, QStringLiteral("20"));
    EXPECT_EQ(daily.level, QStringLiteral("二级甲等"));
}

// 一 takes tone 2 before a fourth tone (yí gè) and tone 4 before the others (yì tiān), 不 takes tone
// 2 before a fourth tone (bú duì), and 不 between two equal characters turns neutral (hǎo bu hǎo).
// Words such as 一流, 第一 and 禁不住 are left as they are. The evaluation form also changes third tones:
// a run of four becomes two pairs (wó yě hén hǎo), and a run of three normally changes its middle
// syllable, but 展览馆 changes its first two.
TEST(SentenceModelsPinyin, ToneChangesOfYiBuAndThirdTones) {
    const struct {
        const char* sentence;
        const char* withPinyin;
        const char* display;
        const char* evaluation;
    } cases[] = {
        {"一个", "一个(yī gè)", "yí gè", "yí gè"},
        {"一天", "一天(yī tiān)", "yì tiān", "yì tiān"},
        {"一起", "一起(yī qǐ)", "yì qǐ", "yì qǐ"},
        {"第一", "第一(dì yī)", "dì yī", "dì yī"},
        {"统一", "统一(tǒng yī)", "tǒng yī", "tǒng yī"},
        {"一", "一(yī)", "yī", "yī"},
        {"一流", "一流(yī liú)", "yī liú", "yī liú"},
        {"不对", "不对(bù duì)", "bú duì", "bú duì"},
        {"不好", "不好(bù hǎo)", "bù hǎo", "bù hǎo"},
        {"好不好", "好不好(hǎo bù hǎo)", "hǎo bu hǎo", "hǎo bu hǎo"},
        {"禁不住", "禁不住(jīn bù zhù)", "jīn bù zhù", "jīn bù zhù"},
        {"不", "不(bu)", "bù", "bù"},
        // 一 and 不 look at the syllable that follows as written.
        {"一不小心", "一不小心(yī bù xiǎo xīn)", "yí bù xiǎo xīn", "yí bù xiǎo xīn"},
        {"你好", "你好(nǐ hǎo)", "nǐ hǎo", "ní hǎo"},
        {"展览馆", "展览馆(zhǎn lǎn guǎn)", "zhǎn lǎn guǎn", "zhán lán guǎn"},
        {"我很好", "我很好(wǒ hěn hǎo)", "wǒ hěn hǎo", "wǒ hén hǎo"},
        {"我也很好", "我也很好(wǒ yě hěn hǎo)", "wǒ yě hěn hǎo", "wó yě hén hǎo"},
        {"我也想买米", "我也想买米(wǒ yě xiǎng mǎi mǐ)", "wǒ yě xiǎng mǎi mǐ",
         "wó yě xiáng mǎi mǐ"},
        // Across the words of a sentence as within one.
        {"一阵风", "一(yī)阵(zhèn)风(fēng)", "yí zhèn fēng", "yí zhèn fēng"},
        {"不要走", "不(bù)要(yào)走(zǒu)", "bú yào zǒu", "bú yào zǒu"},
        {"第一次", "第一(dì yī)次(cì)", "dì yī cì", "dì yī cì"},
        {"很好", "很(hěn)好(hǎo)", "hěn hǎo", "hén hǎo"},
        // A punctuation mark is a pause: the run ends there and the next one starts anew.
        {"你好，很高兴认识你。", "你好(nǐ hǎo)，很高兴认识你(hěn gāo xìng rèn shi nǐ)。",
         "nǐ hǎo hěn gāo xìng rèn shi nǐ", "ní hǎo hěn gāo xìng rèn shi nǐ"},
        {"你好！我很好", "你好(nǐ hǎo)！我很好(wǒ hěn hǎo)", "nǐ hǎo wǒ hěn hǎo",
         "ní hǎo wǒ hén hǎo"},
        {"好，好", "好(hǎo)，好(hǎo)", "hǎo hǎo", "hǎo hǎo"},
        {"你好A我", "你好(nǐ hǎo)A我(wǒ)", "nǐ hǎo wǒ", "ní hǎo wǒ"},
        // Before a pause 一 and 不 change as they do at the sentence's end.
        {"统一，对", "统一(tǒng yī)，对(duì)", "tǒng yī duì", "tǒng yī duì"},
        {"我不！去", "我不(wǒ bù)！去(qù)", "wǒ bù qù", "wǒ bù qù"},
        // White space is no pause: the run goes on.
        {"你 好", "你(nǐ) 好(hǎo)", "nǐ hǎo", "ní hǎo"},
        // Third tones apart are runs of one: nothing changes.
        {"我们好", "我们好(wǒ men hǎo)", "wǒ men hǎo", "wǒ men hǎo"},
        // One syllable short: nothing lines up, nothing changes.
        {"你好吗", "你好吗(nǐ hǎo)", "nǐ hǎo", "nǐ hǎo"},
        {"一个", "一个(yī gè lái)", "yī gè lái", "yī gè lái"},
    };
    for (const auto& c : cases) {
        const SentenceItem item = sentenceOf(c.sentence, c.withPinyin);
        // The display form keeps third tones as written, so nǐ hǎo stays there while the
        // evaluation form gives ní hǎo. Changing a third-tone rule should therefore leave this
        // check untouched.
        EXPECT_EQ(joined(item.displayPinyinTokens()), QString::fromUtf8(c.display)) << c.sentence;
        EXPECT_EQ(joined(item.evaluationPinyinTokens()), QString::fromUtf8(c.evaluation))
            << c.sentence;
    }
}

// Each group is trimmed, empty groups are dropped and the rest are joined with one blank. Blanks
// inside a group survive in rawPinyin, hence the double one after nǐ, but they produce no empty
// token in rawPinyinTokens.
TEST(SentenceModelsPinyin, RawPinyinReadsEveryBracketGroup) {
    const SentenceItem item = sentenceOf("你好，世界。", "你好( nǐ  hǎo )，()世界(shì jiè)。( )");
    EXPECT_EQ(item.rawPinyin(), QStringLiteral("nǐ  hǎo shì jiè"));
    EXPECT_EQ(item.rawPinyinTokens(), QString::fromUtf8("nǐ hǎo shì jiè").split(u' '));
}

// A group runs from a "(" to the next ")"; tokens part at ASCII blanks only, while the
// reading's ends lose every kind of space.
TEST(SentenceModelsPinyin, RawPinyinOfUnevenBrackets) {
    using namespace Qt::StringLiterals;
    // In "a(b)c)d(e" the group b is taken, the stray closing bracket is skipped, and the last
    // group never closes and so yields nothing. A second opening bracket inside a group is
    // ordinary text, which gives "(hǎo". The ideographic space U+3000 is trimmed at the ends but
    // does not split tokens in the middle, unlike a tab.
    const struct {
        const char16_t* withPinyin;
        const char16_t* raw;
        QStringList tokens;
    } cases[] = {
        {u"你(nǐ)好(hǎo", u"nǐ", {u"nǐ"_s}},
        {u"好((hǎo)", u"(hǎo", {u"(hǎo"_s}},
        {u"好)(hǎo)", u"hǎo", {u"hǎo"_s}},
        {u"()(a)", u"a", {u"a"_s}},
        {u"a(b)c)d(e", u"b", {u"b"_s}},
        {u"你好(nǐ\thǎo\n)", u"nǐ\thǎo", {u"nǐ"_s, u"hǎo"_s}},
        {u"你好(nǐ\u3000hǎo)", u"nǐ\u3000hǎo", {u"nǐ\u3000hǎo"_s}},
        {u"好(\u3000hǎo\u00a0)", u"hǎo", {u"hǎo"_s}},
        {u"(\u0085a\u0085b)", u"a\u0085b", {u"a\u0085b"_s}},
        {u"(\v)(\f)", u"", {}},
    };
    for (const auto& c : cases) {
        SentenceItem item;
        item.sentenceWithPinyin = QString::fromUtf16(c.withPinyin);
        EXPECT_EQ(item.rawPinyin(), QString::fromUtf16(c.raw))
            << item.sentenceWithPinyin.toStdString();
        EXPECT_EQ(item.rawPinyinTokens(), c.tokens) << item.sentenceWithPinyin.toStdString();
    }
}

// pinyin() lines up with the sentence: punctuation, Latin letters and digits become tokens of
// their own, so A1 turns into "A 1". evaluationText() drops punctuation and adds a reading only
// where the evaluation tone differs from the written one: nǐ becomes ní, hence 你(ni2), while 好
// stays bare. A1 is dropped beside Chinese characters, yet OK on its own comes back whole. With no
// pinyin at all the line is empty, but the evaluation text still holds the characters.
TEST(SentenceModelsPinyin, DisplayLineAndEvaluationText) {
    const struct {
        const char* sentence;
        const char* withPinyin;
        const char* line;
        const char* evaluationText;
    } cases[] = {
        {"你好，世界。", "你好(nǐ hǎo)，世界(shì jiè)。", "nǐ hǎo ， shì jiè 。", "你(ni2)好世界"},
        {"你好，很高兴认识你。", "你好(nǐ hǎo)，很高兴认识你(hěn gāo xìng rèn shi nǐ)。",
         "nǐ hǎo ， hěn gāo xìng rèn shi nǐ 。", "你(ni2)好很高兴认识你"},
        {"一个人 A1！", "一个人(yī gè rén) A1！", "yí gè rén A 1 ！", "一(yi2)个人"},
        {"好不好？", "好不好(hǎo bù hǎo)？", "hǎo bu hǎo ？", "好不(bu0)好"},
        {"你好吗", "你好吗(nǐ hǎo)", "nǐ hǎo", "你好吗"},
        {"一。", "一(yī)。", "yī 。", "一"},
        {"OK", "OK(ou kei)", "O K", "OK"},
        {"你好", "你好", "", "你好"},
    };
    for (const auto& c : cases) {
        const SentenceItem item = sentenceOf(c.sentence, c.withPinyin);
        EXPECT_EQ(item.pinyin(), QString::fromUtf8(c.line)) << c.sentence;
        EXPECT_EQ(item.evaluationText(), QString::fromUtf8(c.evaluationText)) << c.sentence;
    }
}

// The input already carries a mark, which is replaced rather than added to. Tone 0 strips it (bù
// to bu), the two dots of ü survive (lǜ to lǘ), and asking for the tone already there changes
// nothing.
TEST(SentenceModelsPinyin, SetToneMark) {
    const struct {
        const char* syllable;
        int tone;
        const char* expected;
    } cases[] = {
        {"nǐ", 2, "ní"}, {"bù", 0, "bu"}, {"yī", 4, "yì"}, {"lǜ", 2, "lǘ"}, {"hǎo", 3, "hǎo"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(SentenceItem::_setToneMarkForSentence(QString::fromUtf8(c.syllable), c.tone),
                  QString::fromUtf8(c.expected))
            << c.syllable << " " << c.tone;
    }
}

// Taking reply by value copies it into the coroutine frame, so the answer does not depend on the
// calling lambda or its capture staying alive.
QCoro::Task<std::optional<QString>> sentenceModelsAnswerWith(QString reply) {
    co_return reply;
}

// The word lists are the remote parameter's as it stands when the pinyin is asked for.
TEST(SentenceModelsPinyin, TheWordListsComeFromTheRemoteParameter) {
    TestAppContext test;
    // The parameter travels as JSON inside a text, which is why changeParam is dumped into args
    // instead of being nested as an object.
    const Json changeParam = {{"noToneChangeWords", "一天"}, {"tone333ChangeWords", "很好"}};
    const Json args = {{"state", "successful"},
                       {"params", {{"tone_change_param", changeParam.dump()}}}};
    const QString reply = QString::fromStdString(args.dump());
    // The factory given here supplies a canned reply in place of a request. The util has to be in
    // the context before the tokens are asked for.
    OnlineParamUtil& util = test.context().state<OnlineParamUtil>([reply] {
        return std::make_unique<OnlineParamUtil>(OnlineParamHosts{}, OnlineParamTargets{}, [reply] {
            return sentenceModelsAnswerWith(reply);
        });
    });
    // All three items are built before the parameter is loaded, so a changed result below proves
    // that nothing was cached at construction.
    const SentenceItem oneDay = sentenceOf("一天", "一天(yī tiān)");
    const SentenceItem veryGood = sentenceOf("很好走", "很好走(hěn hǎo zǒu)");
    const SentenceItem oneStream = sentenceOf("一流", "一流(yī liú)");
    // Until initOnlineArgs has finished, the built-in word lists apply and 一天 changes as usual.
    EXPECT_EQ(joined(oneDay.displayPinyinTokens()), QStringLiteral("yì tiān"));
    ASSERT_TRUE(QCoro::waitFor(util.initOnlineArgs()));
    EXPECT_EQ(joined(oneDay.displayPinyinTokens()), QStringLiteral("yī tiān"));
    // The remote list replaces the built-in one instead of extending it: 一流 is no longer exempt
    // and now changes to yì liú.
    EXPECT_EQ(joined(oneStream.displayPinyinTokens()), QStringLiteral("yì liú"));
    // 很好 in tone333ChangeWords makes the run of three change its first two syllables, where 我很好
    // changes just the middle one under the built-in lists.
    EXPECT_EQ(joined(veryGood.evaluationPinyinTokens()), QStringLiteral("hén háo zǒu"));
}

TEST(SentenceModelsWriters, CharacterResultShortFormWithOffset) {
    SentencePracticeCharResult character;
    character.pinyin = QStringLiteral("nǐ");
    character.score = 87.5;
    character.startMs = 120;
    character.type = QStringLiteral("3");
    character.dye = QStringLiteral("0");
    character.pinDye = QStringLiteral("001");
    character.endMs = 380;
    character.rhymeScore = 87.5;
    character.word = QStringLiteral("你");
    character.toneScore = 0.125;
    character.consonantScore = 90;
    // The sc value stays a JSON number, while rh, to and co are texts with two decimals. The 0.125
    // is an exact tie in binary and must come out as 0.13, so a formatter that rounds ties to even
    // would fail here.
    EXPECT_EQ(character.toJson().dump(),
              R"({"p":"nǐ","sc":87.5,"s":120,"t":"3","d":"0","pd":"001","e":380,)"
              R"("rh":"87.50","w":"你","to":"0.13","co":"90.00"})");
    // The argument shifts both times, 120 + 5000 and 380 + 5000; without it they are written as
    // stored.
    EXPECT_EQ(character.toJson(5000)["s"], 5120);
    EXPECT_EQ(character.toJson(5000)["e"], 5380);
}

// The values are chosen to tell fields apart: score is 80 but averageScore 85.5, and the
// character's times count from 0 while the audio starts at 5000. rawResult, mergedAudioUrl and
// favorited are left unset so that the tests can see their defaults.
SentencePracticeSentenceResult sampleSentenceResult() {
    SentencePracticeCharResult character;
    character.word = QStringLiteral("好");
    character.startMs = 120;
    character.endMs = 400;
    SentencePracticeSentenceResult result;
    result.sentenceNumber = QStringLiteral("7");
    result.sentence = QStringLiteral("好。");
    result.pinyin = QStringLiteral("hǎo 。");
    result.score = 80;
    result.averageScore = 85.5;
    result.totalChars = 1;
    result.totalIncorrect = 0;
    result.mastered = true;
    result.audioPath = QStringLiteral("/tmp/7.mp3");
    result.finishTime = QStringLiteral("1700000000000");
    result.readTimes = 2;
    result.chars = {character};
    result.audioStartMs = 5000;
    result.audioEndMs = 6500;
    return result;
}

TEST(SentenceModelsWriters, SentenceResultFullAndUploadForms) {
    const SentencePracticeSentenceResult result = sampleSentenceResult();
    const Json full = result.toJson();
    QStringList keys;
    for (const auto& [key, value] : full.items()) {
        keys << QString::fromStdString(key);
    }
    // Joining the keys pins their order as well as their presence, so moving a field in toJson
    // breaks this check.
    EXPECT_EQ(keys.join(u','), QStringLiteral("sentenceNumber,sentence,pinyin,score,averageScore,"
                                              "totalChars,totalIncorrect,favorited,mastered,"
                                              "audioPath,rawResult,finishTime,readTimes,chars,"
                                              "audioStartMs,audioEndMs,mergedAudioUrl"));
    EXPECT_TRUE(full["rawResult"].is_null());
    EXPECT_TRUE(full["mergedAudioUrl"].is_null());
    // The full form leaves character times relative to the sentence, at 120.
    EXPECT_EQ(full["chars"][0]["s"], 120);

    // The upload form shifts each character by audioStartMs, so 120 and 400 become 5120 and 5400.
    // Its sc is the average, 85.5, not the 80 held in score.
    EXPECT_EQ(result.toUploadJson().dump(),
              R"({"n":"7","sc":85.5,"s":5000,"e":6500,"rt":2,"m":true,"l":[{"p":"","sc":0.0,)"
              R"("s":5120,"t":"","d":"","pd":"","e":5400,"rh":"0.00","w":"好","to":"0.00",)"
              R"("co":"0.00"}]})");
}

TEST(SentenceModelsWriters, CopyWithReplacesOnlyTheGivenFields) {
    const SentencePracticeSentenceResult result = sampleSentenceResult();
    // Designated initializers must follow the declaration order of the members, so reordering that
    // struct can break this call. A member left out keeps the value of the original, which is how
    // mastered stays true and audioStartMs stays 5000.
    const SentencePracticeSentenceResult copy =
        result.copyWith({.favorited = true,
                         .audioEndMs = 7000,
                         .mergedAudioUrl = QStringLiteral("https://a/m.mp3")});
    EXPECT_TRUE(copy.favorited);
    EXPECT_TRUE(copy.mastered);
    EXPECT_EQ(copy.audioStartMs, 5000);
    EXPECT_EQ(copy.audioEndMs, 7000);
    EXPECT_EQ(copy.mergedAudioUrl, QStringLiteral("https://a/m.mp3"));
    EXPECT_EQ(copy.toJson()["chars"], result.toJson()["chars"]);
}

// An unset roundId is written as null rather than left out. The sentences shrink to their number
// and average score, so the characters and local audio path of the sample do not appear in the
// request.
TEST(SentenceModelsWriters, FinishRequestInKeyOrder) {
    SentencePracticeFinishRequest request;
    request.userId = QStringLiteral("123");
    request.practiceId = QStringLiteral("sentence_123_1700000000000");
    request.practiceType = SentencePracticeType::favorite;
    request.score = 88.5;
    request.masteryRate = 50;
    request.masteredCount = 1;
    request.totalChars = 9;
    request.totalIncorrect = 2;
    request.jsonUrl = QStringLiteral("https://c/x.json");
    request.audioUrl = QStringLiteral("https://c/x.mp3");
    request.startTime = QStringLiteral("1700000000000");
    request.finishTime = QStringLiteral("1700000060000");
    request.sentences = {sampleSentenceResult()};
    EXPECT_EQ(request.toJson().dump(),
              R"({"userId":"123","roundId":null,"practiceId":"sentence_123_1700000000000",)"
              R"("practiceType":"favorite","score":88.5,"masteryRate":50.0,"masteredCount":1,)"
              R"("totalChars":9,"totalIncorrect":2,"jsonUrl":"https://c/x.json",)"
              R"("audioUrl":"https://c/x.mp3","startTime":"1700000000000",)"
              R"("finishTime":"1700000060000","sentences":[{"sentenceNumber":"7","score":85.5}]})");
    request.roundId = QStringLiteral("r9");
    EXPECT_EQ(request.toJson()["roundId"], "r9");

    // The response reader accepts a score as text or as a number, as the two forms here show.
    const SentencePracticeFinishResponse response = SentencePracticeFinishResponse::fromJson(
        parsed(R"({"score":"88.5","lastScore":70,"roundId":"r9"})"));
    EXPECT_DOUBLE_EQ(response.score, 88.5);
    EXPECT_DOUBLE_EQ(response.lastScore, 70);
}

TEST(SentenceModelsTypes, PracticeTypeNames) {
    EXPECT_EQ(sentencePracticeTypeName(SentencePracticeType::daily), QStringLiteral("daily"));
    EXPECT_EQ(sentencePracticeTypeFromName(QStringLiteral("all")), SentencePracticeType::all);
    EXPECT_EQ(sentencePracticeTypeFromName(QStringLiteral("favorite")),
              SentencePracticeType::favorite);
    // The lookup is case-sensitive, and an unknown name gives no value instead of a default type.
    EXPECT_EQ(sentencePracticeTypeFromName(QStringLiteral("Daily")), std::nullopt);
}

// Each call overwrites the whole user record, so no setting leaks from one step to the next.
// Without a setting duxueParam is left out altogether, which differs from storing an empty object.
void storeProfileSetting(const std::optional<Json>& setting) {
    Json user = {{"userId", "123"}};
    if (setting) {
        user["duxueParam"] = {{"sentence_setting", *setting}};
    }
    sessionStore().putObject(PreferenceKeys::userInfo, user);
}

TEST(SentenceModelsSettings, CurrentFollowsTheProfileAtEveryCall) {
    storeProfileSetting(std::nullopt);
    SentenceSettingConfig config = SentenceSettingConfig::current();
    EXPECT_EQ(config.masteryScoreThreshold, 90);
    // With no setting in the profile the module is off, although the thresholds and texts still
    // have their defaults. Once a setting object is there, a missing module_enabled counts as
    // true, as the next step shows.
    EXPECT_FALSE(config.moduleEnabled);
    EXPECT_EQ(config.title, QStringLiteral("常用800句练习"));
    // Two line breaks mean a description of three lines.
    EXPECT_EQ(config.description.count(u'\n'), 2);

    storeProfileSetting(Json{{"mastery_score_threshold", "85"}});
    config = SentenceSettingConfig::current();
    // The threshold is read leniently, from the text "85"; the keys missing from the object keep
    // their built-in values.
    EXPECT_EQ(config.masteryScoreThreshold, 85);
    EXPECT_EQ(config.stubbornPracticeCount, 2);
    EXPECT_EQ(config.stubbornAvgThreshold, 75);
    EXPECT_EQ(config.reviewScoreThreshold, 70);
    EXPECT_TRUE(config.moduleEnabled);
    EXPECT_EQ(config.title, QStringLiteral("常用800句练习"));

    // The profile may carry the setting as a text that holds the object.
    storeProfileSetting(Json(R"({"title":"每日一练","module_enabled":false})"));
    config = SentenceSettingConfig::current();
    EXPECT_EQ(config.title, QStringLiteral("每日一练"));
    EXPECT_FALSE(config.moduleEnabled);

    // A value of the wrong kind is not shown: the built-in settings stand.
    storeProfileSetting(Json{{"title", 5}, {"mastery_score_threshold", 60}});
    config = SentenceSettingConfig::current();
    // The 60 is valid by itself but is lost with the rest: the numeric title fails the whole read,
    // so the threshold goes back to 90 instead of being half applied.
    EXPECT_EQ(config.masteryScoreThreshold, 90);
    EXPECT_EQ(config.title, QStringLiteral("常用800句练习"));
}

TEST(SentenceModelsSettings, WritesItsSevenKeysInOrder) {
    const SentenceSettingConfig config =
        SentenceSettingConfig::fromJson(parsed(R"({"review_score_threshold":65.5})"));
    // One key is given and the other six are filled with defaults; 65.5 is rounded to 66. Inside
    // the raw literal \n is a backslash and an n, which is how dump escapes the line breaks of the
    // description.
    EXPECT_EQ(config.toJson().dump(),
              R"({"mastery_score_threshold":90,"stubborn_practice_count":2,)"
              R"("stubborn_avg_threshold":75,"review_score_threshold":66,"module_enabled":true,)"
              R"("title":"常用800句练习","description":"日常高频，简单好说\n每天20句，轻松练标准\n)"
              R"(基础常用，好学易记"})");
}

}  // namespace
}  // namespace sentence800
