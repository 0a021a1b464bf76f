#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include <QString>
#include <QWidget>

#include "database/train_types.h"
#include "entity/select_single_content.h"
#include "widget/bottom_sheet/train_setup_content.h"

class CustomText;
class TrainSettingDialogState;

inline constexpr auto kTrainSettingDialogTag = "train_setting_dialog";

// What the desktop training setup dialog is opened with besides the training kind.
struct TrainSettingDialogOptions {
    BasicTrainType basicTrainType = BasicTrainType::all;
    // The syllable of a single training; none for a set of initials and finals.
    std::optional<QString> combinePy;
    IntensiveTrainType intensiveTrainType = IntensiveTrainType::frequent;
    // The initials and finals of a single training.
    std::optional<std::vector<SelectSingleContent>> selectSingleContentList;
    // The supervised-study task the training belongs to; its range is then locked.
    std::optional<int64_t> taskId;
};

// Opens the desktop setup panel of a basic, single or intensive training under the tag
// "train_setting_dialog". It works on the dialog's own set of setup state
// (`ControlsState::trainSettingDialog`), reset here.
void showTrainSettingDialog(const ControlsServices& services, TrainType trainMode,
                            TrainSettingDialogOptions options = {});

// What the dialog's content is given by its opener.
struct DialogContentArgs {
    TrainType trainMode = TrainType::basic;
    BasicTrainType basicTrainType = BasicTrainType::all;
    IntensiveTrainType intensiveTrainType = IntensiveTrainType::frequent;
    // The intensive list's words; 0 for basic training.
    int64_t wordTotal = 0;
    bool enterFromRecords = false;
    std::optional<int64_t> taskId;
    QString title;
    std::optional<std::vector<SelectSingleContent>> selectSingleContentList;
    std::optional<QString> combinePy;
};

// The dialog: its header (reset, title, close), the scrolling sections and, fixed under them,
// the estimate with the start button.
class DialogContent : public TrainSetupContent {
    Q_OBJECT
public:
    DialogContent(const ControlsServices& services, DialogContentArgs args,
                  QWidget* parent = nullptr);

    QWidget* resetControl() const { return reset_; }
    QWidget* closeControl() const { return close_; }
    QString title() const;
    // The design height, less what a low host lacks.
    QSize sizeHint() const override;
    // The middle scrolls, so the height does not follow the width.
    bool hasHeightForWidth() const override { return false; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    bool isSingle() const;
    QWidget* buildHeader();
    QWidget* buildMiddle();
    QWidget* buildSingleTrainScope();
    QWidget* buildTrainRange();
    QWidget* buildTips();
    QWidget* buildWordCountArea();
    bool noWords() const;
    void reselectSingleTrain();
    void start();

    DialogContentArgs args_;
    TrainSettingDialogState& state_;
    QWidget* reset_ = nullptr;
    QWidget* close_ = nullptr;
    CustomText* title_ = nullptr;
};
