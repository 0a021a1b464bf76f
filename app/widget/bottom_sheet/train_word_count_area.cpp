/*
 * Lays out the word-count area from a plan: either one fixed bar or a row of equally wide preset
 * tiles, with a red notice below when the plan reports no words. The constructor only builds
 * widgets. The plan's change to the shared setup state waits for a zero-delay timer, and only then
 * are the count and preset set and the test time worked out again.
 */
#include "widget/bottom_sheet/train_word_count_area.h"

#include <utility>

#include <QHBoxLayout>
#include <QPointer>
#include <QTimer>
#include <QVBoxLayout>

#include "config/font_config.h"
#include "config/size_extension.h"
#include "lib_base/widgets/decorated_box.h"
#include "widget/text/custom_text.h"

using SizeExtension::setWidthPx;
using namespace train_setup_look;

namespace train_word_count_area_detail {

// The fixed count bar: the line of all the words in a teal frame.
QWidget* fixedCountBar(TrainSetupTwin twin, int count) {
    // The bar is created without a parent; adding it to the area's column layout gives it one.
    auto* bar = new DecoratedBox(trainSetupOutlinedLook(kSetupTeal, 8));
    bar->setObjectName(QStringLiteral("trainFixedCountBar"));
    bar->setFixedHeight(setWidthPx(48));
    trainAllWordsLine(bar, twin, count);
    return bar;
}

}  // namespace train_word_count_area_detail

TrainWordCountArea::TrainWordCountArea(TrainSetupState& state, TrainSetupTwin twin, Plan plan,
                                       QWidget* parent)
    : QWidget(parent), state_(state), plan_(std::move(plan)) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(setWidthPx(16), setWidthPx(12), setWidthPx(16), 0);
    column->setSpacing(setWidthPx(8));
    // A fixed count wins over tiles: `plan_.tiles` is then not read and `tiles_` stays empty.
    if (plan_.fixedCount) {
        fixedBar_ = train_word_count_area_detail::fixedCountBar(twin, *plan_.fixedCount);
        column->addWidget(fixedBar_);
    } else {
        auto* row = new QHBoxLayout;
        row->setSpacing(setWidthPx(12));
        for (const TrainPresetTile::Choice& choice : plan_.tiles) {
            auto* tile = new TrainPresetTile(state, twin, choice, plan_.wordTotal);
            tiles_.append(tile);
            row->addWidget(tile, 1);
        }
        column->addLayout(row);
    }
    if (plan_.noWords) {
        CustomText::Options look;
        look.color = kSetupNoticeRed;
        look.softWrap = true;
        notice_ = new CustomText(kTrainSetupNoWordsMessage, font_config::normal12(), look);
        column->addWidget(notice_);
    }
    if (plan_.after != Plan::After::nothing) {
        // The timer fires once control is back in the event loop, so the shared state does not
        // change while the area is still being constructed. With `this` as context, Qt drops the
        // call if the area is destroyed first.
        QTimer::singleShot(0, this, [area = QPointer<TrainWordCountArea>(this)] {
            if (area) {
                area->runAfterFrame();
            }
        });
    }
}

// Returns null when the fixed bar is shown or the plan left this preset out, so callers must
// check.
TrainPresetTile* TrainWordCountArea::tile(TrainIntensity preset) const {
    for (TrainPresetTile* shown : tiles_) {
        if (shown->preset() == preset) {
            return shown;
        }
    }
    return nullptr;
}

void TrainWordCountArea::runAfterFrame() {
    if (plan_.after == Plan::After::fixCount) {
        state_.currentTrainWordCount.set(plan_.fixedCount.value_or(0));
        state_.currentTrainIntensity.set(TrainIntensity::all);
        // Comes after both sets, so the time is worked out from the new count and preset.
        calTestTime(state_);
        return;
    }
    // Only a leftover `all`, such as an earlier fixed plan sets, is replaced by `basic`; another
    // preset keeps its count.
    if (state_.currentTrainIntensity.value() == TrainIntensity::all) {
        state_.currentTrainIntensity.set(TrainIntensity::basic);
        state_.currentTrainWordCount.set(TrainSetupState::kStartWordCount);
        calTestTime(state_);
    }
}

QWidget* trainWordCountHeading() {
    auto* heading = new QWidget;
    auto* line = new QHBoxLayout(heading);
    line->setContentsMargins(setWidthPx(16), 0, setWidthPx(16), 0);
    line->setSpacing(setWidthPx(2));
    line->addWidget(
        trainSetupLabel(QStringLiteral("训练字词数"), font_config::medium15(), kSetupInk));
    line->addWidget(
        trainSetupLabel(QStringLiteral("（个）"), font_config::normal12(), kSetupInkHalf), 0,
        Qt::AlignBottom);
    // The stretch takes the spare width, which keeps both labels together at the left.
    line->addStretch();
    return heading;
}
