#include <gtest/gtest.h>

#include <iterator>

#include <memory>

#include <nlohmann/json.hpp>

#include "entity/frequent_word_entity.h"
#include "entity/train_ai_paper.h"
#include "entity/train_data.h"
#include "entity/train_params_entity.h"
#include "entity/train_setting_entity.h"
#include "http/network_session.h"
#include "support/test_app_context.h"
#include "utils/test/train_utils.h"

using Json = nlohmann::ordered_json;

namespace {

QStringList titlesOf(const std::vector<TrainTypeModelEntity>& cards) {
    QStringList titles;
    for (const auto& card : cards) {
        titles.append(card.wordTypeName.value_or(QString()));
    }
    return titles;
}

const QStringList kGroupOrder{QStringLiteral("平翘舌"), QStringLiteral("前后鼻音"),
                              QStringLiteral("nl/hf"),  QStringLiteral("jqx"),
                              QStringLiteral("其他"),   QStringLiteral("声调")};

TEST(TrainDataTest, ReaderConvertsValuesAndWriterKeepsTheOrder) {
    const TrainData totals = TrainData::fromJson(
        Json{{"userId", "u7"}, {"totalDuration", "120"}, {"avgScore", "abc"}, {"levelProcess", 3}});
    EXPECT_EQ(totals.totalDuration, 120);
    EXPECT_EQ(totals.avgScore, 0.0);
    EXPECT_EQ(totals.levelProcess, 3.0);

    const Json written = TrainData().toJson();
    ASSERT_EQ(written.size(), 27u);
    EXPECT_EQ(written.begin().key(), "userId");
    EXPECT_TRUE(written["userId"].is_null());
    EXPECT_EQ(std::prev(written.end()).key(), "dataLoaded");
    EXPECT_EQ(written["avgToneScore"].dump(), "0.0");
    EXPECT_EQ(TrainData::fromJson(totals.toJson()).toJson(), totals.toJson());

    TrainData loaded;
    loaded.setDataLoaded(true);
    EXPECT_EQ(loaded.dataLoaded, 1);
    EXPECT_TRUE(loaded.isDataLoaded());
}

TEST(TrainDataTest, CardsComeInGroupOrderUntilAGroupIsScored) {
    TrainData totals;
    totals.avgScore = 88;
    SingleTrainParamsEntity single;
    single.switchStr = QStringLiteral("on");

    auto cards = totals.getTrainTypes(nullptr, &single);
    EXPECT_EQ(titlesOf(cards),
              QStringList({QStringLiteral("综合训练"), QStringLiteral("单项训练")}) + kGroupOrder);
    EXPECT_EQ(cards[0].score, 88.0);

    totals.avgToneScore = 50;  // tones alone do not order the cards
    cards = totals.getTrainTypes(nullptr, nullptr);
    EXPECT_EQ(titlesOf(cards), QStringList{QStringLiteral("综合训练")} + kGroupOrder);

    totals.avgToneScore = 0;
    totals.avgZcsScore = 70;
    single.switchStr = QStringLiteral("ON");
    cards = totals.getTrainTypes(nullptr, &single);
    EXPECT_EQ(titlesOf(cards),
              QStringList({QStringLiteral("综合训练"), QStringLiteral("前后鼻音"),
                           QStringLiteral("nl/hf"), QStringLiteral("jqx"), QStringLiteral("其他"),
                           QStringLiteral("声调"), QStringLiteral("平翘舌")}));
}

TEST(TrainDataTest, CardsAreSortedByScoreKeepingTies) {
    TrainData totals;
    totals.avgZcsScore = 80;
    totals.avgNasalScore = 60;
    totals.avgNlhfScore = 80;
    totals.avgJqxScore = 90;
    totals.avgOtherScore = 60;
    totals.avgToneScore = 70;
    const auto cards = totals.getTrainTypes(nullptr, nullptr);
    EXPECT_EQ(titlesOf(cards),
              QStringList({QStringLiteral("综合训练"), QStringLiteral("前后鼻音"),
                           QStringLiteral("其他"), QStringLiteral("声调"), QStringLiteral("平翘舌"),
                           QStringLiteral("nl/hf"), QStringLiteral("jqx")}));
}

TEST(TrainDataTest, WeakAndStrongTags) {
    TrainSettingEntity setting;
    setting.tagCount = 2;
    setting.numF = 60;
    setting.text = QStringLiteral("薄弱");
    setting.tagCount1 = 2;
    setting.numF1 = 85;
    setting.text1 = QStringLiteral("优势");

    const struct {
        std::optional<double> score;
        std::optional<int64_t> tag;
    } cases[] = {{0.0, std::nullopt},  {59.9, -1},           {30.0, std::nullopt},
                 {70.0, std::nullopt}, {85.0, std::nullopt}, {std::nullopt, std::nullopt}};
    std::vector<TrainTypeModelEntity> cards;
    for (const auto& c : cases) {
        cards.emplace_back().score = c.score;
    }
    cards[4].score = 90.0;  // last but one: strong
    TrainData::setWeekStrongTag(cards, &setting);
    EXPECT_EQ(cards[0].tag, std::nullopt);  // a score of 0 is never weak
    EXPECT_EQ(cards[1].tag, -1);
    EXPECT_EQ(cards[1].tagStr, QStringLiteral("薄弱"));
    EXPECT_EQ(cards[2].tag, std::nullopt);  // past the first two
    EXPECT_EQ(cards[4].tag, 1);
    EXPECT_EQ(cards[4].tagStr, QStringLiteral("优势"));
    EXPECT_EQ(cards[5].tag, std::nullopt);  // no score counts as 0

    // A card both passes mark ends strong; without settings nothing is marked.
    std::vector<TrainTypeModelEntity> one(1);
    one[0].score = 59.0;
    setting.numF1 = 50;
    TrainData::setWeekStrongTag(one, &setting);
    EXPECT_EQ(one[0].tag, 1);
    std::vector<TrainTypeModelEntity> untouched(1);
    untouched[0].score = 10.0;
    TrainData::setWeekStrongTag(untouched, nullptr);
    EXPECT_EQ(untouched[0].tag, std::nullopt);
}

TEST(TrainDataTest, CardsAreFilledByKindAndGroup) {
    TrainData totals;
    totals.avgScore = 96.9;
    totals.avgJqxScore = 84;
    const auto cards = totals.getTrainTypes(nullptr, nullptr);

    const auto& overall = cards[0];
    EXPECT_EQ(overall.typeName, QStringLiteral("常规训练"));
    EXPECT_EQ(overall.iconId, QStringLiteral("assets/image/train/train_ic_overall.png"));
    EXPECT_EQ(overall.content, TrainUtils::getTrainAdvice(0, 96.9));
    EXPECT_FALSE(overall.subTypeList.has_value());

    const auto& jqx = cards.back();  // the only scored group sorts last
    EXPECT_EQ(jqx.wordType, 4);
    EXPECT_EQ(jqx.iconId, QStringLiteral("assets/image/train/train_ic_jqx.png"));
    ASSERT_TRUE(jqx.subTypeList.has_value());
    EXPECT_EQ(*jqx.subTypeList, std::vector<QString>({QStringLiteral("综合"), "j", "q", "x"}));

    TrainTypeModelEntity intensive;
    intensive.type = 2;
    intensive.wordType = 1;
    intensive.initData();
    EXPECT_EQ(intensive.typeName, QStringLiteral("强化训练"));
    EXPECT_EQ(intensive.iconId, QStringLiteral("assets/image/train/train_ic_collectword.png"));
    EXPECT_FALSE(intensive.content.has_value());

    const Json written = intensive.toJson();
    ASSERT_EQ(written.size(), 15u);
    EXPECT_EQ(written.begin().key(), "type");
    EXPECT_TRUE(written["isCanChange"].is_null());
    EXPECT_EQ(written["typeName"], "强化训练");
}

TEST(TrainDataTest, FinishedRunsAddToTheTotals) {
    auto session = std::make_shared<FixedNetworkSession>();
    session->setUserId(QStringLiteral("u7"));
    TestAppContext::current().useNetworkSession(session);
    TrainAiPaper::Args args;
    args.trainType = 2;
    TrainAiPaper paper(args);
    TestAppContext::current().useNetworkSession(nullptr);
    paper.duration = 120;
    paper.wordCount = 20;
    paper.correctCount = 15;
    paper.score = 90;

    TrainData totals;
    totals.avgScore = 70;
    totals.updateData(paper);
    EXPECT_EQ(totals.trainCount2, 1);
    EXPECT_EQ(totals.trainCount1, 0);
    EXPECT_EQ(totals.totalDuration, 120);
    EXPECT_EQ(totals.totalWordCount, 20);
    EXPECT_EQ(totals.totalCorrectCount, 15);
    EXPECT_EQ(totals.totalExamCount, 1);
    EXPECT_EQ(totals.avgScore, 70.0);

    paper.trainType = 0;
    totals.updateData(paper);
    EXPECT_EQ(totals.trainCount1, 1);
}

TEST(TrainDataTest, SmallFigures) {
    for (const auto& [seconds, minutes] :
         std::vector<std::pair<int64_t, int64_t>>{{29, 0}, {30, 1}, {89, 1}, {90, 2}}) {
        TrainData totals;
        totals.totalDuration = seconds;
        EXPECT_EQ(totals.getDurationSec(), minutes) << seconds;
    }
    TrainData totals;
    totals.avgZcsScore = 80;
    totals.avgNasalScore = 70;
    totals.avgNlhfScore = 70;
    totals.avgJqxScore = 90;
    totals.avgOtherScore = 100;
    EXPECT_EQ(totals.getLowestPhonemeIndex(), 2);
    totals.avgZcsScore = totals.avgNasalScore = totals.avgNlhfScore = totals.avgJqxScore = 100;
    EXPECT_EQ(totals.getLowestPhonemeIndex(), 1);
    totals.avgOtherScore = 99.5;
    EXPECT_EQ(totals.getLowestPhonemeIndex(), 5);

    const std::pair<int64_t, int64_t> badges[] = {{0, 1}, {1, 1}, {2, 2}, {4, 4}, {6, 6}, {7, 1}};
    for (const auto& [badgeType, image] : badges) {
        EXPECT_EQ(TrainData::getBadgeImgId(badgeType), image) << badgeType;
    }
}

TEST(TrainAdviceTest, AdviceByScoreBand) {
    const QString none = QStringLiteral("快快去测试，不然Tiko怎么给你建议呀");
    EXPECT_EQ(TrainUtils::getTrainAdvice(0, 0), none);
    EXPECT_EQ(TrainUtils::getTrainAdvice(7, 0), none);
    EXPECT_EQ(TrainUtils::getTrainAdvice(7, 50), QString());
    EXPECT_EQ(TrainUtils::getTrainAdvice(9, 50), none);
    EXPECT_TRUE(TrainUtils::getTrainAdvice(0, 97).startsWith(QStringLiteral("太棒了")));
    EXPECT_TRUE(TrainUtils::getTrainAdvice(0, 96.9).startsWith(QStringLiteral("恭喜你")));
    EXPECT_TRUE(TrainUtils::getTrainAdvice(0, 59.99).startsWith(QStringLiteral("您真的有")));
    // The letter groups are written with backslashes, as the advice texts stand.
    EXPECT_TRUE(TrainUtils::getTrainAdvice(0, 85).contains(
        QStringLiteral("平翘舌音（z\\c\\s\\zh\\ch\\sh\\r），后鼻音(-n\\-ng)，鼻边音(n\\l)")));
    EXPECT_TRUE(TrainUtils::getTrainAdvice(4, 84).startsWith(QStringLiteral("您目前jqx")));
    EXPECT_TRUE(TrainUtils::getTrainAdvice(4, 83.9).startsWith(QStringLiteral("尖音的问题")));
    EXPECT_TRUE(TrainUtils::getTrainAdvice(2, 10).endsWith(QStringLiteral("练习。 ")));
    EXPECT_TRUE(TrainUtils::getTrainAdvice(6, 60).startsWith(QStringLiteral("您目前的声调")));

    EXPECT_EQ(TrainUtils::getSubTypeList(0), QStringList());
    EXPECT_EQ(TrainUtils::getSubTypeList(7), QStringList());
    EXPECT_EQ(TrainUtils::getSubTypeList(2).size(), 17);
    EXPECT_EQ(TrainUtils::getSubTypeList(5).size(), 30);
    EXPECT_EQ(TrainUtils::getSubTypeList(6).last(), QStringLiteral("去声"));
}

TEST(TrainSettingsTest, EmptySettingsGiveTheDefaults) {
    const TrainSettingEntity setting = TrainSettingEntity::fromJson(Json::object());
    EXPECT_EQ(setting.subRatio, 1.3);
    EXPECT_EQ(setting.effectScore, 70);
    EXPECT_TRUE(setting.text.isEmpty());
    EXPECT_EQ(setting.tagCount, 0);

    const TrainSettingEntity served = TrainSettingEntity::fromJson(
        Json{{"select_need_wrong_count", "3"}, {"numF", 60}, {"subRatio", "x"}});
    EXPECT_EQ(served.selectNeedWrongCount, 3);
    EXPECT_EQ(served.numF, 60);
    EXPECT_EQ(served.subRatio, 1.3);
    const Json written = served.toJson();
    ASSERT_EQ(written.size(), 16u);
    EXPECT_EQ(written["select_need_wrong_count"], 3);
    EXPECT_FALSE(written.contains("selectNeedWrongCount"));
}

TEST(FrequentWordEntityTest, CountsAreRealNumbers) {
    const auto entity = FrequentWordEntity::fromJson(
        Json{{"id", 5}, {"totalWordCount", 12}, {"wordsScoreUrl", "https://c/w.json"}});
    EXPECT_EQ(entity.totalWordCount, 12.0);
    EXPECT_EQ(entity.avgScore, std::nullopt);
    const Json written = entity.toJson();
    ASSERT_EQ(written.size(), 19u);
    EXPECT_EQ(written["totalWordCount"].dump(), "12.0");
    EXPECT_EQ(std::prev(written.end()).key(), "updateTime");
    EXPECT_TRUE(written["avgScore"].is_null());
}

}  // namespace
