/*
 * Builds the rows of switches in a training setup panel and handles their taps. A tap flips the
 * value in the shared TrainSetupState, stores it where it is to be remembered, and then has
 * calTestTime refresh the estimate. The widget is a snapshot: its pictures and time text come from
 * the state at construction and don't follow later changes, so showing a new value takes a new
 * box, and the query methods answer from the same snapshot. The state has to outlive the box,
 * since the tap callbacks keep a plain pointer to it.
 */
#include "widget/bottom_sheet/train_switch_box.h"

#include <cmath>
#include <utility>

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "config/font_config.h"
#include "config/size_extension.h"
#include "lib_base/click/custom_click.h"
#include "lib_base/utils/preference_keys.h"
#include "lib_base/utils/sp_util.h"
#include "lib_base/widgets/decorated_box.h"
#include "lib_base/widgets/image_item.h"
#include "utils/toast_utils.h"
#include "widget/bottom_sheet/train_setup_state.h"
#include "widget/text/custom_text.h"

using SizeExtension::setWidth;
using SizeExtension::setWidthPx;
using namespace train_setup_look;

// The value is saved under the key that trainShowPyStartingValue reads, so a later reset brings
// the choice back. The estimate is left to the caller: the tap callback runs calTestTime next.
void changeShowPy(TrainSetupState& state) {
    const bool next = !state.trainShowPy.value();
    state.trainShowPy.set(next);
    state.preferences.putBool(PreferenceKeys::trainShowPinDefault, next);
}

// This switch weighs on the estimate in both modes: 60 against 30 seconds for twenty basic words,
// 4 against 2 seconds for an intensive word. calTestTime therefore has to run after the flip, not
// before.
void changeAutoPlay(TrainSetupState& state) {
    const bool next = !state.trainAutoPlay.value();
    state.trainAutoPlay.set(next);
    state.preferences.putBool(PreferenceKeys::trainPlayAudioDefault, next);
}

void changeVsResult(TrainSetupState& state, bool remember) {
    const bool next = !state.trainVsResult.value();
    state.trainVsResult.set(next);
    // Without `remember` the flip lasts until the next resetDialog, which turns the comparison on
    // again.
    if (remember) {
        state.preferences.putBool(PreferenceKeys::trainVsResultDefault, next);
    }
}

void stepResultShowTime(TrainSetupState& state, bool up) {
    constexpr int kResultShowTimeMax = 10;
    constexpr int kResultShowTimeMin = 1;
    const double value = state.trainResultShowTime.value();
    if (up) {
        // NaN >= 10 is false, so NaN needs its own test to be refused. From the starting 4.0, six
        // taps up reach 10.0; the seventh shows the toast and leaves both value and estimate
        // alone.
        if (std::isnan(value) || value >= kResultShowTimeMax) {
            toastUtils().show(QStringLiteral("超限"));
            return;
        }
        state.trainResultShowTime.set(value + 1);
    } else {
        // The negated form also refuses NaN, for which value > 1 is false; value <= 1 would let it
        // through.
        if (!(value > kResultShowTimeMin)) {
            toastUtils().show(QStringLiteral("超限"));
            return;
        }
        state.trainResultShowTime.set(value - 1);
    }
    // Reached only after a real step. In an intensive training one more second adds a third of a
    // second per word to the sum; the basic estimate doesn't use this time.
    calTestTime(state);
}

TrainSwitchBox::TrainSwitchBox(TrainSetupState& state, TrainSetupTwin twin, QWidget* parent)
    : QWidget(parent) {
    const bool basic = state.isBasicMode();
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(setWidthPx(16), setWidthPx(16), setWidthPx(16), 0);
    auto* frame = new DecoratedBox(trainSetupOutlinedLook(kSetupLightGrey.darker(105), 12));
    auto* rows = new QVBoxLayout(frame);
    rows->setContentsMargins(setWidthPx(12), 0, setWidthPx(12), 0);
    rows->setSpacing(0);
    TrainSetupState* held = &state;
    addSwitchRow(rows, QStringLiteral("显示拼音"), state.trainShowPy.value(), [held] {
        changeShowPy(*held);
        calTestTime(*held);
    });
    addSeparator(rows);
    addSwitchRow(rows, basic ? QStringLiteral("自动播放范音") : QStringLiteral("播放范音"),
                 state.trainAutoPlay.value(), [held] {
                     changeAutoPlay(*held);
                     calTestTime(*held);
                 });
    // A basic training ends after two rows, so the time widgets stay null and timeText() is empty.
    if (!basic) {
        addSeparator(rows);
        const bool remember = twin == TrainSetupTwin::sheet;
        addSwitchRow(rows, QStringLiteral("测试结果录音对比"), state.trainVsResult.value(),
                     [held, remember] {
                         changeVsResult(*held, remember);
                         calTestTime(*held);
                     });
        addSeparator(rows);
        auto* row = new QWidget;
        row->setFixedHeight(setWidthPx(48));
        auto* line = new QHBoxLayout(row);
        line->setContentsMargins(0, 0, 0, 0);
        line->setSpacing(setWidthPx(6));
        line->addWidget(
            trainSetupLabel(QStringLiteral("测试结果显示"), font_config::normal14(), kSetupInk));
        line->addStretch();
        timeMinus_ = onCustomClick(
            trainSetupPicture(QStringLiteral("assets/image/train/course_c_play_l.png"), 16),
            [held] { stepResultShowTime(*held, false); });
        line->addWidget(timeMinus_);
        // One decimal is kept, so a value of 4 reads "4.0".
        time_ = trainSetupLabel(QString::number(state.trainResultShowTime.value(), 'f', 1),
                                font_config::medium15(), kSetupInk, Qt::AlignHCenter,
                                QStringLiteral("Din"));
        line->addWidget(time_);
        line->addWidget(trainSetupLabel(QStringLiteral("s"), font_config::normal13(), kSetupInk));
        timePlus_ = onCustomClick(
            trainSetupPicture(QStringLiteral("assets/image/train/course_c_play_r.png"), 16),
            [held] { stepResultShowTime(*held, true); });
        line->addWidget(timePlus_);
        rows->addWidget(row);
    }
    outer->addWidget(frame);
}

void TrainSwitchBox::addSwitchRow(QVBoxLayout* frame, const QString& text, bool on,
                                  std::function<void()> onTap) {
    auto* row = new QWidget;
    row->setFixedHeight(setWidthPx(48));
    auto* line = new QHBoxLayout(row);
    line->setContentsMargins(0, 0, 0, 0);
    line->addWidget(trainSetupLabel(text, font_config::normal14(), kSetupInk));
    line->addStretch();
    auto* image = new ImageItem(on ? QStringLiteral("assets/image/train/common_ic_switch_on.png")
                                   : QStringLiteral("assets/image/train/common_ic_switch_off.png"),
                                setWidth(40), setWidth(24));
    QWidget* toggle = onCustomClick(image, std::move(onTap));
    line->addWidget(toggle);
    frame->addWidget(row);
    // The row remembers the value it was drawn with, for isOn. The toggle is a plain pointer
    // because the layouts give it a Qt parent, which deletes it along with the box.
    rows_.push_back({text, toggle, on});
}

void TrainSwitchBox::addSeparator(QVBoxLayout* frame) {
    auto* separator = new QWidget;
    // One unscaled pixel, unlike the row heights, so the line stays thin at every screen scale.
    separator->setFixedHeight(1);
    separator->setStyleSheet(QStringLiteral("background: #EDF0F2;"));
    frame->addWidget(separator);
}

QStringList TrainSwitchBox::labels() const {
    QStringList shown;
    for (const Row& row : rows_) {
        shown << row.label;
    }
    // The time row has no entry in rows_, so its label is added by hand in its place at the end.
    // For that label switchOf gives null and isOn gives false.
    if (time_) {
        shown << QStringLiteral("测试结果显示");
    }
    return shown;
}

QWidget* TrainSwitchBox::switchOf(const QString& text) const {
    for (const Row& row : rows_) {
        if (row.label == text) {
            return row.toggle;
        }
    }
    return nullptr;
}

// False also stands for a label that has no row; switchOf tells the two cases apart.
bool TrainSwitchBox::isOn(const QString& text) const {
    for (const Row& row : rows_) {
        if (row.label == text) {
            return row.on;
        }
    }
    return false;
}

QString TrainSwitchBox::timeText() const {
    return time_ ? time_->span().text : QString();
}
