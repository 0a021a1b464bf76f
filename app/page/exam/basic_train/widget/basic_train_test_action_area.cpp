/*
 * Draws the recording control of a training page: a hint line on top, a round button and a status
 * line below, all built from one look. `setLook` is where control enters: it stores the look,
 * rebuilds the three parts from it and, when the state changed, lets `followState` start or stop
 * the two ring animations. Those animations belong to the area and reach the current ring through
 * `ring_`, so they outlast each rebuild. Clicks and finished count-downs go out through the
 * callbacks; the area does not advance the state by itself but waits for the next look.
 */
#include "page/exam/basic_train/widget/basic_train_test_action_area.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "config/font_config.h"
#include "config/size_extension.h"
#include "framework/task_set.h"
#include "generated/json/base/dart_number.h"
#include "lib_base/click/custom_click.h"
#include "lib_base/widgets/base_loading_animation.h"
#include "lib_base/widgets/decorated_box.h"
#include "lib_base/widgets/image_item.h"
#include "lib_base/widgets/layout_widgets.h"
#include "page/exam/basic_train/training_services.h"
#include "widget/bottom_sheet/paper_list_view.h"
#include "widget/progress_bar/basic_train_test_painters.h"
#include "widget/text/custom_text.h"

namespace {

using SizeExtension::setWidth;

constexpr QRgb kBasicTrainActionTeal = 0xFF2BC5D6;
constexpr QRgb kBasicTrainActionRed = 0xFFFF5259;
constexpr QRgb kBasicTrainActionText = 0xFF203D40;
constexpr QRgb kBasicTrainActionMuted = 0x99203D40;
constexpr QRgb kBasicTrainActionLightBox = 0xFFF0F3F5;
constexpr qreal kBasicTrainActionRingStroke = 20;
constexpr qreal kBasicTrainActionTopLineHeight = 36;

CustomText* basicTrainActionText(const QString& text, qreal size, QRgb color) {
    return CustomText::styled(text, font_config::kNormalWeight, size, color);
}

QWidget* basicTrainActionRow(std::initializer_list<QWidget*> children, int spacing) {
    auto* row = new QWidget();
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(spacing);
    layout->addStretch();
    for (QWidget* child : children) {
        layout->addWidget(child, 0, Qt::AlignVCenter);
    }
    layout->addStretch();
    return row;
}

// A line on its way out stops its count-down at once: it is only deleted later.
void stopBasicTrainCountDowns(QWidget* line) {
    if (!line) {
        return;
    }
    // `findChildren` returns descendants only, so the line itself is checked separately below. A
    // count-down left running could still reach its end and call `onNext` or `onAction` for a step
    // that is already over.
    for (CountDownText* countDown : line->findChildren<CountDownText*>()) {
        countDown->stopCountdown();
    }
    if (auto* countDown = qobject_cast<CountDownText*>(line)) {
        countDown->stopCountdown();
    }
}

}  // namespace

BasicTrainTestActionCallbacks BasicTrainTestActionCallbacks::forRun(
    BasicTrainTestProvider& provider) {
    // The run provider lives for the process, longer than any area.
    BasicTrainTestActionCallbacks callbacks;
    // `clickActionButton` yields a task, which the provider's own task set starts, as this
    // callback returns nothing that could be waited on.
    callbacks.onAction = [&provider] {
        provider.services().tasks.start(provider.clickActionButton());
    };
    callbacks.onNext = [&provider] { provider.nextTest(); };
    callbacks.onTimeSpend = [&provider](int seconds) {
        provider.setupCurrentTestSpendTime(seconds);
    };
    return callbacks;
}

BasicTrainTestActionStyle BasicTrainTestActionStyle::desktop() {
    BasicTrainTestActionStyle style;
    style.buttonSide = 64;
    style.warningInLightBox = true;
    style.lowScoreText = QStringLiteral("检测分数过低，请再次认真朗读一遍");
    return style;
}

BasicTrainTestActionArea::BasicTrainTestActionArea(BasicTrainTestActionCallbacks callbacks,
                                                   DelayScheduler* scheduler,
                                                   BasicTrainTestActionStyle style, QWidget* parent)
    : QWidget(parent),
      callbacks_(std::move(callbacks)),
      scheduler_(scheduler),
      style_(std::move(style)) {
    // One pass over 1500 ms drives the ring's progress from 0 to 1; with the default linear easing
    // it stands at 0.5 after 750 ms.
    prepare_.setDuration(1500);
    prepare_.setStartValue(0.0);
    prepare_.setEndValue(1.0);
    // The opacity falls from 1.0 to 0.2 and returns within 2000 ms, so it is 0.6 at 500 ms. The
    // loop count of -1 repeats this until `stop`.
    processing_.setDuration(2000);
    processing_.setKeyValueAt(0.0, 1.0);
    processing_.setKeyValueAt(0.5, 0.2);
    processing_.setKeyValueAt(1.0, 1.0);
    processing_.setLoopCount(-1);
    connect(&prepare_, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
        // Rings are replaced on every rebuild, so the handler goes through `ring_` instead of
        // capturing a ring, and the state check keeps a preparing value off a recording ring.
        if (ring_ && look_.state == TrainStatus::preparing) {
            ring_->setProgress(value.toDouble());
        }
    });
    connect(&processing_, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
        if (ring_ && look_.state == TrainStatus::processing) {
            ring_->setOpacity(value.toDouble());
        }
    });

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    // The top and bottom lines get holder layouts of their own, so they can be swapped while the
    // button between them keeps its place in the column.
    topHolder_ = new QVBoxLayout();
    topHolder_->setContentsMargins(0, 0, 0, 0);
    column->addLayout(topHolder_);

    BoxDecoration round;
    // Half the side as radius makes a circle: a side of 64 gives 32, both scaled by `setWidth`.
    // The click area gets the same radius so that its shape matches.
    round.borderRadius = BorderRadius::circular(setWidth(style_.buttonSide) / 2);
    circle_ = new DecoratedBox(round);
    const int side = qRound(setWidth(style_.buttonSide));
    circle_->setFixedSize(side, side);
    circleLayout_ = new QVBoxLayout(circle_);
    circleLayout_->setContentsMargins(0, 0, 0, 0);
    CustomClickOptions click;
    click.borderRadius = setWidth(style_.buttonSide) / 2;
    button_ = onCustomClick(
        circle_,
        [this] {
            if (callbacks_.onAction) {
                callbacks_.onAction();
            }
        },
        click);
    button_->setObjectName(QStringLiteral("actionButton"));
    column->addSpacing(qRound(setWidth(10)));
    column->addWidget(button_, 0, Qt::AlignHCenter);
    column->addSpacing(qRound(setWidth(12)));

    bottomHolder_ = new QVBoxLayout();
    bottomHolder_->setContentsMargins(0, 0, 0, 0);
    column->addLayout(bottomHolder_);
}

// Members are destroyed before `QWidget` deletes its children, so anything a child still uses from
// this object has to be released in this body.
BasicTrainTestActionArea::~BasicTrainTestActionArea() {
    prepare_.stop();
    processing_.stop();
    // The count-downs let go of the controller member as they go, so they go before it.
    qDeleteAll(findChildren<CountDownText*>());
}

QColor BasicTrainTestActionArea::buttonColor() const {
    return circle_->decoration().color;
}

QString BasicTrainTestActionArea::scoreText(double score) {
    return dart::doubleToString(score);
}

// Draws a new look. `shown_` makes the first call draw even if the look equals the default one.
// Any difference rebuilds all three parts, count-downs included, but the animations follow only a
// change of state: going from `wrongState` 0 to 1 within `notStart` changes the texts and leaves
// the animations alone.
void BasicTrainTestActionArea::setLook(const BasicTrainTestActionLook& look) {
    if (shown_ && look == look_) {
        return;
    }
    // Has to be worked out before `look_` is overwritten.
    const bool stateChanged = !shown_ || look_.state != look.state;
    look_ = look;
    shown_ = true;
    rebuildTopLine();
    rebuildButton();
    rebuildBottomLine();
    if (stateChanged) {
        // Runs last, so that the restarted animation finds the new ring in `ring_`.
        followState();
    }
}

void BasicTrainTestActionArea::followState() {
    if (look_.state == TrainStatus::preparing) {
        // Rewinds first, so every preparation runs the full 1500 ms even if an earlier one was cut
        // short.
        prepare_.stop();
        prepare_.setCurrentTime(0);
        prepare_.start();
    } else if (prepare_.state() == QAbstractAnimation::Running) {
        prepare_.stop();
    }
    if (look_.state == TrainStatus::processing) {
        processing_.start();
    } else {
        // Back to time 0, so the next recording starts its pulse at full opacity.
        processing_.stop();
        processing_.setCurrentTime(0);
    }
}

// Wraps `content` in a rounded box at least 36 scaled units high, with a pointer picture of 16 by
// 8 centred beneath it. Centre alignment keeps the box as wide as its content needs. As a side
// effect `pointer_` now refers to this pointer, so a top line should hold one light box.
QWidget* BasicTrainTestActionArea::lightBox(QWidget* content) {
    auto* holder = new QWidget();
    auto* column = new QVBoxLayout(holder);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    BoxDecoration look;
    look.color = QColor::fromRgba(kBasicTrainActionLightBox);
    look.borderRadius = BorderRadius::circular(8);
    auto* box = new DecoratedBox(look);
    box->setObjectName(QStringLiteral("lightBox"));
    box->setMinimumHeight(qRound(setWidth(kBasicTrainActionTopLineHeight)));
    auto* inner = new QHBoxLayout(box);
    const int side = qRound(setWidth(14));
    inner->setContentsMargins(side, 0, side, 0);
    inner->addWidget(content, 0, Qt::AlignCenter);
    column->addWidget(box, 0, Qt::AlignHCenter);
    const qreal pointerWidth = setWidth(16);
    auto* pointer =
        new ImageItem(QStringLiteral("assets/image/train/test/basicstrain_img_explain.png"),
                      pointerWidth, pointerWidth / 2);
    pointer->setObjectName(QStringLiteral("explainPointer"));
    pointer_ = pointer;
    column->addWidget(pointer, 0, Qt::AlignHCenter);
    return holder;
}

// Only the light-box form sets `pointer_`; with the bubble form it stays null from
// `rebuildTopLine`.
QWidget* BasicTrainTestActionArea::warningLine(const QString& text) {
    if (!style_.warningInLightBox) {
        return basicTrainActionRow({new _TopDescriptionWarningBubble(text)}, 0);
    }
    const qreal icon = setWidth(16);
    auto* remind = new ImageItem(
        QStringLiteral("assets/image/train/test/basicstrain_ic_remind.png"), icon, icon);
    remind->setObjectName(QStringLiteral("remindIcon"));
    return lightBox(basicTrainActionRow(
        {remind, basicTrainActionText(text, 13, kBasicTrainActionText)}, qRound(setWidth(4))));
}

// Offers two ways to the next group, and both end in `onNext`: the count-down of
// `kNextGroupSeconds` running out, or a tap on the skip label. The tap does not stop the
// count-down itself; that happens when a new look rebuilds the top line.
QWidget* BasicTrainTestActionArea::nextGroupLine() {
    CountDownText::Options timing;
    timing.prefixString = QStringLiteral("即将测试下一组，倒数");
    timing.suffixString = QStringLiteral("s，");
    timing.color = QColor::fromRgba(kBasicTrainActionMuted);
    timing.countDownTextStyle = CountDownTextStyle::seconds;
    timing.controller = &nextGroupCountDown_;
    timing.scheduler = scheduler_;
    auto* countDown = new CountDownText(
        kNextGroupSeconds, font_config::normal13(),
        [this] {
            if (callbacks_.onNext) {
                callbacks_.onNext();
            }
        },
        timing);
    countDown->setObjectName(QStringLiteral("nextGroupCountDown"));
    const qreal arrow = setWidth(12);
    QWidget* skipFace = basicTrainActionRow(
        {basicTrainActionText(QStringLiteral("立即跳转"), 13, kBasicTrainActionTeal),
         new ImageItem(QStringLiteral("assets/image/train/test/basicstrain_ic_skiparrow.png"),
                       arrow, arrow)},
        0);
    QWidget* skip = onCustomClick(skipFace, [this] {
        if (callbacks_.onNext) {
            callbacks_.onNext();
        }
    });
    skip->setObjectName(QStringLiteral("skipToNext"));
    skip_ = skip;
    return basicTrainActionRow({countDown, skip}, 0);
}

// Order matters: the count-downs are stopped before the old line is cleared, and `pointer_` and
// `skip_` are reset because they point into that line. `lightBox` and `nextGroupLine` set them
// again where the new state needs them.
void BasicTrainTestActionArea::rebuildTopLine() {
    stopBasicTrainCountDowns(topLine_);
    clearLayoutLater(topHolder_);
    pointer_ = nullptr;
    skip_ = nullptr;
    QWidget* line = nullptr;
    const auto muted = [](const QString& text) {
        return basicTrainActionText(text, 13, kBasicTrainActionMuted);
    };
    switch (look_.state) {
        default:  // the intensive run's own steps never reach this area
        case TrainStatus::notStart:
            // 1 means too many missed words and 2 too low a score; every other value gets the
            // plain prompt. Each branch has to set `line`, as it is used without a null check
            // below.
            if (look_.wrongState == 1 || look_.wrongState == 2) {
                line = warningLine(look_.wrongState == 1
                                       ? QStringLiteral("检测到您漏读字数较多，请重读")
                                       : style_.lowScoreText);
            } else {
                line = lightBox(muted(QStringLiteral("准备好后，点击开始录音")));
            }
            break;
        case TrainStatus::preparing:
            line = new QWidget();
            line->setFixedHeight(qRound(setWidth(kBasicTrainActionTopLineHeight)));
            break;
        case TrainStatus::processing:
            line = lightBox(muted(QStringLiteral("记得全部读完后，点击按钮停止录音")));
            break;
        case TrainStatus::analyzing:
            line = lightBox(muted(QStringLiteral("智能评分中，请稍等")));
            break;
        case TrainStatus::finished:
            line = lightBox(nextGroupLine());
            break;
    }
    line->setObjectName(QStringLiteral("topLine"));
    topLine_ = line;
    topHolder_->addWidget(line);
}

void BasicTrainTestActionArea::rebuildButton() {
    BoxDecoration round;
    round.borderRadius = BorderRadius::circular(setWidth(style_.buttonSide) / 2);
    // The ring states make the button's own fill transparent, so that only the ring is seen.
    const bool ringed =
        look_.state == TrainStatus::preparing || look_.state == TrainStatus::processing;
    round.color = ringed ? QColor(Qt::transparent) : QColor::fromRgba(kBasicTrainActionTeal);
    circle_->setDecoration(round);
    clearLayoutLater(circleLayout_);
    // The animation handlers test `ring_`; left as it was, it would lead them to a ring on its way
    // out.
    ring_ = nullptr;
    QWidget* content = nullptr;
    switch (look_.state) {
        default:  // the intensive run's own steps never reach this area
        case TrainStatus::notStart: {
            const qreal icon = setWidth(40);
            content = new ImageItem(
                QStringLiteral("assets/image/train/test/basicstrain_ic_record.png"), icon, icon);
            break;
        }
        case TrainStatus::preparing:
        case TrainStatus::processing: {
            auto* ring = new BasicTrainTestRing(QColor::fromRgba(kBasicTrainActionRed),
                                                setWidth(kBasicTrainActionRingStroke));
            // A ring made anew picks up the running animation where it is.
            if (look_.state == TrainStatus::processing) {
                // While recording the ring is closed and only its opacity moves. On entering the
                // state `processing_` is not running yet, because `followState` comes after this,
                // so the opacity is taken over only in a later rebuild of the same state.
                ring->setProgress(1.0);
                if (processing_.state() == QAbstractAnimation::Running) {
                    ring->setOpacity(processing_.currentValue().toDouble());
                }
            } else if (prepare_.state() == QAbstractAnimation::Running) {
                // A rebuild 750 ms into the preparation gives the new ring 0.5 instead of starting
                // it over.
                ring->setProgress(prepare_.currentValue().toDouble());
            }
            ring_ = ring;
            content = ring;
            break;
        }
        case TrainStatus::analyzing: {
            BaseLoadingAnimation::Options frames;
            frames.width = setWidth(40);
            frames.height = setWidth(40);
            content = new BaseLoadingAnimation(
                {QStringLiteral("assets/image/train/test/basicstrain_ic_loading1.png"),
                 QStringLiteral("assets/image/train/test/basicstrain_ic_loading2.png"),
                 QStringLiteral("assets/image/train/test/basicstrain_ic_loading3.png")},
                frames, scheduler_);
            break;
        }
        case TrainStatus::finished: {
            CustomText::Options white;
            white.color = Qt::white;
            white.alignment = Qt::AlignCenter;
            content = new CustomText(scoreText(look_.score),
                                     font_config::textStyle(font_config::kBoldWeight, 20), white);
            break;
        }
    }
    content->setObjectName(QStringLiteral("buttonContent"));
    buttonContent_ = content;
    if (ring_) {
        circleLayout_->addWidget(content);
    } else {
        circleLayout_->addWidget(content, 0, Qt::AlignCenter);
    }
}

QWidget* BasicTrainTestActionArea::redDotLine(QWidget* text) {
    BoxDecoration dot;
    dot.color = QColor::fromRgba(kBasicTrainActionRed);
    // The side is rounded first and then halved, so the dot stays round at the size really drawn:
    // a side of 7 gives a radius of 3.5.
    const int side = qRound(setWidth(6));
    dot.borderRadius = BorderRadius::circular(side / 2.0);
    auto* red = new DecoratedBox(dot);
    red->setObjectName(QStringLiteral("redDot"));
    red->setFixedSize(side, side);
    return basicTrainActionRow({red, text}, qRound(setWidth(6)));
}

void BasicTrainTestActionArea::rebuildBottomLine() {
    // Stopping first matters when a recording ends early: its count-down would otherwise go on and
    // call `onAction` once more at zero.
    stopBasicTrainCountDowns(bottomLine_);
    clearLayoutLater(bottomHolder_);
    QWidget* line = nullptr;
    const auto plain = [](const QString& text) {
        return basicTrainActionText(text, 14, kBasicTrainActionText);
    };
    switch (look_.state) {
        default:  // the intensive run's own steps never reach this area
        case TrainStatus::notStart:
            // Any `wrongState` other than 0 asks for a new recording instead of a first one.
            line =
                basicTrainActionRow({plain(look_.wrongState == 0 ? QStringLiteral("点击开始录音")
                                                                 : QStringLiteral("点击重新录音"))},
                                    0);
            break;
        case TrainStatus::preparing:
            line = redDotLine(plain(QStringLiteral("准备录音")));
            break;
        case TrainStatus::processing: {
            // Limits the recording: when `kRecordingSeconds` run out, the count-down calls
            // `onAction`, the same callback as a press of the button, so the run handles both
            // alike. The time spent is passed on through `onTimeSpend`.
            CountDownText::Options timing;
            timing.prefixString = QStringLiteral("录音中: ");
            timing.color = QColor::fromRgba(kBasicTrainActionText);
            timing.countDownTextStyle = CountDownTextStyle::mmss;
            timing.scheduler = scheduler_;
            timing.onTimeSpend = [this](int seconds) {
                if (callbacks_.onTimeSpend) {
                    callbacks_.onTimeSpend(seconds);
                }
            };
            auto* countDown = new CountDownText(
                kRecordingSeconds, font_config::normal14(),
                [this] {
                    if (callbacks_.onAction) {
                        callbacks_.onAction();
                    }
                },
                timing);
            countDown->setObjectName(QStringLiteral("recordingCountDown"));
            line = redDotLine(countDown);
            break;
        }
        case TrainStatus::analyzing:
            line = basicTrainActionRow({plain(QStringLiteral("评分中..."))}, 0);
            break;
        case TrainStatus::finished:
            line = basicTrainActionRow({plain(QStringLiteral("总体得分")),
                                        plain(scoreText(look_.score)), plain(QStringLiteral("分"))},
                                       0);
            break;
    }
    line->setObjectName(QStringLiteral("bottomLine"));
    bottomLine_ = line;
    bottomHolder_->addWidget(line);
}
