/*
 * Pins down the feedback sentences that PhonemeUtils builds from an exam paper, its marked
 * characters and the settings in KtOnlineParamModel. Most tests run a table of cases at and around
 * the score bounds and compare the whole text, then break a setting and check that only the
 * sentence depending on it disappears. The smaller builders are tested first; getProblemSummaries,
 * which lines up their results, comes last. A helper checks that the marks in the texts are
 * properly paired, as the coloured-text view needs them to be.
 */
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include <QString>
#include <QStringList>

#include "entity/ai_paper.h"
#include "entity/kt_online_param_model.h"
#include "entity/train_params_entity.h"
#include "foundation/result_statistics_fixture.h"
#include "support/clog_tail.h"
#include "utils/score_result/ai_paper_phoneme_sub_class.h"

namespace {

// The spans of a text as the coloured-text view reads them: "<term>", "(video link)" and
// "[highlight]", never nested; everything else, curly braces included, is plain text. Fails
// the test for a mark without its partner.
QStringList markedSpans(const QString& text) {
    // A mark and its partner stand at the same position in the two strings, so comparing two
    // indexes is enough to tell whether they belong together: "(" is 1 in the first and ")" is 1
    // in the second.
    static const QString kOpen = QStringLiteral("<([");
    static const QString kClose = QStringLiteral(">)]");
    QStringList spans;
    // Position of the mark still waiting for its partner, or -1 when there is none.
    qsizetype open = -1;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const qsizetype opening = kOpen.indexOf(text[i]);
        const qsizetype closing = kClose.indexOf(text[i]);
        if (opening >= 0) {
            EXPECT_LT(open, 0) << "nested mark in " << text.toStdString();
            open = i;
        } else if (closing >= 0) {
            EXPECT_TRUE(open >= 0 && kOpen.indexOf(text[open]) == closing)
                << "unpaired mark in " << text.toStdString();
            // The span keeps both of its marks. In "a(bc)" the opening is at 1 and the closing at
            // 4, so mid(1, 4) gives "(bc)". A closing mark with nothing open has no start to cut
            // from and only fails the check above.
            if (open >= 0) {
                spans.append(text.mid(open, i - open + 1));
            }
            // Cleared after a wrong partner too, so one mistake does not fail each mark that
            // follows it.
            open = -1;
        }
    }
    EXPECT_LT(open, 0) << "unclosed mark in " << text.toStdString();
    return spans;
}

// Builds a category with only a name and an average score. An average of 0 stands for a category
// that was not scored, and the builders skip it when they look for the weakest one.
AiPaperPhonemeSubClass category(const char* name, int64_t averageScore) {
    return {QString::fromUtf8(name), QString(), {}, averageScore};
}

// Holds the settings that the tests change. googletest makes a new fixture object for each test,
// so a setting broken in one test is back at its default in the next; within one test a change
// stays until it is overwritten, which is why the broken settings usually come at the end.
class ResultFeedbackTextsTest : public ::testing::Test {
protected:
    // Built again at each call, so a change to engine or pauseTexts made before the call is part
    // of what the builder under test receives.
    MachineExamTextParams params() const { return {engine, 90, pauseTexts}; }
    // A paper whose three (or four) parts read at the normal speed and volume.
    static AiPaper normalPaper(bool withTopic = false) {
        AiPaper paper;
        // Decides whether the fourth part counts. Without a topic, speed4 and volume4 hold values
        // that are not meant to influence the summary.
        paper.topicChoose = withTopic ? 1 : 0;
        // Each part has a normal speed of its own: 80 is normal for the second part, while 180 is
        // normal for the third and fourth.
        paper.speed1 = 50;
        paper.speed2 = 80;
        paper.speed3 = 180;
        paper.speed4 = 180;
        paper.volume1 = paper.volume2 = paper.volume3 = paper.volume4 = 50;
        return paper;
    }

    KtOnlineParamModel engine;
    QString pauseTexts;
};

// Both functions take one level per question. 0 and 1 are too low, 2 is normal and 3 is too high.
// Level 4 throughout reads as unsteady for the volume but as fast for the speed, and levels that
// differ, such as 0, 2, 3, are unsteady for both. An empty list reads the same as all zeros.
TEST_F(ResultFeedbackTextsTest, VolumeAndSpeedParagraphs) {
    const QString quiet = PhonemeUtils::evaluateVolume({0, 0, 0});
    const QString slow = PhonemeUtils::evaluateSpeed({0, 0, 0});
    const struct {
        std::vector<int> levels;
        QString volume;
        QString speed;
    } cases[] = {
        {{}, quiet, slow},
        {{1, 1, 1, 1}, quiet, slow},
        {{2, 2, 2},
         "您的整体音量处于正常状态，请继续保持。",
         "您的整体语速正常，平缓适中，继续保持。"},
        {{3, 3, 3},
         "请注意，您的音量整体过曝噢，会导致无法听辨评分。请仔细调整麦克风与嘴巴的位置，不要太近。"
         "发"
         "声音高适中即可。",
         "请注意，您的整体语速偏快噢。会影响您的吐字归音，会导致评分过低。请及时调整语速，平缓适中"
         "即"
         "可。"},
        {{4, 4, 4},
         "请注意，您的音量呈现忽高忽低的现象。请仔细检查麦克风，调整固定好麦克风与嘴巴距离后不要拨"
         "弄；"
         "声音需清晰稳定，说话不要忽高忽低。",
         "请注意，您的整体语速较快噢。会影响您的吐字归音，会导致评分过低。请及时调整语速，平缓适中"
         "即"
         "可。"},
        {{0, 2, 3},
         "请注意，您的音量呈现忽高忽低的现象。请仔细检查麦克风，调整固定好麦克风与嘴巴距离后不要拨"
         "弄；"
         "声音需清晰稳定，说话不要忽高忽低。",
         "请注意，您的整体语速呈现忽快忽慢的现象，需要及时纠正。会影响您的吐字归音与词句的语流音变"
         "，造"
         "成分数不稳定。请稳定语速，不急不慢，平缓适中。"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(PhonemeUtils::evaluateVolume(c.levels), c.volume);
        EXPECT_EQ(PhonemeUtils::evaluateSpeed(c.levels), c.speed);
    }
    // The low texts in the table were taken from the functions themselves, so their openings are
    // checked here against fixed words.
    EXPECT_TRUE(quiet.startsWith(QStringLiteral("请注意，您的音量整体过低")));
    EXPECT_TRUE(slow.startsWith(QStringLiteral("请注意，您的整体语速偏慢噢")));
    EXPECT_EQ(PhonemeUtils::frequencyOfElement({2, 3, 2, 2}, 2), 3);
}

// A volume equal to a divider still belongs to the lower level. With the built-in dividers 15
// gives 0 and 16 gives 1, 35 gives 1 and 36 gives 2, 60 gives 2 and 61 gives 3.
TEST_F(ResultFeedbackTextsTest, VolumeLevelsByQuestion) {
    // Question index 2 gets dividers of its own, so the same volume of 21 is level 3 there but
    // level 1 for an index that falls back to the first question.
    engine.test_volume_dividers_2 = QStringLiteral("5_10_20");
    const struct {
        const char* dividers;  // for question 1, or null for the built-in ones
        int64_t volume;
        int64_t question;
        // Dividers are read from the lowest up, and a missing or unreadable one gives the normal
        // level 2 when it is reached. With "15_x_60" a volume of 10 is settled by the 15 and gives
        // 0, while 20 gets as far as the x and gives 2.
        int level;
    } cases[] = {
        {nullptr, 15, 0, 0},  {nullptr, 16, 0, 1},   {nullptr, 35, 0, 1},   {nullptr, 36, 0, 2},
        {nullptr, 60, 0, 2},  {nullptr, 61, 0, 3},   {nullptr, 15, 2, 2},   {nullptr, 21, 2, 3},
        {nullptr, 21, 7, 1},  // any other question reads the first question's dividers
        {"x_35_60", 1, 0, 2}, {"15_x_60", 10, 0, 0}, {"15_x_60", 20, 0, 2}, {"15_35", 70, 0, 2},
        {"15_35", 30, 0, 1},
    };
    for (const auto& c : cases) {
        // A copy for each case, so dividers set for one case do not reach the next and a null
        // leaves the built-in ones in place.
        KtOnlineParamModel set = engine;
        if (c.dividers) {
            set.test_volume_dividers_0 = QString::fromUtf8(c.dividers);
        }
        EXPECT_EQ(PhonemeUtils::getVolumeLevelByIndex(c.volume, c.question, set), c.level)
            << (c.dividers ? c.dividers : "built-in") << " " << c.volume << " q" << c.question;
    }
}

TEST_F(ResultFeedbackTextsTest, TheSpeedSummary) {
    // The paper comes in by value, so each case changes a copy and the normal paper stays as it is
    // for the cases after it.
    const auto volumes = [](AiPaper paper, int64_t v1, int64_t v2, int64_t v3) {
        paper.volume1 = v1;
        paper.volume2 = v2;
        paper.volume3 = v3;
        return paper;
    };
    const auto speeds = [](AiPaper paper, int64_t s1, int64_t s2, int64_t s3) {
        paper.speed1 = s1;
        paper.speed2 = s2;
        paper.speed3 = s3;
        return paper;
    };
    const AiPaper normal = normalPaper();
    AiPaper slowTopic = normalPaper(true);
    // With a topic the fourth speed joins the comparison: three normal parts and one slow one make
    // the pace unsteady.
    slowTopic.speed4 = 100;
    AiPaper noisy = volumes(normal, 10, 10, 10);
    noisy.snrReduce = 1.5;
    AiPaper noisyNormal = normal;
    noisyNormal.snrReduce = 1.5;
    AiPaper quietWithoutNoise = volumes(normal, 10, 10, 10);
    quietWithoutNoise.snrReduce = 0;
    // Advice added when the volumes are all low or differ from each other, but not when they are
    // all too loud. It has no full stop, since the summary adds one after its last part.
    const QString raise = QStringLiteral("，适当提高说话音量可获得更准确的评分哦");
    const struct {
        const char* what;
        AiPaper paper;
        // The noise remark needs both this switch and a noise value above 0: 1.5 without the
        // switch and the switch with 0 both leave it out. When the voice is quiet as well, the
        // noise remark comes before the advice to speak up.
        bool noiseSwitch;
        QString summary;
    } cases[] = {
        {"all normal", normal, false, "您的语速合适。"},
        {"all too loud: no advice to speak up", volumes(normal, 70, 70, 70), false,
         "您的语速合适。"},
        {"all too quiet", volumes(normal, 10, 10, 10), false, "您的语速合适" + raise + "。"},
        {"all rather quiet", volumes(normal, 20, 20, 20), false, "您的语速合适" + raise + "。"},
        {"volumes that differ", volumes(normal, 10, 50, 70), false, "您的语速合适" + raise + "。"},
        {"noise and too quiet", noisy, true,
         "您的语速合适，检测到环境噪音较大，请在安静的环境下测试，适当提高说话音量可获得更准确的评"
         "分哦"
         "。"},
        {"noise at a normal volume", noisyNormal, true,
         "您的语速合适，检测到环境噪音较大，请在安静的环境下测试以获得更准确的分数。"},
        {"noise without its switch", noisyNormal, false, "您的语速合适。"},
        {"the switch without noise", quietWithoutNoise, true, "您的语速合适" + raise + "。"},
        {"slow", speeds(normal, 20, 30, 100), false, "当前整体[语速偏慢]。"},
        {"rather slow", speeds(normal, 33, 50, 140), false, "当前整体[语速偏慢]。"},
        {"fast", speeds(normal, 70, 110, 210), false, "您的整体[语速偏快]。"},
        {"very fast", speeds(normal, 90, 140, 240), false, "您的整体[语速偏快]。"},
        {"speeds that differ", speeds(normal, 20, 80, 180), false,
         "您的[语速不稳定]，忽快忽慢，要注意控制。"},
        {"the topic's speed counts", slowTopic, false, "您的[语速不稳定]，忽快忽慢，要注意控制。"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Set in both directions for each case, because engine is shared by the whole loop and an
        // "on" would otherwise carry over.
        engine.snrReduceSwitch = c.noiseSwitch ? QStringLiteral("on") : QString();
        const QString summary = PhonemeUtils::getVolumeAndSpeakSpeedEvaluate(c.paper, {}, params());
        EXPECT_EQ(summary, c.summary);
        // The returned spans are not needed here; the call is made for its checks on the pairing
        // of marks.
        markedSpans(summary);
    }
    // The paragraph still names a too-loud paper as too loud.
    EXPECT_TRUE(PhonemeUtils::evaluateVolume({3, 3, 3}).contains(QStringLiteral("过曝")));

    // The log tail has to exist before the calls whose lines it counts. An unreadable speed
    // divider gives an empty summary, and the second identical call adds no second log line.
    const ClogTail log;
    engine.test_speed_dividers_2 = QStringLiteral("fast");
    EXPECT_EQ(PhonemeUtils::getVolumeAndSpeakSpeedEvaluate(normal, {}, params()), QString());
    EXPECT_EQ(PhonemeUtils::getVolumeAndSpeakSpeedEvaluate(normal, {}, params()), QString());
    EXPECT_EQ(log.linesWith(QStringLiteral("getVolumeAndSpeakSpeedEvaluate left out")).size(), 1);
}

// A paper whose passage took `readSeconds` and whose topic has `topicCharacters` characters.
struct PauseCase {
    const char* what;
    int64_t passagePauses;
    // The rating rests on passagePauses divided by this number. 30 of 10 is 3.0 and gives the
    // strongest "too many" text, 20 of 10 is 2.0 and gives the mildest, and 19 of 10 is fine.
    // Downwards 5 of 10 is still rated and 6 of 10 is not. With 0 there is nothing to divide by
    // and the passage is not rated.
    int64_t standardPauses;
    // Too few pauses are excused by a long reading: 2 of 10 is rated after 60 seconds but not
    // after 90, the number that params() passes on.
    int64_t readSeconds;
    int64_t topicCharacters;
    int64_t topicPauses;
    // When both questions lean the same way they share one phrase in the strongest wording, even
    // if neither would get it alone together with the other: 26 of 10 and 20 of 10 are milder
    // grades, yet the joint phrase says 过多. When they lean opposite ways, each keeps its own
    // phrase, joined by a comma.
    const char* phrase;
};

TEST_F(ResultFeedbackTextsTest, PausesOfThePassageAndTheTopic) {
    engine.pauseReduceSwitch = QStringLiteral("on");
    engine.topicPauseParam = QStringLiteral("5");  // 50 characters: 10 pauses expected
    const PauseCase cases[] = {
        {"passage: too many", 35, 10, 60, 0, 0, "第三题停顿次数过多"},
        {"passage: at three times", 30, 10, 60, 0, 0, "第三题停顿次数过多"},
        {"passage: many", 26, 10, 60, 0, 0, "第三题停顿次数偏多"},
        {"passage: slightly many", 20, 10, 60, 0, 0, "第三题停顿次数较多"},
        {"passage: rather many is fine", 19, 10, 60, 0, 0, ""},
        {"passage: too few", 2, 10, 60, 0, 0, "第三题停顿次数过少"},
        {"passage: too few, read for its full time", 2, 10, 90, 0, 0, ""},
        {"passage: few", 4, 10, 60, 0, 0, "第三题停顿次数偏少"},
        {"passage: slightly few", 5, 10, 60, 0, 0, "第三题停顿次数较少"},
        {"passage: half and more is fine", 6, 10, 60, 0, 0, ""},
        {"passage: no standard", 35, 0, 60, 0, 0, ""},
        {"topic: too many", 10, 10, 60, 50, 30, "第四题停顿次数过多"},
        {"topic: many", 10, 10, 60, 50, 25, "第四题停顿次数偏多"},
        {"topic: slightly many", 10, 10, 60, 50, 20, "第四题停顿次数较多"},
        {"topic: too few", 10, 10, 60, 50, 3, "第四题停顿次数过少"},
        {"topic: few", 10, 10, 60, 50, 4, "第四题停顿次数偏少"},
        {"topic: slightly few", 10, 10, 60, 50, 5, "第四题停顿次数较少"},
        {"topic: fine", 10, 10, 60, 50, 6, ""},
        {"both many", 26, 10, 60, 50, 20, "第三、四题停顿次数过多"},
        {"both few", 2, 10, 60, 50, 3, "第三、四题停顿次数过少"},
        {"one of each", 35, 10, 60, 50, 4, "第三题停顿次数过多，第四题停顿次数偏少"},
    };
    for (const PauseCase& c : cases) {
        SCOPED_TRACE(c.what);
        // Cases without topic characters run on a paper without a topic, so topicPauses plays no
        // part in them.
        AiPaper paper = normalPaper(c.topicCharacters > 0);
        paper.articlePauseCount = c.passagePauses;
        paper.articleStandardPause = c.standardPauses;
        paper.topicPauseTimes = c.topicPauses;
        DyeWordPinList marks{statisticsMark("我", "wǒ", 2, 80, "80", "80", "80"),
                             statisticsMark("们", "men", 2, 80, "80", "80", "80")};
        marks[0]->start = 1000;
        marks[0]->ending = 1500;
        marks[1]->start = 2000;
        // The reading time runs from the start of the first passage mark to the end of the last,
        // in milliseconds. For 60 seconds the last mark ends at 61000, and 61000 less the start at
        // 1000 gives 60000.
        marks[1]->ending = 1000 + c.readSeconds * 1000;
        for (int64_t i = 0; i < c.topicCharacters; ++i) {
            // Question index 3 is the topic. 50 characters make 100 marks here because of the
            // commas, yet the expected count stays 50 / 5 = 10 pauses.
            marks.push_back(statisticsMark("好", "hǎo", 3, 80, "80", "80", "80"));
            marks.push_back(statisticsMark("，", "", 3, 0, "", "", ""));  // not counted
        }
        EXPECT_EQ(PhonemeUtils::getPauseEvaluate(paper, marks, params()),
                  QString::fromUtf8(c.phrase));
    }
}

TEST_F(ResultFeedbackTextsTest, PauseTextsAndSwitches) {
    AiPaper paper = normalPaper();
    paper.articlePauseCount = 35;
    paper.articleStandardPause = 10;
    EXPECT_EQ(PhonemeUtils::getPauseEvaluate(paper, {}, params()), QString());  // switched off
    engine.pauseReduceSwitch = QStringLiteral("on");
    // The pause phrase goes into the speed sentence after a comma and before the closing full
    // stop; it is not a sentence of its own.
    EXPECT_EQ(PhonemeUtils::getVolumeAndSpeakSpeedEvaluate(paper, {}, params()),
              QStringLiteral("您的语速合适，第三题停顿次数过多。"));

    // The texts can be replaced one by one. A null or missing entry keeps the built-in wording,
    // and a number is used as its text, which gives "第三题3" below. The name of the question is put
    // in front either way.
    pauseTexts = QStringLiteral(R"({"pauseTooMany":"停得太多","pauseMany":null,"pauseFew":3})");
    EXPECT_EQ(PhonemeUtils::getPauseEvaluate(paper, {}, params()),
              QStringLiteral("第三题停得太多"));
    paper.articlePauseCount = 26;
    EXPECT_EQ(PhonemeUtils::getPauseEvaluate(paper, {}, params()),
              QStringLiteral("第三题停顿次数偏多"));
    paper.articlePauseCount = 4;
    EXPECT_EQ(PhonemeUtils::getPauseEvaluate(paper, {}, params()), QStringLiteral("第三题3"));
    // If the whole setting cannot be read, the built-in texts are used, so the rating itself is
    // not lost.
    pauseTexts = QStringLiteral("not json");
    EXPECT_EQ(PhonemeUtils::getPauseEvaluate(paper, {}, params()),
              QStringLiteral("第三题停顿次数偏少"));

    // An unreadable topic parameter switches the topic's rating off.
    AiPaper topic = normalPaper(true);
    topic.topicPauseTimes = 40;
    engine.topicPauseParam = QStringLiteral("often");
    EXPECT_EQ(PhonemeUtils::getPauseEvaluate(
                  topic, {statisticsMark("好", "hǎo", 3, 80, "", "", "")}, params()),
              QString());
}

TEST_F(ResultFeedbackTextsTest, TheToneSummary) {
    // Builds the five tones in a fixed order. Most cases give the neutral tone 0, which leaves it
    // out of the search for the weakest tone.
    const auto tones = [](int64_t first, int64_t second, int64_t third, int64_t fourth,
                          int64_t neutral) {
        return std::vector<AiPaperPhonemeSubClass>{
            category("第一声", first), category("第二声", second), category("第三声", third),
            category("第四声", fourth), category("轻声", neutral)};
    };
    const auto summary = [](std::optional<double> toneScore) {
        AiPaperPhoneme6V v;
        v.toneScore = toneScore;
        return v;
    };
    const struct {
        const char* what;
        std::vector<AiPaperPhonemeSubClass> tones;
        // Used only when the tones lie close together. In the cases that name a tone, best and
        // worst are 10 points apart and this score is ignored; at 80 to 82 it picks the sentence.
        // A score equal to a grade falls into the lower band, so 90 gets the same text as 88. A
        // weakest neutral tone gives no text and does not fall back to this score.
        std::optional<double> toneScore;
        QString text;
    } cases[] = {
        {"the third tone far behind", tones(80, 72, 70, 74, 0), 88,
         "[三声]调值不够，找到先抑再扬的感觉。"},
        {"the first tone far behind", tones(70, 80, 80, 80, 0), 88,
         "[一声]调值不够，高起高走保持平稳。"},
        {"the second", tones(80, 70, 80, 80, 0), 88, "[二声]调值不够，发音结束时要拉到最高。"},
        {"the fourth", tones(80, 80, 80, 70, 0), 88, "[四声]调值不够，发音结束要落到底。"},
        {"the neutral tone weakest", tones(70, 75, 80, 85, 60), 88, ""},
        {"close together, by the paper's tone score", tones(80, 81, 81, 82, 0), 88,
         "[声调]要再加强，每个声调注意调值到位。"},
        {"above the first grade", tones(80, 81, 81, 82, 0), 95.5, "声调发音表现不错!继续保持。"},
        {"above the second", tones(80, 81, 81, 82, 0), 95, "声调发音表现不错!继续保持。"},
        {"at the second", tones(80, 81, 81, 82, 0), 90, "[声调]要再加强，每个声调注意调值到位。"},
        {"at the third", tones(80, 81, 81, 82, 0), 85, "[声调]错误较多，起伏和调值都不够。"},
        {"at the fourth", tones(80, 81, 81, 82, 0), 80, "[声调]错误较严重，建议利用手势辅助练习。"},
        {"at the last", tones(80, 81, 81, 82, 0), 60,
         "[声调]问题严重，建议先把声调和字对应上，看拼音，增加识记。"},
        {"three tones with a score", tones(80, 81, 0, 82, 0), 60, ""},
        {"no tone score", tones(80, 81, 81, 82, 0), std::nullopt, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QString text = PhonemeUtils::getToneEvaluate(c.tones, summary(c.toneScore), engine);
        EXPECT_EQ(text, c.text);
        markedSpans(text);
    }

    const ClogTail log;
    // One grade too few makes the whole setting unusable: 88 lies above the 85 that is listed and
    // still gets no text. Two failing calls leave a single log line.
    engine.tone_grade = QStringLiteral("95_90_85");
    EXPECT_EQ(PhonemeUtils::getToneEvaluate(tones(80, 81, 81, 82, 0), summary(88), engine),
              QString());
    EXPECT_EQ(PhonemeUtils::getToneEvaluate(tones(80, 81, 81, 82, 0), summary(70), engine),
              QString());
    EXPECT_EQ(log.linesWith(QStringLiteral("tone_grade")).size(), 1);
    // The weakest-tone sentences need no grades.
    EXPECT_EQ(PhonemeUtils::getToneEvaluate(tones(70, 80, 80, 80, 0), summary(88), engine),
              QStringLiteral("[一声]调值不够，高起高走保持平稳。"));
}

TEST_F(ResultFeedbackTextsTest, TheQuestionSummary) {
    // Builds a paper from its scores; an empty topic score means that no topic was chosen.
    const auto scored = [](double word, double term, double article, std::optional<double> topic) {
        AiPaper paper;
        paper.wordScore = word;
        paper.termScore = term;
        paper.articleScore = article;
        paper.topicChoose = topic ? 1 : 0;
        // A paper without a topic carries a topic score of 0, which would be the weakest of all.
        // It must be left out because of topicChoose, not because of its value.
        paper.topicScore = topic.value_or(0);
        // 200 seconds is more than the three minutes asked for, so the remark on a short topic
        // stays out unless a case sets a lower time.
        paper.topicSpeakSec = 200;
        return paper;
    };
    // Makes marks for one question, each with the state "2", which counts as misread.
    const auto misread = [](int64_t sub, int count, const char* word = "山") {
        DyeWordPinList marks;
        for (int i = 0; i < count; ++i) {
            marks.push_back(statisticsMark(word, "shān", sub, 0, "0", "0", "0", "2"));
        }
        return marks;
    };
    const auto join = [](std::initializer_list<DyeWordPinList> lists) {
        DyeWordPinList all;
        for (const auto& list : lists) {
            all.insert(all.end(), list.begin(), list.end());
        }
        return all;
    };
    AiPaper shortTopic = scored(90, 90, 90, 85);
    shortTopic.topicSpeakSec = 100;
    AiPaper weakShortTopic = scored(90, 90, 90, 50);
    weakShortTopic.topicSpeakSec = 100;
    const struct {
        const char* what;
        AiPaper paper;
        // More than 15 misread characters in a question are needed: 15 give no text and 16 do.
        // Punctuation is taken out of the passage's count first, so 10 characters and 10 commas
        // count as 10, not 20.
        DyeWordPinList marks;
        // Low scores are named first and misreadings after them. A score must lie below 80 to
        // count as low, and on a tie the earlier question is named. A topic that is both weak and
        // short gets one sentence covering both, not two.
        QString text;
    } cases[] = {
        {"the weakest question",
         scored(90, 70, 75, std::nullopt),
         {},
         "第二题[多音节]字词失分率过高，要注意节奏。"},
        {"equal low scores take the earlier",
         scored(70, 90, 70, std::nullopt),
         {},
         "第一题[单音节]字词失分率过高，要打牢基础。"},
        {"the passage",
         scored(90, 90, 60, std::nullopt),
         {},
         "第三题[短文朗读]失分率过高，注意停连和语调。"},
        {"the topic",
         scored(90, 90, 90, 70),
         {},
         "第四题[命题说话]失分率过高，日常多用普通话，才熟能生巧。"},
        {"at the low-score line", scored(80, 80, 80, std::nullopt), {}, ""},
        {"fifteen misread characters", scored(90, 90, 90, std::nullopt), misread(0, 15), ""},
        {"sixteen", scored(90, 90, 90, std::nullopt), misread(0, 16),
         "第一题[单音节]字词出现[错读漏读]，调好心态放慢语速。"},
        {"the second question", scored(90, 90, 90, std::nullopt), misread(1, 16),
         "第二题[多音节]词语出现[错读漏读]，调好心态放慢语速。"},
        {"the passage's punctuation is not misread", scored(90, 90, 90, std::nullopt),
         join({misread(2, 10), misread(2, 10, "，")}), ""},
        {"the passage", scored(90, 90, 90, std::nullopt), misread(2, 16),
         "第三题[短文朗读]出现[错读漏读]，调好心态放慢语速。"},
        {"the first two", scored(90, 90, 90, std::nullopt), join({misread(0, 16), misread(1, 16)}),
         "第一题[单音节]字词,第二题[多音节]词语出现[错读漏读]，调好心态放慢语速。"},
        {"the first and the passage", scored(90, 90, 90, std::nullopt),
         join({misread(0, 16), misread(2, 16)}),
         "第一题[单音节]字词,第三题[短文朗读]出现[错读漏读]，调好心态放慢语速。"},
        {"the second and the passage", scored(90, 90, 90, std::nullopt),
         join({misread(1, 16), misread(2, 16)}),
         "第二题[多音节]词语,第三题[短文朗读]出现[错读漏读]，调好心态放慢语速。"},
        {"all three, after the loss text", scored(70, 90, 90, std::nullopt),
         join({misread(0, 16), misread(1, 16), misread(2, 16)}),
         "第一题[单音节]字词失分率过高，要打牢基础。前三题均出现[错读漏读]，调好心态放慢语速。"},
        {"a short topic", shortTopic, {}, "第四题[命题说话]未满3分钟，要重视起来。"},
        {"a short and weak topic",
         weakShortTopic,
         {},
         "第四题[命题说话]失分率过高，说话[未满3分钟]，日常多用普通话，才熟能生巧。"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QString text = PhonemeUtils::getQuestionTypesEvaluate(c.paper, c.marks, engine);
        EXPECT_EQ(text, c.text);
        markedSpans(text);
    }
    const auto weakest = PhonemeUtils::getLowScoreTypes(scored(90, 70, 75, std::nullopt), engine);
    ASSERT_TRUE(weakest);
    // The index counts from 0, so 1 is the second question.
    EXPECT_EQ(weakest->index, 1);
    EXPECT_DOUBLE_EQ(weakest->score, 70);
    // Without a topic its score never counts.
    EXPECT_FALSE(PhonemeUtils::getLowScoreTypes(scored(90, 90, 90, std::nullopt), engine));
}

TEST_F(ResultFeedbackTextsTest, WeakAndWrongWordsOfTheFirstTwoQuestions) {
    // The last argument holds one digit for each syllable: 0 is good, 1 is weak and 2 is wrong.
    auto weak = statisticsMark("山", "shān", 0, 70, "", "", "", "1");
    auto wrong = statisticsMark("山水", "shān,shuǐ", 1, 50, "", "", "", "20");
    // With "12" the first syllable is weak and the second wrong, so the word is expected in both
    // lists.
    auto both = statisticsMark("山水", "shān,shuǐ", 1, 50, "", "", "", "12");
    auto good = statisticsMark("山", "shān", 0, 90, "", "", "", "0");
    // A wrong character, but of question index 2, the passage; only the first two questions are
    // collected.
    auto passage = statisticsMark("山", "shān", 2, 50, "", "", "", "2");
    const auto words = PhonemeUtils::getWeaknessAndWrongWords({weak, wrong, both, good, passage});
    ASSERT_TRUE(words);
    EXPECT_EQ(words->weaknessWords, (DyeWordPinList{weak, both}));
    EXPECT_EQ(words->errorWords, (DyeWordPinList{wrong, both}));
    // With no weak or wrong word the result is an empty optional, not a pair of empty lists.
    EXPECT_FALSE(PhonemeUtils::getWeaknessAndWrongWords({good, passage}));

    const ClogTail log;
    auto lips = category("唇音", 70);
    // The categories are told apart here by whether they carry marks: 舌根音 has none, so passing it
    // alone logs that the list has no element.
    lips.dyes = {weak, wrong};
    PhonemeUtils::getPronounceAnalysisIssueData({category("舌根音", 60), lips});
    PhonemeUtils::getPronounceAnalysisIssueData({category("舌根音", 60)});
    EXPECT_EQ(log.linesWith(QStringLiteral("getPronounceAnalysisIssueData")),
              (QStringList{"getPronounceAnalysisIssueData 2",
                           "getPronounceAnalysisIssueData newList no element"}));
}

// The first argument of getEvaluateByScore chooses the table, 0 for initials and 1 for finals.
// Both have eight texts split by seven grades, and a score must be above a grade to reach its
// text.
TEST_F(ResultFeedbackTextsTest, ScoreSentencesOverTheirBands) {
    const char* const initials[] = {"声母发音很棒，往一甲努力！",
                                    "声母发音较准确，注意<舌位>细节。",
                                    "发音含有<声母系统性缺陷>，要重点练习。",
                                    "发音<声母系统性缺陷>较多，需要重视起来。",
                                    "声母发音错误较多，建议逐一练习。",
                                    "声母发音错误较多，循序渐进，逐个克服。",
                                    "声母发音错误很多，多学习调整发音位置。",
                                    "声母发音错误很多，建议先进行基础学习。"};
    const char* const finals[] = {"韵母发音问题不多，多注意小细节。",
                                  "韵母发音基本无误，注意<发音动程>。",
                                  "发音含有<韵母系统性缺陷>，要优先解决。",
                                  "发音<韵母系统性缺陷>较多，大部分扣分都是因为它。",
                                  "韵母发音错误较多，注意口腔开度。",
                                  "韵母发音错误较多，多注意唇形。",
                                  "韵母发音错误很多，避免出现<错读>。",
                                  "韵母发音错误很多，建议先从单韵母练起。"};
    const struct {
        double score;
        // Index of the expected text. 95.5 is above the first grade and gives 0, while exactly 95
        // drops to 1; in the same way 60.5 gives 6 and 60 gives 7.
        int row;
    } cases[] = {{96, 0}, {95.5, 0}, {95, 1}, {90.1, 1}, {90, 2}, {85, 3},
                 {80, 4}, {75, 5},   {70, 6}, {60.5, 6}, {60, 7}, {0, 7}};
    for (const auto& c : cases) {
        const QString initial = PhonemeUtils::getEvaluateByScore(0, c.score, engine);
        const QString final = PhonemeUtils::getEvaluateByScore(1, c.score, engine);
        EXPECT_EQ(initial, QString::fromUtf8(initials[c.row])) << c.score;
        EXPECT_EQ(final, QString::fromUtf8(finals[c.row])) << c.score;
        markedSpans(initial);
        markedSpans(final);
    }
    // Finals have grades of their own: 95 is not above 98 but is above 92, which gives the second
    // text.
    engine.rhyme_grade = QStringLiteral("98_92_88_84_78_72_62");
    EXPECT_EQ(PhonemeUtils::getEvaluateByScore(1, 95, engine), QString::fromUtf8(finals[1]));
}

TEST_F(ResultFeedbackTextsTest, TheWeakestLettersAndCategory) {
    // Initials and finals share one list, and the second argument of getEvaluateBySort picks the
    // kind. The finals come lowest first as ü 60, ang 65, an 70; iong at 80 is not named, and ing
    // at 0 is skipped as unscored although it is the lowest number.
    const std::vector<Letters> letters{{"an", 70},   {"zh", 50},  {"ü", 60}, {"ing", 0},
                                       {"iong", 80}, {"ang", 65}, {"q", 40}};
    EXPECT_EQ(PhonemeUtils::getEvaluateBySort(letters, 1),
              QStringLiteral("本次测试相对薄弱的有(ü、ang、an)。"));
    EXPECT_EQ(PhonemeUtils::getEvaluateBySort(letters, 0),
              QStringLiteral("本次测试相对薄弱的有(q、zh)。"));
    // With no scored letter the sentence is still written, with nothing between its brackets.
    EXPECT_EQ(PhonemeUtils::getEvaluateBySort({{"ing", 0}}, 1),
              QStringLiteral("本次测试相对薄弱的有()。"));
    EXPECT_EQ(markedSpans(PhonemeUtils::getEvaluateBySort(letters, 0)), QStringList{"(q、zh)"});

    const QStringList texts = PhonemeUtils::getConsonantOrRhymeScoreEvaluate("舌面音");
    ASSERT_EQ(texts.size(), 6);
    const struct {
        int64_t average;
        // Index of the expected text among the six. The five bounds are 95, 90, 80, 70 and 60, and
        // a score on a bound takes the lower text: 91 gives 1, 90 gives 2 and 60 gives 5.
        int text;
    } bands[] = {{96, 0}, {95, 1}, {91, 1}, {90, 2}, {85, 2}, {80, 3}, {70, 4}, {61, 4}, {60, 5}};
    for (const auto& b : bands) {
        // 舌面音 has to be chosen in each round: 唇音 at 99 is stronger, and 舌根音 at 0 was not scored.
        EXPECT_EQ(PhonemeUtils::getEvaluateBySortDetails(
                      {category("唇音", 99), category("舌面音", b.average), category("舌根音", 0)},
                      0, engine),
                  texts[b.text])
            << b.average;
    }
    EXPECT_EQ(PhonemeUtils::getEvaluateBySortDetails({category("舌根音", 0)}, 0, engine),
              QString());
    // A category without texts gives an empty sentence, even when it has a score.
    EXPECT_EQ(PhonemeUtils::getEvaluateBySortDetails({category("其他", 70)}, 0, engine), QString());

    // The six initial categories followed by the six final ones. Each must bring all six texts,
    // since the bands above pick them by position.
    const char* const categories[] = {"唇音",       "舌尖前音",   "舌尖中音",   "舌尖后音",
                                      "舌面音",     "舌根音",     "单韵母",     "前响复韵母",
                                      "中响复韵母", "后响复韵母", "前鼻音韵母", "后鼻音韵母"};
    for (const char* name : categories) {
        const QStringList six = PhonemeUtils::getConsonantOrRhymeScoreEvaluate(name);
        EXPECT_EQ(six.size(), 6) << name;
        for (const QString& text : six) {
            markedSpans(text);
        }
    }
    // Tones are not covered by this table, so the list is empty.
    EXPECT_TRUE(PhonemeUtils::getConsonantOrRhymeScoreEvaluate("第一声").isEmpty());
    EXPECT_EQ(markedSpans(PhonemeUtils::getConsonantOrRhymeScoreEvaluate("舌尖中音")[2]),
              QStringList{"(n、l)"});
}

TEST_F(ResultFeedbackTextsTest, TheInitialsAndFinalsSummaries) {
    // The summary is put together from the score sentence, the weakest letters and the weakest
    // category. 舌面音 at 85 is the weakest one scored and gets its third text; 舌根音 at 0 is passed
    // over.
    const std::vector<AiPaperPhonemeSubClass> initials{category("唇音", 90), category("舌面音", 85),
                                                       category("舌根音", 0)};
    // The initials take q, x and zh from this list, lowest first, and the finals take only an,
    // although an has the lowest score of all.
    const std::vector<Letters> letters{{"zh", 75}, {"q", 60}, {"x", 70}, {"b", 90}, {"an", 10}};
    AiPaperPhoneme6V summary;
    summary.consonantScore = 96;
    const QString text =
        PhonemeUtils::getConsonantEvaluate(initials, summary, letters, engine, nullptr);
    EXPECT_EQ(text, QStringLiteral("声母发音很棒，往一甲努力！本次测试相对薄弱的有(q、x、zh)。"
                                   "<舌面音>发音缺陷较多，要用舌面发力接触上颚。"));
    EXPECT_EQ(markedSpans(text), (QStringList{"(q、x、zh)", "<舌面音>"}));

    SingleTrainParamsEntity single;
    // The suggestion replaces the last full stop instead of following it. Its curly braces are
    // plain text to markedSpans, so the spans stay the same. A null pointer and a switch set to
    // "off" both leave the suggestion out.
    single.switchStr = QStringLiteral("on");
    const QString suggested =
        PhonemeUtils::getConsonantEvaluate(initials, summary, letters, engine, &single);
    EXPECT_EQ(suggested,
              QStringLiteral("声母发音很棒，往一甲努力！本次测试相对薄弱的有(q、x、zh)。"
                             "<舌面音>发音缺陷较多，要用舌面发力接触上颚，建议进行{单项训练}"));
    EXPECT_EQ(markedSpans(suggested), (QStringList{"(q、x、zh)", "<舌面音>"}));
    single.switchStr = QStringLiteral("off");
    EXPECT_EQ(PhonemeUtils::getConsonantEvaluate(initials, summary, letters, engine, &single),
              text);

    const std::vector<AiPaperPhonemeSubClass> finals{category("后鼻音韵母", 58)};
    AiPaperPhoneme6V noFinals;  // a missing final score counts as 0
    EXPECT_EQ(PhonemeUtils::getRhymeEvaluate(finals, noFinals, letters, engine, nullptr),
              QStringLiteral("韵母发音错误很多，建议先从单韵母练起。本次测试相对薄弱的有(an)。"
                             "<后鼻>发音问题严重，要先区分再识记，不要着急。"));
}

TEST_F(ResultFeedbackTextsTest, MalformedBandsLeaveOutTheirSentenceOnly) {
    const std::vector<AiPaperPhonemeSubClass> initials{category("舌面音", 85)};
    const std::vector<Letters> letters{{"q", 60}};
    AiPaperPhoneme6V summary;
    summary.consonantScore = 96;
    const QString letterSentence = QStringLiteral("本次测试相对薄弱的有(q)。");
    const QString categorySentence = QStringLiteral("<舌面音>发音缺陷较多，要用舌面发力接触上颚。");
    const struct {
        const char* what;
        // Pointer to the one setting that the case breaks; the others keep their defaults, so a
        // lost sentence can be traced to that setting.
        QString KtOnlineParamModel::*member;
        // The two kinds of setting differ in strictness. The score grades must be complete, and
        // six of seven are refused. The category bands may be fewer than five, but more bounds
        // than the six texts can use, an empty text or an empty last bound make them unusable.
        const char* text;
        QString summary;
    } cases[] = {
        {"grades not numbers", &KtOnlineParamModel::consonant_grade, "high_low",
         letterSentence + categorySentence},
        {"six grades of seven", &KtOnlineParamModel::consonant_grade, "95_90_85_80_75_70",
         letterSentence + categorySentence},
        {"an empty band text", &KtOnlineParamModel::consonant_grade_phoneme, "",
         "声母发音很棒，往一甲努力！" + letterSentence},
        {"seven bands for six texts", &KtOnlineParamModel::consonant_grade_phoneme,
         "99_95_90_80_70_60_50", "声母发音很棒，往一甲努力！" + letterSentence},
        {"a final band without a number", &KtOnlineParamModel::consonant_grade_phoneme,
         "95_90_80_70_", "声母发音很棒，往一甲努力！" + letterSentence},
        {"a finals' band does not touch initials", &KtOnlineParamModel::rhyme_grade_phoneme, "bad",
         "声母发音很棒，往一甲努力！" + letterSentence + categorySentence},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        KtOnlineParamModel set;
        set.*c.member = QString::fromUtf8(c.text);
        EXPECT_EQ(PhonemeUtils::getConsonantEvaluate(initials, summary, letters, set, nullptr),
                  c.summary);
    }
    // Fewer bands than the built-in five are read as they are.
    const std::vector<AiPaperPhonemeSubClass> weaker{category("舌面音", 75)};
    // 75 is above the fourth built-in bound of 70, which gives the fourth text.
    EXPECT_EQ(PhonemeUtils::getEvaluateBySortDetails(weaker, 0, engine),
              QStringLiteral("<舌面音>错误较多，结合口部操训练舌面力量。"));
    KtOnlineParamModel three;
    // 75 is now below all the bounds, and the text is a harsher one than the fourth, so the choice
    // is not simply the number of bounds passed.
    three.consonant_grade_phoneme = QStringLiteral("95_90_80");
    EXPECT_EQ(PhonemeUtils::getEvaluateBySortDetails(weaker, 0, three),
              QStringLiteral("<舌面音>问题严重，先学习一下发音位置吧。"));

    KtOnlineParamModel broken;
    // A section needs two bounds. With only one the advice for initials is empty, while the tones
    // read their own section and still get theirs.
    broken.paper_result_phoneme_consonant_score_section = QStringLiteral("80");
    EXPECT_EQ(PhonemeUtils::getPhonemeEvaluate(90, "唇音", broken), QString());
    EXPECT_FALSE(PhonemeUtils::getPhonemeEvaluate(90, "第一声", broken).isEmpty());
}

TEST_F(ResultFeedbackTextsTest, ArticulationAdviceBySection) {
    const struct {
        // Here a score on a bound belongs to the upper section, unlike in the grades above: 80
        // gets the best text and 79 the middle one, 60 still gets the middle one and 59 the
        // lowest.
        int64_t score;
        const char* name;
        const char* text;
    } cases[] = {
        {80, "唇音",
         "唇音发音还是可圈可点的，但是还是要查漏补缺。多做口部操里的“唇部练习”会更好！"},
        {79, "唇音",
         "唇音发音还是存在一些问题，唇部力量要加强，建议仔细学习下唇音的发音要领，配合口部操里的“喷"
         "唇”"
         "或“展撮唇”一起练习。"},
        {60, "唇音",
         "唇音发音还是存在一些问题，唇部力量要加强，建议仔细学习下唇音的发音要领，配合口部操里的“喷"
         "唇”"
         "或“展撮唇”一起练习。"},
        {59, "唇音",
         "唇音发音存在较大问题，基本上没有发对，有非常明显的方言音存在。需要马上学习唇音的发音要领"
         "，每天"
         "口部操里的“唇部训练”记得要练起来了。"},
        {60, "第二声", "二声调发的有问题噢，注意它的调值，记住“高起高走”，一步到位。"},
        {95, "后鼻音韵母",
         "后鼻音的发音还是可圈可点的，但我们可以要求发的更好！注意后鼻音的开合度以及舌头运动的过程"
         "，多做"
         "字词的训练，不断精进呀！"},
        {10, "第四声",
         "四声调的发音存在比较大的问题噢！建议马上学习四声调的发音要领，记住注意它的调值走向是全降"
         "调，切"
         "记干脆利落，要多加以练习，夸张训练噢。"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(PhonemeUtils::getPhonemeEvaluate(c.score, c.name, engine),
                  QString::fromUtf8(c.text))
            << c.name << " " << c.score;
    }
    // Each section's bounds are its own.
    engine.paper_result_phoneme_tone_score_section = QStringLiteral("90_70");
    EXPECT_EQ(PhonemeUtils::getPhonemeEvaluate(80, "第二声", engine),
              QStringLiteral("二声调发的有问题噢，注意它的调值，记住“高起高走”，一步到位。"));
    EXPECT_TRUE(
        PhonemeUtils::getPhonemeEvaluate(80, "唇音", engine).startsWith("唇音发音还是可圈可点"));

    // The neutral tone has Chinese advice of its own, whatever the score.
    const QString neutral = PhonemeUtils::getPhonemeEvaluate(95, "轻声", engine);
    EXPECT_EQ(PhonemeUtils::getPhonemeEvaluate(10, "轻声", engine), neutral);
    EXPECT_TRUE(neutral.contains(QStringLiteral("轻声")));
    EXPECT_FALSE(neutral.contains(QStringLiteral("General")));
    markedSpans(neutral);
}

TEST_F(ResultFeedbackTextsTest, TheNormalExamReview) {
    // The last three texts of a mark are the scores of its initial, its final and its tone.
    const DyeWordPinList marks{statisticsMark("张", "zhāng", 2, 80, "50", "90", "80"),
                               statisticsMark("安", "ān", 2, 80, "90", "55", "85"),
                               statisticsMark("去", "qù", 2, 80, "60", "95", "90"),
                               statisticsMark("好", "hǎo", 2, 80, "95", "95", "70")};
    // Weakest letters: zh 50, ān 55, q 60; weakest tone: 三声 70.
    const struct {
        const char* what;
        // The remarks on 儿化 and 轻声 depend on the course. The title 儿化练习 gets its remark under
        // QSEH1511-7 but not under C1, where the tone remark is given instead.
        const char* contentId;
        const char* title;
        // Each score picks its part by bands that include their lower bound: 85, 80 and 60 still
        // belong to the upper band and 59.9 does not. The letters are named only in the bands from
        // 80 up. A tone score of 95 adds no remark.
        double sy, tone, erhua, neutral;
        // Levels 0 to 4 have a remark each, from too many stops to very fast. For any other level
        // the remark is left out together with its comma.
        int speed;
        // The parts have a fixed order: 儿化, initials and finals, then tone or 轻声, and the speed
        // last.
        QString review;
    } cases[] = {
        {"a plain course", "C1", "春", 92, 95, 0, 0, 2,
         "声韵母发音 zh/ān/q 有待加强，需多注意小细节，不急不缓，节奏稳定"},
        {"at 85", "C1", "春", 85, 86, 0, 0, 0,
         "声韵母偶尔存在失误，zh/ān/q "
         "需注意练习，注意个别声调发音，三声调值有失误，注意停连，不要出现字化"
         "现象"},
        {"at 80", "C1", "春", 80, 80, 0, 0, 1,
         "某些难点音失误较多 zh/ān/q 错误明显，声调有待加强，三声失误较多，注意停连，让语句连贯"},
        {"at 60", "C1", "春", 60, 60, 0, 0, 3,
         "方言腔调较明显，注意加强练习，声调错误较多，三声失误较明显，语速较快，注意保持字音准确"},
        {"below 60", "C1", "春", 59.9, 59.9, 0, 0, 4,
         "声韵母错误明显，方言调严重，声调问题严重，建议系统性学习声调发音，语速很快，优先保证字音"
         "清晰准"},
        {"an erhua course", "QSEH1511-7", "儿化练习", 59.9, 95, 85, 0, 2,
         "儿化发音基本准确，多数常用儿化词发音标准，建议对个别复杂韵母儿化继续学习，声韵母错误明显"
         "，方言调"
         "严重，不急不缓，节奏稳定"},
        {"erhua outside the special courses", "C1", "儿化练习", 59.9, 86, 85, 0, 2,
         "声韵母错误明显，方言调严重，注意个别声调发音，三声调值有失误，不急不缓，节奏稳定"},
        {"a neutral-tone course ignores the tone score", "QSEH231013A", "轻声词", 59.9, 95, 0, 80,
         2,
         "声韵母错误明显，方言调严重，一些常用必读轻声词轻重不稳；建议再多听几遍范音，或标注短文中"
         "的必读轻"
         "声词，不急不缓，节奏稳定"},
        {"both kinds", "QSEH1511", "轻声和儿化", 59.9, 95, 90, 59, 2,
         "儿化发音精准自然，在日常对话与朗读中灵活适配语境，起到自然的语气调节作用，无刻意雕琢感，"
         "声韵母"
         "错误明显，方言调严重，无必读轻声概念，大部分必读轻声均读原调，完全忽略固定轻声规则；先熟"
         "记高频"
         "必读轻声词表，模仿标准音频练“耳朵”“眼睛”等简单词的轻读弱化，不急不缓，节奏稳定"},
        {"a speed level outside the labels", "C1", "春", 59.9, 95, 0, 0, 5,
         "声韵母错误明显，方言调严重"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(PhonemeUtils::getNormalExamResultReview(marks, c.speed, c.contentId, c.title,
                                                          c.sy, c.tone, c.erhua, c.neutral),
                  c.review);
    }
    // A passage's words and punctuation: the review names whole initials and finals.
    const DyeWordPinList passage{
        statisticsMark("出来", "chū,lai", 2, 80, "90,85", "60,95", "90,90"),
        statisticsMark("。", "", 2, 80, "", "", ""),
        statisticsMark("春天", "chūn,tiān", 2, 80, "95,92", "96,97", "")};
    EXPECT_EQ(PhonemeUtils::getNormalExamResultReview(passage, 1, "C1", "春", 86, 95, 0, 0),
              QStringLiteral("声韵母偶尔存在失误，ū/l/t 需注意练习，注意停连，让语句连贯"));
    // Nothing scored: the review names no syllable and leaves no gap where one would stand.
    const DyeWordPinList unscored{statisticsMark("。", "", 2, 80, "", "", "")};
    const struct {
        double sy;
        QString review;
    } unscoredCases[] = {
        {92, "声韵母发音有待加强，需多注意小细节，注意停连，让语句连贯"},
        {86, "声韵母偶尔存在失误，需注意练习，注意停连，让语句连贯"},
        {80, "某些难点音失误较多，错误明显，注意停连，让语句连贯"},
    };
    for (const auto& c : unscoredCases) {
        SCOPED_TRACE(c.sy);
        EXPECT_EQ(PhonemeUtils::getNormalExamResultReview(unscored, 1, "C1", "春", c.sy, 95, 0, 0),
                  c.review);
    }
    const ClogTail log;
    // A speed of -1 has no remark either, and the call leaves an error line in the log.
    PhonemeUtils::getNormalExamResultReview(marks, -1, "C1", "春", 95, 95, 0, 0);
    EXPECT_FALSE(
        log.linesWith(QStringLiteral("getNormalExamResultReview speed review error : ")).isEmpty());
    EXPECT_EQ(log.linesWith(QStringLiteral("课程详情 ")).size(), 1);
    // The course line ends with the 儿化 and 轻声 scores, the only two given as 0 here, written with
    // one decimal.
    EXPECT_EQ(log.linesWith(QStringLiteral("课程详情 ")).front(),
              QStringLiteral("课程详情 C1 春 0.0 0.0"));
}

TEST_F(ResultFeedbackTextsTest, TheProblemSummariesInTheirOrder) {
    const std::vector<AiPaperPhonemeSubClass> initials{category("舌面音", 85)};
    const std::vector<AiPaperPhonemeSubClass> finals{category("后鼻音韵母", 58)};
    // Four scored tones are enough without the neutral one. The third is weakest at 70, 10 points
    // behind the best, so it is named and the tone score of 88 is not used.
    std::vector<AiPaperPhonemeSubClass> tones{category("第一声", 80), category("第二声", 72),
                                              category("第三声", 70), category("第四声", 74)};
    const std::vector<Letters> letters{{"q", 60}, {"an", 10}};
    // No score is set for the finals, so they count as 0 and get the last text.
    AiPaperPhoneme6V summary;
    summary.consonantScore = 96;
    summary.toneScore = 88;
    AiPaper paper = normalPaper();
    paper.wordScore = paper.termScore = paper.articleScore = 90;
    const QString initialsText = QStringLiteral(
        "声母发音很棒，往一甲努力！本次测试相对薄弱的有(q)。<舌面音>发音缺陷较多，要用舌面发力接触"
        "上颚。");
    const QString finalsText = QStringLiteral(
        "韵母发音错误很多，建议先从单韵母练起。本次测试相对薄弱的有(an)。<后鼻>"
        "发音问题严重，要先区分"
        "再识记，不要着急。");
    // The order is initials, finals, tones, speed, then the questions. All scores of the paper are
    // 90, so the question part is empty and is left out of the list, not added as an empty text.
    EXPECT_EQ(PhonemeUtils::getProblemSummaries(
                  paper, {}, {initials, finals, tones, summary, letters}, params()),
              (QStringList{initialsText, finalsText,
                           QStringLiteral("[三声]调值不够，找到先抑再扬的感觉。"),
                           QStringLiteral("您的语速合适。")}));

    // No tone sentence with three tones, and the question sentence last.
    tones.pop_back();
    // 70 is below the low-score line and makes the second question the weakest, which brings in
    // the question sentence.
    paper.termScore = 70;
    EXPECT_EQ(PhonemeUtils::getProblemSummaries(
                  paper, {}, {initials, finals, tones, summary, letters}, params()),
              (QStringList{initialsText, finalsText, QStringLiteral("您的语速合适。"),
                           QStringLiteral("第二题[多音节]字词失分率过高，要注意节奏。")}));

    // The single-training suggestion reaches both letter summaries.
    SingleTrainParamsEntity single;
    single.switchStr = QStringLiteral("on");
    MachineExamTextParams suggesting = params();
    // Points to the local object above, which therefore has to live until the call is done.
    suggesting.singleTrainParams = &single;
    const QStringList suggested = PhonemeUtils::getProblemSummaries(
        paper, {}, {initials, finals, tones, summary, letters}, suggesting);
    // Guards the two index accesses below, which would run past the end of a shorter list.
    ASSERT_EQ(suggested.size(), 4);
    EXPECT_TRUE(suggested[0].endsWith(QStringLiteral("，建议进行{单项训练}")));
    EXPECT_TRUE(suggested[1].endsWith(QStringLiteral("，建议进行{单项训练}")));
}

}  // namespace
