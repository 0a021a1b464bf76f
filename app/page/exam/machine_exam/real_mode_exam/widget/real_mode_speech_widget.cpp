/*
 * Shows the sub-step held in the exam room's state and rebuilds itself when that state moves. Taps
 * and count-down ends go to steps_, and the view changes nothing itself: it waits for the room's
 * listener to call onRoomChanged. A new sub-step replaces the whole content, while a changed flag
 * within the same sub-step replaces just the count-down number. Replaced parts are hidden at once
 * and deleted later, because the change may come from inside one of their own events. Sizes follow
 * the surrounding window through an event filter.
 */
#include "page/exam/machine_exam/real_mode_exam/widget/real_mode_speech_widget.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QVBoxLayout>
#include <utility>

#include "config/font_config.h"
#include "config/size_extension.h"
#include "framework/global_providers.h"
#include "lib_audio_record/audio_utils.h"
#include "lib_base/widgets/image_item.h"
#include "page/exam/machine_exam/machine_test/machine_test_provider.h"
#include "page/exam/machine_exam/machine_test/widget/speech_topic_card.h"
#include "page/exam/machine_exam/real_mode_exam/real_mode_exam_provider.h"
#include "page/exam/machine_exam/real_mode_exam/real_mode_topic_steps.h"
#include "utils/clog.h"
#include "widget/text/custom_text.h"

namespace {

using SizeExtension::setWidth;

constexpr QRgb kRealModeSpeechMain = 0xFF2BC5D6;
constexpr QRgb kRealModeSpeechText = 0xFF203D40;
constexpr qreal kRealModeTopicSize = 18;
constexpr qreal kRealModePromptSize = 20;
constexpr qreal kRealModeCountDownSize = 18;
constexpr qreal kRealModeCountDownNumberSize = 28;

QString realModeFlagText(bool flag) {
    return flag ? QStringLiteral("true") : QStringLiteral("false");
}

// Deletes a built part once the event that replaced it (a tap on it, its own tick) is over.
void retireRealModePart(QWidget* part) {
    if (part) {
        part->hide();
        part->deleteLater();
    }
}

}  // namespace

RealModeSpeechWidget::RealModeSpeechWidget(QStringList topics, std::function<void()> onSpeech,
                                           const MockExamServices& services, QWidget* parent)
    : QWidget(parent),
      test_(globalProvider().readNotifier(machineTestProvider)),
      room_(globalProvider().readNotifier(realModeExamProvider)),
      topics_(std::move(topics)),
      steps_(new RealModeTopicSteps(room_, test_, services, topics_, std::move(onSpeech),
                                    &AudioUtils::playDu, this)) {
    column_ = new QVBoxLayout(this);
    column_->setContentsMargins(0, 0, 0, 0);
    column_->setSpacing(0);
    QPointer<RealModeSpeechWidget> self(this);
    // Registered before the steps start, so a state change made by start() already reaches the
    // view.
    roomListener_ = room_.addListener([self](const RealModeExamModel&, const RealModeExamModel&) {
        if (self) {
            self->onRoomChanged();
        }
    });
    // Built before start(), so that a change arriving during it finds a complete view to compare
    // with.
    build();
    steps_->start();
}

// Qt deletes the children after this body, in the base class, so the listener is gone before the
// view starts to fall apart.
RealModeSpeechWidget::~RealModeSpeechWidget() {
    // The steps, a child, go with the view and their timers with them.
    room_.removeListener(roomListener_);
}

QString RealModeSpeechWidget::promptText() const {
    // Gives null, and so an empty text, when the prompt has been deleted or is not a TextView.
    const auto* text = qobject_cast<const TextView*>(prompt_.data());
    return text ? text->displayedText() : QString();
}

void RealModeSpeechWidget::onRoomChanged() {
    if (room_.state().activeStep != builtStep_) {
        // Comparing keys keeps unrelated room changes from restarting a running count-down. The
        // slot is null in a sub-step without a count-down row.
        build();
    } else if (countDownSlot_ && countDownKey() != countDownKey_) {
        renewCountDown();
    }
}

void RealModeSpeechWidget::build() {
    const int step = room_.state().activeStep;
    clog(QStringLiteral("speech buikld activeStep: ") + QString::number(step));
    // Set before the parts are built, because countDownKey and renewCountDown read the sub-step
    // from here.
    builtStep_ = step;
    // The old count-down lives on until the event loop deletes it, so it is stopped here or it
    // could still report its end.
    if (countDown_) {
        countDown_->stopCountdown();
    }
    retireRealModePart(content_);
    // A plain pointer into the retired content: it must be cleared, or the next room change would
    // use a layout that is gone.
    countDownSlot_ = nullptr;
    countDown_ = nullptr;
    options_.clear();

    content_ = new QWidget(this);
    auto* content = new QVBoxLayout(content_);
    content->setContentsMargins(0, qRound(setWidth(24)), 0, 0);
    content->setSpacing(0);
    if (step == 0 || step == 1) {
        content->addWidget(buildCountDownRow(), 0, Qt::AlignHCenter);
        content->addSpacing(qRound(setWidth(28)));
    }
    content->addWidget(buildPrompt(step), 0, Qt::AlignHCenter);
    content->addSpacing(qRound(setWidth(28)));
    // Reads the chosen index while building, so the steps must have set it before the room leaves
    // sub-step 0.
    content->addWidget(buildOptions(step), 0, Qt::AlignHCenter);
    content->addStretch(1);
    column_->addWidget(content_);
    // The new topic cards have no width of their own yet. Before the first show this call does
    // nothing, and showEvent makes up for it.
    fitToWindow();
}

QWidget* RealModeSpeechWidget::buildCountDownRow() {
    auto* row = new QWidget();
    countDownSlot_ = new QHBoxLayout(row);
    countDownSlot_->setContentsMargins(0, 0, 0, 0);
    countDownSlot_->setSpacing(qRound(setWidth(6)));
    // The words sit on the number's line.
    for (const QString& word : {QStringLiteral("倒计时"), QStringLiteral("秒")}) {
        countDownSlot_->addWidget(CustomText::styled(word, font_config::kMediumWeight,
                                                     kRealModeCountDownSize, kRealModeSpeechText),
                                  0, Qt::AlignBottom);
    }
    renewCountDown();
    return row;
}

// Joins the sub-step and both flags: sub-step 0 with neither period over gives "0falsefalse", and
// the end of the first period turns it into "0truefalse".
QString RealModeSpeechWidget::countDownKey() const {
    const RealModeExamModel& state = room_.state();
    return QString::number(builtStep_) + realModeFlagText(state.topicStepOnePrepared) +
           realModeFlagText(state.topicStepTwoPrepared);
}

// A new key makes a new count-down, so it starts afresh whenever the sub-step or a flag moves.
void RealModeSpeechWidget::renewCountDown() {
    if (countDown_) {
        countDown_->stopCountdown();
        retireRealModePart(countDown_);
    }
    const RealModeExamModel& state = room_.state();
    const int step = builtStep_;
    countDownKey_ = countDownKey();
    CountDownText::Options options;
    options.color = QColor::fromRgba(kRealModeSpeechMain);
    options.countDownTextStyle = CountDownTextStyle::seconds;
    // The count-down is created disabled while the instruction period runs; the flag's change
    // brings a new key and with it an enabled one.
    options.enable = step == 0 ? state.topicStepOnePrepared : state.topicStepTwoPrepared;
    countDown_ = new CountDownText(
        RealModeTopicSteps::countDownSeconds(step),
        font_config::textStyle(font_config::kBoldWeight, kRealModeCountDownNumberSize),
        [this, step] { steps_->countDownEnded(step); }, std::move(options));
    countDown_->setObjectName(countDownKey_);
    // Index 1 lies between the two words. A retired number still in the row moves to index 2,
    // hidden and taking no space until it is deleted.
    countDownSlot_->insertWidget(1, countDown_, 0, Qt::AlignBottom);
}

QWidget* RealModeSpeechWidget::buildPrompt(int step) {
    auto* box = new QWidget();
    auto* row = new QHBoxLayout(box);
    // The speaking sub-step has no count-down row above the prompt, and this margin moves it down
    // instead.
    row->setContentsMargins(0, step == 2 ? kSpeakingPromptDrop : 0, 0, 0);
    auto* prompt = CustomText::styled(RealModeTopicSteps::prompt(step), font_config::kMediumWeight,
                                      kRealModePromptSize, kRealModeSpeechText);
    prompt_ = prompt;
    row->addWidget(prompt);
    return box;
}

QWidget* RealModeSpeechWidget::buildOptions(int step) {
    auto* column = new QWidget();
    auto* items = new QVBoxLayout(column);
    items->setContentsMargins(0, 0, 0, 0);
    items->setSpacing(qRound(setWidth(14)));
    if (step == 0) {
        for (int index = 0; index < topics_.size(); ++index) {
            items->addWidget(optionItem(index, step));
        }
    } else if (steps_->selectedIndex() >= 0 && steps_->selectedIndex() < topics_.size()) {
        items->addWidget(optionItem(steps_->selectedIndex(), step));
    }
    return column;
}

QWidget* RealModeSpeechWidget::optionItem(int index, int step) {
    QWidget* mark = nullptr;
    if (step != 0) {
        const qreal side = setWidth(20);
        mark = new ImageItem(QString::fromLatin1(kChosenIcon), side, side);
    }
    // The card hands over the sub-step it was built for, so a late tap on an old card can be told
    // from a current one.
    auto* target = new TapTarget(buildSpeechTopicCard(topics_[index], kRealModeTopicSize, mark),
                                 [this, index, step] { steps_->tapTopic(index, step); });
    target->setObjectName(QStringLiteral("topicOption"));
    target->setProperty("topicIndex", index);
    options_.append(target);
    return target;
}

void RealModeSpeechWidget::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    QWidget* host = window();
    // The window is known only once the view is shown and can differ at a later show, so the
    // filter moves along with it.
    if (host != watchedWindow_.data()) {
        if (watchedWindow_) {
            watchedWindow_->removeEventFilter(this);
        }
        // A view that is its own window is not watched: taking 0.8 of its own height would shrink
        // it again at each resize, from 1000 to 800 to 640.
        watchedWindow_ = host != this ? host : nullptr;
        if (watchedWindow_) {
            watchedWindow_->installEventFilter(this);
        }
    }
    fitToWindow();
}

bool RealModeSpeechWidget::eventFilter(QObject* watched, QEvent* event) {
    if (watched == watchedWindow_.data() && event->type() == QEvent::Resize) {
        fitToWindow();
    }
    // The base result is passed on, so the window still handles its own resize.
    return QWidget::eventFilter(watched, event);
}

// The view's height and the topics' width follow the window the view sits in; a view shown
// on its own has no window to follow.
void RealModeSpeechWidget::fitToWindow() {
    if (!watchedWindow_) {
        return;
    }
    // A window of 1280 by 800 gives a view 640 high and topics 512 wide.
    const QSize windowSize = watchedWindow_->size();
    setFixedHeight(qRound(windowSize.height() * kHeightShare));
    const int optionWidth = qRound(windowSize.width() * kOptionWidthShare);
    for (const QPointer<TapTarget>& option : std::as_const(options_)) {
        if (option) {
            option->setFixedWidth(optionWidth);
        }
    }
}
