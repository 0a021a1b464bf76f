/*
 * Covers the pinyin helpers in StringUtils: writing a tone as a digit, splitting at blanks,
 * spotting erhua and applying tone changes to words. The tone changes depend on word lists that
 * come from a reader passed by the caller, from the loaded online parameters or from built-in
 * values. The last two tests follow that choice, first with a counting reader, then with an
 * OnlineParamUtil placed in a test context and loaded from a canned reply. The loading has to
 * finish before the readings are compared, since StringUtils is given no reader there.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include <QCoroTask>

#include <nlohmann/json.hpp>

#include "framework/app_context.h"
#include "service/online_args/online_param_util.h"
#include "support/test_app_context.h"
#include "utils/string_utils.h"

namespace {

// Takes the reply by value so that the coroutine frame owns its own copy and does not depend on
// the caller's string while suspended.
QCoro::Task<std::optional<QString>> answerWith(QString reply) {
    co_return reply;
}

TEST(PinyinToneForms, PassageFormOfASyllable) {
    // The form is trimmed, lower case, with ü as v and the tone digit last; 0 marks a syllable
    // without a tone. A digit already present wins over the tone mark and moves to the end, so lǚ4
    // gives lv4, not lv3, and 3hao gives hao3. A lone r becomes er:1. A combining macron is not
    // read as a tone mark: it stays in the text and 0 is added.
    const struct {
        const char* input;
        const char* expected;
    } cases[] = {
        {"hǎo", "hao3"},  {" HǍO ", "hao3"}, {"r", "er:1"},  {"R", "er:1"},
        {"lǜ", "lv4"},    {"lü", "lv0"},     {"nǚ", "nv3"},  {"hao3", "hao3"},
        {"3hao", "hao3"}, {"de", "de0"},     {"ér", "er2"},  {"huār", "huar1"},
        {"", "0"},        {"lüè", "lve4"},   {"lǚ4", "lv4"}, {"m\u0304", "m\u03040"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(StringUtils::removeToneAndAddNumber1(QString::fromUtf8(c.input)),
                  QString::fromUtf8(c.expected))
            << c.input;
    }
}

// Wide, no-break and next-line spaces (U+3000, U+00A0, U+0085) stay inside a run, which a split on
// Unicode white space would break. Neighbouring blanks count as one separator, so no empty runs
// appear.
TEST(PinyinToneForms, SyllablesPartAtAsciiBlanksOnly) {
    const struct {
        const char16_t* text;
        QStringList runs;
    } cases[] = {
        {u"", {}},
        {u" \t\n\v\f\r ", {}},
        {u"hǎo", {QStringLiteral("hǎo")}},
        {u"  nǐ \t hǎo\r\n", {QStringLiteral("nǐ"), QStringLiteral("hǎo")}},
        {u"a\u3000b\u00a0c\u0085d", {QString::fromUtf16(u"a\u3000b\u00a0c\u0085d")}},
        {u"x y", {QStringLiteral("x"), QStringLiteral("y")}},
    };
    for (const auto& c : cases) {
        const QString text = QString::fromUtf16(c.text);
        EXPECT_EQ(StringUtils::splitAtBlanks(text), c.runs) << text.toStdString();
    }
}

TEST(PinyinToneForms, ErhuaSyllables) {
    // Plain er is a syllable of its own and gives false, yet ér with its tone mark gives true: the
    // exception holds for the unmarked spelling alone.
    const struct {
        const char* syllable;
        bool erhua;
    } cases[] = {{"huār", true}, {"r", true}, {"er", false},  {"ér", true},
                 {"hǎo", false}, {"", false}, {"diǎnr", true}};
    for (const auto& c : cases) {
        EXPECT_EQ(StringUtils::isRTone(QString::fromUtf8(c.syllable)), c.erhua) << c.syllable;
    }
}

TEST(PinyinToneForms, TheWordListsAreReadAtEveryUseAndReplacedWhole) {
    int reads = 0;
    nlohmann::ordered_json param = nlohmann::ordered_json::object();
    // Captures by reference, so a new value assigned to param reaches the next call, and reads
    // counts how often the lists are fetched.
    const auto read = [&] {
        ++reads;
        return param;
    };
    // An object without the lists exempts nothing: 一流 changes like any word.
    EXPECT_EQ(
        StringUtils::toneChangePinyin(QStringLiteral("yī,liú"), QStringLiteral("一流"), true, read),
        QStringLiteral("yì,liú"));
    // Underscores separate the words; the surrounding blanks and the empty items of the doubled
    // underscore do no harm. 一流 is now exempt and keeps yī, while 纸老 lets both syllables before hǔ
    // rise to the second tone.
    param = {{"noToneChangeWords", " _一流__ "}, {"tone333ChangeWords", "纸老"}};
    EXPECT_EQ(
        StringUtils::toneChangePinyin(QStringLiteral("yī,liú"), QStringLiteral("一流"), true, read),
        QStringLiteral("yī,liú"));
    EXPECT_EQ(StringUtils::toneChangePinyin(QStringLiteral("zhǐ,lǎo,hǔ"), QStringLiteral("纸老虎"),
                                            true, read),
              QStringLiteral("zhí,láo,hǔ"));
    // Three calls, three reads: a result kept between calls would leave the count lower and miss a
    // changed list.
    EXPECT_EQ(reads, 3);
    // The built-in lists stand while no remote value is wired.
    EXPECT_EQ(StringUtils::toneChangePinyin(QStringLiteral("yī,liú"), QStringLiteral("一流")),
              QStringLiteral("yī,liú"));
    EXPECT_EQ(
        ToneChangeWords::fromParam(StringUtils::toneChangeParam()).thirdToneDoubleWordList,
        (QStringList{QStringLiteral("展览"), QStringLiteral("洗脸"), QStringLiteral("草稿"),
                     QStringLiteral("领导"), QStringLiteral("雨伞"), QStringLiteral("老虎")}));
    // A number in place of the text yields an empty list, not an exception and not the built-in
    // words.
    const ToneChangeWords notTexts = ToneChangeWords::fromParam({{"noToneChangeWords", 5}});
    EXPECT_TRUE(notTexts.yiBuToneSkipWordList.isEmpty());
    EXPECT_TRUE(notTexts.thirdToneDoubleWordList.isEmpty());
}

// Once the remote parameters are loaded their lists replace the built-in ones whole; a value
// that is no JSON object keeps the built-in lists instead of breaking every reading.
TEST(PinyinToneForms, TheRemoteListsReplaceTheBuiltInOnesOnceLoaded) {
    // 一流 shows which lists are in force: yì means no exemption, yī means it is listed. 一样 becomes
    // yi2 in every row, which shows that tone changes still run when 一流 is exempt.
    const struct {
        const char* value;
        const char* yiLiu;
        const char* passage;  // of 一流(yī liú)一样(yī yàng)
    } cases[] = {
        {"{}", "yì,liú", "一(yi4)流(liu2),一(yi2)样(yang4)"},
        {R"({"noToneChangeWords":"_一流_"})", "yī,liú", "一(yi1)流(liu2),一(yi2)样(yang4)"},
        {"", "yī,liú", "一(yi1)流(liu2),一(yi2)样(yang4)"},
        {"not json", "yī,liú", "一(yi1)流(liu2),一(yi2)样(yang4)"},
        {"[1]", "yī,liú", "一(yi1)流(liu2),一(yi2)样(yang4)"},
    };
    for (const auto& c : cases) {
        // A new context for each row keeps the lists loaded by one row from deciding the next.
        TestAppContext test;
        // The parameter is JSON text inside a JSON string, so the reply stays well formed even
        // when the value itself does not parse.
        const nlohmann::ordered_json args{{"state", "successful"},
                                          {"params", {{"tone_change_param", c.value}}}};
        const QString reply = QString::fromStdString(args.dump());
        // Both lambdas hold their own copy of the reply, so neither depends on how long the loop's
        // variable lives.
        OnlineParamUtil& util = test.context().state<OnlineParamUtil>([reply] {
            return std::make_unique<OnlineParamUtil>(OnlineParamHosts{}, OnlineParamTargets{},
                                                     [reply] { return answerWith(reply); });
        });
        // Loading succeeds for the unusable values too; they are turned down later, when the word
        // lists are read.
        ASSERT_TRUE(QCoro::waitFor(util.initOnlineArgs())) << c.value;
        EXPECT_EQ(StringUtils::toneChangePinyin(QStringLiteral("yī,liú"), QStringLiteral("一流")),
                  QString::fromUtf8(c.yiLiu))
            << c.value;
        EXPECT_EQ(StringUtils::processSubtitle(QStringLiteral("一流(yī liú)一样(yī yàng)")),
                  QString::fromUtf8(c.passage))
            << c.value;
    }
}

}  // namespace
