/*
 * Holds the choices behind a training setup panel and the arithmetic that goes with them.
 * trainMode splits the state in two: basic training reads one set of preset, count and estimate,
 * and the other modes read the intensive set. A reset reloads the switches and puts the starting
 * choices back, resetIntensiveTrainWordCount fits the presets to the size of the list, and
 * calTestTime turns the chosen count and the switches into minutes. The setters here don't
 * recompute the estimate, so calTestTime has to run after a change to what it reads.
 */
#include "widget/bottom_sheet/train_setup_state.h"

#include <cmath>

#include "lib_base/utils/preference_keys.h"
#include "lib_base/utils/sp_util.h"
#include "service/online_args/online_param_provider.h"

namespace {

// The remote default of a switch: on exactly when the remote training settings say 1.
bool setupRemoteSwitchDefault(int64_t TrainSettingEntity::*field) {
    const std::optional<TrainSettingEntity>& settings =
        globalProvider().read(onlineParamProvider).train_setting;
    // The settings may not be there, so their presence is tested before the field is read; without
    // them the switch defaults to off.
    return settings && (*settings).*field == 1;
}

}  // namespace

QString toString(TrainIntensity value) {
    switch (value) {
        case TrainIntensity::basic:
            return QStringLiteral("TrainIntensity.basic");
        case TrainIntensity::medium:
            return QStringLiteral("TrainIntensity.medium");
        case TrainIntensity::custom:
            return QStringLiteral("TrainIntensity.custom");
        case TrainIntensity::all:
            return QStringLiteral("TrainIntensity.all");
    }
    return {};
}

bool trainShowPyStartingValue(const SpUtil& preferences) {
    // The remote default is worked out before getBool runs, so the online settings are read even
    // when a preference is stored.
    return preferences.getBool(PreferenceKeys::trainShowPinDefault,
                               setupRemoteSwitchDefault(&TrainSettingEntity::showPinDefault));
}

bool trainAutoPlayStartingValue(const SpUtil& preferences) {
    return preferences.getBool(PreferenceKeys::trainPlayAudioDefault,
                               setupRemoteSwitchDefault(&TrainSettingEntity::playAutoDefault));
}

bool trainVsResultStartingValue(const SpUtil& preferences) {
    return preferences.getBool(PreferenceKeys::trainVsResultDefault, true);
}

// The `custom` entry of the intensive map isn't what intensivePresetCount reads, as that answers
// from intensiveCustomCount first. The `all` entry stays 0 until a short list fills it.
TrainSetupState::TrainSetupState(SpUtil& preferences, bool vsResultFromPreference)
    : preferences(preferences),
      trainShowPy(trainShowPyStartingValue(preferences)),
      trainAutoPlay(trainAutoPlayStartingValue(preferences)),
      trainVsResult(vsResultFromPreference ? trainVsResultStartingValue(preferences) : true),
      trainWordCountType{{TrainIntensity::basic, 100}, {TrainIntensity::medium, 200}},
      intensiveTrainWordCountType{{TrainIntensity::basic, 10},
                                  {TrainIntensity::medium, 20},
                                  {TrainIntensity::custom, 20},
                                  {TrainIntensity::all, 0}} {}

TrainSetupState::~TrainSetupState() = default;

int TrainSetupState::basicPresetCount(TrainIntensity preset) const {
    if (preset == TrainIntensity::custom) {
        // The starting index 1 gives 200. at() throws for an index outside 0 to 3 instead of
        // reading past the list.
        return trainCustomCount.at(static_cast<std::size_t>(customCountIndex));
    }
    // `all` has no entry in the basic map as constructed, so it takes the 100 of `basic`. That
    // entry must stay in the map, or the fallback at() throws.
    const auto found = trainWordCountType.find(preset);
    return found != trainWordCountType.end() ? found->second
                                             : trainWordCountType.at(TrainIntensity::basic);
}

int TrainSetupState::intensivePresetCount(TrainIntensity preset) const {
    if (preset == TrainIntensity::custom) {
        return intensiveCustomCount;
    }
    const auto found = intensiveTrainWordCountType.find(preset);
    return found != intensiveTrainWordCountType.end()
               ? found->second
               : intensiveTrainWordCountType.at(TrainIntensity::basic);
}

// Hands out the live value, so setting it changes the state. Ask again after trainMode changes: a
// reference taken earlier still points at the other mode's value.
Rx<TrainIntensity>& TrainSetupState::chosenIntensity() {
    return isBasicMode() ? currentTrainIntensity : intensiveCurrentTrainIntensity;
}

Rx<int>& TrainSetupState::chosenWordCount() {
    return isBasicMode() ? currentTrainWordCount : intensiveCurrentTrainWordCount;
}

QString TrainSetupState::intensityLabel(TrainIntensity preset) {
    switch (preset) {
        case TrainIntensity::basic:
            return QStringLiteral("适中强度");
        case TrainIntensity::medium:
            return QStringLiteral("中等强度");
        case TrainIntensity::custom:
            return QStringLiteral("自定义");
        case TrainIntensity::all:
            return QStringLiteral("全部字词");
    }
    return {};
}

TrainSettingDialogState::TrainSettingDialogState(SpUtil& preferences)
    : TrainSetupState(preferences, false) {}

TrainBottomSheetState::TrainBottomSheetState(SpUtil& preferences)
    : TrainSetupState(preferences, true) {}

void resetIntensiveTrainWordCount(TrainSetupState& state, int64_t wordTotal) {
    const int total = static_cast<int>(wordTotal);
    // A list of 9 words gets `all` = 9 as its preset and its count. `basic` and `medium` keep
    // their earlier numbers in this branch.
    if (total <= 14) {
        state.intensiveTrainWordCountType[TrainIntensity::all] = total;
        state.intensiveCurrentTrainWordCount.set(total);
        state.intensiveCurrentTrainIntensity.set(TrainIntensity::all);
    } else if (total <= 29) {
        // Multiplying first leaves the rounding to the last step: 20 words give 40 / 3 = 13, where
        // 20 / 3 * 2 would give 12.
        const int twoThirds = total * 2 / 3;
        state.intensiveTrainWordCountType[TrainIntensity::basic] = twoThirds;
        state.intensiveTrainWordCountType[TrainIntensity::medium] = total;
        state.intensiveCurrentTrainWordCount.set(twoThirds);
        state.intensiveCurrentTrainIntensity.set(TrainIntensity::basic);
    } else {
        // The usual 10 and 20 are written again because the state outlives the panel, and an
        // earlier, shorter list may have left its own numbers here.
        state.intensiveTrainWordCountType[TrainIntensity::basic] = 10;
        state.intensiveTrainWordCountType[TrainIntensity::medium] = 20;
        state.intensiveCurrentTrainWordCount.set(10);
        state.intensiveCurrentTrainIntensity.set(TrainIntensity::basic);
    }
}

void calTestTime(TrainSetupState& state) {
    if (state.isBasicMode()) {
        // The rate is a double so that the divisions keep their fraction. 100 words without audio
        // take 100 * 30 / 20 / 60 = 2.5, rounded up to 3 minutes; with audio they take 5.
        const double secondsPerTwenty = state.trainAutoPlay.value() ? 60 : 30;
        state.estimatedTrainTime.set(static_cast<int>(
            std::ceil(state.currentTrainWordCount.value() * secondsPerTwenty / 20 / 60)));
        return;
    }
    const double compare = state.trainVsResult.value() ? 3 : 0;
    const double play = state.trainAutoPlay.value() ? 4 : 2;
    // Seconds for one word. With both switches on and a display time of 4.0 this is 3 + 4 + 1.33 =
    // 8.33, and ten words then come to 10 * 8.33 * 2 * 0.8 / 60 = 2.2, rounded up to 3 minutes.
    const double perWord = compare + play + state.trainResultShowTime.value() / 3;
    state.intensiveEstimatedTrainTime.set(static_cast<int>(
        std::ceil(state.intensiveCurrentTrainWordCount.value() * perWord * 2 * 0.8 / 60)));
}

void resetDialog(TrainSettingDialogState& state, int64_t wordTotal) {
    ++state.countGeneration;
    state.trainShowPy.set(trainShowPyStartingValue(state.preferences));
    state.trainAutoPlay.set(trainAutoPlayStartingValue(state.preferences));
    // The dialog doesn't store this switch, so there is no choice of its own to reload, and it
    // goes back on as in the constructor.
    state.trainVsResult.set(true);
    state.trainResultShowTime.set(TrainSetupState::kStartResultShowTime);
    if (state.isBasicMode()) {
        state.customCountIndex = 1;
        state.currentTrainSubType.set(BasicTrainType::all);
        state.currentTrainWordCount.set(TrainSetupState::kStartWordCount);
        state.currentTrainIntensity.set(TrainIntensity::basic);
        state.estimatedTrainTime.set(TrainSetupState::kStartEstimate);
        state.singleTrainAvailableCount.set(-1);
        state.selectedSubType.set(0);
        state.selectedSubTypeCount.set(-1);
        return;
    }
    state.intensiveCustomCount = TrainSetupState::kStartIntensiveCustomCount;
    state.currentTrainSubType.set(IntensiveTrainType::frequent);
    // A mode that is neither basic nor `intensity` keeps the presets and chosen count it had, and
    // wordTotal goes unused.
    if (state.trainMode == TrainType::intensity) {
        resetIntensiveTrainWordCount(state, wordTotal);
    }
}
