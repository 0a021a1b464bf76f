/*
 * Exercises two setup panels for a training run, a dialog and a bottom sheet, whose states share
 * the base TrainSetupState. The usual path is to store preferences or remote settings, put unusual
 * values into a panel's state, run a reset or a count query, and read the state back. Word counts
 * come from a fake that both panels hold, so a test can change its answers or delay them. A reset
 * rewrites switches and counts, so values a test depends on are set after it. Further tests cover
 * scope text, the score-based draw, remote parameters over HTTP and the saved single-training
 * choice.
 */
#include <algorithm>
#include <memory>
#include <optional>
#include <vector>

#include <QCoroTask>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "common/provider/practice_provider.h"
#include "framework/app_context.h"
#include "framework/service_locator.h"
#include "http/api.h"
#include "lib_base/controls_services.h"
#include "lib_base/utils/preference_keys.h"
#include "lib_base/utils/sp_util.h"
#include "main/app_init.h"
#include "service/online_args/online_param_provider.h"
#include "service/online_args/online_param_util.h"
#include "shell/single_train_items.h"
#include "shell/train_setup_fixture.h"
#include "support/http_test_fixture.h"
#include "support/provider_container.h"
#include "support/test_app_context.h"
#include "utils/test/train_utils.h"
#include "widget/bottom_sheet/bottom_train_sheet.h"
#include "widget/bottom_sheet/train_setup_counts.h"
#include "widget/bottom_sheet/train_setup_start.h"
#include "widget/bottom_sheet/train_setup_state.h"
#include "widget/bottom_sheet/train_single_scope.h"
#include "widget/controls_state.h"

namespace {

// A draw that always answers the same fraction.
class FixedRandom : public RandomSource {
public:
    explicit FixedRandom(double value) : value_(value) {}
    double nextDouble() const override { return value_; }

private:
    double value_;
};

// Base fixture. The panel states are reached through the application context rather than owned
// here, so the tests below set the fields they rely on instead of assuming defaults.
class TrainSetupStateTest : public ::testing::Test {
protected:
    // The default initializer of counts runs before this body although the member is declared
    // last, so both panels receive a valid fake. They share one object: an answer changed through
    // counts is seen by the dialog and the sheet alike.
    TrainSetupStateTest() {
        installProviderContainer();
        setupServiceLocator(getIt());
        dialog().wordCounts = counts;
        sheet().wordCounts = counts;
    }

    static TrainSettingDialogState& dialog() {
        return appContext().controls().state.trainSettingDialog();
    }
    static TrainBottomSheetState& sheet() {
        return appContext().controls().state.trainBottomSheet();
    }
    static SpUtil& preferences() { return testPreferences(); }

    // An empty option removes the key, so a reader falls back to its own default. That is not the
    // same as storing false, which counts as a choice and beats the remote setting.
    static void storeOrRemove(const QString& key, std::optional<bool> value) {
        if (value) {
            preferences().putBool(key, *value);
        } else {
            preferences().remove(key);
        }
    }

    std::shared_ptr<FakeTrainSetupCounts> counts = std::make_shared<FakeTrainSetupCounts>();
};

// A snapshot of the three switches, so one EXPECT_EQ compares them together. The case tables fill
// it by position: pinyin, audio, comparison.
struct Switches {
    bool showPy;
    bool autoPlay;
    bool vsResult;
    bool operator==(const Switches&) const = default;
};

// Takes the shared base, so the same helper reads the dialog and the sheet.
Switches switchesOf(const TrainSetupState& state) {
    return {state.trainShowPy.value(), state.trainAutoPlay.value(), state.trainVsResult.value()};
}

// Lets GoogleTest print a failed comparison: {true, false, true} comes out as 101. It has to stay
// in the namespace of Switches, where argument-dependent lookup finds it.
std::ostream& operator<<(std::ostream& out, const Switches& s) {
    return out << s.showPy << s.autoPlay << s.vsResult;
}

TEST_F(TrainSetupStateTest, BothTwinsOpenWithTheStoredSwitchesOrTheRemoteDefaults) {
    // A remote 1 turns a switch on; 0, 2 and no value leave it off. In the last row the stored
    // pair (false, true) opposes the remote pair (1, 0), and both panels follow the stored one.
    // That row also shows where the twins differ: with the comparison stored as false, the sheet
    // opens with it off while the dialog still opens with it on.
    const struct Case {
        const char* name;
        std::optional<bool> storedPin, storedAudio, storedVs;
        std::optional<int64_t> remotePin, remoteAudio;
        Switches dialog, sheet;
    } cases[] = {
        {"nothing stored, no remote settings",
         {},
         {},
         {},
         {},
         {},
         {false, false, true},
         {false, false, true}},
        {"nothing stored, remote pinyin on",
         {},
         {},
         {},
         1,
         0,
         {true, false, true},
         {true, false, true}},
        {"nothing stored, remote both on",
         {},
         {},
         {},
         1,
         1,
         {true, true, true},
         {true, true, true}},
        {"a remote 2 is not on", {}, {}, {}, 2, 2, {false, false, true}, {false, false, true}},
        {"stored values win", false, true, false, 1, 0, {false, true, true}, {false, true, false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        storeOrRemove(PreferenceKeys::trainShowPinDefault, c.storedPin);
        storeOrRemove(PreferenceKeys::trainPlayAudioDefault, c.storedAudio);
        storeOrRemove(PreferenceKeys::trainVsResultDefault, c.storedVs);
        useRemoteTrainSetting(c.remotePin, c.remoteAudio);
        // The switches come out the same for either training kind, although other parts of a reset
        // depend on trainMode.
        for (TrainType mode : {TrainType::basic, TrainType::intensity}) {
            dialog().trainMode = mode;
            // Starts from off, so the expected true can only come from the reset and not from an
            // earlier row.
            dialog().trainVsResult.set(false);
            resetDialog(dialog(), 30);
            EXPECT_EQ(switchesOf(dialog()), c.dialog) << toString(mode).toStdString();
            sheet().trainMode = mode;
            // The last argument true gives the opening behaviour, which reads stored or remote
            // values. With false the same function acts as the reset control and turns the
            // switches on, as the next test shows.
            bottom_train_sheet::reset(appContext().controls(), 30, true);
            EXPECT_EQ(switchesOf(sheet()), c.sheet) << toString(mode).toStdString();
        }
    }
}

TEST_F(TrainSetupStateTest, EachTwinsResetControlPutsTheSwitchesBackItsOwnWay) {
    preferences().putBool(PreferenceKeys::trainShowPinDefault, false);
    preferences().putBool(PreferenceKeys::trainPlayAudioDefault, false);
    preferences().remove(PreferenceKeys::trainVsResultDefault);
    // Both remote values say on while the stored ones say off. The dialog's reset has to yield
    // off, which proves that it reads the stored values first.
    useRemoteTrainSetting(1, 1);
    // The casts give the braced list a single element type; two different derived pointers would
    // not deduce one.
    for (TrainSetupState* state :
         {static_cast<TrainSetupState*>(&dialog()), static_cast<TrainSetupState*>(&sheet())}) {
        state->trainMode = TrainType::basic;
        state->trainShowPy.set(true);
        state->trainAutoPlay.set(true);
        state->trainVsResult.set(false);
        // A value other than the expected 4, so the checks after each reset show that the time was
        // really put back.
        state->trainResultShowTime.set(9);
    }
    // The dialog's header: the stored switches, the comparison on, nothing stored.
    resetDialog(dialog(), 0);
    EXPECT_EQ(switchesOf(dialog()), (Switches{false, false, true}));
    EXPECT_EQ(dialog().trainResultShowTime.value(), 4.0);
    // The fallback is the opposite of the expected answer, so a removed key would fail here: the
    // stored false must still be there.
    EXPECT_FALSE(preferences().getBool(PreferenceKeys::trainShowPinDefault, true));
    // This key was removed above and the dialog now shows the comparison as on. Reading false
    // through the false fallback shows that the reset did not store that true.
    EXPECT_FALSE(preferences().getBool(PreferenceKeys::trainVsResultDefault, false));

    // The sheet's head: everything on, and stored so for both twins' next opening.
    bottom_train_sheet::reset(appContext().controls(), 0, false);
    EXPECT_EQ(switchesOf(sheet()), (Switches{true, true, true}));
    EXPECT_EQ(sheet().trainResultShowTime.value(), 4.0);
    for (const QLatin1String& key :
         {PreferenceKeys::trainShowPinDefault, PreferenceKeys::trainPlayAudioDefault,
          PreferenceKeys::trainVsResultDefault}) {
        // With false as the fallback, a true answer proves that the sheet's reset wrote the key.
        EXPECT_TRUE(preferences().getBool(key, false)) << key.data();
    }
    // The same call gave {false, false, true} before. It now gives three times true because the
    // sheet's reset has overwritten the stored values both panels read.
    resetDialog(dialog(), 0);
    EXPECT_EQ(switchesOf(dialog()), (Switches{true, true, true}));
}

// A reset branches on trainMode: the basic branch leaves the intensive custom count alone, and the
// intensive branch leaves the basic custom index alone. A field moved from one branch to the other
// would lose a choice the user made for the other kind.
TEST_F(TrainSetupStateTest, ResetsPutBackTheHalfOfTheStateTheirTrainingKindUses) {
    for (TrainSetupState* state :
         {static_cast<TrainSetupState*>(&dialog()), static_cast<TrainSetupState*>(&sheet())}) {
        const bool isDialog = state == &dialog();
        SCOPED_TRACE(isDialog ? "dialog" : "sheet");
        // Hides the different entry points of the panels. The sheet is reset as on opening, with
        // true as its last argument.
        const auto resetOf = [&](int64_t total) {
            isDialog ? resetDialog(dialog(), total)
                     : bottom_train_sheet::reset(appContext().controls(), total, true);
        };
        // Every field below gets a value that differs from what the reset is expected to leave, so
        // a field the reset skips shows up as a failure.
        state->trainMode = TrainType::basic;
        state->customCountIndex = 3;
        state->currentTrainSubType.set(BasicTrainType::tone);
        state->currentTrainWordCount.set(40);
        state->currentTrainIntensity.set(TrainIntensity::all);
        state->estimatedTrainTime.set(9);
        state->selectedSubType.set(4);
        state->selectedSubTypeCount.set(57);
        state->intensiveCustomCount = 35;
        // This field is set on the dialog in both passes, because the sheet's pass has to show
        // that it does not touch the dialog's count.
        dialog().singleTrainAvailableCount.set(37);
        resetOf(0);
        EXPECT_EQ(state->customCountIndex, 1);
        EXPECT_EQ(state->currentTrainSubType.value(), TrainSubType(BasicTrainType::all));
        EXPECT_EQ(state->currentTrainWordCount.value(), 100);
        EXPECT_EQ(state->currentTrainIntensity.value(), TrainIntensity::basic);
        EXPECT_EQ(state->estimatedTrainTime.value(), 5);
        EXPECT_EQ(state->selectedSubType.value(), 0);
        // Here -1 means that no count is known, which keeps it apart from a real count of 0.
        EXPECT_EQ(state->selectedSubTypeCount.value(), -1);
        // Unchanged from the 35 set above: the basic reset does not reach the intensive half.
        EXPECT_EQ(state->intensiveCustomCount, 35);
        // The dialog's reset clears its own available count to -1, while the sheet's reset leaves
        // the 37 in place.
        EXPECT_EQ(dialog().singleTrainAvailableCount.value(), isDialog ? -1 : 37);

        state->trainMode = TrainType::intensity;
        state->currentTrainSubType.set(IntensiveTrainType::collect);
        state->customCountIndex = 3;
        // With 47 words in total the ordinary presets apply, so the chosen count becomes 10, as
        // for the totals of 30 and more in the next test.
        resetOf(47);
        EXPECT_EQ(state->intensiveCustomCount, 20);
        EXPECT_EQ(state->currentTrainSubType.value(), TrainSubType(IntensiveTrainType::frequent));
        EXPECT_EQ(state->intensiveCurrentTrainWordCount.value(), 10);
        // Still the 3 set just before the call, since the custom index belongs to the basic half.
        EXPECT_EQ(state->customCountIndex, 3);
    }
}

TEST_F(TrainSetupStateTest, IntensivePresetsFollowTheWordTotal) {
    // The rows sit on both sides of the two limits, 14/15 and 29/30. Up to 14 words the choice is
    // to train them all, so 14 gives a count of 14. From 15 to 29 the medium preset is the total
    // itself and the basic one is smaller: 29 gives 29 and 19. From 30 on the presets are fixed at
    // 10 and 20. A total of 0 is valid and gives a count of 0.
    const struct Case {
        int64_t total;
        TrainIntensity chosen;
        int chosenCount;
        int basic, medium, all;
    } cases[] = {
        {0, TrainIntensity::all, 0, 10, 20, 0},     {14, TrainIntensity::all, 14, 10, 20, 14},
        {15, TrainIntensity::basic, 10, 10, 15, 0}, {29, TrainIntensity::basic, 19, 19, 29, 0},
        {30, TrainIntensity::basic, 10, 10, 20, 0}, {200, TrainIntensity::basic, 10, 10, 20, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.total);
        // A new state for each row, because a total may leave some presets untouched and they
        // would otherwise keep the figures of the row before.
        TrainSettingDialogState fresh(testPreferences());
        fresh.trainMode = TrainType::intensity;
        resetIntensiveTrainWordCount(fresh, c.total);
        EXPECT_EQ(fresh.intensiveCurrentTrainIntensity.value(), c.chosen);
        EXPECT_EQ(fresh.intensiveCurrentTrainWordCount.value(), c.chosenCount);
        EXPECT_EQ(fresh.intensivePresetCount(TrainIntensity::basic), c.basic);
        EXPECT_EQ(fresh.intensivePresetCount(TrainIntensity::medium), c.medium);
        EXPECT_EQ(fresh.intensivePresetCount(TrainIntensity::all), c.all);
        // The custom preset stays at 20 whatever the total is.
        EXPECT_EQ(fresh.intensivePresetCount(TrainIntensity::custom), 20);
    }
}

TEST_F(TrainSetupStateTest, EstimatedMinutesRoundUp) {
    // The trailing comments give the minutes before rounding. Basic training takes 3 seconds a
    // word with audio and 1.5 without: 57 words with audio are 171 seconds, or 2.85 minutes, shown
    // as 3. The row with 300 words keeps to 3 seconds with the comparison off and a show time of
    // 1, so neither affects the basic estimate. No words give 0 minutes, not 1.
    const struct Case {
        TrainType mode;
        int words;
        bool autoPlay;
        bool vsResult;
        double showTime;
        int minutes;
    } cases[] = {
        {TrainType::basic, 100, true, true, 4, 5},
        {TrainType::basic, 100, false, true, 4, 3},  // 2.5
        {TrainType::basic, 300, true, false, 1, 15},
        {TrainType::basic, 57, true, true, 4, 3},  // 2.85
        {TrainType::basic, 0, true, true, 4, 0},
        {TrainType::intensity, 10, true, true, 4, 3},    // 2.22
        {TrainType::intensity, 10, false, false, 1, 1},  // 0.62
        {TrainType::intensity, 20, true, true, 10, 6},   // 5.51
        {TrainType::intensity, 45, false, true, 4, 8},   // 7.6
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << toString(c.mode).toStdString() << " " << c.words);
        TrainBottomSheetState state(testPreferences());
        state.trainMode = c.mode;
        // Both kinds get the same word count, so the mode alone decides which formula and which
        // result field are used.
        state.currentTrainWordCount.set(c.words);
        state.intensiveCurrentTrainWordCount.set(c.words);
        state.trainAutoPlay.set(c.autoPlay);
        state.trainVsResult.set(c.vsResult);
        state.trainResultShowTime.set(c.showTime);
        calTestTime(state);
        const Rx<int>& shown = c.mode == TrainType::basic ? state.estimatedTrainTime
                                                          : state.intensiveEstimatedTrainTime;
        const Rx<int>& other = c.mode == TrainType::basic ? state.intensiveEstimatedTrainTime
                                                          : state.estimatedTrainTime;
        EXPECT_EQ(shown.value(), c.minutes);
        // The estimate of the other kind keeps the 5 a new state starts with; calTestTime writes
        // only the figure that belongs to the mode.
        EXPECT_EQ(other.value(), 5);
    }
}

TEST_F(TrainSetupStateTest, SingleTrainCountCapsASyllableAndSumsItems) {
    // A syllable with two items uses the combined counts, and their sum counts only if both are
    // large enough: 20 and 30 give 50. With 9 and 30, or with 20 and 5, the result is 17 and not
    // the sum. With one item, or without a syllable, the phoneme counts are added up instead.
    const struct Case {
        const char* name;
        QString combinePy;
        std::vector<SelectSingleContent> items;
        int64_t characters, words;
        int64_t total;
        QStringList asked;
    } cases[] = {
        {"few characters",
         "zha",
         {singleTrainItem("zh", 14, "声母"), singleTrainItem("a", 23, "韵母")},
         9,
         30,
         17,
         {}},
        {"enough of both",
         "zha",
         {singleTrainItem("zh", 14, "声母"), singleTrainItem("a", 23, "韵母")},
         20,
         30,
         50,
         {}},
        {"few words",
         "zha",
         {singleTrainItem("zh", 14, "声母"), singleTrainItem("a", 23, "韵母")},
         20,
         5,
         17,
         {}},
        {"a syllable needs two items",
         "zha",
         {singleTrainItem("zh", 14, "声母")},
         20,
         30,
         30,
         {"zh"}},
        {"items are summed in order",
         "",
         {singleTrainItem("zh", 14, "声母"), singleTrainItem("iou/iu", 40, "韵母"),
          singleTrainItem("un/uen", 54, "韵母")},
         0,
         0,
         30 + 7 + 4,
         {"zh", "iou", "uen"}},
    };
    // The keys are single phonemes although the items carry labels with two spellings. The query
    // picks the spelling the counts use, which is the first part of iou/iu but the second part of
    // un/uen.
    counts->byPhoneme = {{"zh", 30}, {"iou", 7}, {"uen", 4}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The fake outlives the row, so its log has to be emptied or the lookups of earlier rows
        // would be compared too.
        counts->asked.clear();
        counts->combinedCharacters = c.characters;
        counts->combinedWords = c.words;
        EXPECT_EQ(QCoro::waitFor(singleTrainCount(*counts, c.combinePy, c.items, false)), c.total);
        // Compares the order as well as the contents. For the syllable rows the list is empty:
        // they are answered without a phoneme lookup.
        EXPECT_EQ(counts->asked, c.asked);
    }
}

TEST_F(TrainSetupStateTest, TheDialogsSingleTrainCountFixesTheWordCountBelowAHundred) {
    // Below 100 available words the count is fixed to a multiple of ten and the intensity becomes
    // all: 37 gives 40 words, which at 3 seconds each are 2 minutes. A total of 99 also gives 100
    // words but keeps the intensity all, whereas from 100 on the reset's basic choice of 100 words
    // stays.
    const struct Case {
        int64_t total;
        int wordCount;
        TrainIntensity intensity;
        int minutes;
    } cases[] = {
        {0, 0, TrainIntensity::all, 0},       {20, 20, TrainIntensity::all, 1},
        {37, 40, TrainIntensity::all, 2},     {99, 100, TrainIntensity::all, 5},
        {100, 100, TrainIntensity::basic, 5}, {150, 100, TrainIntensity::basic, 5},
    };
    dialog().trainMode = TrainType::basic;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.total);
        resetDialog(dialog(), 0);
        // Has to follow the reset, which rewrites the switch. Without audio a word takes half the
        // time and the expected minutes would not hold.
        dialog().trainAutoPlay.set(true);
        counts->byPhoneme = {{"zh", c.total}};
        QCoro::waitFor(querySingleTrainCount(appContext().database(), dialog(), QString(),
                                             {singleTrainItem("zh", 14, "声母")}));
        EXPECT_EQ(dialog().singleTrainAvailableCount.value(), c.total);
        EXPECT_EQ(dialog().currentTrainWordCount.value(), c.wordCount);
        EXPECT_EQ(dialog().currentTrainIntensity.value(), c.intensity);
        EXPECT_EQ(dialog().estimatedTrainTime.value(), c.minutes);
    }
}

TEST_F(TrainSetupStateTest, SubTypeCountsAreAskedOnlyWhereAChipNarrowsTheRange) {
    const QStringList flat = TrainUtils::getSubTypeList(1);
    // The chip is an index into the labels, where 0 stands for the whole type. A count is looked
    // up only for a chip that names one label; chip 0, an index past the end and the tone type
    // give -1.
    const struct Case {
        const char* name;
        BasicTrainType type;
        int chip;
        int64_t count;
    } dialogCases[] = {
        {"the whole type", BasicTrainType::flatTongue, 0, -1},
        {"chip zh", BasicTrainType::flatTongue, 4, 57},
        {"past the labels", BasicTrainType::flatTongue, 8, -1},
        {"tones have none", BasicTrainType::tone, 2, -1},
    };
    counts->byPhoneme = {{"zh", 57}, {"uen", 33}, {"er", 120}};
    dialog().trainMode = TrainType::basic;
    for (const Case& c : dialogCases) {
        SCOPED_TRACE(c.name);
        dialog().selectedSubType.set(c.chip);
        // Neither -1 nor an answer of the fake, so a query that leaves the field alone cannot pass
        // for one that writes -1.
        dialog().selectedSubTypeCount.set(99);
        QCoro::waitFor(
            getSelectedSubTypeCountDialog(appContext().database(), dialog(), c.type, flat));
        EXPECT_EQ(dialog().selectedSubTypeCount.value(), c.count);
    }

    TrainTypeModelEntity nasal;
    nasal.type = 1;
    nasal.wordType = 2;
    nasal.initData();
    // Copied after initData, so the card keeps what was filled in for the nasal one and differs
    // only in wordType.
    TrainTypeModelEntity tone = nasal;
    tone.wordType = 6;
    TrainTypeModelEntity single;
    single.type = 1;
    single.wordType = 7;
    TrainTypeModelEntity singleWithItems = single;
    singleWithItems.selectSingleContentList = std::vector<SelectSingleContent>{
        singleTrainItem("zh", 14, "声母"), singleTrainItem("er", 29, "韵母")};
    // The sheet takes its type from the selected card, which may be absent. A single-training card
    // is counted from its items even at chip 0: zh and er give 57 + 120 = 177. Without items it
    // gives -1, and so does intensive training, even with the chip that yields 33 in basic mode.
    const struct SheetCase {
        const char* name;
        TrainType mode;
        std::optional<TrainTypeModelEntity> card;
        int chip;
        int64_t count;
    } sheetCases[] = {
        {"no card", TrainType::basic, std::nullopt, 1, -1},
        {"the card's whole type", TrainType::basic, nasal, 0, -1},
        {"chip un/uen of the card", TrainType::basic, nasal, 8, 33},
        {"a tone card", TrainType::basic, tone, 1, -1},
        {"a single card without items", TrainType::basic, single, 0, -1},
        {"a single card's items", TrainType::basic, singleWithItems, 0, 57 + 120},
        {"intensive training", TrainType::intensity, nasal, 8, -1},
    };
    for (const SheetCase& c : sheetCases) {
        SCOPED_TRACE(c.name);
        sheet().trainMode = c.mode;
        sheet().selectedTrainTypeEntity = c.card;
        sheet().selectedSubType.set(c.chip);
        sheet().selectedSubTypeCount.set(99);
        QCoro::waitFor(getSelectedSubTypeCountSheet(appContext().database(), sheet()));
        EXPECT_EQ(sheet().selectedSubTypeCount.value(), c.count);
    }
}

TEST_F(TrainSetupStateTest, AnAnswerOfAnOlderCountQueryIsDropped) {
    const QStringList flat = TrainUtils::getSubTypeList(1);
    counts->byPhoneme = {{"z", 57}, {"zh", 150}};
    // From here on a count query stays pending until the test releases it. Releases go by position
    // in the order of asking, and that numbering runs on through the test: 0 and 1 for the first
    // two taps, 2 for the reset, 3 and 4 for the sheet.
    counts->hold = true;
    dialog().trainMode = TrainType::basic;
    const auto ask = [&](int chip) {
        dialog().selectedSubType.set(chip);
        // Started as a background task and not waited for: waitFor would block on an answer that
        // is released only later in this same function.
        appContext().tasks().start(getSelectedSubTypeCountDialog(appContext().database(), dialog(),
                                                                 BasicTrainType::flatTongue, flat));
    };
    // The learner taps "z", then "zh"; the count of "z" answers last and must not win.
    ask(1);
    ask(4);
    // An assertion that ends the test, since the releases below rely on both queries having
    // reached the fake.
    ASSERT_EQ(counts->heldCount(), 2u);
    counts->release(1);
    EXPECT_EQ(dialog().selectedSubTypeCount.value(), 150);
    // The late answer is 57 for z. The panel must keep 150, because chip zh is the one selected
    // now.
    counts->release(0);
    EXPECT_EQ(dialog().selectedSubTypeCount.value(), 150);

    // A reset makes every query before it older.
    ask(1);
    resetDialog(dialog(), 0);
    // The query was asked before the reset, so its 57 must not replace the -1 the reset has
    // written.
    counts->release(2);
    EXPECT_EQ(dialog().selectedSubTypeCount.value(), -1);

    // The sheet's single-training count alike.
    TrainTypeModelEntity single;
    single.type = 1;
    single.wordType = 7;
    single.selectSingleContentList =
        std::vector<SelectSingleContent>{singleTrainItem("z", 18, "声母")};
    sheet().trainMode = TrainType::basic;
    sheet().selectedTrainTypeEntity = single;
    appContext().tasks().start(getSelectedSubTypeCountSheet(appContext().database(), sheet()));
    single.selectSingleContentList =
        std::vector<SelectSingleContent>{singleTrainItem("zh", 14, "声母")};
    // Replaces the card while the query for z is still pending, so two queries for different items
    // overlap.
    sheet().selectedTrainTypeEntity = single;
    appContext().tasks().start(getSelectedSubTypeCountSheet(appContext().database(), sheet()));
    counts->release(4);
    counts->release(3);
    EXPECT_EQ(sheet().selectedSubTypeCount.value(), 150);
}

TEST_F(TrainSetupStateTest, ScopeTextNamesTheSyllableOrTheInitialsAndFinals) {
    // Initials come first and then finals, each group under its title, with 、 inside a group and ，
    // between groups. An empty group is left out, and an item with another title is dropped.
    // Without items the bare title for finals remains. A syllable takes the place of the whole
    // text, even when items are present.
    const struct Case {
        QString combinePy;
        std::vector<SelectSingleContent> items;
        QString text;
    } cases[] = {
        {"",
         {singleTrainItem("zh", 14, "声母"), singleTrainItem("ch", 15, "声母"),
          singleTrainItem("ang", 47, "韵母")},
         "声母zh、ch，韵母ang"},
        {"", {singleTrainItem("ang", 47, "韵母")}, "韵母ang"},
        {"", {singleTrainItem("b", 0, "声母"), singleTrainItem("x", 9, "其他")}, "声母b"},
        {"", {}, "韵母"},
        {"zhang", {singleTrainItem("zh", 14, "声母"), singleTrainItem("ang", 47, "韵母")}, "zhang"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(singleTrainScopeText(c.combinePy, c.items), c.text) << c.text.toStdString();
    }
}

// The scores are a permutation of 0 to count - 1 as long as count is not a multiple of 7; for 30
// words, word 5 scores 35 % 30 = 5 and word 1 scores 7. The test below relies on that. A count of
// 0 gives an empty list without reaching the modulo.
std::vector<TestWord> numberedScoredWords(int count) {
    std::vector<TestWord> words;
    for (int i = 0; i < count; ++i) {
        TestWord word;
        word.word = QString::number(i);
        word.pinyin = QStringLiteral("a");
        // Scores out of order: word i scores (i * 7) % count.
        word.score = (i * 7) % count;
        words.push_back(word);
    }
    return words;
}

TEST_F(TrainSetupStateTest, RandomElementsAreTheLowestScoredInTheDrawnOrder) {
    const std::vector<TestWord> source = numberedScoredWords(30);
    // Asking for 45 of 30 words gives the 30 there are, and asking for 0 gives an empty list.
    const struct Case {
        int n;
        double draw;
        std::size_t size;
    } cases[] = {{10, 0.0, 10}, {10, 0.99, 10}, {30, 0.5, 30}, {45, 0.5, 30}, {0, 0.5, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.n << " " << c.draw);
        const std::vector<TestWord> drawn = getRandomElements(source, c.n, FixedRandom(c.draw));
        ASSERT_EQ(drawn.size(), c.size);
        std::vector<double> scores;
        for (const TestWord& word : drawn) {
            scores.push_back(word.score);
        }
        // Sorting takes the drawn order out of the check. What remains must be exactly 0, 1, 2 and
        // so on, which means that the lowest scores were taken with no gap and no repeat.
        std::sort(scores.begin(), scores.end());
        for (std::size_t i = 0; i < scores.size(); ++i) {
            EXPECT_EQ(scores[i], static_cast<double>(i));
        }
    }
    // Different draws give different orders of the same words.
    const auto first = getRandomElements(source, 10, FixedRandom(0.0));
    const auto last = getRandomElements(source, 10, FixedRandom(0.99));
    EXPECT_NE(first.front().word, last.front().word);
}

// The id is taken by value so that the coroutine frame owns it; a reference could dangle once the
// call is suspended in co_await.
QCoro::Task<std::optional<QString>> standinArgs(QString appId) {
    ApiRequest request;
    request.clientTag = otherTag;
    co_return co_await api().getText(QStringLiteral("apps/") + appId, std::move(request));
}

// Builds on the HTTP fixture and not on TrainSetupStateTest, so the test sets up the provider
// container and the service locator itself.
class TrainSetupRemoteDefaultsTest : public HttpStandinTest {};

// The stand-in's remote parameters, with and without the training settings, reach the switches
// of a panel that opens with nothing stored.
TEST_F(TrainSetupRemoteDefaultsTest, TheServedTrainingSettingsAreTheSwitchesDefaults) {
    installProviderContainer();
    setupServiceLocator(getIt());
    const struct Case {
        const char* appId;
        bool showPy, autoPlay;
        std::optional<int64_t> multiSelectMaxCount;
        std::optional<int64_t> scoreLine;
    } cases[] = {
        {"e4b7a29c06d5831f7c2ab94e60d3f18c", true, false, 5, 80},
        {"args-without-train-settings", false, false, std::nullopt, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.appId);
        OnlineParamTargets targets;
        // Publishing to the provider is the link between the download and the panels: the resets
        // below see the remote settings through it. The second row expects the switches off after
        // the first had pinyin on, so a new model has to replace the old one.
        targets.publishModel = [](const OnlineParamModel& model) {
            globalProvider().readNotifier(onlineParamProvider).setState(model);
        };
        const QString appId = QString::fromLatin1(c.appId);
        OnlineParamUtil util(OnlineParamHosts{}, targets, [appId] { return standinArgs(appId); });
        ASSERT_TRUE(QCoro::waitFor(util.initOnlineArgs()));
        const OnlineParamModel& remote = globalProvider().read(onlineParamProvider);
        // The parameter groups exist even if the served data has no training settings; then their
        // fields are empty. The assertion also guards the access on the next line.
        ASSERT_TRUE(remote.single_train_params);
        EXPECT_EQ(remote.single_train_params->multiSelectMaxCount, c.multiSelectMaxCount);
        ASSERT_TRUE(remote.train_config_param);
        EXPECT_EQ(remote.train_config_param->scoreLine, c.scoreLine);
        // A stored value would win over the remote one, so both keys are removed first. The
        // comparison switch has no remote value in these tests and is not checked here.
        for (const QLatin1String& key :
             {PreferenceKeys::trainShowPinDefault, PreferenceKeys::trainPlayAudioDefault}) {
            testPreferences().remove(key);
        }
        TrainSettingDialogState& dialog = appContext().controls().state.trainSettingDialog();
        dialog.trainMode = TrainType::basic;
        resetDialog(dialog, 0);
        EXPECT_EQ(dialog.trainShowPy.value(), c.showPy);
        EXPECT_EQ(dialog.trainAutoPlay.value(), c.autoPlay);
        TrainBottomSheetState& sheet = appContext().controls().state.trainBottomSheet();
        sheet.trainMode = TrainType::basic;
        sheet.wordCounts = std::make_shared<FakeTrainSetupCounts>();
        bottom_train_sheet::reset(appContext().controls(), 0, true);
        EXPECT_EQ(sheet.trainShowPy.value(), c.showPy);
        EXPECT_EQ(sheet.trainAutoPlay.value(), c.autoPlay);
    }
}

class PracticeSingleTrainRecordTest : public TrainSetupStateTest {};

TEST_F(PracticeSingleTrainRecordTest, TheRememberedChoiceKeepsOnlyWholeItems) {
    using Json = nlohmann::ordered_json;
    // With nothing saved, the card keeps its own list, or gets the item b if the default is asked
    // for. A saved item counts only with content, index and title, so of the four saved ones zh
    // alone remains. An empty saved list does not clear the card's list, but the syllable still
    // changes from unset to an empty string.
    const struct Case {
        const char* name;
        std::optional<Json> stored;
        bool defaultValue;
        std::optional<QStringList> items;
        std::optional<QString> combinePy;
    } cases[] = {
        {"nothing saved", std::nullopt, false, QStringList{"x"}, std::nullopt},
        {"nothing saved, the default", std::nullopt, true, QStringList{"b"}, QString()},
        {"incomplete items are left out",
         Json{{"selectSingleContentList",
               Json::array({Json{{"content", "zh"}, {"index", 14}, {"title", "声母"}},
                            Json{{"content", ""}, {"index", 3}, {"title", "韵母"}},
                            Json{{"content", "a"}, {"title", "韵母"}},
                            Json{{"content", "o"}, {"index", 24}}})},
              {"combinePy", "zha"}},
         true, QStringList{"zh"}, QStringLiteral("zha")},
        {"an empty saved list keeps the card's", Json{{"selectSingleContentList", Json::array()}},
         false, QStringList{"x"}, QString()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.stored) {
            preferences().putObject(PreferenceKeys::singleTrainRecord, *c.stored);
        } else {
            preferences().remove(PreferenceKeys::singleTrainRecord);
        }
        TrainTypeModelEntity card;
        // An item that no record contains, so finding x afterwards means that the card's own list
        // was kept.
        card.selectSingleContentList =
            std::vector<SelectSingleContent>{singleTrainItem("x", 9, "声母")};
        Practice::getLastSingleTrainRecord(testPreferences(), card, c.defaultValue);
        // Optional, to keep a card without a list apart from a card with an empty one.
        std::optional<QStringList> contents;
        if (card.selectSingleContentList) {
            contents = QStringList();
            for (const SelectSingleContent& chosen : *card.selectSingleContentList) {
                contents->append(chosen.content);
            }
        }
        EXPECT_EQ(contents, c.items);
        EXPECT_EQ(card.combinePy, c.combinePy);
    }

    // What the run saves comes back.
    TrainTypeModelEntity saved;
    saved.selectSingleContentList = std::vector<SelectSingleContent>{
        singleTrainItem("zh", 14, "声母"), singleTrainItem("ang", 47, "韵母")};
    saved.combinePy = QStringLiteral("zhang");
    Practice::saveLastSingleTrainRecord(testPreferences(), saved);
    // Starts without a list or a syllable, so what the checks find must come from the stored
    // record.
    TrainTypeModelEntity restored;
    Practice::getLastSingleTrainRecord(testPreferences(), restored);
    ASSERT_TRUE(restored.selectSingleContentList);
    EXPECT_EQ(restored.selectSingleContentList->size(), 2u);
    // The last item must still be ang with its 47, which shows that order and index survive the
    // round trip.
    EXPECT_EQ(restored.selectSingleContentList->back().index, 47);
    EXPECT_EQ(restored.combinePy, QStringLiteral("zhang"));
}

}  // namespace
