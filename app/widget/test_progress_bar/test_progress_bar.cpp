/*
 * Runs a timed test as two phases, preparation and testing, and redraws itself as the phase
 * changes. The constructor starts one delay that ends the preparation and another that opens
 * submitting, both counted from construction. A tap, the count's callback or the end of the bar's
 * animation leads to submit(), and submitted_ lets only the first of them through. Code that
 * changes how the bar is filled also raises barGeneration_, and rebuild() replaces the drawn bar
 * only when that number differs from drawnGeneration_. Other redraws touch just the label, the
 * count or the bar's centre.
 */
#include "widget/test_progress_bar/test_progress_bar.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>

#include "config/font_config.h"
#include "config/size_extension.h"
#include "framework/delay_scheduler.h"
#include "utils/clog.h"
#include "widget/progress_bar/countdown_progress_bar.h"
#include "widget/progress_bar/micro_meter.h"
#include "widget/progress_bar/percent_bar.h"
#include "widget/text/common_text_style.h"
#include "widget/text/custom_text.h"

namespace {

constexpr qreal kBarWidth = 330;
constexpr qreal kBarHeight = 40;
constexpr qreal kRowHeight = 50;
const QColor kFill = QColor::fromRgba(0xFF2BC5D6);
const QColor kMicroBackground = QColor::fromRgba(0xFFE4E5E6);
const QColor kCountDownBorder = QColor::fromRgba(0xFFE1E4E6);
const QColor kDark = QColor::fromRgba(0xFF203D40);

// A negative count gives no delay at all: -2 becomes 0 ms, while 3 becomes 3000 ms.
std::chrono::milliseconds seconds(int count) {
    return std::chrono::milliseconds(std::max(0, count) * 1000);
}

// The "提交" control: opaque and tappable only while enabled.
class SubmitControl : public QWidget {
public:
    // The enabled state is fixed here for the control's whole life, so the bar swaps in a new
    // control when submitting opens.
    SubmitControl(bool enabled, std::function<void()> onTap)
        : enabled_(enabled), onTap_(std::move(onTap)) {
        auto* layout = new QHBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        CustomText::Options look;
        look.color = enabled ? QColor(Qt::white) : QColor(255, 255, 255, 77);
        look.alignment = Qt::AlignCenter;
        layout->addWidget(new CustomText(QStringLiteral("提交"), font_config::medium13(), look), 0,
                          Qt::AlignCenter);
        setFixedSize(QSizeF(SizeExtension::setWidth(50), SizeExtension::setWidth(40)).toSize());
        // The cursor doubles as a marker: rebuildMicroMeterMode() reads its shape to learn whether
        // the drawn control is the enabled one. Another shape here needs the same change there.
        if (enabled) {
            setCursor(Qt::PointingHandCursor);
        }
    }

protected:
    void mouseReleaseEvent(QMouseEvent* event) override {
        // A press that is dragged off the control and released outside does not count as a tap.
        if (enabled_ && rect().contains(event->position().toPoint())) {
            onTap_();
        }
    }

private:
    bool enabled_;
    std::function<void()> onTap_;
};

}  // namespace

void TestProgressBarController::stop() {
    if (bound_) {
        bound_->stop();
    }
}

void TestProgressBarController::bind(TestProgressBar* bar) {
    bound_ = bar;
}

// When a new bar binds before the old one is destroyed, the old bar's late call finds another bar
// bound and leaves it in place.
void TestProgressBarController::unbind(TestProgressBar* bar) {
    if (bound_ == bar) {
        bound_ = nullptr;
    }
}

// The members are initialised in the header's order, not in the order of this list: options_ must
// come before scheduler_, which reads it, and scheduler_ before the three timers that take it.
TestProgressBar::TestProgressBar(std::function<void()> onStart, std::function<void()> onSubmit,
                                 int prepareDuration, int testDuration, Options options,
                                 QWidget* parent)
    : QWidget(parent),
      onStart_(std::move(onStart)),
      onSubmit_(std::move(onSubmit)),
      prepareDuration_(prepareDuration),
      testDuration_(testDuration),
      options_(std::move(options)),
      scheduler_(options_.scheduler ? *options_.scheduler : DelayScheduler::system()),
      prepareTimer_(scheduler_, this, seconds(prepareDuration), false, [this] { startTest(); }),
      submitTimer_(scheduler_, this, seconds(prepareDuration + options_.showSubmitDuration), false,
                   [this] { enableSubmit(); }),
      animationEnd_(scheduler_, this, seconds(testDuration), false, [this] { endAnimation(); }),
      resultWidget_(options_.resultWidget) {
    // Adopted as a hidden child at once, so that it has an owner even if the test ends without
    // showing it.
    if (resultWidget_) {
        resultWidget_->setParent(this);
        resultWidget_->hide();
    }
    if (options_.controller) {
        options_.controller->bind(this);
    }
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // The submit delay includes the preparation: with prepareDuration 5 and showSubmitDuration 3,
    // submitting opens 8 seconds from now, 3 seconds into the test.
    prepareTimer_.start();
    submitTimer_.start();
    // The first call always creates a bar, because drawnGeneration_ starts at -1 and
    // barGeneration_ at 0.
    rebuild();
}

TestProgressBar::~TestProgressBar() {
    // The counts inside unbind from the count controller, a member: they go first.
    qDeleteAll(findChildren<QWidget*>(Qt::FindDirectChildrenOnly));
    if (options_.controller) {
        options_.controller->unbind(this);
    }
    prepareTimer_.cancel();
    submitTimer_.cancel();
    animationEnd_.cancel();
}

QSize TestProgressBar::sizeHint() const {
    if (options_.isCountDownMode) {
        return QSizeF(SizeExtension::setWidth(kBarWidth), SizeExtension::setWidth(kRowHeight))
            .toSize();
    }
    return QSizeF(SizeExtension::setWidth(kBarWidth), SizeExtension::setWidth(kBarHeight)).toSize();
}

void TestProgressBar::startTest() {
    clog(QStringLiteral("_prepareTimer %1").arg(prepareDuration_));
    testing_ = true;
    // In count-down mode this is the value the bar animates towards; in the other mode the bar is
    // drawn full straight away.
    fraction_ = 1.0;
    ++barGeneration_;
    rebuild();
    // After the count: when both end together, the count's last second is reported first.
    if (options_.isCountDownMode && testDuration_ > 0) {
        animationEnd_.start();
    }
    // Called last, so the callback finds the test phase already set and drawn.
    onStart_();
}

// Count-down mode draws no submit control, so there onShowSubmit is what tells the owner that
// submitting is open.
void TestProgressBar::enableSubmit() {
    submitEnabled_ = true;
    rebuild();
    if (options_.onShowSubmit) {
        options_.onShowSubmit();
    }
}

void TestProgressBar::onCountTimeSpend(int spent) {
    // Kept because stop() derives the frozen fill from it and endAnimation() checks whether the
    // final second was reported.
    timeSpent_ = spent;
    if (options_.onTimeSpend) {
        options_.onTimeSpend(spent);
    }
}

void TestProgressBar::endAnimation() {
    // The count's last second falls on the bar's end and may be due after it: it is reported
    // first, so that the time recorded reaches the whole test time.
    if (count_ && timeSpent_ < testDuration_) {
        // In a test of 10 seconds whose last report was 9, this reports 10 before submitting.
        onCountTimeSpend(testDuration_);
    }
    submit();
}

void TestProgressBar::submit() {
    if (submitted_) {
        return;
    }
    // Set before stop(), which would otherwise replace the full fraction with the share of time
    // spent, and before onSubmit_(), so that a nested call returns at once.
    submitted_ = true;
    fraction_ = 1.0;
    ++barGeneration_;
    stop();
    // Needed when the bar was stopped earlier: stop() then returns without redrawing, and the
    // submitted state would not show.
    rebuild();
    onSubmit_();
}

void TestProgressBar::stop() {
    if (stopped_) {
        return;
    }
    stopped_ = true;
    prepareTimer_.cancel();
    submitTimer_.cancel();
    animationEnd_.cancel();
    countController_.stop();
    // Stopping in mid-test freezes the fill at the share of time spent: 4 of 10 seconds gives 0.4.
    // A test time of zero is left out, as it would divide by zero.
    if (!submitted_ && testing_ && testDuration_ > 0) {
        fraction_ = std::clamp(double(timeSpent_) / testDuration_, 0.0, 1.0);
        ++barGeneration_;
    }
    rebuild();
}

// An interrupt outranks the other states. After submission without a result widget, or once that
// widget has been destroyed, the centre stays with its phase.
TestProgressBar::Center TestProgressBar::centerKind() const {
    if (options_.isInterrupt) {
        return Center::none;
    }
    if (submitted_ && resultWidget_) {
        return Center::result;
    }
    return testing_ ? Center::testing : Center::preparing;
}

QWidget* TestProgressBar::centerWidget() const {
    return bar_ ? bar_->center() : nullptr;
}

QString TestProgressBar::label() const {
    // isHidden() tells only whether the label itself was hidden, so the text is also reported
    // while the bar's window is not on screen yet.
    return label_ && !label_->isHidden() ? label_->text() : QString();
}

QString TestProgressBar::timeText() const {
    return count_ ? count_->text() : QString();
}

// Both modes create their count here, so stop() reaches it through countController_ and it runs on
// the same scheduler as the phase timers.
CountDownText* TestProgressBar::makeCount(CountDownText::Options options,
                                          const QVariantMap& style) {
    options.controller = &countController_;
    options.scheduler = &scheduler_;
    options.onTimeSpend = [this](int spent) { onCountTimeSpend(spent); };
    return new CountDownText(
        testDuration_, style, [this] { submit(); }, std::move(options));
}

QWidget* TestProgressBar::makeTestingRow() {
    auto* row = new QWidget;
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(int(SizeExtension::setWidth(15)), 0, 0, 0);
    layout->setSpacing(int(SizeExtension::setWidth(15)));
    CountDownText::Options time;
    time.color = Qt::white;
    count_ = makeCount(std::move(time), font_config::medium13());
    // Centred across the row, as a row's children stand.
    layout->addWidget(count_, 0, Qt::AlignVCenter);
    layout->addWidget(new MicroMeter(options_.recordingVolume), 1);
    submitButton_ = new SubmitControl(submitEnabled_, [this] { submit(); });
    layout->addWidget(submitButton_, 0, Qt::AlignVCenter);
    return row;
}

void TestProgressBar::rebuild() {
    if (options_.isCountDownMode) {
        rebuildCountDownMode();
    } else {
        rebuildMicroMeterMode();
    }
}

void TestProgressBar::rebuildMicroMeterMode() {
    if (drawnGeneration_ != barGeneration_) {
        // The centre is lifted out before the old bar is deleted, so a running count moves to the
        // new bar instead of being destroyed with the old one.
        QWidget* keptCenter = bar_ ? bar_->takeCenter() : nullptr;
        drawnGeneration_ = barGeneration_;
        PercentBar::Options look;
        look.backgroundColor = options_.backgroundColor.value_or(kMicroBackground);
        look.progressColor = kFill;
        look.percent = fraction_;
        look.lineHeight = SizeExtension::setWidth(kBarHeight);
        look.radius = SizeExtension::setWidth(kBarHeight / 2);
        auto* fresh = new PercentBar(look);
        fresh->setFixedSize(
            QSizeF(SizeExtension::setWidth(kBarWidth), SizeExtension::setWidth(kBarHeight))
                .toSize());
        if (keptCenter) {
            fresh->setCenter(keptCenter);
        }
        if (bar_) {
            // replaceWidget() hands back the old layout item, which the caller has to delete; the
            // old bar itself is a separate deletion.
            delete layout()->replaceWidget(bar_, fresh);
            delete bar_;
        } else {
            layout()->addWidget(fresh);
        }
        bar_ = fresh;
    }
    const Center wanted = centerKind();
    // True when the drawn control's cursor disagrees with submitEnabled_, as after enableSubmit()
    // during the test phase.
    const bool submitChanged = submitButton_ && (submitButton_->cursor().shape() ==
                                                 Qt::PointingHandCursor) != submitEnabled_;
    if (wanted == center_ && !submitChanged) {
        return;
    }
    if (wanted == Center::testing && center_ == Center::testing && submitButton_) {
        // Only the submit control changes; the running count stays.
        auto* replacement = new SubmitControl(submitEnabled_, [this] { submit(); });
        delete submitButton_->parentWidget()->layout()->replaceWidget(submitButton_, replacement);
        // Later: a tap on the control may be what got here.
        submitButton_->hide();
        submitButton_->deleteLater();
        submitButton_ = replacement;
        return;
    }
    center_ = wanted;
    switch (wanted) {
        case Center::none:
            bar_->setCenter(nullptr);
            break;
        case Center::result:
            bar_->setCenter(resultWidget_);
            break;
        case Center::testing:
            bar_->setCenter(makeTestingRow());
            break;
        // This count only displays and reports the remaining seconds; the change to the test phase
        // comes from prepareTimer_.
        case Center::preparing: {
            CountdownProgressBar::Options preparing;
            preparing.width = SizeExtension::setWidth(kBarWidth);
            preparing.height = SizeExtension::setWidth(kBarHeight);
            preparing.seconds = prepareDuration_;
            preparing.textStyle = font_config::normal16();
            preparing.onRemaining = options_.onPrepareTimeSpend;
            preparing.scheduler = &scheduler_;
            bar_->setCenter(new CountdownProgressBar(std::move(preparing)));
            break;
        }
    }
}

void TestProgressBar::rebuildCountDownMode() {
    auto* row = static_cast<QHBoxLayout*>(layout());
    if (!label_) {
        CommonTextStyle style;
        style.fontSize = font_config::normal17().value(font_config::kFontSizeKey).toReal();
        label_ = new QLabel;
        label_->setFont(style.font());
        label_->setStyleSheet(QStringLiteral("color: #203D40;"));
        label_->setContentsMargins(0, 0, int(SizeExtension::setWidth(8)), 0);
        row->addWidget(label_, 0, Qt::AlignVCenter);
    }
    label_->setVisible(!options_.isInterrupt && !submitted_);
    // An item with index 3 shows the recording label from the preparation on; an absent index
    // compares unequal to 3.
    label_->setText(options_.currentTestIndex == 3 || testing_ ? QStringLiteral("录音")
                                                               : QStringLiteral("放音"));
    if (drawnGeneration_ != barGeneration_) {
        drawnGeneration_ = barGeneration_;
        PercentBar::Options look;
        look.backgroundColor = options_.backgroundColor.value_or(Qt::white);
        look.progressColor = kFill;
        look.percent = testing_ ? fraction_ : 0;
        look.lineHeight = SizeExtension::setWidth(kRowHeight) - SizeExtension::setWidth(6);
        look.borderColor = kCountDownBorder;
        look.borderWidth = SizeExtension::setWidth(1);
        // Only a running test animates, so 60 seconds gives 60000 ms. After stop() the duration is
        // 0 and the new bar stands at fraction_.
        look.animationDuration = testing_ && !stopped_ ? testDuration_ * 1000 : 0;
        auto* fresh = new PercentBar(look);
        if (bar_) {
            delete row->replaceWidget(bar_, fresh);
            delete bar_;
        } else {
            row->addWidget(fresh, 1);
        }
        bar_ = fresh;
    }
    // stopped_ is not asked here, so a test stopped without submission keeps its count on show.
    const bool showCount = testing_ && !submitted_ && !options_.isInterrupt;
    if (showCount && !count_) {
        CountDownText::Options recorded;
        recorded.prefixString = QStringLiteral("您已录制");
        recorded.countDownTextStyle = CountDownTextStyle::mmssWithText;
        recorded.countDown = false;
        recorded.color = kDark;
        count_ = makeCount(std::move(recorded), font_config::normal17());
        count_->setContentsMargins(int(SizeExtension::setWidth(8)), 0,
                                   int(SizeExtension::setWidth(8)), 0);
        row->addWidget(count_, 0, Qt::AlignVCenter);
    } else if (!showCount && count_) {
        // Later: the count's own last second may be what got here.
        count_->hide();
        count_->deleteLater();
        // Cleared by hand because the pointer would stay set until the deferred deletion, and
        // timeText() would go on reading the old count.
        count_ = nullptr;
    }
}
