/*
 * Checks how syllable marks become the body of a tone score upload, where that body is sent, and
 * how paper scores are averaged by chapter. Expected scores are computed through CoreAlgorithmUtil
 * from averages worked out by hand, so the tests pin the averaging and the choice of factor rather
 * than the conversion itself. Body tests call toneScoreBody directly, while upload tests run the
 * coroutine to its end with QCoro::waitFor and then look at what the local server recorded. The
 * chapter test needs neither server nor context.
 */
#include <cmath>
#include <stdexcept>
#include <vector>

#include <gtest/gtest.h>
#include <QCoroTask>
#include <nlohmann/json.hpp>

#include "entity/ai_paper.h"
#include "entity/core_algorithm_model.h"
#include "entity/dye_word_pin.h"
#include "entity/kt_online_param_model.h"
#include "support/http_test_fixture.h"
#include "support/record_fields.h"
#include "utils/ai_paper_utils.h"
#include "utils/scoring_context.h"

using Json = nlohmann::ordered_json;

namespace {

// A null argument leaves its field as nullopt, which is not the same as an empty string; the
// refusal test uses this for a mark that has tones but no tone scores. The syllables of one word
// share a string, separated by commas, and scores and tone digits are paired by position.
std::shared_ptr<DyeWordPin> toneMark(const char* consonant, const char* rhyme, const char* tone,
                                     const char* toneDigits) {
    auto mark = std::make_shared<DyeWordPin>();
    const auto text = [](const char* value) {
        return value ? std::optional<QString>(QString::fromUtf8(value)) : std::nullopt;
    };
    mark->consonantScore = text(consonant);
    mark->rhymeScore = text(rhyme);
    mark->toneScore = text(tone);
    mark->tone = text(toneDigits);
    return mark;
}

ScoringContext toneContext() {
    ScoringContext context;
    context.engine = std::make_shared<KtOnlineParamModel>();
    context.core = std::make_shared<CoreAlgorithmModel>(CoreAlgorithmModel::builtIn());
    context.user.userId = QStringLiteral("u9");
    return context;
}

// The average is reduced first, then scaled by the factor for tones or for consonants and rhymes,
// and adjusted for the user last. Keep this order, because the results are compared with exact
// equality.
double specialScore(const ScoringContext& context, double average, bool isTone) {
    const double factor =
        isTone ? context.core->specialItemToneParams : context.core->specialItemCRParams;
    return CoreAlgorithmUtil::getOrgUserReduce(
        CoreAlgorithmUtil::getNewReducedScore(10, average, *context.core) * factor, context.user,
        false);
}

// Compared as a whole vector, so a missing, extra or reordered key fails the test.
const std::vector<std::string> kNormalKeys = {
    "id",         "userId",     "shengmuScore", "yunmuScore", "toneScore",
    "tone1Score", "tone2Score", "tone3Score",   "tone4Score", "timeStamp"};
const std::vector<std::string> kMockKeys = {"id",
                                            "userId",
                                            "shengmuScore",
                                            "yunmuScore",
                                            "toneScore",
                                            "tone1Score",
                                            "tone2Score",
                                            "tone3Score",
                                            "tone4Score",
                                            "toneScoreNew",
                                            "tone1ScoreNew",
                                            "tone2ScoreNew",
                                            "tone3ScoreNew",
                                            "tone4ScoreNew",
                                            "timeStamp"};

class ToneScoreUploadTest : public HttpStandinTest {
protected:
    const ScoringContext context = toneContext();
    // 80, then a word of 90 and 0 written with a blank, then 70: the 0 adds but does not count.
    const DyeWordPinList marks = {toneMark("80", "60", "85", "2"),
                                  toneMark("90, 0", "70,75", "70,95", "3,0"),
                                  toneMark("70", "50", "0", "1")};
};

TEST_F(ToneScoreUploadTest, BodyAveragesOnlyPositiveEntries) {
    // The time is passed in, which lets the test check timeStamp against a fixed number.
    const Json body =
        AiPaperUtils::toneScoreBody(QStringLiteral("p1"), marks, false, context.inputs(), 1234);
    EXPECT_EQ(jsonKeys(body), kMockKeys);
    EXPECT_EQ(body["id"], "p1");
    EXPECT_EQ(body["userId"], "u9");
    EXPECT_EQ(body["timeStamp"], 1234);
    // The consonant scores 80, 90, 0 and 70 sum to 240 over three positive entries, which gives
    // 80; counting the 0 would give 60. The rhymes 60, 70, 75 and 50 give 255 / 4 = 63.75.
    EXPECT_EQ(body["shengmuScore"].get<double>(), specialScore(context, 240.0 / 3, false));
    EXPECT_EQ(body["yunmuScore"].get<double>(), specialScore(context, 255.0 / 4, false));
    // The tone average has 85, 70 and 95; tone 3 has 70 alone, the neutral syllable nothing.
    EXPECT_EQ(body["toneScore"].get<double>(), specialScore(context, 250.0 / 3, true));
    EXPECT_EQ(body["tone2Score"].get<double>(), specialScore(context, 85, true));
    EXPECT_EQ(body["tone3Score"].get<double>(), specialScore(context, 70, true));
    // Tone 1 was read with 0 and tone 4 not at all: the converted score of 0.
    EXPECT_EQ(body["tone1Score"].get<double>(), 0.0);
    EXPECT_EQ(body["tone4Score"].get<double>(), 0.0);
    EXPECT_EQ(body["tone3ScoreNew"], body["tone3Score"]);

    // The flag is the one argument that differs from the call above; with true the five New keys
    // are left out.
    EXPECT_EQ(jsonKeys(AiPaperUtils::toneScoreBody(QStringLiteral("p1"), marks, true,
                                                   context.inputs(), 1234)),
              kNormalKeys);
}

TEST_F(ToneScoreUploadTest, EachKindGoesToItsServiceAndBadScoresSendNothing) {
    const struct {
        bool isNormal;
        const char* path;
        const std::vector<std::string>& keys;
    } cases[] = {
        {true, "/nuvoPay/scores/baseCourse/saveScoreExtra.do", kNormalKeys},
        {false, "/nuvoPay/scores/saveScoreExtra.do", kMockKeys},
    };
    for (const auto& c : cases) {
        // A reset before each case means that the request read below was sent by this case.
        ASSERT_TRUE(server().reset());
        EXPECT_TRUE(QCoro::waitFor(
            AiPaperUtils::uploadToneScore(QStringLiteral("p2"), marks, c.isNormal, context)));
        const QJsonObject request = lastRequest(QString::fromUtf8(c.path));
        // Stops on an empty object, since Json::parse would throw on the empty body taken from it.
        ASSERT_FALSE(request.isEmpty()) << c.path;
        EXPECT_EQ(request.value("method").toString(), QStringLiteral("POST"));
        const Json body = Json::parse(request.value("body").toString().toStdString());
        EXPECT_EQ(jsonKeys(body), c.keys);
        EXPECT_EQ(body["id"], "p2");
    }

    // The first mark has a score that is not a number, and the last has two tones without tone
    // scores.
    const DyeWordPinList broken[] = {
        {toneMark("80", "high", "85", "2")},
        {toneMark("80", "60", "85", "2,3")},  // more tones than tone scores
        {toneMark("80", "60", nullptr, "2,3")},
    };
    for (const DyeWordPinList& bad : broken) {
        ASSERT_TRUE(server().reset());
        const ScoringContext& scoring = context;
        // This lambda is a coroutine that captures by reference, so the named closure and its
        // captures must outlive the run; waitFor finishes it within the same loop pass. It yields
        // true when std::invalid_argument comes out of the co_await and false when the upload
        // completes normally.
        auto refused = [&]() -> QCoro::Task<bool> {
            const QString id = QStringLiteral("p3");
            try {
                co_await AiPaperUtils::uploadToneScore(id, bad, false, scoring);
            } catch (const std::invalid_argument&) {
                co_return true;
            }
            co_return false;
        };
        EXPECT_TRUE(QCoro::waitFor(refused()));
        // The marks have to be refused before a request goes out, not after the server has seen
        // it.
        EXPECT_TRUE(server().requests().isEmpty());
    }
}

TEST_F(ToneScoreUploadTest, AFailedRequestGivesFalse) {
    // The failure is scripted for five requests, so a repeated attempt within that number meets
    // status 500 as well.
    ASSERT_TRUE(server().script(
        StandinServer::Script("/nuvoPay/scores/saveScoreExtra.do").status(500).times(5)));
    EXPECT_FALSE(
        QCoro::waitFor(AiPaperUtils::uploadToneScore(QStringLiteral("p4"), marks, false, context)));
}

TEST(ChapterAverages, PapersAverageUnderTheirChapterKey) {
    const auto paper = [](int64_t type1, double score, std::optional<int64_t> testIndex,
                          const char* region) {
        AiPaper p;
        p.type1 = type1;
        p.score = score;
        p.testIndex = testIndex;
        p.regionTestIndex = QString::fromUtf8(region);
        return p;
    };
    // The region key wins over the number, as in guangdong-2 over 3, and a paper with neither
    // falls under 0. The last paper has a region key too, but with type1 2 it is still grouped
    // under 4.
    const std::vector<AiPaper> papers = {
        paper(0, 80, 103, ""),          paper(2, 60, 4, ""),
        paper(0, 90, 103, ""),          paper(0, 70, 3, "guangdong-2"),
        paper(0, 50, std::nullopt, ""), paper(2, 70, 4, "x-1"),
    };
    using Averages = std::vector<std::pair<QString, double>>;
    // The groups come in the order in which their keys first appear: 80 and 90 average to 85 under
    // 103, and the papers with type1 2 are left out.
    EXPECT_EQ(AiPaperUtils::calculateAverageScores(papers),
              (Averages{{"103", 85.0}, {"guangdong-2", 70.0}, {"0", 50.0}}));
    // With the flag set, the papers with type1 2 count instead: (60 + 70) / 2 = 65.
    EXPECT_EQ(AiPaperUtils::calculateAverageScores(papers, true), (Averages{{"4", 65.0}}));
    EXPECT_TRUE(AiPaperUtils::calculateAverageScores({}).empty());
}

}  // namespace
