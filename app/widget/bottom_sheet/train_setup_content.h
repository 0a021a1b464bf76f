#pragma once

#include <QPointer>
#include <QWidget>

#include "lib_base/controls_services.h"
#include "widget/bottom_sheet/train_range_chips.h"
#include "widget/bottom_sheet/train_setup_section.h"
#include "widget/bottom_sheet/train_single_scope.h"
#include "widget/bottom_sheet/train_tips_area.h"

class TrainSetupBottomBar;
class TrainSwitchBox;
class TrainWordCountArea;

// What the mobile setup sheet and the desktop setup dialog are both made of: the scrolling
// middle, the bottom bar, and in the middle the word count, the switches and, when shown, the
// single-training scope, the range chips and the tips.
class TrainSetupContent : public QWidget {
    Q_OBJECT
public:
    explicit TrainSetupContent(const ControlsServices& services, QWidget* parent = nullptr)
        : QWidget(parent), services_(services) {}

    TrainSingleScope* singleScope() const { return scope_; }
    TrainRangeChips* rangeChips() const { return chips_; }
    TrainTipsArea* tips() const { return tips_; }
    TrainWordCountArea* wordCountArea() const;
    TrainSwitchBox* switchBox() const;
    TrainSetupBottomBar* bottomBar() const;

protected:
    ControlsServices services_;
    TrainSetupSection* middle_ = nullptr;
    TrainSetupSection* bottom_ = nullptr;
    TrainSetupSection* countArea_ = nullptr;
    TrainSetupSection* switches_ = nullptr;
    QPointer<TrainSingleScope> scope_;
    QPointer<TrainRangeChips> chips_;
    QPointer<TrainTipsArea> tips_;
};
