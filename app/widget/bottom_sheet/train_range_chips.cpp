/*
 * Builds a titled row of training-range chips and fills the one that `selectedSubType` names. A
 * tap merely reports its index through onTap; the fill moves when the observed value changes and
 * select() runs. If the handler leaves that value alone, the row looks as before.
 */
#include "widget/bottom_sheet/train_range_chips.h"

#include <utility>

#include <QHBoxLayout>
#include <QScrollArea>
#include <QVBoxLayout>

#include "config/font_config.h"
#include "config/size_extension.h"
#include "lib_base/click/custom_click.h"
#include "lib_base/widgets/decorated_box.h"
#include "widget/bottom_sheet/train_setup_look.h"
#include "widget/text/custom_text.h"

using SizeExtension::setWidth;
using SizeExtension::setWidthPx;
using namespace train_setup_look;

TrainRangeChips::TrainRangeChips(const QStringList& labels, Rx<int>& selectedSubType, Look look,
                                 std::function<void(int index)> onTap, QWidget* parent)
    : QWidget(parent) {
    auto* column = new QVBoxLayout(this);
    // No right margin here, so the strip scrolls to the widget's edge; its own right margin keeps
    // the last chip clear of that edge.
    column->setContentsMargins(setWidthPx(16), setWidthPx(12), 0, 0);
    column->setSpacing(setWidthPx(12));
    column->addWidget(
        trainSetupLabel(QStringLiteral("训练范围"), font_config::medium15(), kSetupInk));
    auto* strip = new QWidget;
    auto* line = new QHBoxLayout(strip);
    line->setContentsMargins(0, 0, setWidthPx(16), 0);
    line->setSpacing(setWidthPx(look.spacing));
    for (int i = 0; i < labels.size(); ++i) {
        auto* box = new DecoratedBox;
        box->setFixedSize(setWidthPx(look.chipWidth), setWidthPx(look.chipHeight));
        auto* inside = new QHBoxLayout(box);
        inside->setContentsMargins(0, 0, 0, 0);
        CustomText* text =
            trainSetupLabel(labels.at(i), font_config::normal14(), kSetupInk, Qt::AlignHCenter);
        inside->addWidget(text);
        CustomClickOptions rounded;
        rounded.borderRadius = setWidth(look.chipHeight / 2);
        // `onTap` and `i` are captured by value, as the tap comes long after the loop and the
        // constructor have ended. An empty onTap would throw when called.
        QWidget* chip = onCustomClick(
            box, [onTap, i] { onTap(i); }, rounded);
        line->addWidget(chip);
        chips_.append(chip);
        boxes_.append(box);
        texts_.append(text);
    }
    line->addStretch();
    column->addWidget(trainSetupSidewaysScroll(strip, look.chipHeight));
    // Subscribed after the loop, since select() walks the lists filled there; the direct call
    // below it styles the starting choice.
    selectedSubType.ever(this, [this](const int& index) { select(index); });
    select(selectedSubType.value());
}

QString TrainRangeChips::chipText(int index) const {
    return index >= 0 && index < texts_.size() ? texts_.at(index)->span().text : QString();
}

// Restyles every chip, which also clears the one filled before. An index outside the row leaves
// all chips unfilled, yet selected_ still records it.
void TrainRangeChips::select(int index) {
    selected_ = index;
    for (int i = 0; i < boxes_.size(); ++i) {
        const bool chosen = i == index;
        BoxDecoration look;
        look.color = chosen ? kSetupTeal : Qt::white;
        look.borderColor = chosen ? Qt::transparent : kSetupLightGrey;
        look.borderWidth = chosen ? 0 : 1;
        // Dividing by 2.0 keeps the half pixel: a height of 33 gives a radius of 16.5.
        look.borderRadius = BorderRadius::circular(boxes_.at(i)->height() / 2.0);
        boxes_.at(i)->setDecoration(look);
        // Edits a copy of the span and puts it back, so the text and font survive the colour
        // change.
        TextSpan span = texts_.at(i)->span();
        span.style.color = chosen ? QColor(Qt::white) : kSetupInk;
        texts_.at(i)->setSpan(std::move(span));
    }
}
