/*
 * Leads the candidate through three steps, with the current step and the chosen topic as the state
 * the view is drawn from. A tap or the end of a count-down moves to the next step, which stores
 * the new state, rebuilds the body and then calls the page's callback. A rebuild throws away the
 * instruction and the cards but keeps the count-down if it belongs to the step still shown. The
 * step indicator and the picture are made once and live outside the rebuilt body.
 */
#include "page/exam/machine_exam/machine_test/widget/speech_widget.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

#include "config/font_config.h"
#include "config/size_extension.h"
#include "framework/global_providers.h"
#include "lib_base/widgets/image_item.h"
#include "lib_base/widgets/tap_target.h"
#include "lib_base/widgets/text_view.h"
#include "page/exam/machine_exam/machine_test/machine_test_provider.h"
#include "page/exam/machine_exam/machine_test/widget/count_down_widget.h"
#include "page/exam/machine_exam/machine_test/widget/speech_topic_card.h"
#include "widget/text/custom_text.h"

namespace {

using SizeExtension::setWidth;

constexpr QRgb kSpeechMain = 0xFF2BC5D6;
constexpr QRgb kSpeechGrey = 0xFFE4E5E6;
constexpr QRgb kSpeechText = 0xFF203D40;
constexpr QRgb kSpeechPhrase = 0xFF00A1B3;

const QStringList& speechStepLabels() {
    static const QStringList labels{QStringLiteral("选题"), QStringLiteral("准备"),
                                    QStringLiteral("答题")};
    return labels;
}

const QStringList& speechStepHints() {
    static const QStringList hints{QStringLiteral("请点击选择你的说话题目"),
                                   QStringLiteral("请在倒计时结束后进行答题")};
    return hints;
}

// The size of the card titles (regular) and of the instructions (semibold).
qreal speechCardSize(ChangeTextSize size) {
    // Each text size adds 4 to the base, so the numeric order of `ChangeTextSize` matters: value 1
    // gives 18 for titles and 20 for instructions.
    return 14 + 4 * static_cast<int>(size);
}
qreal speechHintSize(ChangeTextSize size) {
    return 16 + 4 * static_cast<int>(size);
}

// Three numbered circles joined by a line, each over its label; the current and earlier steps
// are filled.
class SpeechStepIndicator : public QWidget {
public:
    // Holds a reference to the owner's step, not a copy, so a repaint after a step change shows
    // the new step; the referenced int has to outlive the painting.
    SpeechStepIndicator(const int& step, QWidget* parent) : QWidget(parent), step_(step) {
        setFixedHeight(
            qCeil(setWidth(kCircle) + setWidth(8) + QFontMetricsF(labelFont()).height()));
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const qreal circle = setWidth(kCircle);
        const qreal column = width() / 3.0;
        painter.setPen(QPen(QColor::fromRgba(kSpeechGrey), 1));
        // Runs between the centres of the outer columns, 50 to 250 in a width of 300, and is drawn
        // first so that the filled circles cover it.
        painter.drawLine(QPointF(column / 2, circle / 2), QPointF(column * 2.5, circle / 2));
        for (int index = 0; index < 3; ++index) {
            const bool reached = index <= step_;
            const qreal centre = column * (index + 0.5);
            painter.setPen(Qt::NoPen);
            painter.setBrush(QColor::fromRgba(reached ? kSpeechMain : kSpeechGrey));
            const QRectF disc(centre - circle / 2, 0, circle, circle);
            painter.drawEllipse(disc);
            painter.setPen(Qt::white);
            painter.setFont(
                CommonTextStyle::fontOf(font_config::textStyle(font_config::kBoldWeight, 12)));
            painter.drawText(disc, Qt::AlignCenter, QString::number(index + 1));
            QColor label = QColor::fromRgba(reached ? kSpeechMain : kSpeechText);
            if (!reached) {
                label.setAlphaF(0.5);
            }
            painter.setPen(label);
            painter.setFont(labelFont());
            painter.drawText(QRectF(column * index, circle + setWidth(8), column, height()),
                             Qt::AlignHCenter | Qt::AlignTop, speechStepLabels()[index]);
        }
    }

private:
    static constexpr qreal kCircle = 22;
    static QFont labelFont() {
        return CommonTextStyle::fontOf(font_config::textStyle(font_config::kNormalWeight, 14));
    }
    const int& step_;
};

}  // namespace

SpeechWidget::SpeechWidget(Options options, DelayScheduler& scheduler, QWidget* parent)
    : QWidget(parent),
      options_(std::move(options)),
      scheduler_(scheduler),
      provider_(globalProvider().readNotifier(machineTestProvider)) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, qRound(setWidth(16)), 0, 0);
    column->setSpacing(0);
    indicator_ = new SpeechStepIndicator(currentStep_, this);
    column->addWidget(indicator_);
    column->addSpacing(qRound(setWidth(65)));
    auto* body = new QWidget(this);
    body_ = new QVBoxLayout(body);
    body_->setContentsMargins(0, 0, 0, 0);
    body_->setSpacing(0);
    column->addWidget(body, 1);
    ImageItem::Options picture;
    picture.width = setWidth(38);
    picture.height = setWidth(48);
    decoration_ = new ImageItem(
        QStringLiteral("assets/image/normal_exam/test/test_img_mtshadorn.png"), picture, this);
    // Placed by hand because it belongs to no layout; a rebuild lowers it behind the other
    // children.
    decoration_->move(qRound(setWidth(40)), qRound(setWidth(105)));
    rebuild();
}

void SpeechWidget::retire() {
    retired_ = true;
    if (countDown_) {
        countDown_->stop();
    }
}

void SpeechWidget::tapTopic(int index) {
    // Taps after the choice end here, because the chosen index never goes back to -1; the bounds
    // check keeps an unknown index away from the topic list.
    if (retired_ || selectedIndex_ != -1 || index < 0 || index >= options_.topics.size()) {
        return;
    }
    selectedIndex_ = index;
    goPrepare();
}

void SpeechWidget::goPrepare() {
    // A tap and the count-down can both ask for this step; whichever comes second finds the choice
    // already left and changes nothing.
    if (currentStep_ != 0) {
        return;
    }
    // Time ran out without a tap, so the first topic is taken.
    if (selectedIndex_ == -1) {
        selectedIndex_ = 0;
    }
    provider_.setTopicTitle(options_.topics, selectedIndex_, QStringLiteral("machine_exam"));
    currentStep_ = 1;
    // State first, callback last: `onPrepare` runs when the step, the topic title and the view
    // already agree.
    rebuild();
    if (options_.onPrepare) {
        options_.onPrepare();
    }
}

void SpeechWidget::goSpeech() {
    // Passes once, from the prepare step; a finish that comes at another step is dropped, so
    // `onSpeech` runs at most once per view.
    if (currentStep_ != 1) {
        return;
    }
    currentStep_ = 2;
    rebuild();
    if (options_.onSpeech) {
        options_.onSpeech();
    }
}

void SpeechWidget::setSelectedTextSize(ChangeTextSize size) {
    if (size == options_.selectedTextSize) {
        return;
    }
    options_.selectedTextSize = size;
    rebuild();
}

void SpeechWidget::rebuild() {
    // The count-down of a step outlives a restyle; a new step gets a new one.
    const bool keepCountDown = countDown_ && countDown_->property("step").toInt() == currentStep_;
    // `takeAt` hands over the layout item but does not delete its widget, so the two are released
    // separately. Widgets go through `deleteLater` because the rebuild may be running inside a tap
    // on one of these cards; hiding them avoids showing old and new together.
    while (QLayoutItem* item = body_->takeAt(0)) {
        QWidget* widget = item->widget();
        if (widget && widget != countDown_.data()) {
            widget->deleteLater();
            widget->hide();
        }
        delete item;
    }
    cards_.clear();
    body_->addWidget(buildInstruction());
    body_->addSpacing(qRound(setWidth(28)));
    for (int index = 0; index < options_.topics.size(); ++index) {
        // After the choice a single card is left, so a position in `cards_` no longer equals the
        // topic's index: with topic 1 chosen, `cards_[0]` shows topic 1.
        if (currentStep_ == 0 || index == selectedIndex_) {
            QWidget* card = buildCard(index);
            cards_.append(card);
            body_->addWidget(card);
        }
    }
    body_->addStretch(1);
    if (currentStep_ < 2) {
        if (!keepCountDown) {
            renewCountDown();
        }
        body_->addWidget(countDown_, 0, Qt::AlignHCenter);
        body_->addSpacing(qRound(setWidth(20)));
    } else if (countDown_) {
        countDown_->deleteLater();
        countDown_->hide();
        // Cleared at once, since the pointer would otherwise stay set until the deferred deletion.
        countDown_ = nullptr;
    }
    indicator_->update();
    decoration_->lower();
}

void SpeechWidget::renewCountDown() {
    if (countDown_) {
        // The old count-down may be the one whose `onFinish` led here, so it must survive until
        // its tick has returned.
        countDown_->deleteLater();
        countDown_->hide();
    }
    CountDownWidget::Options count;
    // Copied for the callback, so that a finish acts for the step the count-down was made for,
    // even if the view has moved on.
    const int step = currentStep_;
    count.time = step == 0 ? kChooseSeconds : kPrepareSeconds;
    // The index is in range because `rebuild` asks for a count-down in steps 0 and 1 alone.
    count.delay = options_.countDownDelays[step];
    count.isInterrupt = options_.isInterrupt;
    count.onFinish = [this, step] {
        if (step == 0) {
            goPrepare();
        } else {
            goSpeech();
        }
    };
    countDown_ = new CountDownWidget(std::move(count), scheduler_, this);
    // Read back in `rebuild` to decide whether this count-down still fits the step.
    countDown_->setProperty("step", step);
    countDown_->setObjectName(QStringLiteral("%1_%2").arg(step).arg(options_.isInterrupt));
}

QWidget* SpeechWidget::buildInstruction() {
    const qreal size = speechHintSize(options_.selectedTextSize);
    if (currentStep_ < 2) {
        auto* hint = new CustomText(speechStepHints()[currentStep_],
                                    font_config::textStyle(font_config::kMediumWeight, size),
                                    QColor::fromRgba(kSpeechText));
        auto* box = new QWidget();
        auto* row = new QHBoxLayout(box);
        row->setContentsMargins(qRound(setWidth(16)), 0, qRound(setWidth(16)), 0);
        row->addWidget(hint);
        return box;
    }
    const QVariantMap style = font_config::textStyle(font_config::kMediumWeight, size);
    TextSpan span;
    span.style = CustomText::styleOf(style, QColor::fromRgba(kSpeechText));
    span.style.height = 1.5;
    TextSpan before;
    before.text = QStringLiteral("请以“");
    TextSpan phrase;
    phrase.text = QStringLiteral("我的说话题目是...");
    phrase.style.color = QColor::fromRgba(kSpeechPhrase);
    TextSpan after;
    after.text = QStringLiteral("”开始答题，注意保持音量适中, 说满3分钟");
    span.children = {before, phrase, after};
    TextViewOptions centred;
    centred.alignment = Qt::AlignHCenter;
    auto* instruction = new TextView(std::move(span), centred);
    instruction->setObjectName(QStringLiteral("answerInstruction"));
    auto* box = new QWidget();
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(qRound(setWidth(16)), 0, qRound(setWidth(16)), 0);
    row->addWidget(instruction);
    return box;
}

QWidget* SpeechWidget::buildCard(int index) {
    auto* card =
        buildSpeechTopicCard(options_.topics[index], speechCardSize(options_.selectedTextSize));
    // The remaining card stays tappable in later steps; `tapTopic` ignores it.
    auto* target = new TapTarget(card, [this, index] { tapTopic(index); });
    auto* box = new QWidget();
    auto* row = new QHBoxLayout(box);
    const int padding = qRound(setWidth(16));
    row->setContentsMargins(padding, 0, padding, qRound(setWidth(14)));
    row->addWidget(target);
    return box;
}
