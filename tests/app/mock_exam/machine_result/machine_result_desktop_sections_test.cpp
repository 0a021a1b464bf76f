/*
 * Builds sections of the exam result page straight from a model and checks what they show and what
 * their controls ask for. A test fills a model, calls a builder, holds the returned widget in a
 * unique_ptr, and reads it back through the text, chip and button helpers. Taps end in a
 * ResultSectionActions whose callbacks record into the fixture, so most tests need neither a
 * dialog nor a window. The tests of the live section and of the weak-sound button also put the
 * model into the shared result notifier. The last fixture swaps the recorders for the desktop
 * actions and opens a real dialog in an overlay window.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTest>

#include "lib_base/widgets/tap_target.h"
#include "lib_base/widgets/text_view.h"
#include "mock_exam/machine_result/machine_result_fixture.h"
#include "page/exam/machine_exam/machine_result/desktop/machine_exam_weakness_word_desktop.h"
#include "page/exam/machine_exam/machine_result/desktop/machine_result_desktop_sections.h"
#include "page/exam/machine_exam/machine_result/desktop/machine_result_weak_sound_dialog.h"
#include "support/audio_test_fakes.h"
#include "support/controls_grab.h"
#include "support/dialog_overlay_fixture.h"
#include "support/provider_container.h"
#include "support/test_app_context.h"
#include "widget/audio_player/compare/compare_audio_services.h"
#include "widget/text/custom_colored_text.h"

namespace sections = machine_result_desktop_sections;

namespace {

// The whole text of a text view, its children's runs included.
QString resultSectionSpanText(const TextSpan& span) {
    QString text = span.text;
    for (const TextSpan& child : span.children) {
        text += resultSectionSpanText(child);
    }
    return text;
}

// Reads every text view below the root except the CustomColoredText ones. Coloured entries are
// therefore missing from the returned list, and a test that wants them has to look for that type
// itself, as the summary test does.
QStringList resultSectionTexts(const QWidget& root) {
    QStringList texts;
    for (const TextView* view : root.findChildren<TextView*>()) {
        if (!qobject_cast<const CustomColoredText*>(view)) {
            texts << resultSectionSpanText(view->span());
        }
    }
    return texts;
}

// One string per chip: the texts inside a chip are joined without a separator, so a chip built
// from several text views still compares as one word.
QStringList chipTexts(const QWidget& card) {
    QStringList texts;
    for (const QWidget* chip : card.findChildren<QWidget*>(QStringLiteral("practiceChip"))) {
        texts << resultSectionTexts(*chip).join(QString());
    }
    return texts;
}

// Finds a button by its accessible name, not by its painted text. Returns null when the card has
// no such button; tapSectionControl turns that null into a test failure, so callers pass the
// result on unchecked.
QWidget* buttonNamed(const QWidget& root, const QString& label) {
    for (QWidget* button : root.findChildren<QWidget*>(QStringLiteral("practiceButton"))) {
        if (button->accessibleName() == label) {
            return button;
        }
    }
    return nullptr;
}

// Taps a section's control, which must be a tap target, leaving what the tap posted to run later.
void tapSectionControl(QWidget* target) {
    auto* tap = qobject_cast<TapTarget*>(target);
    // A fatal assertion leaves only this helper. The calling test goes on, and its own check of
    // the recorded calls then fails as well.
    ASSERT_NE(tap, nullptr);
    tap->tap();
}

// Replaces the page's actions with recorders, so a test can see which dialog a tap asked for and
// with what arguments. The callbacks capture the fixture; the cards that use them are locals of
// the test bodies and are gone before the fixture is.
class MachineResultDesktopSectionsTest : public MachineResultFixture {
protected:
    MachineResultDesktopSectionsTest() {
        actions.showWordDialog = [this](WordDialogRequest request) {
            wordDialogs.push_back(std::move(request));
        };
        actions.showTeacherDemo = [this] { ++teacherDemos; };
        actions.showWeakSounds = [this](QStringList letters) { weakSounds << letters; };
    }

    // Gives every letter the same score of 50, so tests built on this helper differ by names and
    // order alone.
    static std::vector<Letters> letters(const QStringList& names) {
        std::vector<Letters> made;
        for (const QString& name : names) {
            made.push_back({name, 50});
        }
        return made;
    }

    ResultSectionActions actions;
    std::vector<WordDialogRequest> wordDialogs;
    int teacherDemos = 0;
    QList<QStringList> weakSounds;
};

TEST_F(MachineResultDesktopSectionsTest, TheSummaryNumbersItsEntriesByTheirPlaceInTheList) {
    MachineResultModel state = model();
    // The empty middle entry is skipped but keeps its number: the third text is labelled Q3, not
    // Q2. A builder that numbered the entries while filtering would fail here.
    state.problemSummaries = {QStringLiteral("后鼻音<ang>偏弱"), QString(),
                              QStringLiteral("声调[第三声]不到位")};
    std::unique_ptr<QWidget> summary(sections::_buildProblemSummary(testPreferences(), state));
    const QStringList texts = resultSectionTexts(*summary);
    EXPECT_TRUE(texts.contains(QStringLiteral("发音问题总结")));
    EXPECT_TRUE(texts.contains(QStringLiteral("Q1: ")));
    EXPECT_FALSE(texts.contains(QStringLiteral("Q2: ")));
    EXPECT_TRUE(texts.contains(QStringLiteral("Q3: ")));
    const QList<CustomColoredText*> entries = summary->findChildren<CustomColoredText*>();
    // Fatal because entries[1] is read next. That entry is the third summary, split at its mark:
    // piece 0 is the text before the bracket, piece 1 the bracketed part.
    ASSERT_EQ(entries.size(), 2);
    EXPECT_TRUE(entries[1]->pieces().at(1).highlighted);  // "[第三声]" in the mark colour
}

TEST_F(MachineResultDesktopSectionsTest, TheWordCardOffersAPracticeForEachListItHas) {
    // Chips list the weak words first, then the wrong ones. The first two rows both hold five
    // words, yet with two four-character words the fifth gives way to "...", so length counts as
    // well as number. Six single characters plus one word make seven entries, of which five are
    // shown before the "...". The description counts the full lists, not the visible chips, and
    // drops the part about wrong words when there are none.
    const struct {
        const char* name;
        QStringList weak;
        QStringList wrong;
        QStringList chips;
        QStringList buttons;
        const char* description;
    } cases[] = {
        {"both lists",
         {"八", "爸", "拔", "北方"},
         {"朋友"},
         {"八", "爸", "拔", "北方", "朋友"},
         {"薄弱字词练习", "错误字词练习"},
         "薄弱字词4个，错误字词1个，需要加强巩固"},
        {"long words",
         {"八", "爸", "拔", "风和日丽"},
         {"百花齐放"},
         {"八", "爸", "拔", "风和日丽", "..."},
         {"薄弱字词练习", "错误字词练习"},
         "薄弱字词4个，错误字词1个，需要加强巩固"},
        {"weak words only",
         {"八", "朋友"},
         {},
         {"八", "朋友"},
         {"薄弱字词练习"},
         "薄弱字词2个，需要加强巩固"},
        {"six singles",
         {"八", "爸", "拔", "怕", "趴", "妈"},
         {"朋友"},
         {"八", "爸", "拔", "怕", "趴", "..."},
         {"薄弱字词练习", "错误字词练习"},
         "薄弱字词6个，错误字词1个，需要加强巩固"},
    };
    for (const auto& c : cases) {
        MachineResultModel state = model();
        state.weaknessWords = pins(c.weak, "2");
        state.wrongWords = pins(c.wrong, "2");
        std::unique_ptr<QWidget> card(
            sections::_buildCorrectPronounceItem(state, true, 87.5, actions));
        ASSERT_NE(card, nullptr) << c.name;
        EXPECT_EQ(chipTexts(*card), c.chips) << c.name;
        EXPECT_TRUE(resultSectionTexts(*card).contains(QString(c.description))) << c.name;
        // Collects the buttons in the order they are found, so the comparison covers their order
        // and also catches an extra button for an empty list.
        QStringList offered;
        for (const QWidget* button : card->findChildren<QWidget*>("practiceButton")) {
            offered << button->accessibleName();
        }
        EXPECT_EQ(offered, c.buttons) << c.name;
    }
}

TEST_F(MachineResultDesktopSectionsTest, TheWordButtonsOpenTheWordCardsOfTheirList) {
    MachineResultModel state = model();
    state.weaknessWords = pins({"八", "北方"}, "1");
    state.wrongWords = pins({"朋友"}, "2");
    std::unique_ptr<QWidget> card(sections::_buildCorrectPronounceItem(state, true, 87.5, actions));
    ASSERT_NE(card, nullptr);
    tapSectionControl(buttonNamed(*card, QStringLiteral("薄弱字词练习")));
    tapSectionControl(buttonNamed(*card, QStringLiteral("错误字词练习")));
    // No event loop runs between the taps and this check, so the callbacks have to fire inside
    // tap() itself. The size is fatal because both entries are indexed below.
    ASSERT_EQ(wordDialogs.size(), 2u);
    EXPECT_EQ(wordDialogs[0].title, QStringLiteral("薄弱字词"));
    EXPECT_EQ(wordDialogs[0].words, state.weaknessWords);
    EXPECT_EQ(wordDialogs[1].title, QStringLiteral("错误字词"));
    EXPECT_EQ(wordDialogs[1].words, state.wrongWords);
}

TEST_F(MachineResultDesktopSectionsTest, ACardWithoutChipsShowsNothingAndLeavesTheOtherAsItIs) {
    MachineResultModel state = model();
    // Only the letter lists are filled in here. The letter card must appear alone, with the
    // initials ahead of the finals, while the section's heading stays.
    state.smLetters = letters({"zh", "ch"});
    state.ymLetters = letters({"ang", "eng", "ing"});
    std::unique_ptr<QWidget> section(sections::_buildCorrectPronounce(state, 87.5, actions));
    EXPECT_EQ(section->findChild<QWidget*>(QStringLiteral("wordPracticeCard")), nullptr);
    QWidget* basic = section->findChild<QWidget*>(QStringLiteral("letterPracticeCard"));
    ASSERT_NE(basic, nullptr);
    EXPECT_EQ(chipTexts(*basic), (QStringList{"zh", "ch", "ang", "eng", "ing"}));
    EXPECT_TRUE(resultSectionTexts(*section).contains(QStringLiteral("下面这些发音需要及时练习~")));

    state.smLetters.clear();
    state.ymLetters.clear();
    // With nothing to list, the builder returns null instead of an empty card, so a caller has to
    // check before adding it to a layout. The flag picks the card: true for words, false for
    // letters.
    EXPECT_EQ(sections::_buildCorrectPronounceItem(state, false, 87.5, actions), nullptr);
}

// The dialog gets the five chips first (three initials, two finals), then further initials
// depending on the score. At 95 none are added, at 90 and 85 "f" and "d", at 70 also "t" and "n".
// The eighth initial, "l", is in the model but is passed on in none of these rows.
TEST_F(MachineResultDesktopSectionsTest, TheWeakSoundDialogGetsTheChipsAndTheScoresExtraInitials) {
    const struct {
        double score;
        QStringList letters;
    } cases[] = {
        {95, {"b", "p", "m", "a", "o"}},
        {90, {"b", "p", "m", "a", "o", "f", "d"}},
        {85, {"b", "p", "m", "a", "o", "f", "d"}},
        {70, {"b", "p", "m", "a", "o", "f", "d", "t", "n"}},
    };
    for (const auto& c : cases) {
        MachineResultModel state = model();
        state.smLetters = letters({"b", "p", "m", "f", "d", "t", "n", "l"});
        state.ymLetters = letters({"a", "o"});
        // The card and the shared notifier get the same state, so it makes no difference which of
        // the two the tap reads.
        resultNotifier().setState(state);
        // The recorder belongs to the fixture and outlives a round. Without this, the second case
        // would find two entries where exactly one is expected.
        weakSounds.clear();
        std::unique_ptr<QWidget> card(
            sections::_buildCorrectPronounceItem(state, false, c.score, actions));
        ASSERT_NE(card, nullptr);
        tapSectionControl(buttonNamed(*card, QStringLiteral("提升声韵母发音技巧")));
        EXPECT_EQ(weakSounds, QList<QStringList>{c.letters}) << c.score;
    }
}

// The expected share is (level + 1) / 6, held between 0 and 1. Level 2 gives 3/6 = 0.5; level -3
// would give -2/6 and becomes 0; level 9 would give 10/6 and becomes 1. The colour changes at
// level 2 and again at level 3, and levels outside the range take the colour of the nearest end.
TEST_F(MachineResultDesktopSectionsTest, ASpeedLevelsRingIsFilledInItsColourWithinBounds) {
    const struct {
        int level;
        double share;
        QRgb color;
    } cases[] = {
        {-3, 0.0, 0xFFFFA501}, {0, 1.0 / 6, 0xFFFFA501}, {1, 2.0 / 6, 0xFFFFA501},
        {2, 0.5, 0xFF22D77D},  {3, 4.0 / 6, 0xFFFF6168}, {4, 5.0 / 6, 0xFFFF6168},
        {9, 1.0, 0xFFFF6168},
    };
    for (const auto& c : cases) {
        SpeedCircleIndicator ring(c.level);
        EXPECT_DOUBLE_EQ(ring.share(), c.share) << c.level;
        EXPECT_EQ(ring.color(), QColor::fromRgba(c.color)) << c.level;
    }
    // The first argument picks the caption and the second the speed level, which is shown as a
    // word beside it.
    std::unique_ptr<QWidget> item(sections::_buildSpeedCircleIndicator(0, 2));
    EXPECT_EQ(resultSectionTexts(*item), (QStringList{"单音节", "适中"}));
}

TEST_F(MachineResultDesktopSectionsTest, PropositionSpeakingGetsARingOnlyForAScoredTopic) {
    const struct {
        int64_t topicChoose;
        std::optional<int64_t> estimateType;
        int rings;
    } cases[] = {{1, 4, 4}, {0, 4, 3}, {1, 3, 3}, {1, std::nullopt, 3}};
    // Three rings are the base. The fourth needs both conditions, topicChoose 1 and estimateType
    // 4; an absent estimateType counts as not 4.
    for (const auto& c : cases) {
        AiPaper exam = paper();
        exam.topicChoose = c.topicChoose;
        exam.estimateType = c.estimateType;
        MachineResultModel state = model(exam);
        state.speedEvaluate = QStringLiteral("整体语速适中。");
        std::unique_ptr<QWidget> section(sections::_buildVolumeSpeedAnalysis(state, actions));
        EXPECT_EQ(section->findChildren<SpeedCircleIndicator*>().size(), c.rings) << c.topicChoose;
    }
}

TEST_F(MachineResultDesktopSectionsTest, TheTeacherButtonOpensTheDemonstration) {
    std::unique_ptr<QWidget> section(sections::_buildVolumeSpeedAnalysis(model(), actions));
    tapSectionControl(section->findChild<QWidget*>(QStringLiteral("teacherDemo")));
    EXPECT_EQ(teacherDemos, 1);
}

TEST_F(MachineResultDesktopSectionsTest, ASectionFollowsTheModelButNotATabSwitch) {
    resultNotifier().setState(model());
    MachineResultModelSection section([](const MachineResultModel& state) {
        return sections::_buildProblemSummary(testPreferences(), state);
    });
    // A guarded pointer, because a rebuild may delete this widget. It then reads as null instead
    // of dangling, and the later comparison with the new content still holds.
    QPointer<QWidget> first = section.content();
    ASSERT_NE(first, nullptr);
    resultNotifier().changeTabIndex(1);
    EXPECT_EQ(section.content(), first.data());

    // A copy of the current model, with the tab index already changed, so the summaries are the
    // one difference that can cause the rebuild.
    MachineResultModel next = globalProvider().read(machineResultProvider);
    next.problemSummaries = {QStringLiteral("新的总结")};
    resultNotifier().setState(next);
    EXPECT_NE(section.content(), first.data());
    EXPECT_EQ(section.content()->findChildren<CustomColoredText*>().size(), 1);
}

// The window is declared last and so destroyed first, which takes down a dialog still open in it
// before the media environment and compare services that the dialog was given.
class WeakSoundDialogTest : public testing::Test {
protected:
    WeakSoundDialogTest() { installProviderContainer(); }

    FakeMediaSetup media;
    CompareAudioServices compare;
    OverlayWindow window{QSize(1000, 768)};
};

TEST_F(WeakSoundDialogTest, TheDialogShowsTheLettersVideosAndClosesByItsButton) {
    // The page's own actions open it.
    ResultSectionActions::desktop(media.environment(), compare, testPreferences())
        .showWeakSounds({QStringLiteral("zh"), QStringLiteral("ü")});
    // The dialog does not have to be up when showWeakSounds returns, so the test waits for its tag
    // and then lets the show finish before looking for the panel.
    ASSERT_TRUE(QTest::qWaitFor([this] { return window.openTags().size() == 1; }));
    window.settleShows();
    EXPECT_EQ(window.openTags(), QStringList{sections::kWeakSoundDialogTag});
    auto* panel = window.window.findChild<WeakSoundDialogPanel*>();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->videos()->names(), (QStringList{"zh", "ü"}));
    EXPECT_TRUE(resultSectionTexts(*panel).contains(QStringLiteral("薄弱发音")));
    ASSERT_NE(panel->videos()->player(), nullptr);
    EXPECT_TRUE(saveControlGrab(window.window, QStringLiteral("machine_result_weak_sound_dialog")));

    tapSectionControl(panel->closeButton());
    window.settle();
    ASSERT_TRUE(QTest::qWaitFor([this] { return window.openTags().isEmpty(); }));
}

}  // namespace
