/*
 * Checks the advice texts, labels and score colours shown for pronunciation training. The tests
 * put home averages or score lines into the global providers, then ask TrainUtils and
 * TrainSubTypeProcess for a text and compare it with the shipped string arrays or with the text
 * for another score. The fixture installs the provider container and the service locator before a
 * test body runs, so state must be set inside the body. Coroutine results are awaited with
 * QCoro::waitFor, which keeps the tests synchronous.
 */
#include <gtest/gtest.h>

#include <QCoroTask>

#include "entity/train_data_with_score.h"
#include "framework/service_locator.h"
#include "main/app_init.h"
#include "page/home/home_provider.h"
#include "service/online_args/online_param_provider.h"
#include "support/provider_container.h"
#include "utils/test/train_sub_type_process.h"
#include "utils/test/train_utils.h"
#include "utils/xml_utils.h"

namespace {

// Filled during static initialisation, before a fixture has installed providers, so
// defaultAdvice() has to work without them.
const QString kNoScoreYet = TrainUtils::defaultAdvice();

// The entries run from the best band to the worst: index 0 for a score at or above the high line,
// 1 between the lines, 2 below the low line.
QStringList adviceArray(const char* key) {
    return QCoro::waitFor(
        XmlUtils::getXmlStringArray(QString::fromUtf8(key), XmlUtils::stringsAsset));
}

class TrainAdviceTextsTest : public ::testing::Test {
protected:
    TrainAdviceTextsTest() {
        installProviderContainer();
        setupServiceLocator(getIt());
    }

    // Starts from a copy of the current state so that the other online parameters survive, but
    // replaces the whole training config. An empty optional leaves that line unset, and the
    // default line then applies.
    static void setScoreLines(std::optional<int64_t> low, std::optional<int64_t> high) {
        OnlineParamProvider& remote = globalProvider().readNotifier(onlineParamProvider);
        OnlineParamModel next = remote.state();
        next.train_config_param = TrainConfigParamEntity{};
        next.train_config_param->subTypeScoreLowLine = low;
        next.train_config_param->subTypeScoreHighLine = high;
        remote.setState(next);
    }
};

TEST_F(TrainAdviceTextsTest, EveryTrainingTypeHasItsLabel) {
    const std::pair<BasicTrainType, const char*> cases[] = {
        {BasicTrainType::all, "综合训练"},
        {BasicTrainType::flatTongue, "平翘舌"},
        {BasicTrainType::nasalSound, "前后鼻音"},
        {BasicTrainType::nlhf, "nl/hf"},
        {BasicTrainType::jqx, "jpx"},
        {BasicTrainType::other, "其他"},
        {BasicTrainType::tone, "声调"},
        {BasicTrainType::single, "单项训练"},
    };
    for (const auto& [type, label] : cases) {
        EXPECT_EQ(TrainUtils::getBasicTrainLabel(type), QString::fromUtf8(label)) << label;
    }
}

TEST_F(TrainAdviceTextsTest, TheSheetTipFollowsTheHomeAverageOfTheType) {
    ExamScoreTotalInfoEntity totals;
    totals.avgZcsScore = 84;
    totals.avgNasalScore = 59.9;
    totals.avgOtherScore = 70;
    globalProvider().readNotifier(homeProvider).setState(HomeModel{totals});
    // The expected text is mostly asked for with another score of the same band: an average of 84
    // must read like 99, and 59.9 like 1. The jqx average is left unset and must still give the
    // lowest band.
    const struct {
        BasicTrainType type;
        QString expected;
    } cases[] = {
        // No exam yet: the lowest band, not the text that asks for a test.
        {BasicTrainType::all, TrainUtils::getTrainAdvice(0, 1)},
        {BasicTrainType::flatTongue, TrainUtils::getTrainAdvice(1, 99)},
        {BasicTrainType::nasalSound, TrainUtils::getTrainAdvice(2, 1)},
        {BasicTrainType::other, TrainUtils::getTrainAdvice(5, 70)},
        {BasicTrainType::jqx, TrainUtils::getTrainAdvice(4, 1)},
        {BasicTrainType::tone, kNoScoreYet},
        {BasicTrainType::single, kNoScoreYet},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(TrainUtils::getTrainBottomSheetTips(c.type), c.expected)
            << TrainUtils::getBasicTrainLabel(c.type).toStdString();
    }
    // Without this difference the nasal case would prove little: it shows that 59.9 was not
    // rounded up to 60, which would have reached the next band.
    EXPECT_NE(TrainUtils::getTrainAdvice(2, 1), TrainUtils::getTrainAdvice(2, 60));
}

TEST_F(TrainAdviceTextsTest, EverySubTypeAndCategoryHasThreeShippedTexts) {
    QStringList names = TrainUtils::subTypeKeys();
    names << "un"
          << "uen"
          << "iou"
          << "iu"
          << "uei"
          << "ui"
          << "平舌音"
          << "翘舌音"
          << "前鼻音韵母"
          << "后鼻音韵母"
          << "舌根音"
          << "双唇音"
          << "舌尖中音"
          << "零声母"
          << "单韵母"
          << "前响复韵母"
          << "中响复韵母"
          << "后响复韵母"
          << "平翘舌"
          << "前后鼻音"
          << "nl/hf"
          << "jqx"
          << "其他";
    // 95, 70 and 10 fall on the three sides of the default lines, so a name with a missing or
    // repeated text shows up here.
    for (const QString& name : names) {
        const QString good = QCoro::waitFor(TrainSubTypeProcess::getAdvice(name, 95));
        const QString middling = QCoro::waitFor(TrainSubTypeProcess::getAdvice(name, 70));
        const QString poor = QCoro::waitFor(TrainSubTypeProcess::getAdvice(name, 10));
        EXPECT_FALSE(good.isEmpty()) << name.toStdString();
        EXPECT_FALSE(middling.isEmpty()) << name.toStdString();
        EXPECT_FALSE(poor.isEmpty()) << name.toStdString();
        EXPECT_NE(good, middling) << name.toStdString();
        EXPECT_NE(middling, poor) << name.toStdString();
    }
    // The overall entry has no texts of its own. getAdvice() answers with an empty string, which
    // getSubTypeTrainAdvice() turns into the default advice in the next test.
    EXPECT_TRUE(QCoro::waitFor(TrainSubTypeProcess::getAdvice("综合", 95)).isEmpty());
}

TEST_F(TrainAdviceTextsTest, SubTypeAdviceReadsTheArrayOfItsKeyByTheScoreLines) {
    // The scores sit on the edges of the bands: 80 and 60 belong to the band above, while 79.99
    // and 59.5 stay below because this path does not round. "c" gets no score and so gives the
    // default advice.
    TrainDataWithScore scores;
    scores.unUen = 80;
    scores.yinPing = 79.99;
    scores.z = 60;
    scores.zh = 59.5;
    const QStringList uen = adviceArray("advice_uen");
    const QStringList yinping = adviceArray("advice_yinping");
    // Must stop the test on a wrong size, because uen[0] and uen[2] are indexed below.
    ASSERT_EQ(uen.size(), 3);
    const struct {
        const char* subType;
        QString expected;
    } cases[] = {
        {"un/uen", uen[0]},
        {"阴平", yinping[1]},
        {"z", adviceArray("advice_z")[1]},
        {"zh", adviceArray("advice_zh")[2]},
        {"综合", kNoScoreYet},
        {"c", kNoScoreYet},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(QCoro::waitFor(TrainUtils::getSubTypeTrainAdvice(c.subType, scores)), c.expected)
            << c.subType;
    }

    // The same score of 80 now lies under the low line of 85 and moves from entry 0 to entry 2, so
    // the lines are read at each call.
    setScoreLines(85, 90);
    EXPECT_EQ(QCoro::waitFor(TrainUtils::getSubTypeTrainAdvice("un/uen", scores)), uen[2]);
}

TEST_F(TrainAdviceTextsTest, CategoryAdviceRoundsHalfUpWhileTheColourDoesNot) {
    const QStringList zcs = adviceArray("advice_pingsheyin");
    // At 59.5 the text uses the rounded 60 and takes entry 1, while the colour compares the raw
    // 59.5 and stays in the lowest band. 79.99 splits the same way at the high line.
    const struct {
        double score;
        int entry;
        QRgb colour;
    } cases[] = {
        {59.5, 1, 0xFFFF5259},  {59.4, 2, 0xFFFF5259}, {0, 2, 0xFFFF5259},
        {79.99, 0, 0xFFFFA501}, {80, 0, 0xFF203D40},   {60, 1, 0xFFFFA501},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(QCoro::waitFor(TrainSubTypeProcess::getAdvice("平舌音", c.score)), zcs[c.entry])
            << c.score;
        EXPECT_EQ(TrainSubTypeProcess::getSubScoreColor(c.score), c.colour) << c.score;
    }

    setScoreLines(std::nullopt, 95);
    EXPECT_EQ(TrainSubTypeProcess::getSubScoreColor(90), 0xFFFFA501u)
        << "the given high line, the default low line";
    EXPECT_EQ(TrainSubTypeProcess::getSubScoreColor(59), 0xFFFF5259u);
}

}  // namespace
