/*
 * Draws one word-count preset and writes the user's choice into the shared TrainSetupState. A tap
 * on the body runs choose(), a tap on an arrow runs step(); both set the chosen preset, publish a
 * count, raise `refresheet` and then call calTestTime(). The tile watches chosenIntensity() to
 * update its border and check mark. The count on its face is read once, in the constructor, so a
 * changed count appears only on a newly built tile.
 */
#include "widget/bottom_sheet/train_preset_tile.h"

#include <algorithm>

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

#include "config/font_config.h"
#include "config/size_extension.h"
#include "lib_base/click/custom_click.h"
#include "lib_base/widgets/decorated_box.h"
#include "utils/toast_utils.h"
#include "widget/text/custom_text.h"

using SizeExtension::setWidth;
using SizeExtension::setWidthPx;
using namespace train_setup_look;

// Installs the line as the layout of `host`, which must not have a layout yet: Qt refuses a second
// one.
QHBoxLayout* trainAllWordsLine(QWidget* host, TrainSetupTwin twin, int count) {
    auto* line = new QHBoxLayout(host);
    line->setContentsMargins(setWidthPx(16), 0, setWidthPx(16), 0);
    const QString caption =
        twin == TrainSetupTwin::dialog ? QStringLiteral("全部字词") : QStringLiteral("本轮字词");
    line->addWidget(trainSetupLabel(caption, font_config::normal14(), kSetupInk));
    line->addStretch();
    line->addWidget(trainSetupLabel(QString::number(count), font_config::medium18(), kSetupInk,
                                    Qt::AlignRight, QStringLiteral("Din")));
    return line;
}

TrainPresetTile::TrainPresetTile(TrainSetupState& state, TrainSetupTwin twin, Choice choice,
                                 int64_t wordTotal, QWidget* parent)
    : QWidget(parent), state_(state), choice_(choice), wordTotal_(wordTotal) {
    // Basic and intensive training keep separate counts for the same preset, so the mode has to be
    // asked here and again in choose().
    value_ = state.isBasicMode() ? state.basicPresetCount(choice.preset)
                                 : state.intensivePresetCount(choice.preset);
    setObjectName(QStringLiteral("trainPresetTile"));
    auto* body = new QWidget;
    // `all` takes the low one-line form and ignores showSelector, which leaves both arrows null.
    if (choice.preset == TrainIntensity::all) {
        setFixedHeight(setWidthPx(48));
        trainAllWordsLine(body, twin, value_);
    } else {
        setFixedHeight(setWidthPx(72));
        auto* column = new QVBoxLayout(body);
        column->setContentsMargins(setWidthPx(6), setWidthPx(10), setWidthPx(6), setWidthPx(8));
        column->setSpacing(setWidthPx(2));
        auto* line = new QHBoxLayout;
        line->setSpacing(setWidthPx(4));
        if (choice.showSelector) {
            minus_ = onCustomClick(
                trainSetupPicture(QStringLiteral("assets/image/train/course_c_play_l.png"), 16),
                [this] { step(false); });
            line->addWidget(minus_);
        }
        line->addStretch();
        line->addWidget(trainSetupLabel(QString::number(value_), font_config::medium22(), kSetupInk,
                                        Qt::AlignHCenter, QStringLiteral("Din")));
        line->addStretch();
        if (choice.showSelector) {
            plus_ = onCustomClick(
                trainSetupPicture(QStringLiteral("assets/image/train/course_c_play_r.png"), 16),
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
    chooser_ = onCustomClick(
        body, [this] { choose(); }, rounded);
    layout->addWidget(chooser_);
    // The badge is a direct child in no layout. Being created after chooser_, it is stacked above
    // it.
    if (choice.isRecommend) {
        BoxDecoration badgeLook;
        badgeLook.gradient =
            LinearGradient{{0, 0}, {1, 0}, {QColor(0xFF, 0xA2, 0x4D), QColor(0xFF, 0x6B, 0x3D)}};
        badgeLook.borderRadius = {setWidth(8), 0, setWidth(8), 0};
        auto* badge = new DecoratedBox(badgeLook, this);
        auto* badgeLine = new QHBoxLayout(badge);
        badgeLine->setContentsMargins(setWidthPx(5), setWidthPx(1), setWidthPx(5), setWidthPx(1));
        badgeLine->addWidget(
            trainSetupLabel(QStringLiteral("推荐"), font_config::normal10(), Qt::white));
        // No layout sizes the badge, so it has to take its size from its own content here.
        badge->adjustSize();
        badge->move(0, 0);
        // Lets taps on the badge corner through to the chooser beneath it.
        badge->setAttribute(Qt::WA_TransparentForMouseEvents);
    }
    if (twin == TrainSetupTwin::sheet && choice.preset != TrainIntensity::all) {
        check_ = trainSetupCheckMark(
            QStringLiteral("assets/image/order/point/common_ic_select@3x.png"), 18, this);
    }
    // The border colour is picked in paintEvent(), so a changed choice needs update() as well as
    // the check mark's visibility. check_ is null on the dialog twin and for `all`.
    const auto restyle = [this](const TrainIntensity&) {
        if (check_) {
            check_->setVisible(isSelected());
        }
        update();
    };
    state.chosenIntensity().ever(this, restyle);
    // Run once by hand so the tile starts out matching the preset already chosen.
    restyle(state.chosenIntensity().value());
}

bool TrainPresetTile::isSelected() const {
    return state_.chosenIntensity().value() == choice_.preset;
}

void TrainPresetTile::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // `all` has the teal border whether chosen or not; the other presets get it while selected.
    const QColor border = choice_.preset == TrainIntensity::all || isSelected()
                              ? kSetupTeal
                              : kSetupLightGrey.darker(105);
    // The half-pixel inset keeps a one-pixel line centred on the edge inside the widget, where it
    // would otherwise be cut in half.
    trainSetupOutlinedLook(border, 8).paint(painter, QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5));
    if (check_) {
        // The mark is in no layout, so its place follows the tile's current size: on a tile of 100
        // by 72, a mark of 18 by 18 sits at (82, 54).
        check_->move(width() - check_->width(), height() - check_->height());
    }
}

void TrainPresetTile::choose() {
    state_.chosenIntensity().set(choice_.preset);
    state_.chosenWordCount().set(state_.isBasicMode()
                                     ? state_.basicPresetCount(choice_.preset)
                                     : state_.intensivePresetCount(choice_.preset));
    // Counting up gives a new value even when the same preset is tapped again, which setting the
    // preset alone would not.
    state_.refresheet.set(state_.refresheet.value() + 1);
    // Comes last, so the state it receives already holds the new preset and count.
    calTestTime(state_);
}

// Moves the custom count one step. Basic mode walks an index through trainCustomCount; intensive
// mode adds or takes 5 words, within the word total and 100.
void TrainPresetTile::step(bool up) {
    constexpr int kIntensiveCustomStep = 5;
    constexpr int kIntensiveCustomCeiling = 100;
    TrainSetupState& state = state_;
    // Happens before the limits are checked, so even a refused step selects `custom`.
    state.chosenIntensity().set(TrainIntensity::custom);
    if (state.isBasicMode()) {
        const int next = state.customCountIndex + (up ? 1 : -1);
        // At index 0 a minus gives -1: the toast appears and the index stays, so it remains valid
        // for the list.
        if (next < 0 || next >= static_cast<int>(state.trainCustomCount.size())) {
            toastUtils().show(QStringLiteral("超限"));
        } else {
            state.customCountIndex = next;
        }
        state.currentTrainWordCount.set(state.basicPresetCount(TrainIntensity::custom));
    } else if (up) {
        // 250 words give a ceiling of 100, 43 words one of 43. The minimum is taken in 64 bits, so
        // the cast to int cannot overflow.
        const int ceiling =
            static_cast<int>(std::min<int64_t>(wordTotal_, kIntensiveCustomCeiling));
        // Passing the ceiling still moves the count, up to the ceiling itself: with 43 words, 40
        // becomes 43 with a toast, while 38 reaches 43 without one.
        if (state.intensiveCustomCount + kIntensiveCustomStep > ceiling) {
            state.intensiveCustomCount = ceiling;
            toastUtils().show(QStringLiteral("超限"));
        } else {
            state.intensiveCustomCount += kIntensiveCustomStep;
        }
        state.intensiveCurrentTrainWordCount.set(state.intensiveCustomCount);
    } else {
        // The count never steps down to zero: 5 stays 5 with a toast. After a stop at 43 the way
        // down is 38, 33 and so on to 3, where the next minus is refused.
        if (state.intensiveCustomCount - kIntensiveCustomStep <= 0) {
            toastUtils().show(QStringLiteral("超限"));
        } else {
            state.intensiveCustomCount -= kIntensiveCustomStep;
        }
        state.intensiveCurrentTrainWordCount.set(state.intensiveCustomCount);
    }
    state.refresheet.set(state.refresheet.value() + 1);
    calTestTime(state);
}
