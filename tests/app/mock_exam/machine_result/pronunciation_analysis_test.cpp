/*
 * Checks the pronunciation analysis panel: its category rows, its numbered problem cards, the
 * switching of tabs and the small rules for headings, bar colours and bar lengths. The panel reads
 * its data from resultNotifier, so the tests set a model there before or after building the view
 * and then inspect rows and cards. Without an outside tab the view keeps its own tab index; with
 * one it reports taps to a callback and leaves its index alone. The rule tests at the end call
 * static functions or a single widget and need no model.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>

#include "lib_base/widgets/tap_target.h"
#include "mock_exam/machine_result/machine_result_fixture.h"
#include "page/exam/machine_exam/machine_result/pronunciation_analysis.h"
#include "support/controls_grab.h"
#include "widget/text/chart_word.h"

namespace {

using PronunciationAnalysisTest = MachineResultFixture;

// A null or wrong target records a failure instead of crashing, as qobject_cast gives null for
// both. The assertion leaves this helper and not the calling test, which goes on with its own
// checks.
void tapTarget(QWidget* target) {
    ASSERT_NE(qobject_cast<TapTarget*>(target), nullptr);
    qobject_cast<TapTarget*>(target)->tap();
    // Lets updates queued by the tap run before the caller reads the view.
    QCoreApplication::processEvents();
}

// The header row becomes "-", so one comparison covers the header's position, the number of rows
// and their order.
QStringList rowNames(const PronunciationAnalysis& view) {
    QStringList names;
    for (AnalysisItem* row : view.rows()) {
        names << (row->options().isHeader ? QStringLiteral("-") : row->options().name);
    }
    return names;
}

TEST_F(PronunciationAnalysisTest, TheDesktopFormSwitchesItsOwnTabFromTheHeaderAndTheLink) {
    resultNotifier().setState(model());
    // The empty optional means that no tab is given from outside, so the view itself switches when
    // tapped.
    PronunciationAnalysis view({true, std::nullopt, {}, QStringLiteral("analysis")});
    view.resize(760, 1200);
    EXPECT_EQ(rowNames(view), (QStringList{"-", "唇音", "舌尖中音", "舌根音"}));
    EXPECT_EQ(view.tableCard()->objectName(), QStringLiteral("analysis"));
    EXPECT_TRUE(saveControlGrab(view, QStringLiteral("pronunciation_analysis_initials")));

    tapTarget(view.header()->segmentedButton()->buttons().at(1));
    EXPECT_EQ(view.currentTabIndex(), 1);
    EXPECT_EQ(rowNames(view), (QStringList{"-", "单韵母", "前鼻音韵母", "后鼻音韵母", "复韵母"}));
    EXPECT_EQ(view.questionWidget()->cardTitles(), (QStringList{"问题一 ", "问题二 ", "问题三 "}));

    // From tones the link leads back to initials.
    tapTarget(view.header()->segmentedButton()->buttons().at(2));
    EXPECT_EQ(view.nextTabTitle(), QStringLiteral("声母"));
    tapTarget(view.nextAnalysisEntry());
    EXPECT_EQ(view.currentTabIndex(), 0);
}

TEST_F(PronunciationAnalysisTest, AnOutsideTabIsOnlyReportedAndTheHostDecides) {
    resultNotifier().setState(model());
    QList<int> reported;
    // Tab 2 is given from outside together with a callback, and the first flag is off, which
    // leaves out the header with its segmented buttons.
    PronunciationAnalysis view(
        {false, 2, [&reported](int index) { reported << index; }, QString()});
    EXPECT_EQ(view.header(), nullptr);
    EXPECT_EQ(rowNames(view), (QStringList{"-", "第一声"}));
    tapTarget(view.nextAnalysisEntry());
    EXPECT_EQ(reported, QList<int>{0});
    // The tap asked for tab 0, yet the view stays on 2 until its host passes a different tab.
    EXPECT_EQ(view.currentTabIndex(), 2);
}

TEST_F(PronunciationAnalysisTest, ARebuildFollowsTheResultState) {
    PronunciationAnalysis view({true, std::nullopt, {}, QString()});
    // Not analysed yet: the header row and the link only.
    EXPECT_EQ(rowNames(view), QStringList{"-"});
    EXPECT_EQ(view.problemCaption(), nullptr);
    EXPECT_TRUE(view.questionWidget()->cardTitles().isEmpty());
    // No events are processed between this call and the checks, so the view has to rebuild its
    // rows within setState.
    resultNotifier().setState(model());
    // The header and the model's three categories of initials.
    EXPECT_EQ(rowNames(view).size(), 4);
    ASSERT_NE(view.problemCaption(), nullptr);
}

TEST_F(PronunciationAnalysisTest, CategoriesWithoutWordsGetARowButNoCard) {
    MachineResultModel state = model();
    // Both categories have a score but an empty word list. Even the weak 55 makes no card, because
    // a card needs words to show.
    state.smPronounceAnalysis = {category("唇音", "b,p", 85, {}), category("舌根音", "g", 55, {})};
    resultNotifier().setState(state);
    PronunciationAnalysis view({true, std::nullopt, {}, QString()});
    EXPECT_EQ(rowNames(view).size(), 3);
    EXPECT_EQ(view.problemCaption(), nullptr);
    EXPECT_TRUE(view.questionWidget()->cardTitles().isEmpty());
}

TEST_F(PronunciationAnalysisTest, CardsAreNumberedInChineseAndCarryTheirWords) {
    MachineResultModel state = model();
    state.smPronounceAnalysis.clear();
    // Ten categories, to reach the last single-character numeral, 十. They share one score, so the
    // ranking has no reason to change their order.
    for (int i = 0; i < 10; ++i) {
        state.smPronounceAnalysis.push_back(category(QString("类%1").arg(i), "b", 50, {"把"}));
    }
    resultNotifier().setState(state);
    PronunciationAnalysis view({true, std::nullopt, {}, QString()});
    const QStringList titles = view.questionWidget()->cardTitles();
    ASSERT_EQ(titles.size(), 10);
    // The space at the end belongs to the title.
    EXPECT_EQ(titles.at(2), QStringLiteral("问题三 "));
    EXPECT_EQ(titles.at(9), QStringLiteral("问题十 "));
    const QList<ChartWord*> words = view.questionWidget()->findChildren<ChartWord*>();
    // One word in each of ten categories gives ten word widgets.
    ASSERT_EQ(words.size(), 10);
    EXPECT_EQ(words.front()->options().myAudioUrl,
              QStringLiteral("http://127.0.0.1:1/zeltest/test_org/p2026a_word.mp3"));
    EXPECT_TRUE(words.front()->options().showMyAudio);
    // The type is the category's name, a space and its letters: "类0" and "b".
    EXPECT_EQ(words.front()->options().type, QStringLiteral("类0 b"));
}

TEST(PronunciationAnalysisRules, TheWordDialogHeadingSpacesCommasOnce) {
    const struct {
        const char* name;
        const char* nameRep;
        const char* heading;
    } cases[] = {
        {"唇音", "b, p ,m,f", "唇音 b, p, m, f"},
        {"后鼻音韵母", " ang , eng ", "后鼻音韵母 ang, eng"},
        {"第一声", "", "第一声 "},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(QuestionWidget::wordDialogType(c.name, c.nameRep), QString(c.heading))
            << c.nameRep;
    }
}

// The bands begin at 80 and at 60, both inclusive, so 79 and 59 already take the next colour. A
// missing score is coloured like 0.
TEST(PronunciationAnalysisRules, BarsFollowTheBandsAndTheScore) {
    const QColor accent(0x2B, 0xC5, 0xD6);
    const QColor orange(0xFF, 0xA5, 0x01);
    const QColor red(0xFF, 0x52, 0x59);
    const struct {
        std::optional<int64_t> score;
        QColor color;
    } cases[] = {{100, accent}, {80, accent}, {79, orange},       {60, orange},
                 {59, red},     {0, red},     {std::nullopt, red}};
    for (const auto& c : cases) {
        // The -1 is only used in the failure message, to tell a missing score from 0.
        EXPECT_EQ(AnalysisItem::barColor(c.score), c.color) << c.score.value_or(-1);
    }
    // The bar has the row's width less 61.2 to work with, here 320. A full score fills 0.6875 of
    // that, 320 * 0.6875 = 220, and a score of 50 half as much, 110.
    const qreal row = 61.2 + 320;
    EXPECT_NEAR(AnalysisItem::barLength(row, 100), 320 * 0.6875, 1e-9);
    EXPECT_NEAR(AnalysisItem::barLength(row, 50), 320 * 0.6875 / 2, 1e-9);
    EXPECT_DOUBLE_EQ(AnalysisItem::barLength(row, 0), 0);
    EXPECT_DOUBLE_EQ(AnalysisItem::barLength(row, std::nullopt), 0);
}

TEST(PronunciationAnalysisRules, ASelectedSegmentReportsItsTapToo) {
    QList<int> taps;
    // Index 1 starts out selected, and its tap must still be reported like the other two.
    SegmentedButton buttons([&taps](int index) { taps << index; }, 1);
    ASSERT_EQ(buttons.buttons().size(), 3);
    for (QWidget* button : buttons.buttons()) {
        qobject_cast<TapTarget*>(button)->tap();
    }
    EXPECT_EQ(taps, (QList<int>{0, 1, 2}));
}

}  // namespace
