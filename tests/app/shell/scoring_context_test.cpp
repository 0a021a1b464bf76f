/*
 * Scores small hand-built items through ScoringContext and compares the marks with a run made by
 * hand, with a run on a worker, and with what a failed or empty reply should leave behind. A test
 * first writes the parameters, switches and word list it needs into process-wide stores, then
 * calls ScoringContext::current, because a context keeps the values it found when it was taken.
 * EngineReply::read turns the raw engine text into the reply that scoreItem or scoreItemOnWorker
 * applies to the item. The marks in dyeWordPins, the testChars and the returned score carry the
 * outcome. The calculation log and subject total are shared by the whole process, so tests clear
 * them before measuring.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include <nlohmann/json.hpp>

#include "common/provider/app_providers.h"
#include "entity/core_algorithm_model.h"
#include "entity/scoring_param_snapshot.h"
#include "framework/global_providers.h"
#include "framework/service_locator.h"
#include "lib_base/utils/preference_keys.h"
#include "lib_base/utils/sp_util.h"
#include "main/app_init.h"
#include "new/utils/session_services.h"
#include "service/online_args/online_param_provider.h"
#include "service/word_pinyin_match_service.h"
#include "support/engine_result_fixture.h"
#include "support/machine_exam_log.h"
#include "support/test_app_context.h"
#include "utils/compute_manager.h"
#include "utils/core_algorithm_util.h"
#include "utils/score_result/result_format_utils.h"
#include "utils/scoring_context.h"
#include "utils/test/test_utils.h"

using Json = nlohmann::ordered_json;

namespace {

// Builds a type 0 item with one mark per word. amountPerPar follows the number of words, so the
// four words used for result_characters.json make one part of four.
TestSubject characterItem(std::initializer_list<const char*> words) {
    DyeWordPinList marks;
    for (const char* word : words) {
        marks.push_back(
            std::make_shared<DyeWordPin>(DyeWordPin::fromWord(QString::fromUtf8(word))));
    }
    return TestSubject(TestSubjectSetup{
        .type = 0, .count = 1, .amountPerPar = static_cast<int64_t>(words.size()), .dwps = marks});
}

// Builds a type 1 item of two words whose readings are given, not looked up. A reading joins its
// syllables with a comma, one for each character, and the whitelist entry for "教学" below uses the
// same spelling.
TestSubject termItem() {
    DyeWordPinList marks;
    for (const auto& [word, pinyin] :
         {std::pair{"教学", "jiào,xué"}, std::pair{"学习", "xué,xí"}}) {
        marks.push_back(std::make_shared<DyeWordPin>(
            DyeWordPin::fromWordAndPinyin(QString::fromUtf8(word), QString::fromUtf8(pinyin))));
    }
    return TestSubject(TestSubjectSetup{.type = 1, .count = 1, .amountPerPar = 2, .dwps = marks});
}

// The recognised reading of the first two engine characters, as the whitelist compares it.
QString recognisedReading(const std::vector<TestChar>& chars) {
    // The caller must pass at least two characters, since the loop indexes without a check. An
    // absent consonant, rhyme or tone adds nothing to its part; consonant "j", rhyme "iao" and
    // tone 4 would give "jiao4", and the two parts are then joined by a comma.
    QStringList parts;
    for (size_t i = 0; i < 2; ++i) {
        parts.append(chars[i].recConsonant.value_or(QString()) +
                     chars[i].recRhyme.value_or(QString()) +
                     (chars[i].recTone ? QString::number(*chars[i].recTone) : QString()));
    }
    return parts.join(u',');
}

std::vector<QString> logTitles(const std::vector<ScoreLog>& entries) {
    std::vector<QString> titles;
    for (const ScoreLog& entry : entries) {
        titles.push_back(entry.title);
    }
    return titles;
}

// The worker run's score, or the failure's text, so a throwing task never hangs the test.
QCoro::Task<std::pair<double, std::string>> scoredOnWorker(ScoringContext context,
                                                           ComputeManager& worker,
                                                           TestSubject& item, EngineReply reply) {
    // The co_await has to stand inside the try for an exception from the worker run to be caught
    // here. worker and item are references held across the suspension, so the caller must keep
    // both alive until the task ends; the tests do so by blocking in QCoro::waitFor.
    try {
        const double score =
            co_await ScoringContext::scoreItemOnWorker(context, worker, item, reply, 0);
        co_return std::pair{score, std::string()};
    } catch (const std::exception& failure) {
        // A score of 0.0 alone does not tell a failure from a poor result, so callers look at the
        // text first.
        co_return std::pair{0.0, std::string(failure.what())};
    }
}

// Gives a test a fresh provider container and service locator. examLog is a member, so it is built
// before the constructor body runs setupServiceLocator and destroyed after the destructor body.
// calculationLog is static and would otherwise carry entries from one test into the next, hence
// the clearing at both ends.
class ScoringContextTest : public ::testing::Test {
protected:
    ScoringContextTest() {
        CoreAlgorithmUtil::calculationLog.clear();
        setupServiceLocator(getIt());
    }
    ~ScoringContextTest() override { CoreAlgorithmUtil::calculationLog.clear(); }

    const MachineExamLog examLog;  // installs the provider container the context reads
};

// Puts a recognisable value into each source the context draws on, takes one context, and looks
// for those values in it. The writes must come before ScoringContext::current.
TEST_F(ScoringContextTest, TakesTheValuesInForceFromTheRunningProgram) {
    auto engine = std::make_shared<KtOnlineParamModel>();
    engine->test_ratio = QStringLiteral("0.2_0.3_0.5");
    auto core = std::make_shared<CoreAlgorithmModel>(CoreAlgorithmModel::builtIn());
    core->coreScore = 77;
    scoringParamSnapshot().publish({engine, core});

    OnlineParamProvider& remote = globalProvider().readNotifier(onlineParamProvider);
    // The state is copied, changed and set back whole, so the other remote parameters keep their
    // values.
    OnlineParamModel switched = remote.state();
    switched.multi_pinyin_tone_score_force_true = true;
    switched.white_list_pinyin_socre_force_true = true;
    remote.setState(switched);

    sessionStore().putObject(PreferenceKeys::userInfo,
                             Json{{"userId", "u42"}, {"baseScore", 81.5}});
    ASSERT_TRUE(testPreferences().putObjectList({
        Json{{"id", 1},
             {"param1", 0.0},
             {"param2", 3.0},
             {"segmentationUrl", ""},
             {"title", "第1篇"}},
    }));

    const ScoringContext context = ScoringContext::current(testPreferences());
    // These compare shared pointers, so the context must hold the very objects that were
    // published; equal copies would fail.
    EXPECT_EQ(context.engine, engine);
    EXPECT_EQ(context.core, core);
    EXPECT_TRUE(context.multiPinyinToneScoreForceTrue);
    EXPECT_TRUE(context.whiteListPinyinScoreForceTrue);
    EXPECT_EQ(context.acceptedAlternatives, WordPinyinMatchService::instance().matchList());
    EXPECT_EQ(context.user.userId, QStringLiteral("u42"));
    EXPECT_EQ(context.user.baseScore, 81.5);
    ASSERT_EQ(context.articlePauses.size(), 1u);
    EXPECT_EQ(context.articlePauses[0].title, QStringLiteral("第1篇"));

    const TestSubjectMarkingSwitches switches = context.switches();
    EXPECT_TRUE(switches.multiPinyinToneScoreForceTrue);
    // Asserted, not just expected, because the next line calls it. The single character is checked
    // against TestUtils so the test does not fix the answer itself, while the three-character
    // string must give false.
    ASSERT_TRUE(switches.isPolyphonic);
    EXPECT_EQ(switches.isPolyphonic(QStringLiteral("和")), TestUtils::haveMoreCharacter("和"));
    // It asks the context's list; the full-marks test below scores through it.
    EXPECT_TRUE(switches.isAcceptedAlternative);
    EXPECT_FALSE(switches.isPolyphonic(QStringLiteral("我们的")));
}

TEST_F(ScoringContextTest, ScoresAnItemFromItsEngineResult) {
    const ScoringContext context = ScoringContext::current(testPreferences());
    TestSubject item = characterItem({"好", "天", "女", "安"});
    const double score = context.scoreItem(
        item, EngineReply::read(engineResultFixture("result_characters.json")), 0);

    // The same steps by hand give the same score and marks.
    TestSubject byHand = characterItem({"好", "天", "女", "安"});
    // The order matters: the characters are read from the result first, the polyphone step then
    // works on them with the item's words, and overSub marks the item from them last. It uses the
    // context's own engine, inputs and switches, so a difference in the score can come only from
    // the steps scoreItem takes.
    std::vector<TestChar> chars = ResultFormatUtils::getTestCharListFromResult(
        engineResultFixture("result_characters.json"), *context.engine);
    TestUtils::processPolyphoneResult(byHand.getShowWords(), chars, *context.engine);
    const double expected = byHand.overSub(chars, context.inputs(), 0, context.switches());

    EXPECT_GT(score, 0);
    // Exact equality of doubles is intended: both runs are expected to do the same arithmetic in
    // the same order, so no tolerance is needed.
    EXPECT_EQ(score, expected);
    ASSERT_EQ(item.testChars.size(), 4u);
    EXPECT_EQ(item.testChars[2].cn, QStringLiteral("女"));
    for (size_t i = 0; i < item.dyeWordPins.size(); ++i) {
        // Without this check two marks that were both left undyed would pass the comparison below.
        EXPECT_TRUE(item.dyeWordPins[i]->dye) << i;
        EXPECT_EQ(item.dyeWordPins[i]->dye, byHand.dyeWordPins[i]->dye) << i;
        EXPECT_EQ(item.dyeWordPins[i]->score, byHand.dyeWordPins[i]->score) << i;
    }
}

TEST_F(ScoringContextTest, AReplyThatDoesNotReadLeavesTheItemUnscored) {
    const ScoringContext context = ScoringContext::current(testPreferences());
    const struct {
        const char* reply;
        const char* failure;
    } cases[] = {
        {"[1, 2]", "engine result is not a JSON object"},
        {"Error: 10003 engine busy", "the engine failed: Error: 10003 engine busy"},
        // "Error:" anywhere fails the reply, not only in front where the host puts it.
        {R"({"sentenceInfo": [], "msg": "Error: timeout"})", "the engine failed: "},
    };
    // Each case gets a new item, so marks from one cannot hide in the next. Reading and scoring
    // share one try, so the test accepts the exception from either. If nothing is thrown, failure
    // stays empty and starts_with fails against the expected text.
    for (const auto& c : cases) {
        TestSubject item = characterItem({"好"});
        std::string failure;
        try {
            context.scoreItem(item, EngineReply::read(QString::fromUtf8(c.reply)));
        } catch (const std::exception& error) {
            failure = error.what();
        }
        EXPECT_TRUE(failure.starts_with(c.failure)) << c.reply << ": " << failure;
        EXPECT_TRUE(item.testChars.empty()) << c.reply;
        EXPECT_EQ(item.score, 0.0) << c.reply;
        EXPECT_FALSE(item.dyeWordPins[0]->dye) << c.reply;
    }
}

// A null string, blanks and the JSON text null count as a reply with no characters, not as a
// failure: nothing is thrown and testChars stays empty. This is the counterpart of the unreadable
// replies above, which do throw.
TEST_F(ScoringContextTest, AnEmptyReplyScoresNoCharacters) {
    const ScoringContext context = ScoringContext::current(testPreferences());
    for (const QString& raw : {QString(), QStringLiteral("  "), QStringLiteral("null")}) {
        TestSubject item = characterItem({"好"});
        EXPECT_NO_THROW(context.scoreItem(item, EngineReply::read(raw))) << raw.toStdString();
        EXPECT_TRUE(item.testChars.empty()) << raw.toStdString();
    }
}

TEST_F(ScoringContextTest, AnAcceptedAlternativeOfTheServiceGivesTheWordFullMarks) {
    const QString result = engineResultFixture("result_words.json");
    // The reading to be accepted is taken from the fixture itself, so the whitelist entry matches
    // what the engine recognised without spelling it here. The size check guards
    // recognisedReading, which indexes the first two characters.
    const std::vector<TestChar> chars =
        ResultFormatUtils::getTestCharListFromResult(result, KtOnlineParamModel{});
    ASSERT_GE(chars.size(), 2u);
    WordPinyinMatchService::instance().updateMatchList(Json::array(
        {Json{{"id", 1},
              {"word", "教学"},
              {"correctPinyin", "jiào,xué"},
              {"incorrectPinyins", Json::array({recognisedReading(chars).toStdString()})}}}));

    OnlineParamProvider& remote = globalProvider().readNotifier(onlineParamProvider);
    const struct {
        bool switchOn;
        bool fullMarks;
    } cases[] = {{true, true}, {false, false}};
    // The switch is set before the context is taken in each round, as a context does not follow
    // later changes. With it on, "教学" gets 100 through the list; with it off, the same entry has
    // no such effect. "学习" is not listed and must stay below 100 both times, which shows that the
    // entry does not spill over to other words.
    for (const auto& c : cases) {
        OnlineParamModel switched = remote.state();
        switched.white_list_pinyin_socre_force_true = c.switchOn;
        remote.setState(switched);
        TestSubject item = termItem();
        ScoringContext::current(testPreferences()).scoreItem(item, EngineReply::read(result), 0);
        EXPECT_EQ(item.dyeWordPins[0]->score == 100.0, c.fullMarks) << c.switchOn;
        EXPECT_LT(item.dyeWordPins[1]->score.value(), 100.0);  // not on the list
    }

    // A context taken before the next login keeps the list it took.
    OnlineParamModel on = remote.state();
    on.white_list_pinyin_socre_force_true = true;
    remote.setState(on);
    const ScoringContext before = ScoringContext::current(testPreferences());
    WordPinyinMatchService::instance().updateMatchList(Json::array());
    TestSubject item = termItem();
    before.scoreItem(item, EngineReply::read(result), 0);
    EXPECT_EQ(item.dyeWordPins[0]->score, 100.0);
}

TEST_F(ScoringContextTest, AWorkerRunScoresLikeTheMainThreadAndBringsItsLogBack) {
    ComputeManager worker;
    QCoro::waitFor(worker.initialize());
    const ScoringContext context = ScoringContext::current(testPreferences());
    const EngineReply result = EngineReply::read(engineResultFixture("result_words.json"));

    // The subject total is process-wide and is cleared before each of the two runs, so each total
    // belongs to one run. Requiring it to be above 0 keeps the later equality from passing on two
    // zeros.
    CoreAlgorithmUtil::clearSubjectScore();
    TestSubject here = termItem();
    const double expected = context.scoreItem(here, result, 0);
    const double totalHere = CoreAlgorithmUtil::subjectScoreTotal();
    ASSERT_GT(totalHere, 0);
    CoreAlgorithmUtil::clearSubjectScore();
    const std::vector<QString> mainThreadLog = logTitles(examLog.entries());
    ASSERT_FALSE(mainThreadLog.empty());

    // The main thread's titles were copied before this clearing; what the log holds after the
    // worker run must therefore have come back with that run.
    globalProvider().read(machineExamProvider).scoreLogs->clear();
    TestSubject item = termItem();
    // Keeps the pointer to check that the worker's marking lands in the existing mark objects.
    // Replacing them would leave other holders of the same pointer with unmarked data.
    const std::shared_ptr<DyeWordPin> firstMark = item.dyeWordPins[0];
    const auto [score, failure] = QCoro::waitFor(scoredOnWorker(context, worker, item, result));
    ASSERT_EQ(failure, std::string());
    EXPECT_EQ(score, expected);
    EXPECT_EQ(CoreAlgorithmUtil::subjectScoreTotal(), totalHere);
    EXPECT_EQ(logTitles(examLog.entries()), mainThreadLog);
    // The item's own marks carry the worker's marking.
    EXPECT_EQ(item.dyeWordPins[0], firstMark);
    ASSERT_EQ(item.dyeWordPinSs.empty(), here.dyeWordPinSs.empty());
    for (size_t i = 0; i < here.dyeWordPins.size(); ++i) {
        EXPECT_EQ(item.dyeWordPins[i]->dye, here.dyeWordPins[i]->dye) << i;
        EXPECT_EQ(item.dyeWordPins[i]->score, here.dyeWordPins[i]->score) << i;
        EXPECT_EQ(item.dyeWordPins[i]->pinDye, here.dyeWordPins[i]->pinDye) << i;
    }
    EXPECT_EQ(item.score, here.score);
    EXPECT_EQ(item.testChars.size(), here.testChars.size());

    // A result the worker cannot read, or a failed reply, leaves the item as it was and logs
    // nothing.
    for (const QString& raw : {QStringLiteral("[1, 2]"), QStringLiteral("Error: 10003")}) {
        globalProvider().read(machineExamProvider).scoreLogs->clear();
        TestSubject untouched = termItem();
        const auto [none, error] =
            QCoro::waitFor(scoredOnWorker(context, worker, untouched, EngineReply::read(raw)));
        EXPECT_NE(error, std::string()) << raw.toStdString();
        EXPECT_FALSE(untouched.dyeWordPins[0]->dye) << raw.toStdString();
        EXPECT_TRUE(examLog.entries().empty()) << raw.toStdString();
    }
}

}  // namespace
