#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include <QWidget>

#include "database/train_types.h"
#include "entity/test_word.h"
#include "entity/train_type_model_entity.h"
#include "widget/bottom_sheet/show_train_bottom_sheet.h"
#include "widget/bottom_sheet/train_setup_content.h"

class QScrollArea;
class TrainBottomSheetState;

// The mobile training setup sheet: its reset, its head control and its content. It works on
// the sheet's own set of setup state (`ControlsState::trainBottomSheet`).
namespace bottom_train_sheet {

// Resets the sheet's state for a list of `wordTotal` words: on opening (`isClear`) the switches
// take their starting values; from the head's control they are all put on, and stored so.
void reset(const ControlsServices& services, int64_t wordTotal, bool isClear = false);

// Opens the sheet; the controls' services hold it as their `trainBottomSheet`.
void openTrainBottomSheet(const ControlsServices& services, TrainType trainMode,
                          const TrainBottomSheetOptions& options);

// "重置" at the head of the sheet: resets with the word total of the opening and says so.
class HeadLeading : public QWidget {
    Q_OBJECT
public:
    explicit HeadLeading(const ControlsServices& services, QWidget* parent = nullptr);

    QWidget* button() const { return button_; }

private:
    QWidget* button_;
};

// What the sheet's content is given by its opener.
struct SheetContentArgs {
    TrainType trainMode = TrainType::basic;
    BasicTrainType basicTrainType = BasicTrainType::all;
    IntensiveTrainType intensiveTrainType = IntensiveTrainType::frequent;
    // The intensive list's words; the intensive card row changes it.
    int64_t wordCount = 0;
    bool enterFromRecords = false;
    std::vector<TestWord> intensiveTrainWords;
    std::optional<TrainTypeModelEntity> trainTypeModelEntity;
};

// The sheet's body: the row of training types (from the records), the range, the tips, the
// word count and the switches over the estimate and the start button.
class SheetContent : public TrainSetupContent {
    Q_OBJECT
public:
    SheetContent(const ControlsServices& services, SheetContentArgs args,
                 QWidget* parent = nullptr);

    // As high as its sections, up to 80 % of the screen; the middle scrolls beyond.
    QSize sizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

    // The card whose range, scope and tips the sheet shows, or none.
    std::optional<TrainTypeModelEntity> effectiveEntity() const;
    // Whether the range is the retroflex final "er", which trains a fixed 100 words.
    bool isErTrainRange() const;
    int64_t wordCount() const { return args_.wordCount; }
    IntensiveTrainType intensiveTrainType() const { return args_.intensiveTrainType; }

    // The cards of the row of training types, in order; empty when no row shows.
    const QList<QWidget*>& cards() const { return cards_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void fitToSections();
    void placeSections();
    QWidget* buildMiddle();
    QWidget* buildBasicCardRow();
    QWidget* buildIntensiveCardRow();
    QWidget* buildTrainRange();
    QWidget* buildTips();
    QWidget* buildWordCountArea();
    bool noWords() const;
    std::vector<TestWord> intensiveWords(IntensiveTrainType type) const;
    void onIntensiveCard(IntensiveTrainType type);
    void reselectSingleTrain();
    void start();

    SheetContentArgs args_;
    TrainBottomSheetState& state_;
    QScrollArea* scroll_ = nullptr;
    QList<QWidget*> cards_;
};

}  // namespace bottom_train_sheet
