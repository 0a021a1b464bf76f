/*
 * Moves the paper records between objects, full JSON, table rows and short forms, and checks which
 * fields each form keeps. Json is an ordered type, so comparing two objects also compares key
 * order. Single values are read leniently, with a default replacing what cannot be converted,
 * while lists with bad entries throw JsonConvertError. AiPaper also carries extra figures as JSON
 * text in ep, which setParamFromEp() spreads over the fields and the update methods write back.
 * Several tests check whether marks are shared or copied, since they are held by shared pointers.
 */
#include <gtest/gtest.h>

#include <functional>

#include <nlohmann/json.hpp>

#include "entity/ai_paper.h"
#include "entity/ai_paper_up.h"
#include "entity/article_pause_model.h"
#include "entity/dye_word_pin.h"
#include "entity/kt_online_param_model.h"
#include "entity/line_content_entity.h"
#include "entity/machine_test_instruction_sheet_model_entity.h"
#include "entity/test_subject.h"
#include "entity/word_dye_param.h"
#include "generated/json/base/json_convert.h"

using Json = nlohmann::ordered_json;

namespace {

// The keys come back in stored order, which allows a check of order alone where the values are
// expected to differ.
std::vector<std::string> paperRecordKeys(const Json& object) {
    std::vector<std::string> keys;
    for (const auto& item : object.items()) {
        keys.push_back(item.key());
    }
    return keys;
}

// Each position gets a mark of its own, so finding the same pointer in two places proves that it
// is shared.
DyeWordPinList paperRecordMarks(int count, const QString& word = QStringLiteral("字")) {
    DyeWordPinList marks;
    for (int i = 0; i < count; ++i) {
        auto mark = std::make_shared<DyeWordPin>();
        mark->word = word;
        marks.push_back(mark);
    }
    return marks;
}

TEST(PaperRecordAiPaper, WritesEveryKeyInOrderAndReadsBack) {
    AiPaper paper;
    const Json json = paper.toJson();
    EXPECT_EQ(json.size(), 90u);  // every field but the two kept in memory
    EXPECT_FALSE(json.contains("courseId"));
    EXPECT_FALSE(json.contains("topicSelectedTitle"));
    // The full JSON writes an unset field as null, while the row leaves its key out.
    EXPECT_TRUE(json["urlPath"].is_null());
    // The text is compared because Json treats 0 and 0.0 as equal; a score written as an integer
    // would slip through a comparison of values.
    EXPECT_EQ(json["score"].dump(), "0.0");
    EXPECT_EQ(paperRecordKeys(AiPaper::fromJson(json).toJson()), paperRecordKeys(json));
    EXPECT_EQ(AiPaper::fromJson(json).toJson(), json);

    const Json row = paper.toRow();
    EXPECT_FALSE(row.contains("urlPath"));  // no value, no column value
    EXPECT_FALSE(row.contains("terms"));
    EXPECT_EQ(row["version"], 13);
}

TEST(PaperRecordAiPaper, ReadsLenientlyAndFailsOnBadTerms) {
    const AiPaper paper =
        AiPaper::fromJson(Json::parse(R"({"version":"12","score":85,"terms":[1,"2",3.7]})"));
    EXPECT_EQ(paper.version, 12);
    EXPECT_EQ(paper.score, 85.0);
    // Entries convert one by one: the string "2" becomes 2, and 3.7 is cut to 3.
    EXPECT_EQ(paper.terms, (std::vector<int64_t>{1, 2, 3}));
    // terms is stricter than the single fields: one entry that is not a number, or a value that is
    // not a list, fails the whole record.
    EXPECT_THROW(AiPaper::fromJson(Json::parse(R"({"terms":["a"]})")), JsonConvertError);
    EXPECT_THROW(AiPaper::fromJson(Json::parse(R"({"terms":"1;2"})")), JsonConvertError);
    // Through jsonConvert the same failure comes back as an empty result, not an exception.
    EXPECT_FALSE(
        jsonConvert.convert(QStringLiteral("AiPaper"), Json::parse(R"({"terms":7})")).has_value());
}

TEST(PaperRecordAiPaper, AScoreMissingFromTheJsonIsMarkedAndStoredAsZero) {
    // A missing key and an explicit null both count as absent, while a real 0 does not.
    const struct {
        const char* json;
        bool absent;
    } cases[] = {
        {R"({"id":"p"})", true},
        {R"({"id":"p","score":null})", true},
        {R"({"id":"p","score":0})", false},
        {R"({"id":"p","score":61.5})", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.json);
        const AiPaper paper = AiPaper::fromJson(Json::parse(c.json));
        EXPECT_EQ(paper.scoreAbsent, c.absent);
        // The table and the written record keep a real score, 0 when it was missing.
        EXPECT_EQ(paper.toRow().at("score"), paper.score);
        EXPECT_EQ(paper.toJson().at("score"), paper.score);
        // The row always holds a score, so the mark does not survive storage: a paper read back
        // from the table looks like one that really scored 0.
        EXPECT_FALSE(AiPaper::fromRow(paper.toRow()).scoreAbsent);
    }
}

TEST(PaperRecordAiPaper, AppliesExtras) {
    AiPaper paper;
    paper.subIndex = 2;
    paper.contentName = QStringLiteral("短文");
    // 3.0 is accepted for a whole-number field, and the negative t2 leaves topicKeyWordTimes at 0.
    paper.ep = QStringLiteral(R"({"t1":3.0,"t2":-1,"t20":""})");
    paper.setParamFromEp();
    EXPECT_EQ(paper.topicPauseTimes, 3);
    EXPECT_EQ(paper.topicKeyWordTimes, 0);
    EXPECT_EQ(paper.articleTitle, QStringLiteral("短文"));

    // The extras are unchanged here, so subIndex alone decides that contentName no longer serves
    // as the title.
    paper.subIndex = 1;
    paper.setParamFromEp();
    EXPECT_EQ(paper.articleTitle, QString());

    AiPaper snr;
    // The deduction set here survives extras that are unset and extras with a negative snr; it is
    // replaced only once snr holds the usable value 2.
    snr.snrReduce = 1.5;
    snr.setParamFromEp();
    EXPECT_EQ(snr.snrReduce, 1.5);
    snr.ep = QStringLiteral(R"({"snr":-1})");
    snr.setParamFromEp();
    EXPECT_EQ(snr.snrReduce, 1.5);
    snr.ep = QStringLiteral(R"({"snr":2})");
    snr.setParamFromEp();
    EXPECT_EQ(snr.snrReduce, 2.0);
}

TEST(PaperRecordAiPaper, EpEditsKeepKeysInPlaceAndAppendNewOnes) {
    AiPaper paper{};
    paper.articlePauseCount = 4;
    paper.articleStandardPause = 6;
    // t6 is overwritten where it stands, t5 is added at the end and the unknown key x is kept.
    paper.ep = QStringLiteral(R"({"x":1,"t6":0})");
    paper.updateReadArticleEP();
    EXPECT_EQ(paper.ep, QStringLiteral(R"({"x":1,"t6":6,"t5":4})"));

    paper.topicPauseTimes = 2;
    // t2 keeps its 9 and its place, while the missing keys are appended as decimals.
    paper.ep = QStringLiteral(R"({"t2":9})");
    paper.updateTopicSpeakingEP();
    EXPECT_EQ(paper.ep, QStringLiteral(R"({"t2":9,"t1":2.0,"t3":0.0,"t4":0.0,"t7":0.0})"));

    // Unlike the two edits above, updateEP() writes its keys in a fixed order and drops snr. The
    // t3 and t20 already present are kept, and t1, t5 and t6 come from the fields set earlier in
    // this test.
    paper.ep = QStringLiteral(R"({"snr":1,"t20":"old","t3":5})");
    paper.updateEP();
    EXPECT_EQ(paper.ep,
              QStringLiteral(R"({"t1":2,"t2":0,"t3":5,"t4":0,"t5":4,"t6":6,"t7":0,"t20":"old"})"));

    paper.updateArticleTitle(QStringLiteral("新"));
    EXPECT_EQ(paper.articleTitle, QStringLiteral("新"));
    // The title has to reach both the field and t20 in the extras, or a later read of ep would
    // bring back the old one.
    EXPECT_EQ(paper.getEpParam(EpParam::t20), Json("新"));
}

TEST(PaperRecordAiPaper, BadExtrasFailWithConvertError) {
    // The first two are not a JSON object at all; the others are objects whose t1 or t20 has the
    // wrong kind of value.
    for (const char* ep : {"not json", "[1]", R"({"t1":"x"})", R"({"t20":3})"}) {
        AiPaper paper;
        paper.ep = QString::fromUtf8(ep);
        EXPECT_THROW(paper.setParamFromEp(), JsonConvertError) << ep;
    }
}

TEST(PaperRecordAiPaper, WritersOfBadExtrasFailAndKeepThem) {
    // std::function gives writers with different arguments one shape. updateSnrReduceBeforeSave
    // gets default engine parameters, whose deduction is switched off, and still has to reject bad
    // extras.
    const struct {
        const char* name;
        std::function<void(AiPaper&)> write;
    } writers[] = {
        {"updateEP", [](AiPaper& paper) { paper.updateEP(); }},
        {"updateArticleTitle",
         [](AiPaper& paper) { paper.updateArticleTitle(QStringLiteral("标题")); }},
        {"updateSnrReduceBeforeSave",
         [](AiPaper& paper) { paper.updateSnrReduceBeforeSave(KtOnlineParamModel{}); }},
        {"updateReadArticleEP", [](AiPaper& paper) { paper.updateReadArticleEP(3, 4); }},
        {"updateTopicSpeakingEP", [](AiPaper& paper) { paper.updateTopicSpeakingEP(); }},
    };
    for (const auto& writer : writers) {
        // "\"t1\"" is valid JSON but a plain string, so parsing alone is not enough to accept the
        // extras.
        for (const char* ep : {"not json", "[1]", "\"t1\""}) {
            AiPaper paper;
            paper.ep = QString::fromUtf8(ep);
            EXPECT_THROW(writer.write(paper), JsonConvertError) << writer.name << " " << ep;
            // ep has to stay untouched when a writer throws, so the caller loses nothing.
            EXPECT_EQ(paper.ep, QString::fromUtf8(ep)) << writer.name;
        }
    }
}

TEST(PaperRecordAiPaper, TextsAndLevels) {
    AiPaper paper;
    paper.subIndex = 3;
    paper.topicTitle.reset();
    EXPECT_EQ(paper.getSubTitle(), QString());
    paper.subIndex = 7;
    // A subIndex outside the known parts falls back to a general label.
    EXPECT_EQ(paper.getSubTitle(), QStringLiteral("测评得分"));
    // Engines 11 to 19 count as full; the neighbours 10 and 20 mark both ends of the range.
    for (const auto& [engine, full] :
         {std::pair{10, false}, {11, true}, {19, true}, {20, false}, {55, false}}) {
        paper.engine = engine;
        EXPECT_EQ(paper.isFull(), full) << engine;
    }
    // 80 is the lowest score that shows the share of users beaten. Just below it a recommendation
    // appears, and below 60 a hint to test again.
    paper.score = 80;
    paper.defeatPercent = 42;
    EXPECT_EQ(paper.getScoreBottomStr(), QStringLiteral("成绩击败了42%的用户"));
    paper.score = 79.99;
    EXPECT_EQ(paper.getScoreBottomStr(), QStringLiteral("推荐使用LirvoAPP提升"));
    paper.score = 59.99;
    EXPECT_EQ(paper.getScoreBottomStr(), QStringLiteral("分数异常？请尝试重测"));
    paper.score = 85;
    EXPECT_EQ(paper.getScoreForecastStr(), QStringLiteral("预估分数85.00分"));

    // At 177 seconds the short-duration text is chosen. The second pair passes that limit, so a
    // repetition rate above 80 can show its own text.
    paper.topicSpeakSec = 177;
    paper.topicRepetitionRate = 80;
    EXPECT_EQ(paper.getTopicResultEvaluate(),
              QStringLiteral("第四题[命题说话]未满3分钟，要重视起来。"));
    paper.topicSpeakSec = 178;
    paper.topicRepetitionRate = 80.5;
    EXPECT_EQ(paper.getTopicResultEvaluate(),
              QStringLiteral("第四题[命题说话]朗读范文或书面语过重，都会扣分。"));

    paper.termResult = QStringLiteral("12;180;3");
    EXPECT_EQ(paper.speed(), 180);
    AiPaper old;
    // In a paper of version 4 the same termResult yields no speed, and asking for the speed does
    // not fill terms either.
    old.version = 4;
    old.termResult = QStringLiteral("12;180;3");
    EXPECT_EQ(old.speed(), 0);
    EXPECT_FALSE(old.terms.has_value());

    paper.id = QStringLiteral("u_1");
    EXPECT_EQ(paper.topicAuName(), QStringLiteral("u_1_topic"));
    EXPECT_EQ(paper.getSubAuNameLine(2), QStringLiteral("u_1_article"));
    paper.type = 0;
    EXPECT_EQ(paper.upUrlPath(QStringLiteral("https://h/")),
              QStringLiteral("https://h/zeltest/test_org/"));
    // An unset type is not treated as 0: it leads to a different folder.
    paper.type.reset();
    EXPECT_EQ(paper.upUrlPath(QStringLiteral("https://h/")),
              QStringLiteral("https://h/zeltest/test_org_bc/"));
}

TEST(PaperRecordAiPaperUp, PostedMapsHoldTheirKeys) {
    AiPaper paper;
    // Both fields are cleared so that the posted map has to supply its own fallbacks, 55 and an
    // empty text.
    paper.engine.reset();
    paper.regionTestIndex.reset();
    const AiPaperUp exam = AiPaperUp::fromAiPaper(paper, std::nullopt);
    const Json posted = exam.toJson(false);
    EXPECT_EQ(posted.size(), 56u);
    EXPECT_EQ(posted["engine"], 55);
    EXPECT_EQ(posted["auFormat"], "mp3");
    EXPECT_EQ(posted["version"], 13);
    EXPECT_EQ(posted["regionTestIndex"], "");
    // The absent detail id is still posted, as null, whereas courseId is left out altogether when
    // no course is given.
    EXPECT_TRUE(posted["duxueStudentTaskDetailId"].is_null());
    EXPECT_FALSE(posted.contains("courseId"));

    AiPaperUpCourse course;
    // With a course the map grows from 56 to 65 keys, and an unset courseId is then posted as
    // null.
    const Json normal = AiPaperUp::fromAiPaper(paper, 7, course).toJson(true);
    EXPECT_EQ(normal.size(), 65u);
    EXPECT_EQ(normal["contentIndex"], 0);
    EXPECT_TRUE(normal["courseId"].is_null());
    EXPECT_EQ(normal["removeType"], 1);
    EXPECT_EQ(exam.toJson().size(), 62u);
    // Read back, an absent contentIndex takes the constructor's 0; the keys stay in order.
    const Json back = AiPaperUp::fromJson(exam.toJson()).toJson();
    // Only the keys are compared, because the absent contentIndex comes back as 0 and the values
    // therefore differ.
    EXPECT_EQ(paperRecordKeys(back), paperRecordKeys(exam.toJson()));
    EXPECT_EQ(back["contentIndex"], 0);

    // A version given as text converts, an unreadable score falls back to 0.0, and testSource
    // takes its default since the JSON does not name it.
    const AiPaperUp read = AiPaperUp::fromJson(Json::parse(R"({"version":"13","score":"abc"})"));
    EXPECT_EQ(read.version, 13);
    EXPECT_EQ(read.score, 0.0);
    EXPECT_EQ(read.testSource, QStringLiteral("pc"));
}

TEST(PaperRecordDyeWordPin, ThreeFormsRoundTrip) {
    DyeWordPin mark;
    mark.word = QStringLiteral("你好");
    mark.pinyin = QStringLiteral("nǐ,hǎo");
    mark.index = 3;
    mark.score = 85;
    mark.recTone = QStringLiteral("3,3");
    const Json json = mark.toJson();
    EXPECT_EQ(json.size(), 31u);
    // recTone is set above but belongs to the short form only, so the full JSON loses it.
    EXPECT_FALSE(json.contains("recTone"));
    EXPECT_EQ(json["score"].dump(), "85.0");
    EXPECT_EQ(DyeWordPin::fromJson(json).toJson(), json);

    const Json row = mark.toRow();
    // In the table the index is stored as chapterIndex and booleans as 0 or 1, so a row has to be
    // read with fromJsonDB and not fromJson.
    EXPECT_EQ(row["chapterIndex"], 3);
    EXPECT_EQ(row["isAccent"], 0);
    const DyeWordPin fromRow = DyeWordPin::fromJsonDB(row);
    EXPECT_EQ(fromRow.index, 3);
    EXPECT_EQ(fromRow.consonantScore, QStringLiteral("0"));

    const Json oss = mark.toJsonOss();
    // The short form leaves out fields that were not set, so this list also shows what was filled
    // in above.
    EXPECT_EQ(paperRecordKeys(oss), (std::vector<std::string>{"w", "p", "sc", "rt"}));
    const DyeWordPin fromOss = DyeWordPin::fromJsonOss(
        Json::parse(R"({"w":"好","p":"hao3","testIndex":2,"co":90,"rt":"3"})"));
    // The tone digit is removed from "hao3" on reading. The numeric co becomes the text "90", and
    // the rhyme score, which is not given, becomes "0".
    EXPECT_EQ(fromOss.pinyin, QStringLiteral("hao"));
    EXPECT_EQ(fromOss.index, 2);
    EXPECT_EQ(fromOss.consonantScore, QStringLiteral("90"));
    EXPECT_EQ(fromOss.rhymeScore, QStringLiteral("0"));
    EXPECT_EQ(fromOss.recTone, QStringLiteral("3"));
}

TEST(PaperRecordDyeWordPin, ShortFormCases) {
    // A punctuation mark is reduced to its word, without times or scores.
    DyeWordPin comma;
    comma.word = QStringLiteral("，");
    EXPECT_EQ(comma.toJsonOss(), Json::parse(R"({"w":"，"})"));
    // A mark without a word is written as "*" with zero times and score. As a frequent word it
    // gets a different set of keys, so readers cannot expect the same ones in both cases.
    DyeWordPin none;
    EXPECT_EQ(none.toJsonOss(), Json::parse(R"({"w":"*","s":0,"e":0,"sc":0})"));
    EXPECT_EQ(none.toJsonOss({.isFrequentWord = true}),
              Json::parse(R"({"w":"*","p":"","s":0,"we":2,"c":0})"));
    DyeWordPin word;
    word.word = QStringLiteral("好");
    word.newPinyin = QStringLiteral("hao");
    word.score = 70;
    word.consonantScore = QStringLiteral("80");
    word.recRhyme = QStringLiteral("ao");
    // Without scores, the 70 and the consonant score "80" are left out, while the recognised rhyme
    // is still written.
    EXPECT_EQ(word.toJsonOss({.needScore = false}), Json::parse(R"({"w":"好","rr":"ao"})"));
}

TEST(PaperRecordDyeWordPin, CopiesAndGetters) {
    DyeWordPin mark;
    mark.crt = QStringLiteral("111");
    mark.recTone = QStringLiteral("3");
    // Neither method makes a complete duplicate: copy() loses crt and keeps recTone, and
    // deepCopy() does the reverse. Swapping one for the other silently changes which fields
    // survive.
    EXPECT_FALSE(mark.copy().crt.has_value());
    EXPECT_TRUE(mark.copy().recTone.has_value());
    EXPECT_TRUE(mark.deepCopy().crt.has_value());
    EXPECT_FALSE(mark.deepCopy().recTone.has_value());

    // A single 1 anywhere in pinDye makes the whole word wrong.
    for (const auto& [pinDye, correct] :
         {std::pair{"000,001", false}, {"000,000", true}, {"", true}}) {
        mark.pinDye = QString::fromUtf8(pinDye);
        EXPECT_EQ(mark.isPinCorrect(), correct) << pinDye;
    }
    mark.word = QStringLiteral("你好");
    mark.pinyin = QStringLiteral("nǐ,hǎo");
    // dye has one digit per syllable, and a 2 blanks its syllable. The comma belongs to the
    // syllable after it, so "20" gives ",hǎo" while "02" gives "nǐ" without a comma.
    mark.dye = QStringLiteral("20");
    EXPECT_EQ(mark.getWrongPin(), QStringLiteral(",hǎo"));
    mark.dye = QStringLiteral("02");
    EXPECT_EQ(mark.getWrongPin(), QStringLiteral("nǐ"));
    mark.dye = QStringLiteral("0000");  // more digits than syllables
    EXPECT_EQ(mark.getWrongPin(), QStringLiteral("nǐ,hǎo"));
    // The end lies before the start, and the duration is held at 0 instead of becoming -300.
    mark.start = 1500;
    mark.ending = 1200;
    EXPECT_EQ(mark.getDuration(), 0);
}

TEST(PaperRecordTestSubject, SplitsMarksIntoParts) {
    // An amountPerPar of 0 has the constructor work it out, here 25 marks for one part. texts then
    // holds the joined text first, followed by one entry per mark, 26 in all.
    TestSubject item({.encode = 100, .count = 1, .amountPerPar = 0, .dwps = paperRecordMarks(25)});
    EXPECT_EQ(item.amountPerPar, 25);
    ASSERT_EQ(item.texts.size(), 26u);
    // Encode 100 puts a 。 after every ten characters, and the last incomplete group gets none.
    EXPECT_EQ(item.texts[0],
              QString(10, u'字') + u'。' + QString(10, u'字') + u'。' + QString(5, u'字'));
    ASSERT_EQ(item.dyeWordPinSs.size(), 1u);
    EXPECT_EQ(item.dyeWordPinSs[0][3], item.dyeWordPins[3]);  // the same mark

    // Encode 101 puts a 。 after every character, the last one included.
    TestSubject each({.encode = 101, .count = 1, .amountPerPar = 0, .dwps = paperRecordMarks(2)});
    EXPECT_EQ(each.texts[0], QStringLiteral("字。字。"));

    // The amount is rounded up: 10 marks in 3 parts give 4 per part, so the parts hold 4, 4 and 2.
    TestSubject three({.count = 3, .amountPerPar = 0, .dwps = paperRecordMarks(10)});
    EXPECT_EQ(three.amountPerPar, 4);
    ASSERT_EQ(three.dyeWordPinSs.size(), 3u);
    EXPECT_EQ(three.dyeWordPinSs[2].size(), 2u);

    // Rounding up can use up the marks early: 5 marks in 4 parts give 2 per part, so the parts
    // hold 2, 2, 1 and 0. The empty part is kept, so the number of parts still equals count.
    TestSubject past({.count = 4, .amountPerPar = 0, .dwps = paperRecordMarks(5)});
    ASSERT_EQ(past.dyeWordPinSs.size(), 4u);
    EXPECT_EQ(past.dyeWordPinSs[2].size(), 1u);
    EXPECT_TRUE(past.dyeWordPinSs[3].empty());

    // A count of 0 must not lead to a division by zero. It gives no parts, and texts holds five
    // entries for five marks.
    TestSubject zero({.count = 0, .amountPerPar = 0, .dwps = paperRecordMarks(5)});
    EXPECT_TRUE(zero.dyeWordPinSs.empty());
    EXPECT_EQ(zero.texts.size(), 5u);

    TestSubject passage({.type = 2, .count = 1, .amountPerPar = 0, .dwps = paperRecordMarks(5)});
    EXPECT_TRUE(passage.texts.empty());
    EXPECT_EQ(TestSubject({.encode = 5}).typeFrom, 2);
    // The same encode 5 is accepted with default parameters, so the throw comes from the
    // unreadable switch text.
    EXPECT_THROW(TestSubject({.encode = 5}, {.specialMaterialSwitch = QStringLiteral("x")}),
                 std::invalid_argument);
}

TEST(PaperRecordTestSubject, RoundTripsWithLinesAndFailsOnBadLists) {
    TestSubject item({.count = 1, .amountPerPar = 0, .dwps = paperRecordMarks(3)});
    item.index = 0;
    item.testChars.emplace_back();
    item.paragraphs = std::vector<std::vector<LineContentEntity>>{
        {LineContentEntity::wordPins(item.dyeWordPins)}};
    const Json json = item.toJson();
    EXPECT_EQ(json["score"].dump(), "0.0");
    const TestSubject read = TestSubject::fromJson(json);
    EXPECT_EQ(read.toJson(), json);
    EXPECT_TRUE(read.isOver());
    EXPECT_EQ(read.testChars[0].shengMu[14], QStringLiteral("zh"));

    // Each text breaks a different level: an object in place of a list, a number in place of a
    // mark, a null line inside a paragraph, and a list in place of a character record.
    for (const char* bad : {R"({"dyeWordPins":{}})", R"({"dyeWordPins":[1]})",
                            R"({"paragraphs":[[null]]})", R"({"testChars":[[]]})"}) {
        EXPECT_THROW(TestSubject::fromJson(Json::parse(bad)), JsonConvertError) << bad;
        EXPECT_FALSE(
            jsonConvert.convert(QStringLiteral("TestSubject"), Json::parse(bad)).has_value());
    }
}

TEST(PaperRecordLine, CopiesAreIndependentAndUnlit) {
    LineContentEntity line = LineContentEntity::wordPins(paperRecordMarks(1));
    line.isLight = true;
    line.state = 3;
    line.title = QStringLiteral("《题》");
    const LineContentEntity copy = line.copy();
    // The highlight and the state describe the original on screen and are reset in the copy, while
    // content such as the title is kept.
    EXPECT_FALSE(copy.isLight);
    EXPECT_EQ(copy.state, 0);
    EXPECT_EQ(copy.title, line.title);
    // copy is const, yet its marks can be changed through their pointers. The original keeps 字
    // because copy() makes new marks instead of sharing them.
    copy.wordList[0]->word = QStringLiteral("改");
    EXPECT_EQ(line.wordList[0]->word, QStringLiteral("字"));
    EXPECT_EQ(LineContentEntity().toJson().size(), 11u);
    EXPECT_EQ(LineContentEntity::fromJson(line.toJson()).toJson(), line.toJson());
}

TEST(PaperRecordSmall, WordDyeParamAndSheets) {
    // An empty object has to read as the defaults; a field without its own fallback would break
    // this equality.
    EXPECT_EQ(WordDyeParam::fromJson(Json::object()), WordDyeParam());
    EXPECT_EQ(WordDyeParam::fromJson(Json::parse(R"({"orangeScore":85})")).orangeScore, 85.0);
    EXPECT_EQ(WordDyeParam().toJson().size(), 22u);
    EXPECT_EQ(WordDyeParam().toJson()["orangeScore"].dump(), "80.0");

    const auto sheet = MachineTestInstructionSheetModelEntity::fromJson(Json::object());
    // Missing items stay null when written back, while an empty list stays an empty list, so the
    // two remain distinguishable.
    EXPECT_TRUE(sheet.toJson()["items"].is_null());
    EXPECT_EQ(MachineTestInstructionSheetModelEntity::fromJson(Json::parse(R"({"items":[]})"))
                  .items->size(),
              0u);
    // One entry that is not a record fails the whole sheet and is not skipped.
    EXPECT_THROW(
        MachineTestInstructionSheetModelEntity::fromJson(Json::parse(R"({"items":["x"]})")),
        JsonConvertError);
}

TEST(PaperRecordSmall, ArticlePauseNeedsEveryField) {
    const auto data = ArticlePauseModelData::fromJson(
        Json::parse(R"({"id":"3","param1":1,"param2":"2.0","segmentationUrl":"u","title":"t"})"));
    // The id arrives as the text "3" and is converted to a number.
    EXPECT_EQ(*data.id, 3);
    EXPECT_EQ(data.toJson()["param2"].dump(), "2.0");
    const auto partial = ArticlePauseModelData::fromJson(Json::parse(R"({"id":1})"));
    // Reading accepts a partial record without complaint; the gap shows up only when the record is
    // written. Callers therefore have to expect the exception from toJson().
    EXPECT_THROW(partial.toJson(), UnsetFieldError);
    const auto answer = ArticlePauseModel::fromJson(Json::parse(R"({"success":true})"));
    // An answer without data reads normally as well, and asking for the value is what throws.
    EXPECT_THROW(answer.data.value(), UnsetFieldError);
}

}  // namespace
