/*
 * Builds the row of statistic cards from a UserStat and checks the label, figure, help text and
 * help icon of the cards. The first test compares the row with a table in card order and then lays
 * it out in a frame to compare widths. The second puts a learner's setting into the shared session
 * store and expects the row to take its mastery threshold from there.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "lib_base/utils/preference_keys.h"
#include "lib_base/utils/sp_util.h"
#include "network/sentence_800/sentence_models.h"
#include "new/utils/session_services.h"
#include "page/sentence_800/sentence_practice/widgets/stat_cards.h"
#include "sentence_800/sentence_800/sentence_widget_frame.h"
#include "support/controls_grab.h"

TEST(StatCardsRowTest, ShowsTheFourStatisticsWithTheirHelpTexts) {
    sentence800::UserStat stat;
    stat.practicedCount = 128;
    stat.masteredCount = 36;
    stat.avgScore = 82;
    stat.practiceDays = 9;
    // No card may show this value: the average card has to read 82, not 77.5.
    stat.lastScore = 77.5;
    auto* row = new StatCardsRow(stat);
    const QString mastered = QStringLiteral(
        "1. 朗读得分大于等于90分，系统将自动判定该句子为已掌握；\n"
        "2. 支持手动点击“已掌握”，自主标记句子为已掌握。");
    const QString days =
        QStringLiteral("当日20句全部练习（需朗读）完成，记为1个练习日；\n未完成不计入。");
    const struct {
        QString label;
        QString figure;
        QString help;
    } expected[] = {
        {"已练习句子", "128句", ""},
        {"已掌握句子", "36句", mastered},
        {"练习平均分", "82分", ""},
        {"练习天数", "9天", days},
    };
    // An assertion that ends the test, because the loop below indexes the cards by the table's
    // length.
    ASSERT_EQ(row->cards().size(), std::size(expected));
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        const StatCard* card = row->cards()[i];
        EXPECT_EQ(card->label(), expected[i].label);
        EXPECT_EQ(card->figure(), expected[i].figure) << i;
        EXPECT_EQ(card->helpText(), expected[i].help) << i;
        EXPECT_EQ(card->helpIcon() != nullptr, !expected[i].help.isEmpty()) << i;
    }
    // The threshold is the one part of the text that varies, so swapping 90分 for 85分 must give the
    // whole text for 85.
    EXPECT_EQ(StatCardsRow::masteredHelpText(85),
              QString(mastered).replace(QStringLiteral("90分"), QStringLiteral("85分")));
    auto frame = sentenceWidgetFrame(row, 960);
    frame->show();
    // Runs the pending layout now, so that the widths below are the laid-out ones.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    EXPECT_NEAR(row->cards()[0]->width(), row->cards()[3]->width(), 1);
    EXPECT_TRUE(saveControlGrab(*frame, "sentence800_stat_cards"));
}

TEST(StatCardsRowTest, TheMasteryRuleNamesTheThresholdOfTheLearnersSetting) {
    sessionStore().putObject(
        PreferenceKeys::userInfo,
        nlohmann::ordered_json{
            {"userId", "123"},
            {"duxueParam", {{"sentence_setting", {{"mastery_score_threshold", 85}}}}}});
    // Braces are needed here: with parentheses the line would declare a function instead of a row.
    const StatCardsRow row{sentence800::UserStat()};
    EXPECT_EQ(row.cards()[1]->helpText(), StatCardsRow::masteredHelpText(85));
    EXPECT_TRUE(row.cards()[1]->helpText().startsWith(QStringLiteral("1. 朗读得分大于等于85分")));
    EXPECT_EQ(row.cards()[0]->figure(), "0句");
}
