/*
 * Checks that a ScoringContext gathers its values from the running program and scores an item with
 * them. The first test changes the published engine and core parameters, the online switches, the
 * session's user and the stored articles, and then takes the context. The other two score items
 * built by characterItem, once against an engine result whose score is compared with the same
 * steps run by hand, and once against a result that can't be read.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include <QFile>

#include <nlohmann/json.hpp>

#include "common/provider/app_providers.h"
#include "common/provider/global_providers.h"
#include "framework/app_init.h"
#include "framework/service_locator.h"
#include "lib_base/utils/preference_keys.h"
#include "lib_base/utils/sp_util.h"
#include "machine_exam_log.h"
#include "new/model/scoring_param_snapshot.h"
#include "new/utils/session_services.h"
#include "utils/core_algorithm_util.h"
#include "utils/score_result/result_format_utils.h"
#include "utils/scoring_context.h"
#include "utils/test/test_utils.h"

using Json = nlohmann::ordered_json;

namespace {

QString engineResult(const char* name) {
    QFile file(QStringLiteral(SONARA_TEST_SOURCE_DIR "/fixtures/engine_results/") + name);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name;
    return QString::fromUtf8(file.readAll());
}

// Builds an unscored item with one mark per word; amountPerPar follows the number of words, so
// four words give 4.
TestSubject characterItem(std::initializer_list<const char*> words) {
    DyeWordPinList marks;
    for (const char* word : words) {
        marks.push_back(
            std::make_shared<DyeWordPin>(DyeWordPin::fromWord(QString::fromUtf8(word))));
    }
    return TestSubject(TestSubjectSetup{
        .type = 0, .count = 1, .amountPerPar = static_cast<int64_t>(words.size()), .dwps = marks});
}

class ScoringContextTest : public ::testing::Test {
protected:
    ScoringContextTest() {
        // The log is static and outlives a test, so it is emptied on both sides of each one.
        CoreAlgorithmUtil::calculationLog.clear();
        setupServiceLocator(getIt());
    }
    ~ScoringContextTest() override { CoreAlgorithmUtil::calculationLog.clear(); }

    const MachineExamLog examLog;  // installs the provider container the context reads
};

TEST_F(ScoringContextTest, TakesTheValuesInForceFromTheRunningProgram) {
    auto engine = std::make_shared<KtOnlineParamModel>();
    engine->test_ratio = QStringLiteral("0.2_0.3_0.5");
    auto core = std::make_shared<CoreAlgorithmModel>(CoreAlgorithmModel::builtIn());
    core->coreScore = 77;
    scoringParamSnapshot().publish({engine, core});

    OnlineParamProvider& remote = globalProvider().readNotifier(onlineParamProvider);
    // Copies the state in force, so that the two switches change and the other parameters keep
    // their values.
    OnlineParamModel switched = remote.state();
    switched.multi_pinyin_tone_score_force_true = true;
    switched.white_list_pinyin_socre_force_true = true;
    remote.setState(switched);

    sessionStore().putObject(PreferenceKeys::userInfo,
                             Json{{"userId", "u42"}, {"baseScore", 81.5}});
    ASSERT_TRUE(SpUtil::getInstance().putObjectList({
        Json{{"id", 1},
             {"param1", 0.0},
             {"param2", 3.0},
             {"segmentationUrl", ""},
             {"title", "第1篇"}},
    }));

    const ScoringContext context = ScoringContext::current();
    // Comparing shared pointers checks identity: the context must hold the published objects
    // themselves, and an equal copy would fail.
    EXPECT_EQ(context.engine, engine);
    EXPECT_EQ(context.core, core);
    EXPECT_TRUE(context.multiPinyinToneScoreForceTrue);
    EXPECT_TRUE(context.whiteListPinyinScoreForceTrue);
    EXPECT_EQ(context.user.userId, QStringLiteral("u42"));
    EXPECT_EQ(context.user.baseScore, 81.5);
    ASSERT_EQ(context.articlePauses.size(), 1u);
    EXPECT_EQ(context.articlePauses[0].title, QStringLiteral("第1篇"));

    const TestSubjectMarkingSwitches switches = context.switches();
    EXPECT_TRUE(switches.multiPinyinToneScoreForceTrue);
    // Asserted first, because calling an empty callable on the next lines would not give a
    // readable failure.
    ASSERT_TRUE(switches.isPolyphonic);
    EXPECT_EQ(switches.isPolyphonic(QStringLiteral("和")), TestUtils::haveMoreCharacter("和"));
    EXPECT_FALSE(switches.isPolyphonic(QStringLiteral("我们的")));
}

TEST_F(ScoringContextTest, ScoresAnItemFromItsEngineResult) {
    const ScoringContext context = ScoringContext::current();
    TestSubject item = characterItem({"好", "天", "女", "安"});
    const double score = context.scoreItem(item, engineResult("result_characters.json"), 0);

    // The same steps by hand give the same score and marks.
    TestSubject byHand = characterItem({"好", "天", "女", "安"});
    // Parsing, settling the polyphones and scoring have to run in this order, since each step
    // works on the chars the one before it left.
    std::vector<TestChar> chars = ResultFormatUtils::getTestCharListFromResult(
        engineResult("result_characters.json"), *context.engine);
    TestUtils::processPolyphoneResult(byHand.getShowWords(), chars, *context.engine);
    const double expected = byHand.overSub(chars, context.inputs(), 0, context.switches());

    // Without this, two scores of 0 would pass the comparison below.
    EXPECT_GT(score, 0);
    EXPECT_EQ(score, expected);
    ASSERT_EQ(item.testChars.size(), 4u);
    EXPECT_EQ(item.testChars[2].cn, QStringLiteral("女"));
    for (size_t i = 0; i < item.dyeWordPins.size(); ++i) {
        // Two unset marks are equal as well, so the mark has to be shown to be set first.
        EXPECT_TRUE(item.dyeWordPins[i]->dye) << i;
        EXPECT_EQ(item.dyeWordPins[i]->dye, byHand.dyeWordPins[i]->dye) << i;
        EXPECT_EQ(item.dyeWordPins[i]->score, byHand.dyeWordPins[i]->score) << i;
    }
}

TEST_F(ScoringContextTest, AResultThatDoesNotReadLeavesTheItemUnscored) {
    const ScoringContext context = ScoringContext::current();
    TestSubject item = characterItem({"好"});
    // This is valid JSON, but an array of numbers is no engine result; the item must come out of
    // the throw as it went in.
    EXPECT_THROW(context.scoreItem(item, QStringLiteral("[1, 2]")), std::invalid_argument);
    EXPECT_TRUE(item.testChars.empty());
    EXPECT_EQ(item.score, 0.0);
    EXPECT_FALSE(item.dyeWordPins[0]->dye);
}

}  // namespace
