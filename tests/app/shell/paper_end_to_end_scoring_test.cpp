/*
 * Scores a whole mock-exam paper from saved engine results and checks the scores, the order of the
 * logged steps, the upload form and the stored marks. The fixture prepares the paper and the marks
 * of its three reading parts; scorePaper() then scores those parts, the topic and finally the
 * whole, in that order, because the later results build on the earlier ones. The calculation log
 * is static and shared by all tests in the process, so the fixture clears it at both ends. One
 * test skips scorePaper() and feeds in unreadable replies to see that the paper keeps its zeros.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <iterator>
#include <memory>
#include <stdexcept>

#include <QCoroTask>
#include <QTemporaryDir>

#include <nlohmann/json.hpp>

#include "database/app_database.h"
#include "database/db_helper.h"
#include "database/dye_word_pin_dao.h"
#include "database/entity_registry.h"
#include "entity/ai_paper.h"
#include "entity/ai_paper_up.h"
#include "entity/dye_word_pin.h"
#include "entity/kt_online_param_model.h"
#include "entity/list_to_json.h"
#include "entity/test_subject.h"
#include "entity/topic_deduction_context.h"
#include "framework/app_context.h"
#include "framework/service_locator.h"
#include "main/app_init.h"
#include "page/exam/machine_exam/machine_exam_provider.h"
#include "support/engine_result_fixture.h"
#include "support/machine_exam_log.h"
#include "support/paper_arrays.h"
#include "support/test_app_context.h"
#include "utils/ai_paper_utils.h"
#include "utils/core_algorithm_util.h"
#include "utils/paper_scoring.h"
#include "utils/test/engine_reply.h"
#include "utils/test/topic_utils.h"
#include "utils/xml_utils.h"

using Json = nlohmann::ordered_json;

namespace {

// The reading figures the exam page takes from the engine result before it scores.
void paperReadingFigures(TestSubject& item, const QString& result) {
    // The parsed object is const, so operator[] can't add a missing key: the result must hold
    // fluency.overall, fluency.pause and audioInfo.snr. Text that isn't JSON makes parse() throw.
    const Json json = Json::parse(result.toStdString());
    item.fluency = json["fluency"]["overall"].get<int64_t>();
    item.pauseTimes = json["fluency"]["pause"].get<int64_t>();
    item.snr = json["audioInfo"]["snr"].get<double>();
}

TestSubject paperItem(int64_t type, const DyeWordPinList& marks) {
    // The part is scored as a single item whose amountPerPar is the number of its marks. The cast
    // is needed because braces refuse the narrowing from size_t.
    return TestSubject(TestSubjectSetup{
        .type = type, .count = 1, .amountPerPar = int64_t(marks.size()), .dwps = marks});
}

// Answers the topic lookups with fixed data, five keywords in one comma-separated string and no
// article to compare with, so the deductions give the same result on every run.
class PaperTopicSources : public TopicDeductionSources {
public:
    QCoro::Task<std::optional<QString>> getTopicKeywords(QString) override {
        std::optional<QString> keywords = QStringLiteral("家乡,小河,春天,柳树,菜园");
        co_return keywords;
    }
    QStringList getTopicArticle(const QString&) const override { return {}; }
};

// Turns an exception from the topic scoring into text, so that the test can look at it after
// waitFor. The reply and the context are copied into the coroutine; scoring, item, tips and
// failure are references and must live until it ends. Callers check failure, as the -1.0 just
// fills the return value.
QCoro::Task<double> paperScoreTopic(PaperScoring& scoring, TestSubject& item, EngineReply reply,
                                    TopicDeductionContext topic, QStringList& tips,
                                    QString& failure) {
    try {
        // The co_await has to stay inside the try block: an exception raised after a suspension
        // surfaces here, and returning the inner task instead would carry it past the catch.
        co_return co_await scoring.scoreTopic(item, reply, topic, tips);
    } catch (const std::exception& error) {
        failure = QString::fromUtf8(error.what());
        co_return -1.0;
    }
}

// Keeps the titles in log order, so a comparison shows which steps ran and in what sequence,
// whatever else the entries hold.
QStringList paperLogTitles(const std::vector<ScoreLog>& entries) {
    QStringList titles;
    for (const ScoreLog& entry : entries) {
        titles.append(entry.title);
    }
    return titles;
}

// A mock-exam paper of the project's paper file scored from engine results saved from its
// four parts read by espeak-ng and evaluated through the speech bridge.
class PaperEndToEndScoring : public ::testing::Test {
protected:
    PaperEndToEndScoring() {
        setupServiceLocator(getIt());
        initializeEntityRegistry();
        // Entries left by an earlier test would break the exact comparison of the log's titles.
        CoreAlgorithmUtil::calculationLog.clear();
        CoreAlgorithmUtil::clearSubjectScore();
        const QStringList words = paperStringArray("test_machine_words");
        const QStringList terms = paperStringArray("test_machine_terms");
        const QStringList articles = paperStringArray("test_machine_articles");
        // The index in parts is also the part number given to scorePart(): 0 words, 1 terms, 2
        // passage. The fourth list stays empty until scorePaper() takes the topic's marks.
        parts[0] = AiPaperUtils::get24DyeWordPins({0, -1, words});
        parts[1] = AiPaperUtils::get24DyeTermPins({0, -1, terms});
        parts[2] = AiPaperUtils::get24DyeArticlePins({0, -1, articles});
        paper.id = QStringLiteral("u7_1765000000000");
        paper.userId = QStringLiteral("u7");
        paper.testIndex = 0;
        paper.auFormat = QStringLiteral("mp3");
        paper.topicChoose = 1;
        // The entry holds two titles divided by a backslash and the letter n, two characters and
        // not a line break. Both pieces are read below, so the divider must be present.
        const QStringList topics =
            paperStringArray("test_machine_topic")[0].split(QStringLiteral("\\n"));
        paper.topicTitle = topics[0];
        paper.topicTitle2 = topics[1];
    }
    ~PaperEndToEndScoring() override { CoreAlgorithmUtil::calculationLog.clear(); }

    // Scores the three reading parts and the topic from `topicResult`; the topic item's time
    // is the recording's length in seconds.
    void scorePaper(const char* topicResult, int64_t topicSeconds) {
        PaperScoring scoring(paper, ScoringContext::current(testPreferences()));
        const std::array<const char*, 3> results = {"paper_words.json", "paper_terms.json",
                                                    "paper_article.json"};
        // The reading parts go before the topic because a topic that is too short gets an estimate
        // worked out from their three scores.
        for (int64_t part = 0; part < 3; ++part) {
            // The list's elements are pointers, so the item's copy shares its marks with parts,
            // and what scoring writes on them is there for finish() and for the tests.
            TestSubject item = paperItem(part, parts[size_t(part)]);
            // The title belongs to the passage alone; it turns up again as "t20" in the paper's ep
            // text.
            if (part == 2) {
                item.articleTitle = QStringLiteral("小河边的春天");
            }
            const QString result = engineResultFixture(results[size_t(part)]);
            paperReadingFigures(item, result);
            scoring.scorePart(part, item, EngineReply::read(result));
        }
        // The topic starts without marks, as there is no set text to prepare them from. Scoring
        // fills the item's list, which is taken into parts[3] below.
        TestSubject topic(TestSubjectSetup{.type = 3, .time = topicSeconds});
        const QString result = engineResultFixture(topicResult);
        paperReadingFigures(topic, result);
        // Set on the paper before the topic is scored, so that the text is in place for the
        // topic's own deductions.
        paper.topicOsrText = topicTranscript(result);
        PaperTopicSources sources;
        TopicDeductionContext context;
        // The context keeps plain pointers to the sources and to both logs. The sources object is
        // a local, so the scoring has to end before this method returns.
        context.sources = &sources;
        context.rules = TopicCourseTestOP{};
        // The same topic steps go to two logs, the exam page's and the static calculation log,
        // which is why the full-paper test expects them in both.
        context.examScoreLog = globalProvider().read(machineExamProvider).scoreLogs.get();
        context.calculationLog = &CoreAlgorithmUtil::calculationLog;
        QString failure;
        // waitFor runs the event loop until the coroutine has finished, which keeps the locals it
        // refers to alive for the whole of its run.
        QCoro::waitFor(
            paperScoreTopic(scoring, topic, EngineReply::read(result), context, tips, failure));
        // A fatal failure leaves just this method: finish() is skipped and the calling test
        // carries on with a paper that has no total.
        ASSERT_EQ(failure, QString());
        parts[3] = topic.dyeWordPins;
        // The closing step needs all four mark lists, since the special-item scores are averages
        // over the marks. It logs its entries after those of the topic.
        scoring.finish(parts);
    }

    // What the recognition heard: the characters of the result.
    static QString topicTranscript(const QString& result) {
        QString text;
        const Json json = Json::parse(result.toStdString());
        // Sentences are joined without any separator, so the text is one unbroken run of
        // characters.
        for (const Json& sentence : json["sentenceInfo"]) {
            for (const Json& c : sentence["characters"]) {
                text += QString::fromStdString(c["refText"].get<std::string>());
            }
        }
        return text;
    }

    const MachineExamLog examLog;
    std::array<DyeWordPinList, 4> parts;
    AiPaper paper;
    QStringList tips;
};

// The steps of one item's score in the calculation log.
QStringList paperItemSteps(const char* reduceTitles) {
    // Puts the deductions of one part, split at "|", between three opening and three closing
    // steps. Two deductions, as for the words, give 3 + 2 + 3 = 8 titles.
    return QStringList{"overSub开始", "初始得分", "60分上下扣分"} +
           QString::fromUtf8(reduceTitles).split(u'|') +
           QStringList{"专项扣分后得分", "语速扣分后得分", "最终得分"};
}

QStringList paperKeys(const Json& map) {
    QStringList keys;
    // The ordered JSON type gives the keys in the order they were added, so comparing this list
    // checks the order of the form as well as its content.
    for (const auto& [key, value] : map.items()) {
        keys.append(QString::fromStdString(key));
    }
    return keys;
}

// The order is part of the expectation: moving a field in the form's output fails the test even if
// every key is still there.
const QStringList kMockExamFormKeys = {"id",
                                       "version",
                                       "userId",
                                       "timeStamp",
                                       "scoreTime",
                                       "engine",
                                       "rank",
                                       "score",
                                       "defeatPercent",
                                       "zcsScore",
                                       "nasalScore",
                                       "toneScore",
                                       "nlhfScore",
                                       "jqxScore",
                                       "otherScore",
                                       "testIndex",
                                       "auFormat",
                                       "wordScore",
                                       "termScore",
                                       "articleScore",
                                       "topicScore",
                                       "needFeedback",
                                       "volume",
                                       "speed",
                                       "speed1",
                                       "speed2",
                                       "speed3",
                                       "speed4",
                                       "volume1",
                                       "volume2",
                                       "volume3",
                                       "volume4",
                                       "fluency1",
                                       "fluency2",
                                       "fluency3",
                                       "fluency4",
                                       "testSource",
                                       "type1",
                                       "urlPath",
                                       "wordResult",
                                       "termResult",
                                       "articleResult",
                                       "wordQuantity",
                                       "engineOnline",
                                       "engineVersion",
                                       "topicChoose",
                                       "topicTitle",
                                       "topicTitle2",
                                       "topicSpeakSec",
                                       "topicRepetitionRate",
                                       "estimateType",
                                       "errorType",
                                       "roomType",
                                       "regionTestIndex",
                                       "ep",
                                       "duxueStudentTaskDetailId"};

TEST_F(PaperEndToEndScoring, AFullPaperScoresFromItsFourEngineResults) {
    scorePaper("paper_topic_long.json", 202);

    EXPECT_EQ(paper.wordScore, 89.9);
    EXPECT_EQ(paper.termScore, 88.1);
    EXPECT_EQ(paper.articleScore, 89.6);
    EXPECT_EQ(paper.topicScore, 92.1);
    // Worked from the rounded part scores: 24.273 + 23.787 + 23.296 + 18.42 = 89.776, which rounds
    // to 89.8.
    EXPECT_EQ(paper.score, 89.8);  // 0.27, 0.27, 0.26 and 0.2 of the parts
    EXPECT_EQ(paper.estimateType, 4);
    EXPECT_EQ(std::vector<int64_t>({paper.speed1, paper.speed2, paper.speed3, paper.speed4}),
              std::vector<int64_t>({217, 213, 256, 254}));
    EXPECT_EQ(paper.snr3, 28.6);
    EXPECT_EQ(paper.ep, QStringLiteral("{\"t1\":0.0,\"t2\":14.0,\"t3\":0.0,\"t4\":0.0,\"t5\":0,"
                                       "\"t6\":50,\"t7\":201.0,\"t20\":\"小河边的春天\","
                                       "\"snr\":0.0}"));
    const TopicCourseTestOP rules;
    // An empty text means there is nothing to warn about; the short topic further down gets a
    // sentence from the same call.
    EXPECT_EQ(paper.getTopicWarning(TopicUtils::reduceInvalidWordScore(rules, paper), {},
                                    KtOnlineParamModel{}.low_score_grade),
              QString());

    // Worked out apart from the code: the group averages of the marks' part scores through
    // the special-item curve (x - 7 above 60), tones times 0.98.
    EXPECT_EQ(paper.zcsScore, 91.37);
    EXPECT_EQ(paper.nasalScore, 85.14);
    EXPECT_EQ(paper.nlhfScore, 91.51);
    EXPECT_EQ(paper.jqxScore, 91.43);
    // Example of the extra tone factor: a group average of about 96.49 becomes 89.49 on the curve,
    // and 89.49 x 0.98 gives 87.7.
    EXPECT_EQ(paper.toneScore, 87.7);
    EXPECT_EQ(paper.otherScore, 87.6);

    // The four parts come in scoring order with 8, 8, 12 and 12 titles. The six topic steps and
    // the 13 titles of the special groups follow, 59 in all, so an added or moved log call shows
    // up here.
    QStringList expected = paperItemSteps("进入单字扣分|单字信噪比扣分") +
                           paperItemSteps("进入词语扣分|词语信噪比扣分") +
                           paperItemSteps(
                               "进入短文扣分|短文流利度扣分|短文停顿扣分|基准分|"
                               "基准分扣分|短文信噪比扣分") +
                           paperItemSteps(
                               "进入命题说话扣分|命题说话流利度扣分|命题说话停顿扣分|"
                               "基准分|基准分扣分|命题说话信噪比扣分");
    const QStringList topicSteps = {"命题说话 关键词扣分",   "命题说话 范文雷同相似度扣分",
                                    "命题说话 停顿次数扣分", "命题说话 有效录音时长扣分",
                                    "命题说话 无效语料扣分", "命题说话最终得分 92.125"};
    expected += topicSteps;
    // Each of the six special groups logs two steps. Group 4, the tones, logs a third for its
    // factor of 0.98.
    for (int group = 0; group < 6; ++group) {
        expected += QStringList{"专项分开始扣分", "60分上下扣分"};
        if (group == 4) {
            expected += QStringLiteral("声调专项分系数扣分");
        }
    }
    EXPECT_EQ(paperLogTitles(CoreAlgorithmUtil::calculationLog), expected);

    // The exam page's log holds the marking of the characters instead. Words and terms share one
    // sequence of five steps, the passage and the topic one of four, and the topic's six
    // deductions close it.
    const QStringList markingSteps = {"单字 声韵母/声调乘系数", "单字 声调扣分（三声，轻声）",
                                      "词语 声调扣分（连续三声）", "本题单字总分，字数，平均分",
                                      "语速扣分"};
    const QStringList passageSteps = {"单字 声韵母/声调乘系数",
                                      "短文/命题说话 声调扣分（三声，轻声）",
                                      "本题单字总分，字数，平均分", "语速扣分"};
    EXPECT_EQ(paperLogTitles(examLog.entries()),
              markingSteps + markingSteps + passageSteps + passageSteps + topicSteps);
}

TEST_F(PaperEndToEndScoring, ATopicTooShortToScoreTakesTheEstimate) {
    // With this result and nine seconds the topic isn't scored from its own marks, yet the reading
    // parts are scored just as in the full paper.
    scorePaper("paper_topic_short.json", 9);

    EXPECT_EQ(paper.estimateType, 1);
    // (0.35 x 89.9 + 0.35 x 88.1 + 0.3 x 89.6) x 0.97, with one decimal
    EXPECT_EQ(paper.topicScore, 86.5);
    // The estimate counts in the total like a real topic score: 24.273 + 23.787 + 23.296 + 0.2 x
    // 86.5 = 88.656, rounded to 88.7.
    EXPECT_EQ(paper.score, 88.7);
    const TopicCourseTestOP rules;
    EXPECT_EQ(paper.getTopicWarning(TopicUtils::reduceInvalidWordScore(rules, paper), {},
                                    KtOnlineParamModel{}.low_score_grade),
              QStringLiteral("录音有效时长过短。"));
    // The tip shows the estimate before rounding: 31.465 + 30.835 + 26.88 = 89.18, and 89.18 x
    // 0.97 = 86.5046.
    EXPECT_EQ(tips.last(), QStringLiteral("使用预估分:  86.5046")) << tips.join(u'|').toStdString();
}

TEST_F(PaperEndToEndScoring, AReplyThatDoesNotReadLeavesThePaperUnscored) {
    PaperScoring scoring(paper, ScoringContext::current(testPreferences()));
    // Two ways for a reply to be unusable: text that isn't JSON at all, and valid JSON that is an
    // array where an object is needed.
    for (const QString& raw :
         {QStringLiteral("Error: 10003 engine busy"), QStringLiteral("[1, 2]")}) {
        TestSubject item = paperItem(2, parts[2]);
        item.articleTitle = QStringLiteral("小河边的春天");
        // The exception has to come from scorePart() and not from read(): the topic call below
        // evaluates the same read() as a plain argument, outside any try block, where a throw
        // would end the test.
        EXPECT_THROW(scoring.scorePart(2, item, EngineReply::read(raw)), std::exception)
            << raw.toStdString();
        // The item must be as it was before the call, so a failed reply leaves no half-filled
        // reading behind.
        EXPECT_EQ(item.realReadCount, 0) << raw.toStdString();
        EXPECT_TRUE(item.testChars.empty()) << raw.toStdString();

        TestSubject topic(TestSubjectSetup{.type = 3, .time = 202});
        PaperTopicSources sources;
        TopicDeductionContext context;
        context.sources = &sources;
        QString failure;
        QCoro::waitFor(
            paperScoreTopic(scoring, topic, EngineReply::read(raw), context, tips, failure));
        // The helper has caught the exception, so a text in failure is the sign that the topic
        // wasn't scored.
        EXPECT_NE(failure, QString()) << raw.toStdString();
    }
    // Looked at after both replies, so neither of them may have written a score or a figure to the
    // paper.
    EXPECT_EQ(paper.articleScore, 0.0);
    EXPECT_EQ(paper.articlePauseCount, 0);
    EXPECT_EQ(paper.topicScore, 0.0);
    EXPECT_EQ(paper.topicSpeakSec, 0);
}

TEST_F(PaperEndToEndScoring, TheUploadFormAndTheMarksGoOutAndComeBack) {
    scorePaper("paper_topic_long.json", 202);
    // The form is built after the whole paper is scored; its values are compared with the same
    // figures the full-paper test expects.
    const AiPaperUp form = AiPaperUp::fromAiPaper(paper, std::nullopt);
    const Json mockExam = form.toJson(false);
    EXPECT_EQ(paperKeys(mockExam), kMockExamFormKeys);
    EXPECT_EQ(mockExam["score"], 89.8);
    EXPECT_EQ(mockExam["zcsScore"], 91.37);
    // The overall speed is still 0 although speed1 to speed4 have been filled by the parts.
    EXPECT_EQ(mockExam["speed"], 0);
    EXPECT_EQ(mockExam["ep"], paper.ep->toStdString());
    const Json normalExam = form.toJson(true);
    // The other variant keeps all mock-exam keys in place and adds nine after them, so the shared
    // list can be reused as its beginning.
    const QStringList normalExamKeys =
        kMockExamFormKeys + QStringList{"courseId",   "contentId",   "contentIndex",
                                        "subIndex",   "contentName", "userProvince",
                                        "removeType", "removeTime",  "scoreTime1"};
    EXPECT_EQ(paperKeys(normalExam), normalExamKeys);
    EXPECT_EQ(normalExam["removeType"], 1);
    EXPECT_EQ(normalExam["topicScore"], 92.1);

    // The parts are joined in order, 0 to 3, because the rows read back are compared with this
    // list by position.
    DyeWordPinList all;
    for (const DyeWordPinList& part : parts) {
        all.insert(all.end(), part.begin(), part.end());
    }
    DBHelper::insertAll(appContext().database(), all);
    // The rows are looked up by paper id, so the equal count below also shows that the stored
    // marks carry the id of this paper.
    const std::vector<DyeWordPin> rows =
        DyeWordPinDao(appContext().database()).getDyeWordPinListByAiPaper(paper.id);
    ASSERT_EQ(rows.size(), all.size());
    for (size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(rows[i].word, all[i]->word) << i;
        EXPECT_EQ(rows[i].sub, all[i]->sub) << i;
        EXPECT_EQ(rows[i].dye, all[i]->dye) << i;
        EXPECT_EQ(rows[i].pinDye, all[i]->pinDye) << i;
        EXPECT_EQ(rows[i].score, all[i]->score) << i;
        // A mark without a consonant score comes back from the database as "0" and not as an
        // absent value.
        EXPECT_EQ(rows[i].consonantScore, all[i]->consonantScore.value_or(QStringLiteral("0")))
            << i;
    }

    // The result file holds one short-key list per part, in which a mark holding punctuation
    // goes out character by character; every marked mark comes back as it went.
    for (size_t sub = 0; sub < parts.size(); ++sub) {
        // Words and terms, lists 0 and 1, are written with isWordOrTerm set; the passage and the
        // topic are not.
        const Json file = ListToJson::json(parts[sub], {.isOss = true, .isWordOrTerm = sub < 2});
        std::vector<DyeWordPin> readMarked;
        for (const Json& entry : file) {
            // Entries without a dye are dropped. Marks split at punctuation make the file longer
            // than the part, so positions match only after both sides are cut down to their marked
            // entries.
            if (DyeWordPin read = DyeWordPin::fromJsonOss(entry); read.dye) {
                readMarked.push_back(std::move(read));
            }
        }
        DyeWordPinList marked;
        std::copy_if(parts[sub].begin(), parts[sub].end(), std::back_inserter(marked),
                     [](const auto& mark) { return mark->dye.has_value(); });
        ASSERT_EQ(readMarked.size(), marked.size()) << sub;
        // Without this check a part that has no marked entries would pass with nothing compared.
        ASSERT_FALSE(marked.empty()) << sub;
        for (size_t i = 0; i < marked.size(); ++i) {
            EXPECT_EQ(readMarked[i].word, marked[i]->word) << sub << " " << i;
            EXPECT_EQ(readMarked[i].dye, marked[i]->dye) << sub << " " << i;
            EXPECT_EQ(readMarked[i].pinDye, marked[i]->pinDye) << sub << " " << i;
            EXPECT_EQ(readMarked[i].start, marked[i]->start) << sub << " " << i;
            EXPECT_EQ(readMarked[i].ending, marked[i]->ending) << sub << " " << i;
        }
    }
}

}  // namespace
