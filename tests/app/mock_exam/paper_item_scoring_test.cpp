/*
 * Checks how a TestSubject turns engine scores for spoken characters into marks, averages and
 * totals. Engine characters (TestChar) go into dyePhonemeMulti for single characters and words, or
 * dyePhonemeArt for passages and topics; both adjust the tone scores in place, write digits and
 * texts into the item's shared DyeWordPin marks and return an average. Many expected numbers
 * follow from three steps in order: a tone factor with a cap of 100, the part weights 0.4, 0.4 and
 * 0.2, then the strict thresholds. As a pass changes its input and its item, the cases mostly
 * build fresh ones.
 */
#include <gtest/gtest.h>

#include "entity/kt_online_param_model.h"
#include "entity/score_log.h"
#include "entity/test_subject.h"
#include "generated/json/base/dart_number.h"
#include "support/clog_tail.h"
#include "support/machine_exam_log.h"

namespace {

// An empty optional means that the engine gave no score for the part, which is not the same as a
// score of zero; the loss check below depends on the difference. Fields other than the three
// scores keep their defaults.
TestChar paperItemChar(std::optional<double> consonant, std::optional<double> rhyme,
                       std::optional<double> tone) {
    TestChar c;
    c.consonantScore = consonant;
    c.rhymeScore = rhyme;
    c.toneScore = tone;
    return c;
}

TEST(PaperItemDye, ThresholdsAreStrictAndPassagesUseTheirOwn) {
    const std::pair<double, const char*> cases[] = {
        {80.01, "0"}, {80, "1"}, {60.01, "1"}, {60, "2"}, {std::nan(""), "2"}};
    TestSubject item;
    // The scores sit on and just above each limit: 80.01 gives "0" but 80 gives "1", and 60.01
    // gives "1" but 60 gives "2". NaN fails every comparison and so falls through to "2".
    for (const auto& [score, digit] : cases) {
        EXPECT_EQ(item.score2dye(score), QString::fromUtf8(digit)) << score;
    }
    // score2dye() is not a pure lookup: each "2" also raises wrongCount, here for 60 and for NaN.
    EXPECT_EQ(item.wrongCount, 2);

    TestSubject passage(TestSubjectSetup{.type = 2});
    passage.orangeScore3 = 90;
    passage.redScore3 = 70;
    // With the usual limit of 80, 85 would give "0"; the passage limit of 90 makes it "1". The
    // call also copies the passage limits into orangeScore and redScore, which the next two lines
    // read.
    EXPECT_EQ(passage.score2dye(85), QStringLiteral("1"));
    EXPECT_EQ(passage.orangeScore, 90);
    EXPECT_EQ(passage.redScore, 70);
}

TEST(PaperItemDye, LostCharacters) {
    TestChar flagged = paperItemChar(90, 90, 90);
    flagged.isLoss = true;
    EXPECT_TRUE(TestSubject::isLoss(flagged));
    EXPECT_TRUE(TestSubject::isLoss(paperItemChar(0, 0, 0)));
    // Three zeros count as lost only if all three are present, so a missing tone score keeps the
    // character.
    EXPECT_FALSE(TestSubject::isLoss(paperItemChar(0, 0, std::nullopt)));
    EXPECT_FALSE(TestSubject::isLoss(paperItemChar(0, 0, 1)));
}

TEST(PaperItemMarks, MarksOfTheCurrentPart) {
    DyeWordPinList marks;
    for (int i = 0; i < 10; ++i) {
        marks.push_back(std::make_shared<DyeWordPin>(DyeWordPin::fromWord(QStringLiteral("字"))));
    }
    // Marks are shared pointers, so comparing them checks identity: getShowWords() must hand out
    // the item's own marks, not copies. With one mark per part, index 3 gives marks[3], and index
    // 10 is past the last of the ten and gives an empty list.
    TestSubject single(TestSubjectSetup{.type = 0, .count = 10, .amountPerPar = 1, .dwps = marks});
    single.index = 3;
    ASSERT_EQ(single.getShowWords().size(), 1u);
    EXPECT_EQ(single.getShowWords()[0], marks[3]);  // the item's own mark
    single.index = 10;
    EXPECT_TRUE(single.getShowWords().empty());

    TestSubject whole(TestSubjectSetup{.type = 0, .count = 1, .amountPerPar = 0, .dwps = marks});
    EXPECT_EQ(whole.getShowWords(), marks);

    // Without an amount per part, the ten marks are split over three parts with the size rounded
    // up: 4, 4 and 2. Index 2 therefore starts at mark 8 and has two left.
    TestSubject parts(TestSubjectSetup{.type = 0, .count = 3, .amountPerPar = 0, .dwps = marks});
    EXPECT_EQ(parts.getShowWords().size(), 4u);  // no index: the first part
    parts.index = 2;
    EXPECT_EQ(parts.getShowWords().size(), 2u);
}

TEST(PaperItemReading, CountsTimesAndSpeeds) {
    TestSubject item;
    EXPECT_EQ(item.getReadSpeed(), 0);  // nothing read in the initial second
    item.addRealReadCount(10);
    item.addRealReadTime(4);
    // The speed of the last stretch uses only its own count and time: 10 characters in 4 seconds
    // make 150 a minute. The overall speed also includes the initial second, so it is lower.
    EXPECT_EQ(item.getReadSpeedSub(), 150);
    EXPECT_EQ(item.getReadSpeed(), 120);  // 10 characters over 1 + 4 seconds
    item.addRealReadCount(1);
    item.addRealReadTime(7);
    EXPECT_EQ(item.realReadCount, 11);
    EXPECT_EQ(item.realReadTime, 12);
    // One character in 7 seconds is 8.57 a minute, rounded to 9. A stretch of zero seconds gives 0
    // below instead of a division by zero.
    EXPECT_EQ(item.getReadSpeedSub(), 9);
    item.addRealReadTime(0);
    EXPECT_EQ(item.getReadSpeedSub(), 0);

    item.addScore(80);
    item.addScore(5.5);
    // subScore holds the last score added, while score keeps the running sum.
    EXPECT_EQ(item.subScore, 5.5);
    EXPECT_EQ(item.score, 85.5);

    const auto timed = [](std::optional<int64_t> start, std::optional<int64_t> end) {
        TestChar c;
        c.start = start;
        c.end = end;
        return c;
    };
    // The time runs from the first start that is not zero to the last end: 9950 - 1200 = 8750 ms,
    // cut to 8 whole seconds. In the next line the leading character starts at 0 and is skipped,
    // with the same result; if every start is 0, or there are no characters, the time is 0.
    EXPECT_EQ(TestSubject::getTestTime({timed(1200, 3000), timed(5000, 9950)}), 8);
    EXPECT_EQ(TestSubject::getTestTime({timed(0, 500), timed(1200, 9950)}), 8);
    EXPECT_EQ(TestSubject::getTestTime({timed(0, 500), timed(0, 9950)}), 0);
    EXPECT_EQ(TestSubject::getTestTime({}), 0);

    item.setupTestId(QStringLiteral("u1"), 1700000000000123);
    EXPECT_EQ(item.id, QStringLiteral("u1_1700000000000123"));
    item.diaclog();
    EXPECT_EQ(item.errorDialogTimes, 0);
    item.setCalculateWordGroupScore();
    EXPECT_EQ(item.calculateWordGroupScore, true);
}

TEST(PaperItemPhonemes, SumsByCategory) {
    TestSubject item;
    TestChar c = paperItemChar(90, 80, 70);
    c.score = 84;
    // Each digit from 1 to 6 names a slot, the digit less one. "1" and "2" add the character's
    // whole score of 84 to the first two slots; "0", "x" and "7" add nothing. The last slot takes
    // the tone score of 70.
    item.getPhonemeScoreFromTypesAndSyll(QStringLiteral("12,0x7"), c);
    EXPECT_EQ(item.phonemeScores, (std::vector<double>{84, 84, 0, 0, 0, 70}));
    EXPECT_EQ(item.phonemeCounts, (std::vector<int64_t>{1, 1, 0, 0, 0, 1}));

    TestChar low = c;
    low.score = 5;  // at the loss score: not counted
    item.getPhonemeScoreFromTypesAndSyll(QStringLiteral("3"), low);
    TestChar lost = c;
    lost.isLoss = true;
    item.getPhonemeScoreFromTypesAndSyll(QStringLiteral("3"), lost);
    // Neither the low nor the lost character changed a count, so the tone slot is skipped for them
    // as well.
    EXPECT_EQ(item.phonemeCounts, (std::vector<int64_t>{1, 1, 0, 0, 0, 1}));

    TestSubject coded;
    TestChar zhang = paperItemChar(90, 80, 70);
    zhang.score = 84;
    zhang.isLoss = false;
    zhang.consonant = QStringLiteral("zh");
    zhang.rhyme = QStringLiteral("ang");
    // Here the codes come from the sounds: "zh" gives 1 and "ang" gives 2. Unlike the call with
    // given codes, each slot receives the score of its own part, 90 and 80, not the whole score.
    EXPECT_EQ(coded.getOneWordTypeStr(zhang), QStringLiteral("12"));
    EXPECT_EQ(coded.phonemeScores, (std::vector<double>{90, 80, 0, 0, 0, 70}));
    TestChar ni = zhang;
    ni.consonant = QStringLiteral("n");
    ni.rhyme = QStringLiteral("i");
    ni.isLoss.reset();  // an unknown loss flag does not accumulate
    EXPECT_EQ(coded.getOneWordTypeStr(ni), QStringLiteral("35"));
    EXPECT_EQ(coded.phonemeCounts, (std::vector<int64_t>{1, 1, 0, 0, 0, 1}));
    TestChar none = zhang;
    none.consonant = QStringLiteral("y");
    none.rhyme.reset();
    // When neither part has a class, the code is "0" and not an empty text.
    EXPECT_EQ(coded.getOneWordTypeStr(none), QStringLiteral("0"));
}

// One score for all three parts makes the weighted score equal to it whenever the tone is left
// unchanged. No start or end is set, which the passage and topic cases do without.
TestChar paperItemSpoken(const char* cn, double part, std::optional<int64_t> tone = 1) {
    TestChar c = paperItemChar(part, part, part);
    c.cn = QString::fromUtf8(cn);
    c.tone = tone;
    return c;
}

DyeWordPinList paperItemWords(std::initializer_list<const char*> words) {
    DyeWordPinList marks;
    for (const char* word : words) {
        marks.push_back(
            std::make_shared<DyeWordPin>(DyeWordPin::fromWord(QString::fromUtf8(word))));
    }
    return marks;
}

TEST(PaperItemPassage, PunctuationKeepsItsMarksAndCharactersStayInStep) {
    const KtOnlineParamModel engine;
    TestSubject item(TestSubjectSetup{
        .encode = 100, .type = 2, .count = 1, .dwps = paperItemWords({"来", "，", "了"})});
    // Two engine characters face three marks: the comma takes none, so the second character must
    // land on the third mark.
    std::vector<TestChar> chars{paperItemSpoken("来", 90, 2), paperItemSpoken("了", 70, 0)};
    chars[1].toneScore = 50;
    const MachineExamLog log;
    const double average = item.dyePhonemeArt(chars, engine);
    EXPECT_DOUBLE_EQ(chars[1].toneScore.value(), 65);  // neutral tone x 1.3
    // The second character's tone was raised before weighting: 70 x 0.4 + 70 x 0.4 + 65 x 0.2 =
    // 69. The returned value is the average over two characters, not three marks, while item.score
    // holds the sum of 159.
    EXPECT_DOUBLE_EQ(average, (90 + 69) / 2.0);
    EXPECT_DOUBLE_EQ(item.score, 159);
    EXPECT_EQ(item.dyeWordPins[0]->dye, QStringLiteral("0"));
    EXPECT_FALSE(item.dyeWordPins[1]->dye.has_value());
    EXPECT_EQ(item.dyeWordPins[2]->dye, QStringLiteral("1"));
    EXPECT_EQ(item.dyeWordPins[2]->toneScore, QStringLiteral("65.0"));
    // One log entry per scored character; the comma writes none.
    EXPECT_EQ(log.entries().size(), 2u);

    TestChar third = paperItemSpoken("好", 65, 3);
    std::vector<TestChar> capped{third};
    TestSubject single(TestSubjectSetup{.type = 2, .count = 1, .dwps = paperItemWords({"好"})});
    // A third tone is raised by 1.65 here: 65 x 1.65 = 107.25, which the cap brings down to 100.
    single.dyePhonemeArt(capped, engine);
    EXPECT_EQ(capped[0].toneScore, 100);  // 107.25 capped
    TestChar er = paperItemSpoken("儿", 50, 0);
    std::vector<TestChar> kept{er};
    TestSubject erItem(TestSubjectSetup{.type = 2, .count = 1, .dwps = paperItemWords({"儿"})});
    erItem.dyePhonemeArt(kept, engine);
    // The neutral tone factor is not applied to this character; with it the score would be 65.
    EXPECT_EQ(kept[0].toneScore, 50);
}

TEST(PaperItemPassage, AfterThePauseMarkNothingCounts) {
    TestSubject item(
        TestSubjectSetup{.type = 2, .count = 1, .dwps = paperItemWords({"我", "//", "们", "好"})});
    std::vector<TestChar> chars{paperItemSpoken("我", 90), paperItemSpoken("/", 0),
                                paperItemSpoken("/", 0), paperItemSpoken("们", 10)};
    // Just the first character enters the average; the 10 after the pause mark would pull it down
    // to 50. The mark is a single entry in the item but two engine characters, one for each slash.
    EXPECT_DOUBLE_EQ(item.dyePhonemeArt(chars, KtOnlineParamModel{}), 90);
    EXPECT_EQ(item.dyeWordPins[2]->dye, QStringLiteral("0"));
    // This mark has no engine character at all, yet everything after the pause mark is given "0",
    // and nothing there is counted as wrong.
    EXPECT_EQ(item.dyeWordPins[3]->dye, QStringLiteral("0"));
    EXPECT_EQ(item.wrongCount, 0);
}

TEST(PaperItemPassage, TopicItemsGetOneMarkPerCharacter) {
    TestSubject topic(TestSubjectSetup{.type = 3});
    std::vector<TestChar> chars{paperItemSpoken("我", 90), paperItemSpoken("们", 50),
                                paperItemSpoken("好", 70)};
    topic.dyePhonemeArt(chars, KtOnlineParamModel{});
    // The topic item started without marks, so the pass creates them from the engine's characters,
    // with their texts and digits.
    ASSERT_EQ(topic.dyeWordPins.size(), 3u);
    EXPECT_EQ(topic.dyeWordPins[1]->word, QStringLiteral("们"));
    EXPECT_EQ(topic.dyeWordPins[1]->dye, QStringLiteral("2"));
    EXPECT_EQ(topic.dyeWordPins[2]->dye, QStringLiteral("1"));

    TestSubject quiet(TestSubjectSetup{.type = 3});
    std::vector<TestChar> none;
    EXPECT_EQ(quiet.dyePhonemeArt(none, KtOnlineParamModel{}), 0);  // no division by zero

    TestSubject unscored(
        TestSubjectSetup{.encode = 101, .type = 2, .count = 1, .dwps = paperItemWords({"来"})});
    unscored.subScore = 42;
    std::vector<TestChar> one{paperItemSpoken("来", 90)};
    // With this encode the pass still colours the mark, but it returns the subScore set beforehand
    // instead of 90 and adds nothing to the score.
    EXPECT_EQ(unscored.dyePhonemeArt(one, KtOnlineParamModel{}), 42);
    EXPECT_EQ(unscored.score, 0);
    EXPECT_EQ(unscored.dyeWordPins[0]->dye, QStringLiteral("0"));

    // Malformed weights and factors read their built-in values.
    KtOnlineParamModel broken;
    broken.test_ratio = QStringLiteral("0.4_x_0.2");
    broken.coefficient_tone_0 = QStringLiteral("much");
    const auto averageWith = [&chars](const KtOnlineParamModel& engine) {
        TestSubject fresh(TestSubjectSetup{.type = 3});
        // The pass writes adjusted tone scores back into its input, so each call gets its own copy
        // and both averages start from the same values.
        std::vector<TestChar> copy = chars;
        return fresh.dyePhonemeArt(copy, engine);
    };
    EXPECT_DOUBLE_EQ(averageWith(broken), averageWith(KtOnlineParamModel{}));
}

TEST(PaperItemReading, ReadToTheEnd) {
    const KtOnlineParamModel engine;
    TestSubject words(TestSubjectSetup{.type = 1});
    // For words the check looks at the last 70 characters. With 69 there are too few to judge, so
    // even an all-zero reading is accepted.
    EXPECT_TRUE(words.isReadOk(std::vector<TestChar>(69, paperItemChar(0, 0, 0)), engine));
    std::vector<TestChar> chars(100, paperItemChar(0, 0, 0));
    // With 100 characters the window covers indexes 30 to 99, so index 29 lies just outside. One
    // part above zero at index 30, here only the tone, is enough.
    chars[29] = paperItemChar(50, 0, 0);
    EXPECT_FALSE(words.isReadOk(chars, engine));
    chars[30] = paperItemChar(0, 0, 1);
    EXPECT_TRUE(words.isReadOk(chars, engine));

    TestSubject passage(TestSubjectSetup{.type = 2});
    std::vector<TestChar> marked(100, paperItemChar(0, 0, 0));
    marked[80].cn = QStringLiteral("/");
    marked[81].cn = QStringLiteral("/");
    marked[85] = paperItemChar(90, 90, 90);  // after the mark: not examined
    marked[9] = paperItemChar(90, 90, 90);   // before the window
    EXPECT_FALSE(passage.isReadOk(marked, engine));
    // For a passage the window ends at the pause mark: the 70 characters before index 80 are 10 to
    // 79. Index 10 is the first that counts, and a score of 1 will do.
    marked[10] = paperItemChar(1, 0, 0);
    EXPECT_TRUE(passage.isReadOk(marked, engine));
}

TEST(PaperItemReading, ClassWeightedPartScores) {
    KtOnlineParamModel engine;
    // The lists hold a different factor at each place, so an expected value tells which class was
    // chosen: "zh" reads the second entry, 10 x 2 = 20, and "q" the fifth, 10 x 5 = 50. An initial
    // without a class uses the single ratio, 10 x 0.5 = 5.
    engine.test_consonant_score_ratio = QStringLiteral("1_2_3_4_5_6");
    engine.consonant_score_ratio = QStringLiteral("0.5");
    engine.test_rhyme_score_ratio = QStringLiteral("2_3_4_5_6_7");
    engine.test_tone_score_ratio = QStringLiteral("1_2_3_4");
    engine.tone_score_ratio = QStringLiteral("0.1");
    const std::pair<const char*, double> consonants[] = {
        {"b", 10}, {"zh", 20}, {"r", 40}, {"q", 50}, {"k", 60}, {"y", 5}, {"", 5}};
    for (const auto& [initial, expected] : consonants) {
        TestChar c = paperItemChar(10, 10, 10);
        c.consonant = QString::fromUtf8(initial);
        EXPECT_DOUBLE_EQ(TestSubject::getConsonantScoreByRatio(c, engine), expected) << initial;
    }
    TestChar c = paperItemChar(10, 10, 10);
    c.rhyme = QStringLiteral("ang");
    // This rhyme is in the first class, whose factor in the list is 2.
    EXPECT_DOUBLE_EQ(TestSubject::getRhymeScoreByRatio(c, engine), 20);
    c.tone = 3;
    // A tone picks its entry by number, so tone 3 reads the third, 10 x 3. Without a tone the
    // single ratio of 0.1 applies.
    EXPECT_DOUBLE_EQ(TestSubject::getToneScoreByRatio(c, engine), 30);
    c.tone.reset();
    EXPECT_DOUBLE_EQ(TestSubject::getToneScoreByRatio(c, engine), 1);
    // A list too short for the tone reads the built-in list ("1_1_1_1").
    engine.test_tone_score_ratio = QStringLiteral("1_2");
    c.tone = 4;
    EXPECT_DOUBLE_EQ(TestSubject::getToneScoreByRatio(c, engine), 10);
    c.tone = 2;
    // The same short list is still used for a tone it does reach: its second entry gives 10 x 2.
    EXPECT_DOUBLE_EQ(TestSubject::getToneScoreByRatio(c, engine), 20);
}

TestChar paperItemTimed(const char* cn, int64_t tone, double consonant, double rhyme,
                        double toneScore, int64_t start, int64_t end) {
    TestChar c = paperItemChar(consonant, rhyme, toneScore);
    c.cn = QString::fromUtf8(cn);
    c.tone = tone;
    c.start = start;
    c.end = end;
    // Set to false, not left empty, because a character with an unknown loss flag adds nothing to
    // the phoneme totals.
    c.isLoss = false;
    return c;
}

TEST(PaperItemWords, SingleCharactersTakeOneEngineCharacterEach) {
    const KtOnlineParamModel engine;
    DyeWordPinList pins = paperItemWords({"好", "你", "吗", "了"});
    pins[0]->type = QStringLiteral("35");
    TestSubject item(TestSubjectSetup{.type = 0, .count = 1, .dwps = pins});
    std::vector<TestChar> chars{
        paperItemTimed("好", 3, 90, 90, 70, 100, 400),
        paperItemTimed("你", 1, 95, 95, 95, 500, 800),
        paperItemTimed("吗", 1, 100, 70, 100, 900, 1200),
    };
    // The high scores stay, so the digit "4" below can only come from the flag.
    chars[1].isLoss = true;
    const MachineExamLog log;
    const double average = item.dyePhonemeMulti(chars, engine);

    EXPECT_EQ(chars[0].toneScore, 100);  // 70 x 1.65 capped
    // The weights apply after the cap: 90 x 0.4 + 90 x 0.4 + 100 x 0.2 = 92.
    EXPECT_DOUBLE_EQ(chars[0].score.value(), 92);
    EXPECT_EQ(pins[0]->dye, QStringLiteral("0"));
    // One digit each for consonant, rhyme and tone, in that order.
    EXPECT_EQ(pins[0]->pinDye, QStringLiteral("000"));
    EXPECT_EQ(pins[0]->consonantScore, QStringLiteral("90.0"));
    EXPECT_EQ(pins[0]->tone, QStringLiteral("3"));
    EXPECT_EQ(pins[0]->start, 100);
    EXPECT_EQ(pins[0]->ending, 400);
    EXPECT_EQ(pins[0]->type, QStringLiteral("35"));  // the paper's codes are kept
    EXPECT_EQ(pins[1]->dye, QStringLiteral("4"));    // lost, whatever its score
    EXPECT_EQ(pins[2]->pinDye, QStringLiteral("010"));
    EXPECT_EQ(pins[2]->dye, QStringLiteral("1"));  // 88 gives "0", the flawed final "1"
    EXPECT_FALSE(pins[3]->dye.has_value());        // no engine character left
    EXPECT_EQ(item.charScoreUps.size(), 3u);
    // The lost character still counts with its 95 in the average and the sum. The fourth mark,
    // left without an engine character, does not enter the divisor.
    EXPECT_DOUBLE_EQ(average, (92 + 95 + 88) / 3.0);
    EXPECT_DOUBLE_EQ(item.score, 92 + 95 + 88);
    EXPECT_EQ(item.phonemeCounts[2], 1);  // "3" of the code 35
    EXPECT_EQ(log.entries().size(), 3u);
}

TEST(PaperItemWords, WordsGatherPerCharacterTexts) {
    const KtOnlineParamModel engine;
    DyeWordPinList pins = paperItemWords({"你好", "好人"});
    pins[0]->pinyin = QStringLiteral("nǐ,hǎo");
    pins[0]->type = QStringLiteral("12,35");
    pins[1]->pinyin = QStringLiteral("hǎo,rén");
    TestSubject item(TestSubjectSetup{.type = 1, .count = 1, .dwps = pins});
    std::vector<TestChar> chars{
        paperItemTimed("你", 3, 85, 72.5, 60, 1000, 1300),
        paperItemTimed("好", 3, 80, 80, 60, 1300, 1600),
        paperItemTimed("好", 3, 90, 90, 60, 0, 300),
        paperItemTimed("人", 2, 90, 90, 90, 1200, 1500),
    };
    item.dyePhonemeMulti(chars, engine);
    // The pair is read from the mark's pinyin, where both syllables carry the third tone. In a
    // word the factor is 1.5, not the 1.65 of single characters, and a third tone outside a pair
    // stays as it is.
    EXPECT_EQ(chars[0].toneScore, 90);  // third-tone pair: 60 x 1.5
    EXPECT_EQ(chars[2].toneScore, 60);  // 好人 has no pair
    // These texts grow character by character and keep a comma after the last value, while pinDye
    // has commas only between its groups. A reader that splits them must allow for the empty last
    // piece.
    EXPECT_EQ(pins[0]->consonantScore, QStringLiteral("85.0,80.0,"));
    EXPECT_EQ(pins[0]->rhymeScore, QStringLiteral("72.5,80.0,"));
    EXPECT_EQ(pins[0]->tone, QStringLiteral("3,3,"));
    // For the first character only the rhyme of 72.5 falls under the limit. The second has 80
    // twice, which is not above 80, so both digits are "1"; the raised tone of 90 gives "0" in
    // each group.
    EXPECT_EQ(pins[0]->pinDye, QStringLiteral("010,110"));
    EXPECT_EQ(pins[0]->type, QStringLiteral("12,35"));
    EXPECT_EQ(pins[0]->start, 1000);
    EXPECT_EQ(pins[0]->ending, 1600);
    EXPECT_EQ(pins[1]->start, 900);  // 1500 - 300 x 2: the first character starts at 0
    // The first character keeps its tone of 60, so it has 72 + 12 = 84; the word's score is the
    // mean of its characters, 87.
    EXPECT_DOUBLE_EQ(pins[1]->score.value(), (84 + 90) / 2.0);

    KtOnlineParamModel wide;
    wide.switch_tone33_new = QStringLiteral("on");
    DyeWordPinList again = paperItemWords({"好人"});
    again[0]->pinyin = QStringLiteral("hǎo,rén");
    TestSubject computed(TestSubjectSetup{.type = 1, .count = 1, .dwps = again});
    computed.typeFrom = 1;
    std::vector<TestChar> two{paperItemTimed("好", 3, 90, 90, 60, 0, 300),
                              paperItemTimed("人", 2, 90, 90, 60, 300, 600)};
    two[0].consonant = QStringLiteral("h");
    two[0].rhyme = QStringLiteral("ao");
    two[1].consonant = QStringLiteral("r");
    two[1].rhyme = QStringLiteral("en");
    computed.dyePhonemeMulti(two, wide);
    // With the switch on, the word is flagged though only its first syllable has the third tone,
    // and the factor reaches the second character too: 60 x 1.5 = 90.
    EXPECT_EQ(two[1].toneScore, 90);  // every character of a flagged word
    // The mark had no codes, so they are worked out from the sounds: "h" and "ao" give 35, "r" and
    // "en" give 12.
    EXPECT_EQ(again[0]->type, QStringLiteral("35,12"));
}

TEST(PaperItemWords, GroupScoresAndFailedWords) {
    DyeWordPinList pins = paperItemWords({"天地", "上下"});
    TestSubject group(TestSubjectSetup{.type = 1, .count = 1, .dwps = pins});
    group.setCalculateWordGroupScore();
    std::vector<TestChar> chars{paperItemTimed("天", 1, 90, 90, 90, 0, 300),
                                paperItemTimed("地", 4, 90, 90, 90, 300, 600),
                                paperItemTimed("上", 4, 70, 70, 70, 600, 900),
                                paperItemTimed("下", 4, 70, 70, 70, 900, 1200)};
    // The two words score 90 and 70, and the result is the mean over the words.
    EXPECT_DOUBLE_EQ(group.dyePhonemeMulti(chars, KtOnlineParamModel{}), 80);

    DyeWordPinList words = paperItemWords({"天地", "上"});
    words[0]->score = 12;
    TestSubject failing(TestSubjectSetup{.type = 1, .count = 1, .dwps = words});
    std::vector<TestChar> untimed{paperItemTimed("天", 1, 90, 90, 90, 0, 300),
                                  paperItemTimed("上", 4, 50, 50, 50, 600, 900)};
    // The first word now fails on its very first character, which has no start time.
    untimed[0].start.reset();
    failing.dyePhonemeMulti(untimed, KtOnlineParamModel{});
    EXPECT_EQ(words[0]->score, 12);  // kept
    EXPECT_EQ(words[0]->dye, QString());
    EXPECT_EQ(words[1]->word, QStringLiteral("上"));
    // The next mark takes the character at which the word failed.
    EXPECT_FALSE(words[1]->start.has_value());
    // The 90 belongs to the first engine character: a failed word uses up none, so the next mark
    // takes it. The low character after it is never reached, which is why wrongCount stays at 0
    // below.
    EXPECT_DOUBLE_EQ(words[1]->score.value(), 90);
    EXPECT_EQ(words[1]->dye, QStringLiteral("0"));
    EXPECT_EQ(failing.wrongCount, 0);

    TestSubject wrong(TestSubjectSetup{.type = 0, .count = 1, .dwps = paperItemWords({"错"})});
    std::vector<TestChar> low{paperItemTimed("错", 4, 50, 50, 50, 0, 300)};
    wrong.dyePhonemeMulti(low, KtOnlineParamModel{});
    // Each digit "2" from score2dye() raises the count, so a single bad character adds more than
    // one.
    EXPECT_EQ(wrong.wrongCount, 4);  // three part digits and the character's own
}

TEST(PaperItemWords, AWordEndsWithItsLastMarkedCharacter) {
    const struct {
        const char* type;  // of the mark; null for none
        size_t spoken;     // engine characters there are
        int64_t ending;
    } cases[] = {
        {nullptr, 3, 900},  // two type entries do not cut the word short
        {"12,35,4", 3, 900},
        {"12", 3, 900},
        {nullptr, 2, 600},  // the characters ran out: the last one marked
    };
    for (const auto& c : cases) {
        DyeWordPinList pins = paperItemWords({"图书馆"});
        if (c.type) {
            pins[0]->type = QString::fromLatin1(c.type);
        }
        TestSubject item(TestSubjectSetup{.type = 1, .count = 1, .dwps = pins});
        std::vector<TestChar> chars{paperItemTimed("图", 2, 90, 90, 90, 100, 300),
                                    paperItemTimed("书", 1, 90, 90, 90, 300, 600),
                                    paperItemTimed("馆", 3, 90, 90, 90, 600, 900)};
        // Cuts the list to the characters this row has; with two left, the word must end at 600,
        // the end of the second.
        chars.resize(c.spoken);
        item.dyePhonemeMulti(chars, KtOnlineParamModel{});
        EXPECT_EQ(pins[0]->start, 100) << (c.type ? c.type : "none");
        EXPECT_EQ(pins[0]->ending, c.ending) << (c.type ? c.type : "none") << " " << c.spoken;
    }

    // The last character needs its time span; a middle one does not.
    DyeWordPinList pins = paperItemWords({"图书馆"});
    TestSubject untimed(TestSubjectSetup{.type = 1, .count = 1, .dwps = pins});
    std::vector<TestChar> chars{paperItemTimed("图", 2, 90, 90, 90, 100, 300),
                                paperItemTimed("书", 1, 90, 90, 90, 300, 600),
                                paperItemTimed("馆", 3, 90, 90, 90, 600, 900)};
    chars[1].end.reset();
    untimed.dyePhonemeMulti(chars, KtOnlineParamModel{});
    EXPECT_EQ(pins[0]->ending, 900);
    EXPECT_DOUBLE_EQ(pins[0]->score.value(), 90);
    // The same mark is marked a second time, now without an end for its last character. The word
    // fails as a whole, so the score planted on the next line must survive.
    chars[2].end.reset();
    pins[0]->score = 7;
    untimed.dyePhonemeMulti(chars, KtOnlineParamModel{});
    EXPECT_EQ(pins[0]->score, 7);  // the failed word keeps the score it had
}

TEST(PaperItemMarks, APassThatMarksNothingGivesZeroAndSaysSo) {
    // Created before the passes so that it catches their log lines; the check at the end expects
    // one line per pass, in the order of the calls.
    const ClogTail tail;
    std::vector<TestChar> none;
    TestSubject characters(
        TestSubjectSetup{.type = 0, .count = 1, .dwps = paperItemWords({"好", "人"})});
    EXPECT_EQ(characters.dyePhonemeMulti(none, KtOnlineParamModel{}), 0.0);
    TestSubject group(TestSubjectSetup{.type = 1, .count = 1});
    group.setCalculateWordGroupScore();
    // This item has neither marks nor characters, so the group average has no words to divide by
    // and must come out as 0, not NaN.
    EXPECT_EQ(group.dyePhonemeMulti(none, KtOnlineParamModel{}), 0.0);
    TestSubject passage(
        TestSubjectSetup{.type = 2, .count = 1, .dwps = paperItemWords({"好", "。"})});
    EXPECT_EQ(passage.dyePhonemeArt(none, KtOnlineParamModel{}), 0.0);
    TestSubject topic(TestSubjectSetup{.type = 3});
    EXPECT_EQ(topic.dyePhonemeArt(none, KtOnlineParamModel{}), 0.0);

    EXPECT_EQ(tail.linesWith(QStringLiteral("nothing marked")),
              QStringList({"dyePhonemeMulti: nothing marked, the average is 0",
                           "dyePhonemeMulti: nothing marked, the average is 0",
                           "dyePhonemeArt: nothing marked, the average is 0",
                           "dyePhonemeArt: nothing marked, the average is 0"}));
}

TEST(PaperItemWords, APolyphoneReadWellEnoughGetsFullToneMarks) {
    const struct {
        const char* word;
        bool switchOn;
        double consonant;
        double rhyme;
        double toneAfter;
    } cases[] = {
        {"和", true, 80, 80, 100},
        {"和", true, 80, 79.9, 40},
        {"和", false, 95, 95, 40},
        {"天", true, 95, 95, 40},  // no polyphone
    };
    // The limit of 80 is inclusive here, unlike the one for the digits: 80 and 80 lift the tone
    // from 40 to 100, while a rhyme of 79.9 leaves it. Good parts alone are not enough: the switch
    // must be on and the word known as a polyphone.
    for (const auto& c : cases) {
        TestSubject item(TestSubjectSetup{.type = 0, .count = 1, .dwps = paperItemWords({c.word})});
        std::vector<TestChar> chars{paperItemTimed(c.word, 2, c.consonant, c.rhyme, 40, 0, 300)};
        TestSubjectMarkingSwitches switches;
        switches.multiPinyinToneScoreForceTrue = c.switchOn;
        switches.isPolyphonic = [](const QString& word) { return word == u"和"; };
        item.dyePhonemeMulti(chars, KtOnlineParamModel{}, switches);
        EXPECT_EQ(chars[0].toneScore, c.toneAfter) << c.word << " " << c.rhyme << " " << c.switchOn;
        // The mark stores the score as text in Dart's form, with a decimal place even for whole
        // numbers, so it is compared through the same conversion: 100 becomes "100.0".
        EXPECT_EQ(item.dyeWordPins[0]->toneScore, dart::doubleToString(c.toneAfter)) << c.word;
    }
}

}  // namespace
