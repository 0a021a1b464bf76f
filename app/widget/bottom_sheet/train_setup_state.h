#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <variant>
#include <vector>

#include <QObject>
#include <QString>

#include "database/train_types.h"
#include "entity/train_type_model_entity.h"
#include "framework/rx.h"

class TrainSetupWordCounts;
class SpUtil;

// The word-count presets of a training setup panel; "TrainIntensity.basic" as text.
enum class TrainIntensity { basic, medium, custom, all };
QString toString(TrainIntensity value);

// The chosen type of a basic training, or the chosen word list of an intensive one.
using TrainSubType = std::variant<BasicTrainType, IntensiveTrainType>;

// Everything a training setup panel shows and chooses. The desktop dialog and the mobile sheet
// each own one set for the life of the process (`ControlsState`); a panel never owns it and
// resets it whenever it opens.
class TrainSetupState : public QObject {
    Q_OBJECT
public:
    static constexpr int kStartWordCount = 100;
    static constexpr int kStartIntensiveWordCount = 10;
    static constexpr int kStartEstimate = 5;             // minutes
    static constexpr double kStartResultShowTime = 4.0;  // seconds
    static constexpr int kStartIntensiveCustomCount = 20;

    // `vsResultFromPreference`: whether the comparison switch starts from its preference (the
    // sheet) or always on (the dialog).
    TrainSetupState(SpUtil& preferences, bool vsResultFromPreference);
    ~TrainSetupState() override;

    // Where the switches' choices are kept.
    SpUtil& preferences;

    Rx<TrainSubType> currentTrainSubType{BasicTrainType::all};
    Rx<int> selectedSubType{0};
    // Words available for the chosen sub-type or single-training choice; -1 when no count
    // applies or none has arrived.
    Rx<int64_t> selectedSubTypeCount{-1};
    Rx<int> currentTrainWordCount{kStartWordCount};
    Rx<TrainIntensity> currentTrainIntensity{TrainIntensity::basic};
    Rx<int> intensiveCurrentTrainWordCount{kStartIntensiveWordCount};
    Rx<TrainIntensity> intensiveCurrentTrainIntensity{TrainIntensity::basic};
    Rx<int> estimatedTrainTime{kStartEstimate};
    Rx<int> intensiveEstimatedTrainTime{kStartEstimate};
    Rx<bool> trainShowPy;
    Rx<bool> trainAutoPlay;
    Rx<bool> trainVsResult;
    Rx<double> trainResultShowTime{kStartResultShowTime};
    // Raised whenever the whole panel must be built again.
    Rx<int> refresheet{0};

    // The counts the basic `custom` preset steps through.
    const std::vector<int> trainCustomCount{100, 200, 300, 400};
    // The counts of the `basic` and `medium` presets; a preset missing here takes `basic`'s.
    std::map<TrainIntensity, int> trainWordCountType;
    std::map<TrainIntensity, int> intensiveTrainWordCountType;

    TrainType trainMode = TrainType::basic;
    // The intensive list's words when the panel opened; 0 for basic training.
    int64_t availableWordCount = 0;
    int customCountIndex = 1;
    int intensiveCustomCount = kStartIntensiveCustomCount;

    // Each count query takes the next generation; an answer of an older one is dropped, and a
    // reset makes every query before it older.
    int64_t countGeneration = 0;
    // Where the counts come from: the word store unless a test gives its own (made at the first
    // count).
    std::shared_ptr<TrainSetupWordCounts> wordCounts;

    bool isBasicMode() const { return trainMode == TrainType::basic; }
    // The count of a preset in a basic or single training, or in an intensive one.
    int basicPresetCount(TrainIntensity preset) const;
    int intensivePresetCount(TrainIntensity preset) const;
    // The chosen preset and count of the current training kind.
    Rx<TrainIntensity>& chosenIntensity();
    Rx<int>& chosenWordCount();

    // The captions under the preset tiles: "适中强度", "中等强度", "自定义", "全部字词".
    static QString intensityLabel(TrainIntensity preset);
};

// The desktop dialog's set, with its own single-training count and the switch box flag.
class TrainSettingDialogState : public TrainSetupState {
    Q_OBJECT
public:
    explicit TrainSettingDialogState(SpUtil& preferences);

    Rx<int64_t> singleTrainAvailableCount{-1};
    // Shows the switch box; nothing sets it.
    Rx<bool> trainShowMoreSetting{true};
};

// The mobile sheet's set, with what the sheet's opening and its card row choose.
class TrainBottomSheetState : public TrainSetupState {
    Q_OBJECT
public:
    explicit TrainBottomSheetState(SpUtil& preferences);

    bool enteredFromRecords = false;
    std::optional<TrainTypeModelEntity> selectedTrainTypeEntity;
};

// The switches' starting values: the stored preference, else the remote training settings.
bool trainShowPyStartingValue(const SpUtil& preferences);
bool trainAutoPlayStartingValue(const SpUtil& preferences);
bool trainVsResultStartingValue(const SpUtil& preferences);

// The intensive presets for a list of `wordTotal` words.
void resetIntensiveTrainWordCount(TrainSetupState& state, int64_t wordTotal);
// The estimated minutes of the training the panel would start.
void calTestTime(TrainSetupState& state);
// The dialog's reset on opening and from its header.
void resetDialog(TrainSettingDialogState& state, int64_t wordTotal);
