/*
 * Builds the bar under the training setup: the estimated minutes on the left and the start button
 * filling the rest. Mode, estimate and `noWords` are read once, in the constructor, which fixes
 * the texts, the colour and what a tap does. minutes() and buttonText() read back from the labels,
 * so they return exactly what is shown.
 */
#include "widget/bottom_sheet/train_setup_bottom_bar.h"

#include <utility>

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "config/font_config.h"
#include "config/size_extension.h"
#include "lib_base/click/custom_click.h"
#include "lib_base/dialog/main_action.h"
#include "lib_base/widgets/decorated_box.h"
#include "utils/toast_utils.h"
#include "widget/bottom_sheet/train_setup_state.h"
#include "widget/text/custom_text.h"

using SizeExtension::setWidth;
using SizeExtension::setWidthPx;
using namespace train_setup_look;

TrainSetupBottomBar::TrainSetupBottomBar(TrainSetupState& state, TrainSetupTwin twin, bool noWords,
                                         std::function<void()> onStart, QWidget* parent)
    : QWidget(parent), noWords_(noWords) {
    const bool basic = state.isBasicMode();
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto* separator = new QWidget;
    separator->setFixedHeight(1);
    separator->setStyleSheet(QStringLiteral("background: #E1E4E6;"));
    column->addWidget(separator);
    auto* line = new QHBoxLayout;
    line->setContentsMargins(setWidthPx(16), setWidthPx(10), setWidthPx(16), setWidthPx(10));
    line->setSpacing(setWidthPx(4));
    line->addWidget(trainSetupLabel(QStringLiteral("预计"), font_config::normal13(), kSetupInk));
    // Each mode has its own estimate; the reference picks one without copying the observable.
    const Rx<int>& estimate = basic ? state.estimatedTrainTime : state.intensiveEstimatedTrainTime;
    minutes_ = trainSetupLabel(QString::number(estimate.value()), font_config::bold18(), kSetupInk,
                               Qt::AlignLeft, QStringLiteral("Din"));
    line->addWidget(minutes_);
    line->addWidget(trainSetupLabel(QStringLiteral("分钟"), font_config::normal13(), kSetupInk));
    line->addSpacing(setWidthPx(12));
    BoxDecoration look;
    // Having no words outranks the mode: the bar is then grey in basic and intensive training
    // alike.
    look.color = noWords ? kSetupDisabled : (basic ? kSetupTeal : kSetupYellow);
    // 22 is half the bar's height of 44, which makes its ends round.
    look.borderRadius = BorderRadius::circular(setWidth(22));
    auto* bar = new DecoratedBox(look);
    bar->setFixedHeight(setWidthPx(44));
    auto* barLine = new QHBoxLayout(bar);
    // The sheet uses one text for both modes; the dialog names the mode.
    const QString text = twin == TrainSetupTwin::sheet
                             ? QStringLiteral("开始训练")
                             : (basic ? QStringLiteral("基础训练") : QStringLiteral("强化训练"));
    label_ = trainSetupLabel(text, font_config::medium16(), Qt::white, Qt::AlignHCenter);
    barLine->addWidget(label_);
    CustomClickOptions rounded;
    rounded.borderRadius = setWidth(22);
    // With no words the button still takes taps, but answers with a toast and never reaches
    // onStart. Otherwise onStart must hold a function, as calling an empty one throws.
    button_ = onCustomClick(
        bar,
        [noWords, onStart = std::move(onStart)] {
            if (noWords) {
                toastUtils().show(kTrainSetupNoWordsMessage);
                return;
            }
            onStart();
        },
        rounded);
    markMainAction(button_);
    line->addWidget(button_, 1);
    column->addLayout(line);
}

int TrainSetupBottomBar::minutes() const {
    // The label was written with QString::number, so the text "12" comes back as 12; toInt() would
    // give 0 for a text that is no number.
    return minutes_->span().text.toInt();
}

QString TrainSetupBottomBar::buttonText() const {
    return label_->span().text;
}
