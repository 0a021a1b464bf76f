/*
 * Builds the sections of the setup panels and turns taps into changes of the shared
 * TrainSetupState. A count of available words goes through one of the plan functions, and
 * TrainWordCountArea makes the resulting plan into a fixed bar or a row of preset tiles. Tiles,
 * switches and arrows write to the state and then have the training time recomputed. Most texts
 * and numbers are read once while a widget is built, so a new value appears when its
 * TrainSetupSection builds it again; selected tiles and chips follow the state directly.
 */
#include "widget/bottom_sheet/train_setup_sections.h"

#include <cmath>
#include <utility>

#include <QHBoxLayout>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>

#include "config/font_config.h"
#include "config/size_extension.h"
#include "framework/app_context.h"
#include "lib_base/click/custom_click.h"
#include "lib_base/utils/preference_keys.h"
#include "lib_base/utils/sp_util.h"
#include "lib_base/widgets/decorated_box.h"
#include "lib_base/widgets/image_item.h"
#include "theme/kx_theme.h"
#include "utils/toast_utils.h"
#include "widget/text/custom_text.h"

using SizeExtension::setWidth;
using SizeExtension::setWidthPx;

// Used for the red notice and for the toast of the greyed start button, so that both say the same.
const QString kTrainSetupNoWordsMessage =
    QStringLiteral("当前训练范围暂无可训练的字词，请更换范围");

namespace {

using SetupPlan = TrainWordCountArea::Plan;

const QColor kSetupTeal = QColor::fromRgba(KXTheme::kAccentColor);
const QColor kSetupInk = QColor::fromRgba(KXTheme::kBaseTextColor);
// The leading byte is the opacity: 0x80 is about half and 0xBF about three quarters.
const QColor kSetupInkHalf = QColor::fromRgba(0x80203D40);
const QColor kSetupInkThreeQuarters = QColor::fromRgba(0xBF203D40);
const QColor kSetupLightGrey = QColor::fromRgba(0xFFF0F3F5);
const QColor kSetupDisabled = QColor::fromRgba(0xFFC9D1D3);
const QColor kSetupYellow = QColor::fromRgba(KXTheme::kHighlightYellow);
const QColor kSetupNoticeRed = QColor::fromRgba(0xFFFF5259);

// Bounds in seconds for the time a result stays on show; a step from a bound is refused with a
// toast.
constexpr int kSetupResultShowTimeMax = 10;
constexpr int kSetupResultShowTimeMin = 1;
// The custom count of the intensive mode moves in fives, up to 100 or the word total, whichever is
// smaller.
constexpr int kSetupIntensiveCustomStep = 5;
constexpr int kSetupIntensiveCustomCeiling = 100;

QWidget* setupPicture(const QString& source, qreal size) {
    return new ImageItem(source, setWidth(size), setWidth(size));
}

QString setupCaptionOfAll(TrainSetupTwin twin) {
    return twin == TrainSetupTwin::dialog ? QStringLiteral("全部字词") : QStringLiteral("本轮字词");
}

// The fixed count bar: the caption on the left and the count on the right.
QWidget* setupFixedCountBar(TrainSetupTwin twin, int count) {
    BoxDecoration look;
    look.color = Qt::white;
    look.borderColor = kSetupTeal;
    look.borderWidth = 1;
    look.borderRadius = BorderRadius::circular(setWidth(8));
    auto* bar = new DecoratedBox(look);
    bar->setObjectName(QStringLiteral("trainFixedCountBar"));
    bar->setFixedHeight(setWidthPx(48));
    auto* line = new QHBoxLayout(bar);
    line->setContentsMargins(setWidthPx(16), 0, setWidthPx(16), 0);
    line->addWidget(trainSetupLabel(setupCaptionOfAll(twin), font_config::normal14(), kSetupInk));
    line->addStretch();
    line->addWidget(trainSetupLabel(QString::number(count), font_config::medium18(), kSetupInk,
                                    Qt::AlignRight, QStringLiteral("Din")));
    return bar;
}

}  // namespace

// ---- sections

CustomText* trainSetupLabel(const QString& text, const QVariantMap& style, const QColor& color,
                            Qt::Alignment alignment, const QString& family) {
    CustomText::Options look;
    look.color = color;
    look.alignment = alignment;
    look.fontFamily = family;
    auto* label = new CustomText(text, style, look);
    // As high as its line, so that a row centres it.
    label->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    return label;
}

TrainSetupSection::TrainSetupSection(Builder build, QWidget* parent)
    : QWidget(parent), build_(std::move(build)), layout_(new QVBoxLayout(this)) {
    // The section adds no margins or gaps, so all spacing belongs to the child it holds.
    layout_->setContentsMargins(0, 0, 0, 0);
    layout_->setSpacing(0);
    // The first child is built before the constructor returns, so whatever the builder captures
    // must be ready by then. Nothing can be connected yet to hear this first `rebuilt`.
    rebuild();
}

void TrainSetupSection::scheduleRebuild() {
    // Several values changed in one handler lead to one rebuild: the first change queues it and
    // the others return here.
    if (rebuildPending_) {
        return;
    }
    rebuildPending_ = true;
    // The delay of zero lets the current handler finish first. A tap inside the child may change a
    // watched value, and rebuilding at once would delete the widget still handling that tap. With
    // `this` as context, the call is dropped if the section is destroyed.
    QTimer::singleShot(0, this, [this] { rebuild(); });
}

void TrainSetupSection::rebuild() {
    // Cleared before the builder runs, so a watched value changed while building queues another
    // rebuild instead of being lost.
    rebuildPending_ = false;
    // Runs from the event loop, never inside a child's own handler, so the old child can go now.
    delete child_.data();
    // A builder may return null, which leaves the section empty until the next rebuild.
    child_ = build_();
    if (child_) {
        layout_->addWidget(child_);
    }
    // Sent once the new child is in place, so a listener can already reach it through child().
    emit rebuilt();
}

// ---- preset tiles

TrainPresetTile::TrainPresetTile(TrainSetupState& state, TrainSetupTwin twin, Choice choice,
                                 int64_t wordTotal, QWidget* parent)
    : QWidget(parent), state_(state), twin_(twin), choice_(choice), wordTotal_(wordTotal) {
    // The number is read for this tile's preset in the current mode and stays as built; stepping
    // changes the state and not this label.
    value_ = state.isBasicMode() ? state.basicPresetCount(choice.preset)
                                 : state.intensivePresetCount(choice.preset);
    setObjectName(QStringLiteral("trainPresetTile"));
    auto* body = new QWidget;
    // The `all` preset is a flat bar with caption and count, the others a taller tile with the
    // count above its name.
    if (choice.preset == TrainIntensity::all) {
        setFixedHeight(setWidthPx(48));
        auto* line = new QHBoxLayout(body);
        line->setContentsMargins(setWidthPx(16), 0, setWidthPx(16), 0);
        line->addWidget(
            trainSetupLabel(setupCaptionOfAll(twin), font_config::normal14(), kSetupInk));
        line->addStretch();
        line->addWidget(trainSetupLabel(QString::number(value_), font_config::medium18(), kSetupInk,
                                        Qt::AlignRight, QStringLiteral("Din")));
    } else {
        setFixedHeight(setWidthPx(72));
        auto* column = new QVBoxLayout(body);
        column->setContentsMargins(setWidthPx(6), setWidthPx(10), setWidthPx(6), setWidthPx(8));
        column->setSpacing(setWidthPx(2));
        auto* line = new QHBoxLayout;
        line->setSpacing(setWidthPx(4));
        // Without a selector `minus_` and `plus_` are not created, and the stretches alone centre
        // the number.
        if (choice.showSelector) {
            minus_ = onCustomClick(
                setupPicture(QStringLiteral("assets/image/train/course_c_play_l.png"), 16),
                [this] { step(false); });
            line->addWidget(minus_);
        }
        line->addStretch();
        line->addWidget(trainSetupLabel(QString::number(value_), font_config::medium22(), kSetupInk,
                                        Qt::AlignHCenter, QStringLiteral("Din")));
        line->addStretch();
        if (choice.showSelector) {
            plus_ = onCustomClick(
                setupPicture(QStringLiteral("assets/image/train/course_c_play_r.png"), 16),
                [this] { step(true); });
            line->addWidget(plus_);
        }
        column->addLayout(line);
        column->addWidget(trainSetupLabel(TrainSetupState::intensityLabel(choice.preset),
                                          font_config::normal12(), kSetupInkHalf,
                                          Qt::AlignHCenter));
    }
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    CustomClickOptions rounded;
    rounded.borderRadius = setWidth(8);
    // The whole body is the tap target, with the arrows inside it. An arrow does not depend on
    // this tap, as step() selects the custom preset itself.
    chooser_ = onCustomClick(
        body, [this] { choose(); }, rounded);
    layout->addWidget(chooser_);
    if (choice.isRecommend) {
        BoxDecoration badgeLook;
        badgeLook.gradient =
            LinearGradient{{0, 0}, {1, 0}, {QColor(0xFF, 0xA2, 0x4D), QColor(0xFF, 0x6B, 0x3D)}};
        badgeLook.borderRadius = {setWidth(8), 0, setWidth(8), 0};
        // A direct child outside the layout, made after the chooser so that it lies on top of it.
        // It must therefore be sized and moved by hand.
        auto* badge = new DecoratedBox(badgeLook, this);
        auto* badgeLine = new QHBoxLayout(badge);
        badgeLine->setContentsMargins(setWidthPx(5), setWidthPx(1), setWidthPx(5), setWidthPx(1));
        badgeLine->addWidget(
            trainSetupLabel(QStringLiteral("推荐"), font_config::normal10(), Qt::white));
        badge->adjustSize();
        badge->move(0, 0);
        // A tap on the badge reaches the tile below it.
        badge->setAttribute(Qt::WA_TransparentForMouseEvents);
    }
    // In the dialog the border alone shows the selection. The `all` bar gets no mark in either
    // panel.
    if (twin == TrainSetupTwin::sheet && choice.preset != TrainIntensity::all) {
        check_ = trainSetupCheckMark(
            QStringLiteral("assets/image/order/point/common_ic_select@3x.png"), 18, this);
    }
    // Handles a change of the chosen intensity from any source, so the tile left behind loses its
    // mark as the new one gains it.
    const auto restyle = [this](const TrainIntensity&) {
        if (check_) {
            check_->setVisible(isSelected());
        }
        update();
    };
    state.chosenIntensity().ever(this, restyle);
    // Run once by hand to give the tile its first look before any change arrives.
    restyle(state.chosenIntensity().value());
}

bool TrainPresetTile::isSelected() const {
    // Selection is not stored but compared with the state, so tiles of different presets are never
    // selected together.
    return state_.chosenIntensity().value() == choice_.preset;
}

void TrainPresetTile::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    BoxDecoration look;
    look.color = Qt::white;
    look.borderWidth = 1;
    // The `all` bar keeps its teal border whatever is chosen.
    look.borderColor = choice_.preset == TrainIntensity::all || isSelected()
                           ? kSetupTeal
                           : kSetupLightGrey.darker(105);
    look.borderRadius = BorderRadius::circular(setWidth(8));
    // Drawn half a pixel inwards, since a one-pixel line centred on the widget's very edge would
    // lose half its width.
    look.paint(painter, QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5));
    if (check_) {
        // The mark is outside the layout, so it is put back into the bottom right corner for the
        // tile's present size.
        check_->move(width() - check_->width(), height() - check_->height());
    }
}

void TrainPresetTile::choose() {
    state_.chosenIntensity().set(choice_.preset);
    // Read from the state again instead of using `value_`, so the count is the one that holds at
    // the time of the tap.
    state_.chosenWordCount().set(state_.isBasicMode()
                                     ? state_.basicPresetCount(choice_.preset)
                                     : state_.intensivePresetCount(choice_.preset));
    // Raising the counter is a change for its watchers even if the intensity and count are the
    // same as before.
    state_.refresheet.set(state_.refresheet.value() + 1);
    calTestTime(state_);
}

void TrainPresetTile::step(bool up) {
    TrainSetupState& state = state_;
    // Done before the limits are tested, so an arrow selects the custom tile even when its step is
    // refused.
    state.chosenIntensity().set(TrainIntensity::custom);
    if (state.isBasicMode()) {
        // The basic mode walks through the list `trainCustomCount` by index. With five entries, a
        // step up from index 4 shows the toast and stays at 4.
        const int next = state.customCountIndex + (up ? 1 : -1);
        if (next < 0 || next >= static_cast<int>(state.trainCustomCount.size())) {
            toastUtils().show(QStringLiteral("超限"));
        } else {
            state.customCountIndex = next;
        }
        // Set after a refused step too, since the count may still be that of the preset chosen
        // before.
        state.currentTrainWordCount.set(state.basicPresetCount(TrainIntensity::custom));
    } else if (up) {
        // With 43 words the ceiling is 43, with 250 it is 100.
        const int ceiling =
            static_cast<int>(std::min<int64_t>(wordTotal_, kSetupIntensiveCustomCeiling));
        // A step that would pass the ceiling stops on it and shows the toast: from 40 with 43
        // words, 45 is too many, so the count becomes 43.
        if (state.intensiveCustomCount + kSetupIntensiveCustomStep > ceiling) {
            state.intensiveCustomCount = ceiling;
            toastUtils().show(QStringLiteral("超限"));
        } else {
            state.intensiveCustomCount += kSetupIntensiveCustomStep;
        }
        state.intensiveCurrentTrainWordCount.set(state.intensiveCustomCount);
    } else {
        // The count never reaches 0. From 5 a step down is refused, and a count of 43 goes down by
        // fives to 3 and stays there.
        if (state.intensiveCustomCount - kSetupIntensiveCustomStep <= 0) {
            toastUtils().show(QStringLiteral("超限"));
        } else {
            state.intensiveCustomCount -= kSetupIntensiveCustomStep;
        }
        state.intensiveCurrentTrainWordCount.set(state.intensiveCustomCount);
    }
    // Common to all branches, so the watchers run and the time is recomputed after refused steps
    // as well.
    state.refresheet.set(state.refresheet.value() + 1);
    calTestTime(state);
}

// ---- word-count area

TrainWordCountArea::TrainWordCountArea(TrainSetupState& state, TrainSetupTwin twin, SetupPlan plan,
                                       QWidget* parent)
    : QWidget(parent), state_(state), plan_(std::move(plan)) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(setWidthPx(16), setWidthPx(12), setWidthPx(16), 0);
    column->setSpacing(setWidthPx(8));
    // A fixed count wins over tiles: when it is set, `plan.tiles` is not looked at and `tiles_`
    // stays empty.
    if (plan_.fixedCount) {
        fixedBar_ = setupFixedCountBar(twin, *plan_.fixedCount);
        column->addWidget(fixedBar_);
    } else {
        auto* row = new QHBoxLayout;
        row->setSpacing(setWidthPx(12));
        for (const TrainPresetTile::Choice& choice : plan_.tiles) {
            // Each tile has the same stretch and so the same share of the row. The word total goes
            // along as the ceiling for its arrows.
            auto* tile = new TrainPresetTile(state, twin, choice, plan_.wordTotal);
            tiles_.append(tile);
            row->addWidget(tile, 1);
        }
        column->addLayout(row);
    }
    // Independent of the choice above, so the notice can stand under a fixed bar or under an `all`
    // tile.
    if (plan_.noWords) {
        CustomText::Options look;
        look.color = kSetupNoticeRed;
        look.softWrap = true;
        notice_ = new CustomText(kTrainSetupNoWordsMessage, font_config::normal12(), look);
        column->addWidget(notice_);
    }
    // The follow-up changes the state, and this constructor runs while the panel is being built,
    // so it waits for the next turn of the event loop. If the area is deleted before then, nothing
    // is run.
    if (plan_.after != SetupPlan::After::nothing) {
        QTimer::singleShot(0, this, [area = QPointer<TrainWordCountArea>(this)] {
            if (area) {
                area->runAfterFrame();
            }
        });
    }
}

TrainPresetTile* TrainWordCountArea::tile(TrainIntensity preset) const {
    // Gives null for a preset that is not on show, and for every preset when the count is fixed.
    for (TrainPresetTile* shown : tiles_) {
        if (shown->preset() == preset) {
            return shown;
        }
    }
    return nullptr;
}

void TrainWordCountArea::runAfterFrame() {
    // Makes the state agree with the fixed bar: its count becomes the training's count and `all`
    // the intensity, before the time is computed from them.
    if (plan_.after == SetupPlan::After::fixCount) {
        state_.currentTrainWordCount.set(plan_.fixedCount.value_or(0));
        state_.currentTrainIntensity.set(TrainIntensity::all);
        calTestTime(state_);
        return;
    }
    // A range with few words may have left `all` behind, which none of the tiles in such a plan
    // stands for. Only then is the choice reset to basic with the starting count; any other choice
    // is kept.
    if (state_.currentTrainIntensity.value() == TrainIntensity::all) {
        state_.currentTrainIntensity.set(TrainIntensity::basic);
        state_.currentTrainWordCount.set(TrainSetupState::kStartWordCount);
        calTestTime(state_);
    }
}

namespace {

SetupPlan setupThreeStandardTiles(TrainSetupState& state) {
    // The preset counts live in the state and not in the plan, so this must run before the tiles
    // are made. It also puts medium back to 200 after setupTwoTiles has lowered it.
    state.trainWordCountType[TrainIntensity::basic] = 100;
    state.trainWordCountType[TrainIntensity::medium] = 200;
    SetupPlan plan;
    plan.tiles = {{TrainIntensity::basic, true, false},
                  {TrainIntensity::medium, false, false},
                  {TrainIntensity::custom, false, true}};
    return plan;
}

SetupPlan setupTwoTiles(TrainSetupState& state, int64_t count) {
    state.trainWordCountType[TrainIntensity::basic] = 100;
    // Medium takes the whole range: with 150 words the tiles offer 100 and 150.
    state.trainWordCountType[TrainIntensity::medium] = static_cast<int>(count);
    SetupPlan plan;
    plan.tiles = {{TrainIntensity::basic, true, false}, {TrainIntensity::medium, false, false}};
    return plan;
}

SetupPlan setupFixedAt(int count) {
    SetupPlan plan;
    plan.fixedCount = count;
    // The bar only shows the number; this follow-up is what writes it into the state.
    plan.after = SetupPlan::After::fixCount;
    // Only a count of exactly 0 brings the notice, so callers must turn other negative counts into
    // 0 or keep them away.
    plan.noWords = count == 0;
    return plan;
}

SetupPlan setupLeavingAll(SetupPlan plan) {
    // Marks a plan of tiles so that an `all` left from an earlier range is replaced once the area
    // is built.
    plan.after = SetupPlan::After::leaveAll;
    return plan;
}

}  // namespace

int singleTrainRoundedCount(int64_t count) {
    // 20 or fewer stay exact. Above that the count goes up to a multiple of 20: 45 gives 64 / 20 *
    // 20 = 60, while 100 stays 100.
    if (count <= 20) {
        return static_cast<int>(count);
    }
    return static_cast<int>((count + 19) / 20 * 20);
}

SetupPlan dialogBasicWordCountPlan(TrainSetupState& state, int64_t count) {
    // No word for the range is said as such; the standard presets would start an empty run.
    if (count >= 0 && count <= 99) {
        // Kept exact and not rounded: 57 words give a bar of 57, and 0 adds the notice.
        return setupFixedAt(static_cast<int>(count));
    }
    // At 100 the presets begin, with medium as large as the range.
    if (count >= 100 && count <= 199) {
        return setupLeavingAll(setupTwoTiles(state, count));
    }
    // Takes 200 and more, and also -1, where no count applies and the standard presets are
    // offered.
    return setupLeavingAll(setupThreeStandardTiles(state));
}

SetupPlan dialogSingleWordCountPlan(TrainSetupState& state, int64_t count) {
    // -1 has to be caught here, as the next test would otherwise take it for a small range and fix
    // the count at -1.
    if (count == -1 || count >= 200) {
        return setupThreeStandardTiles(state);
    }
    // 100 itself is still fixed, unlike in the basic plan. 85 becomes 100, and 150 goes on to the
    // two tiles.
    if (count <= 100) {
        return setupFixedAt(singleTrainRoundedCount(count));
    }
    return setupTwoTiles(state, count);
}

SetupPlan sheetBasicWordCountPlan(TrainSetupState& state, int64_t count, bool isSingle, bool isEr) {
    // This case comes first because its bar is 100 whatever the count is.
    if (isEr) {
        SetupPlan plan = setupFixedAt(100);
        // Replaces the flag derived from the 100, so the notice depends on the words really found.
        plan.noWords = count == 0;
        return plan;
    }
    if (count == -1 || count >= 200) {
        return setupLeavingAll(setupThreeStandardTiles(state));
    }
    // Must stand before the test for 100 and more, since 100 fits both: a single training gets a
    // fixed bar of 100, any other type two tiles.
    if (isSingle && count <= 100) {
        return setupFixedAt(singleTrainRoundedCount(count));
    }
    if (count >= 100) {
        return setupLeavingAll(setupTwoTiles(state, count));
    }
    // What is left is below 100 and stays exact. A negative count other than -1 becomes 0 and so
    // brings the notice.
    return setupFixedAt(static_cast<int>(std::max<int64_t>(count, 0)));
}

SetupPlan intensiveWordCountPlan(int64_t wordTotal) {
    SetupPlan plan;
    // Kept for the custom tile, whose arrows may not go above it.
    plan.wordTotal = wordTotal;
    // 14 words give one `all` tile, 15 to 29 two tiles, and 30 or more add the custom one. Nothing
    // is written to the state here, and no follow-up is set.
    if (wordTotal < 15) {
        plan.tiles = {{TrainIntensity::all, false, false}};
        // Negative totals count as empty too, unlike in setupFixedAt.
        plan.noWords = wordTotal <= 0;
    } else if (wordTotal < 30) {
        plan.tiles = {{TrainIntensity::basic, true, false}, {TrainIntensity::medium, false, false}};
    } else {
        plan.tiles = {{TrainIntensity::basic, true, false},
                      {TrainIntensity::medium, false, false},
                      {TrainIntensity::custom, false, true}};
    }
    return plan;
}

QWidget* trainWordCountHeading() {
    auto* heading = new QWidget;
    auto* line = new QHBoxLayout(heading);
    line->setContentsMargins(setWidthPx(16), 0, setWidthPx(16), 0);
    line->setSpacing(setWidthPx(2));
    line->addWidget(
        trainSetupLabel(QStringLiteral("训练字词数"), font_config::medium15(), kSetupInk));
    // Aligned to the bottom so that the smaller unit sits level with the foot of the larger title.
    line->addWidget(
        trainSetupLabel(QStringLiteral("（个）"), font_config::normal12(), kSetupInkHalf), 0,
        Qt::AlignBottom);
    line->addStretch();
    return heading;
}

// ---- bottom bar

TrainSetupBottomBar::TrainSetupBottomBar(TrainSetupState& state, TrainSetupTwin twin, bool noWords,
                                         std::function<void()> onStart, QWidget* parent)
    : QWidget(parent), noWords_(noWords) {
    // The mode is read once and decides the estimate, the colour and the dialog's text, so a
    // change of mode needs a new bar.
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
    // Picks one of the two estimates without copying it; only its present value goes into the
    // label.
    const Rx<int>& estimate = basic ? state.estimatedTrainTime : state.intensiveEstimatedTrainTime;
    minutes_ = trainSetupLabel(QString::number(estimate.value()), font_config::bold18(), kSetupInk,
                               Qt::AlignLeft, QStringLiteral("Din"));
    line->addWidget(minutes_);
    line->addWidget(trainSetupLabel(QStringLiteral("分钟"), font_config::normal13(), kSetupInk));
    line->addSpacing(setWidthPx(12));
    BoxDecoration look;
    // Grey goes before the colour of the mode.
    look.color = noWords ? kSetupDisabled : (basic ? kSetupTeal : kSetupYellow);
    look.borderRadius = BorderRadius::circular(setWidth(22));
    auto* bar = new DecoratedBox(look);
    bar->setFixedHeight(setWidthPx(44));
    auto* barLine = new QHBoxLayout(bar);
    // The sheet has one text for both modes, while the dialog names the mode it starts.
    const QString text = twin == TrainSetupTwin::sheet
                             ? QStringLiteral("开始训练")
                             : (basic ? QStringLiteral("基础训练") : QStringLiteral("强化训练"));
    label_ = trainSetupLabel(text, font_config::medium16(), Qt::white, Qt::AlignHCenter);
    barLine->addWidget(label_);
    CustomClickOptions rounded;
    rounded.borderRadius = setWidth(22);
    // The button keeps its click handler without words, so that a tap is answered with the message
    // and `onStart` is not called. Otherwise `onStart` must hold a function, as calling an empty
    // one throws.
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
    // The stretch gives the button all the width the estimate leaves over.
    line->addWidget(button_, 1);
    column->addLayout(line);
}

int TrainSetupBottomBar::minutes() const {
    // Read back from the label, so it gives what is on show and not a newer estimate in the state.
    // Text that is no whole number gives 0.
    return minutes_->span().text.toInt();
}

QString TrainSetupBottomBar::buttonText() const {
    return label_->span().text;
}

// ---- switches

void changeShowPy(TrainSetupState& state) {
    // The flipped value goes to the state and to the preferences, so the two agree. The time is
    // not recomputed here; the switch row does that after the call.
    const bool next = !state.trainShowPy.value();
    state.trainShowPy.set(next);
    SpUtil::getInstance().putBool(PreferenceKeys::trainShowPinDefault, next);
}

void changeAutoPlay(TrainSetupState& state) {
    const bool next = !state.trainAutoPlay.value();
    state.trainAutoPlay.set(next);
    SpUtil::getInstance().putBool(PreferenceKeys::trainPlayAudioDefault, next);
}

void changeVsResult(TrainSetupState& state, bool remember) {
    const bool next = !state.trainVsResult.value();
    state.trainVsResult.set(next);
    // Without `remember` the change stays in the state and the stored default is untouched.
    if (remember) {
        SpUtil::getInstance().putBool(PreferenceKeys::trainVsResultDefault, next);
    }
}

void stepResultShowTime(TrainSetupState& state, bool up) {
    // The value is a double and may be NaN, which both limit tests below turn away.
    const double value = state.trainResultShowTime.value();
    if (up) {
        // NaN has to be named here because every comparison with it is false, and it would
        // otherwise pass as below the maximum.
        if (std::isnan(value) || value >= kSetupResultShowTimeMax) {
            toastUtils().show(QStringLiteral("超限"));
            return;
        }
        state.trainResultShowTime.set(value + 1);
    } else {
        // Written as a negation so that NaN is refused too; `value <= min` would let it through.
        // From 2 the step leads to 1, and from 1 it is refused.
        if (!(value > kSetupResultShowTimeMin)) {
            toastUtils().show(QStringLiteral("超限"));
            return;
        }
        state.trainResultShowTime.set(value - 1);
    }
    // Reached only after a real step, as the refused ones have returned.
    calTestTime(state);
}

TrainSwitchBox::TrainSwitchBox(TrainSetupState& state, TrainSetupTwin twin, QWidget* parent)
    : QWidget(parent) {
    const bool basic = state.isBasicMode();
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(setWidthPx(16), setWidthPx(16), setWidthPx(16), 0);
    BoxDecoration frameLook;
    frameLook.color = Qt::white;
    frameLook.borderColor = kSetupLightGrey.darker(105);
    frameLook.borderWidth = 1;
    frameLook.borderRadius = BorderRadius::circular(setWidth(12));
    auto* frame = new DecoratedBox(frameLook);
    auto* rows = new QVBoxLayout(frame);
    rows->setContentsMargins(setWidthPx(12), 0, setWidthPx(12), 0);
    rows->setSpacing(0);
    // The handlers keep this pointer, so the state must outlive the box.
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
    // The comparison switch and the time row exist in the intensive mode alone, which is why
    // labels() and timeText() test `time_` first.
    if (!basic) {
        addSeparator(rows);
        // The sheet stores the comparison switch as a default, the dialog changes it for the
        // present state only. The two switches above are stored from both panels.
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
            setupPicture(QStringLiteral("assets/image/train/course_c_play_l.png"), 16),
            [held] { stepResultShowTime(*held, false); });
        line->addWidget(timeMinus_);
        // Shown with one decimal, so 3 appears as 3.0.
        time_ = trainSetupLabel(QString::number(state.trainResultShowTime.value(), 'f', 1),
                                font_config::medium15(), kSetupInk, Qt::AlignHCenter,
                                QStringLiteral("Din"));
        line->addWidget(time_);
        line->addWidget(trainSetupLabel(QStringLiteral("s"), font_config::normal13(), kSetupInk));
        timePlus_ = onCustomClick(
            setupPicture(QStringLiteral("assets/image/train/course_c_play_r.png"), 16),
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
    // The picture is chosen from the value at building time, and a tap does not swap it; the box
    // has to be built again to show the new position.
    auto* image = new ImageItem(on ? QStringLiteral("assets/image/train/common_ic_switch_on.png")
                                   : QStringLiteral("assets/image/train/common_ic_switch_off.png"),
                                setWidth(40), setWidth(24));
    QWidget* toggle = onCustomClick(image, std::move(onTap));
    line->addWidget(toggle);
    frame->addWidget(row);
    // Kept for the lookups by text below; `on` is the value the row was built with.
    rows_.push_back({text, toggle, on});
}

void TrainSwitchBox::addSeparator(QVBoxLayout* frame) {
    auto* separator = new QWidget;
    separator->setFixedHeight(1);
    separator->setStyleSheet(QStringLiteral("background: #EDF0F2;"));
    frame->addWidget(separator);
}

QStringList TrainSwitchBox::labels() const {
    QStringList shown;
    for (const Row& row : rows_) {
        shown << row.label;
    }
    // The time row has no switch and so is not in `rows_`. It is listed last, where it stands on
    // the panel, and switchOf() gives null for it.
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

bool TrainSwitchBox::isOn(const QString& text) const {
    for (const Row& row : rows_) {
        if (row.label == text) {
            return row.on;
        }
    }
    // A row that is not on show also reads as off; labels() tells the two apart.
    return false;
}

QString TrainSwitchBox::timeText() const {
    return time_ ? time_->span().text : QString();
}

// ---- tips

TrainTipsArea::TrainTipsArea(QWidget* parent) : QWidget(parent), layout_(new QVBoxLayout(this)) {
    layout_->setContentsMargins(0, 0, 0, 0);
    // Hidden until there is a text, so an empty area takes no room in the panel.
    hide();
}

void TrainTipsArea::setText(const QString& text) {
    text_ = text;
    // The old box goes before the new one is made. On the first call the pointer is null, and
    // deleting null does nothing.
    delete box_.data();
    // An empty text hides the area and leaves no box behind.
    setVisible(!text.isEmpty());
    if (text.isEmpty()) {
        return;
    }
    BoxDecoration look;
    look.color = QColor::fromRgba(0xFFF6F9FB);
    look.borderRadius = BorderRadius::circular(setWidth(12));
    auto* box = new DecoratedBox(look);
    auto* line = new QVBoxLayout(box);
    line->setContentsMargins(setWidthPx(12), setWidthPx(10), setWidthPx(12), setWidthPx(10));
    CustomText::Options textLook;
    textLook.color = kSetupInkThreeQuarters;
    textLook.softWrap = true;
    line->addWidget(new CustomText(text, font_config::normal13(), textLook));
    box_ = box;
    layout_->setContentsMargins(setWidthPx(16), setWidthPx(10), setWidthPx(16), setWidthPx(19));
    layout_->addWidget(box);
}

void TrainTipsArea::lookUp(Lookup lookup, const QString& meanwhile, const QString& whenEmpty) {
    // Each lookup takes a number, so that a slow earlier one cannot overwrite the text of a later
    // one. setText() takes none, so a text set directly is still replaced when a running lookup
    // ends.
    const int64_t generation = ++generation_;
    setText(meanwhile);
    // The lookup is started here and its task handed over, so the area does not wait for it and
    // `meanwhile` stays on show until the answer comes.
    appContext().tasks().start(
        awaitLookup(QPointer<TrainTipsArea>(this), generation, lookup(), whenEmpty));
}

QCoro::Task<void> TrainTipsArea::awaitLookup(QPointer<TrainTipsArea> area, int64_t generation,
                                             QCoro::Task<QString> lookup, QString whenEmpty) {
    const QString text = co_await std::move(lookup);
    // The area may have been deleted during the wait, so this works through the guarded pointer
    // and tests it before reading the number.
    if (!area || area->generation_ != generation) {
        co_return;
    }
    // If `whenEmpty` is empty as well, the area is hidden.
    area->setText(text.isEmpty() ? whenEmpty : text);
}

// ---- single-training scope

QString singleTrainScopeText(const QString& combinePy,
                             const std::vector<SelectSingleContent>& items) {
    // A chosen combination stands for the whole scope, and the items are then not listed.
    if (!combinePy.isEmpty()) {
        return combinePy;
    }
    // The items are sorted by title into two lists, each in its original order; other titles are
    // passed over. Initials b and p with the final an give 声母b、p，韵母an.
    QStringList initials;
    QStringList finals;
    for (const SelectSingleContent& item : items) {
        if (item.title == u"声母") {
            initials << item.content;
        } else if (item.title == u"韵母") {
            finals << item.content;
        }
    }
    const QString initialPart = QStringLiteral("声母") + initials.join(u"、");
    const QString finalPart = QStringLiteral("韵母") + finals.join(u"、");
    if (!initials.isEmpty() && !finals.isEmpty()) {
        return initialPart + QStringLiteral("，") + finalPart;
    }
    return !initials.isEmpty() ? initialPart : finalPart;
}

TrainSingleScope::TrainSingleScope(const QString& text, std::function<void()> onReselect,
                                   QWidget* parent)
    : QWidget(parent) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(setWidthPx(16), setWidthPx(12), setWidthPx(16), 0);
    column->setSpacing(setWidthPx(13));
    column->addWidget(
        trainSetupLabel(QStringLiteral("训练范围"), font_config::medium15(), kSetupInk));
    BoxDecoration look;
    look.color = Qt::white;
    look.borderColor = kSetupLightGrey.darker(105);
    look.borderWidth = 1;
    look.borderRadius = BorderRadius::circular(setWidth(12));
    auto* box = new DecoratedBox(look);
    auto* line = new QHBoxLayout(box);
    line->setContentsMargins(setWidthPx(12), setWidthPx(12), setWidthPx(12), setWidthPx(12));
    line->setSpacing(setWidthPx(8));
    CustomText::Options scopeLook;
    scopeLook.color = kSetupTeal;
    // A long list of items wraps, and the stretch below leaves it all the width beside the
    // reselect link.
    scopeLook.softWrap = true;
    text_ = new CustomText(text, font_config::medium14(), scopeLook);
    line->addWidget(text_, 1);
    // Text and arrow do the same thing. The function is copied here and moved into the arrow
    // afterwards; the other way round the text would get a moved-from function.
    reselectText_ = onCustomClick(
        trainSetupLabel(QStringLiteral("重新选择"), font_config::normal13(), kSetupInkHalf),
        onReselect);
    line->addWidget(reselectText_);
    reselectArrow_ =
        onCustomClick(setupPicture(QStringLiteral("assets/image/mine/common_ic_arrow2.png"), 12),
                      std::move(onReselect));
    line->addWidget(reselectArrow_);
    column->addWidget(box);
}

QString TrainSingleScope::text() const {
    return text_->span().text;
}

// ---- range chips

TrainRangeChips::TrainRangeChips(const QStringList& labels, Rx<int>& selectedSubType, Look look,
                                 std::function<void(int index)> onTap, QWidget* parent)
    : QWidget(parent) {
    auto* column = new QVBoxLayout(this);
    // No margin on the right, so the chips can scroll up to the edge of the panel.
    column->setContentsMargins(setWidthPx(16), setWidthPx(12), 0, 0);
    column->setSpacing(setWidthPx(12));
    column->addWidget(
        trainSetupLabel(QStringLiteral("训练范围"), font_config::medium15(), kSetupInk));
    auto* strip = new QWidget;
    auto* line = new QHBoxLayout(strip);
    // The missing margin is inside the strip instead, which lets the last chip come to rest clear
    // of the edge.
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
        // Half the height as radius makes the ends of the chip round.
        rounded.borderRadius = setWidth(look.chipHeight / 2);
        // A tap only reports its index. The chip is highlighted when `selectedSubType` changes, so
        // `onTap` decides whether the choice is taken.
        QWidget* chip = onCustomClick(
            box, [onTap, i] { onTap(i); }, rounded);
        line->addWidget(chip);
        // The three lists grow together, so one index finds the chip, its box and its text.
        chips_.append(chip);
        boxes_.append(box);
        texts_.append(text);
    }
    line->addStretch();
    auto* scroll = new QScrollArea;
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setFixedHeight(setWidthPx(look.chipHeight));
    scroll->setStyleSheet(QStringLiteral("QScrollArea { background: transparent; }"));
    scroll->viewport()->setAutoFillBackground(false);
    // Hands the strip to the scroll area, which also turns on its background filling; the next
    // line has to follow to undo that.
    scroll->setWidget(strip);
    strip->setAutoFillBackground(false);
    column->addWidget(scroll);
    // Any change of the value moves the highlight, whether it came from a tap or from elsewhere.
    selectedSubType.ever(this, [this](const int& index) { select(index); });
    // Shows the selection that already exists when the chips are built.
    select(selectedSubType.value());
}

QString TrainRangeChips::chipText(int index) const {
    // An index outside the chips gives an empty text.
    return index >= 0 && index < texts_.size() ? texts_.at(index)->span().text : QString();
}

void TrainRangeChips::select(int index) {
    selected_ = index;
    // All chips are painted again, which clears the old highlight without remembering it. An index
    // that fits none, such as -1, leaves every chip plain.
    for (int i = 0; i < boxes_.size(); ++i) {
        const bool chosen = i == index;
        BoxDecoration look;
        look.color = chosen ? kSetupTeal : Qt::white;
        look.borderColor = chosen ? Qt::transparent : kSetupLightGrey;
        look.borderWidth = chosen ? 0 : 1;
        // The height can be used before the first layout because setFixedSize has already resized
        // the box.
        look.borderRadius = BorderRadius::circular(boxes_.at(i)->height() / 2.0);
        boxes_.at(i)->setDecoration(look);
        // The span is copied, given its new colour and put back, so the text and the rest of its
        // style stay.
        TextSpan span = texts_.at(i)->span();
        span.style.color = chosen ? QColor(Qt::white) : kSetupInk;
        texts_.at(i)->setSpan(std::move(span));
    }
}

QWidget* trainSetupCheckMark(const QString& source, qreal size, QWidget* parent) {
    auto* mark = new ImageItem(source, setWidth(size), setWidth(size), parent);
    // The mark covers part of a tile, and a click on it must still reach that tile.
    mark->setAttribute(Qt::WA_TransparentForMouseEvents);
    // No layout sizes the mark in a preset tile, and the tile's paintEvent needs its width and
    // height to place it.
    mark->resize(setWidthPx(size), setWidthPx(size));
    return mark;
}
