#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include <QList>
#include <QWidget>

#include "widget/bottom_sheet/train_preset_tile.h"
#include "widget/bottom_sheet/train_setup_look.h"
#include "widget/bottom_sheet/train_setup_state.h"

class CustomText;

// The word-count area: a row of preset tiles, or the fixed count bar, and a notice when the
// range has no word to train.
class TrainWordCountArea : public QWidget {
    Q_OBJECT
public:
    // What the area shows and what it sets once it has been drawn.
    struct Plan {
        std::optional<int> fixedCount;
        std::vector<TrainPresetTile::Choice> tiles;
        // Fix the chosen count to `fixedCount`, or leave the `all` preset for `basic`.
        enum class After { nothing, fixCount, leaveAll } after = After::nothing;
        bool noWords = false;
        // The intensive list's words; the ceiling of its `custom` count.
        int64_t wordTotal = 0;
    };

    TrainWordCountArea(TrainSetupState& state, TrainSetupTwin twin, Plan plan,
                       QWidget* parent = nullptr);

    const QList<TrainPresetTile*>& tiles() const { return tiles_; }
    TrainPresetTile* tile(TrainIntensity preset) const;
    // The fixed count shown; none while tiles show.
    std::optional<int> fixedCount() const { return plan_.fixedCount; }
    QWidget* fixedBar() const { return fixedBar_; }
    CustomText* notice() const { return notice_; }

private:
    void runAfterFrame();

    TrainSetupState& state_;
    Plan plan_;
    QList<TrainPresetTile*> tiles_;
    QWidget* fixedBar_ = nullptr;
    CustomText* notice_ = nullptr;
};

// The heading "训练字词数（个）".
QWidget* trainWordCountHeading();
