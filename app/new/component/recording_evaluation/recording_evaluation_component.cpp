/*
 * Shows one bar whose content follows the evaluation's phase. The logic owns the phase and emits
 * `rebuild` when the view should change; `build` then throws the old content away and creates the
 * widget for the present type. Within the recording phase the time, volume and submit label update
 * themselves from observable values, with no rebuild. The animations run on the same scheduler as
 * the view, which is the system's unless the services bring another.
 */
#include "new/component/recording_evaluation/recording_evaluation_component.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QTimer>

#include <algorithm>

#include "config/size_extension.h"
#include "framework/controller_registry.h"
#include "generated/json/base/dart_number.h"
#include "lib_audio_record/media_scheduler.h"
#include "lib_base/extension/int_extension.h"
#include "lib_base/widgets/tap_target.h"
#include "lib_base/widgets/text_view.h"
#include "utils/clog.h"
#include "widget/audio_player/level_decorations.h"
#include "widget/video_player/play_frame_image.h"

using SizeExtension::sw;

namespace {

constexpr QRgb kRecordingBarTeal = 0xFF2BC5D6;
constexpr QRgb kRecordingBarGrey = 0xFFE4E5E6;

// The text comes back without a parent, so the caller has to put it in a layout or give it one.
TextView* recordingBarText(const QString& text) {
    TextSpan span;
    span.text = text;
    span.style.color = Qt::white;
    span.style.fontSize = SizeExtension::ssp(16);
    span.style.fontWeight = 700;
    TextViewOptions options;
    options.alignment = Qt::AlignCenter;
    return new TextView(std::move(span), options);
}

// Runs `onValue` from 0 to 1 over `durationMs` on the scheduler's clock.
class RecordingBarTween {
public:
    // `durationMs` must be positive, as the elapsed time is divided by it. The run counts from
    // construction, not from the first tick.
    RecordingBarTween(MediaScheduler& scheduler, qint64 durationMs,
                      std::function<void(double)> onValue)
        : scheduler_(scheduler),
          startMs_(scheduler.nowMs()),
          durationMs_(durationMs),
          onValue_(std::move(onValue)),
          timer_(scheduler.createRepeating()) {
        // About 60 steps a second, but the value comes from the clock, so a late tick jumps ahead
        // instead of lengthening the run: 500 ms into 2000 gives 0.25.
        timer_->start(std::chrono::milliseconds(16), [this] {
            const double value =
                std::min(1.0, double(scheduler_.nowMs() - startMs_) / double(durationMs_));
            // `std::min` makes the last value exactly 1, and the timer is stopped before that
            // value is handed on, so none follows it.
            if (value >= 1) {
                timer_->stop();
            }
            onValue_(value);
        });
    }
    // The timer's callback holds `this`, so it must not fire once the tween is gone.
    ~RecordingBarTween() { timer_->stop(); }

private:
    MediaScheduler& scheduler_;
    qint64 startMs_;
    qint64 durationMs_;
    std::function<void(double)> onValue_;
    std::unique_ptr<RepeatingTimer> timer_;
};

// The grey track of the ready phase, over which the teal bar fills from the left in 2 s.
class RecordingReadyFill : public QWidget {
public:
    RecordingReadyFill(const QString& text, MediaScheduler& scheduler, QWidget* parent = nullptr)
        : QWidget(parent), fill_(scheduler, 2000, [this](double share) {
              share_ = share;
              update();
          }) {
        auto* layout = new QHBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(recordingBarText(text), 0, Qt::AlignVCenter);
    }

    // The track fills the whole bar, whatever its text needs.
    bool hasHeightForWidth() const override { return false; }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.fillRect(rect(), QColor::fromRgba(kRecordingBarGrey));
        // In a bar 360 wide, a share of 0.25 paints 90 from the left.
        painter.fillRect(QRectF(0, 0, width() * share_, height()),
                         QColor::fromRgba(kRecordingBarTeal));
    }

private:
    double share_ = 0;
    // Declared after `share_`, which its callback writes: the share exists before the tween starts
    // and outlasts it.
    RecordingBarTween fill_;
};

// The score, sliding in from below the bar to its middle in 500 ms.
class RecordingScoreSlide : public QWidget {
public:
    RecordingScoreSlide(const QString& text, MediaScheduler& scheduler, QWidget* parent = nullptr)
        : QWidget(parent), text_(recordingBarText(text)), slide_(scheduler, 500, [this](double t) {
              progress_ = t;
              place();
          }) {
        // Gives the text its owner. No layout is used here, because `place` moves the text by
        // hand.
        text_->setParent(this);
    }

protected:
    // A resize during the slide keeps the progress and only recomputes the position.
    void resizeEvent(QResizeEvent*) override { place(); }

private:
    // Centred at rest, a whole bar's height lower at the start.
    void place() {
        // Text that wraps needs a height that depends on the width, where its size hint would not
        // do.
        const int textHeight = text_->hasHeightForWidth() ? text_->heightForWidth(width())
                                                          : text_->sizeHint().height();
        const int rest = (height() - textHeight) / 2;
        // For a bar 50 high and text 20 high, rest is 15: the text starts at 65, out of sight
        // below the bar, passes 40 halfway and ends at 15.
        text_->setGeometry(0, rest + qRound((1 - progress_) * height()), width(), textHeight);
    }

    TextView* text_;
    double progress_ = 0;
    // Comes last because its callback uses both members above.
    RecordingBarTween slide_;
};

}  // namespace

RecordingEvaluationComponent::RecordingEvaluationComponent(Options options,
                                                           MethodChannelLibBase& libBase,
                                                           RecordingEvaluationServices services,
                                                           QWidget* parent)
    : QWidget(parent),
      scheduler_(services.scheduler ? services.scheduler : &MediaScheduler::system()),
      layout_(new QHBoxLayout(this)) {
    layout_->setContentsMargins(0, 0, 0, 0);
    auto state = std::make_shared<RecordingEvaluationState>();
    state->onTypeChanged = std::move(options.onTypeChanged);
    state->refText = options.refText;
    state->readyTime = options.readyTime;
    state->maxTime = options.maxTime;
    state->canSubmitTime = 170;
    state->localAudio = false;
    state->type = RecordingEvaluationType::ready;
    clog(QStringLiteral("RecordingEvaluationComponent initState readyTime=") +
         QString::number(options.readyTime) + QStringLiteral(" maxTime=") +
         QString::number(options.maxTime));

    ControllerRegistry& registry = ControllerRegistry::instance();
    // `services` is moved away here; `scheduler_` was taken from it in the initialiser list,
    // before that.
    logic_ = registry.putPermanent(
        std::make_shared<RecordingEvaluationLogic>(state, libBase, std::move(services)));
    // Read back from the logic the registry returned rather than from the local `state`, so view
    // and logic are sure to share one object.
    state_ = logic_->state();
    // Connected before the logic starts, so a `rebuild` emitted during the start is not lost;
    // `build` reads `state_`, which is therefore set first.
    connect(logic_.get(), &RecordingEvaluationLogic::rebuild, this,
            &RecordingEvaluationComponent::build);
    if (!logic_->isInitialised()) {
        logic_->start();
    }
    build();
    // After the first frame.
    QPointer<RecordingEvaluationComponent> self(this);
    QTimer::singleShot(0, this, [self] {
        if (self) {
            self->logic_->ready();
        }
    });
}

RecordingEvaluationComponent::~RecordingEvaluationComponent() {
    ControllerRegistry& registry = ControllerRegistry::instance();
    // Removes the entry only while it is this component's logic, so one registered since then
    // stays.
    if (registry.find<RecordingEvaluationLogic>() == logic_) {
        registry.remove<RecordingEvaluationLogic>();
    }
    logic_->close();
}

QSize RecordingEvaluationComponent::sizeHint() const {
    return QSize(qRound(sw(360)), qRound(sw(50)));
}

void RecordingEvaluationComponent::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // This teal lies under every phase; the white texts depend on it, and the ready phase covers
    // it with its own track.
    painter.fillRect(rect(), QColor::fromRgba(kRecordingBarTeal));
}

// Each part is created from the present value and then follows later changes on its own, so a
// passing second or a new level does not rebuild the row.
QWidget* RecordingEvaluationComponent::recordingRow() {
    auto* row = new QWidget;
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(qRound(sw(16)), 0, qRound(sw(16)), 0);
    layout->setSpacing(qRound(sw(12)));

    auto* time = recordingBarText(IntExtension::toTimeFormatMMSS(state_->remainingTime.value()));
    state_->remainingTime.ever(time, [time](const int& seconds) {
        // The span is copied and only its text replaced, which keeps the colour, size and weight.
        TextSpan span = time->span();
        span.text = IntExtension::toTimeFormatMMSS(seconds);
        time->setSpan(std::move(span));
    });
    layout->addWidget(time, 0, Qt::AlignVCenter);

    ColumnProgressBar::Options meterOptions;
    meterOptions.progress = state_->currentVolume.value();
    meterOptions.activeColor = Qt::white;
    meterOptions.inactiveColor = QColor::fromRgba(0xFF12A1B3);
    auto* meter = new ColumnProgressBar(meterOptions);
    state_->currentVolume.ever(meter, [meter](const double& level) { meter->setProgress(level); });
    layout->addWidget(meter, 1, Qt::AlignVCenter);

    auto* label = recordingBarText(QStringLiteral("提交"));
    auto showLabel = [label](bool visible) {
        TextSpan span = label->span();
        // Made transparent rather than hidden, so the label keeps its width and the meter beside
        // it does not jump when submitting becomes possible.
        span.style.color = visible ? QColor(Qt::white) : QColor(Qt::transparent);
        label->setSpan(std::move(span));
    };
    showLabel(state_->canSubmit.value());
    state_->canSubmit.ever(label, showLabel);
    QPointer<RecordingEvaluationComponent> self(this);
    submitArea_ = new TapTarget(label, [self] {
        if (self) {
            self->logic_->stopRecord();
        }
    });
    layout->addWidget(submitArea_, 0, Qt::AlignVCenter);
    return row;
}

void RecordingEvaluationComponent::build() {
    clog(QStringLiteral("RecordingEvaluationComponent build type=") + toString(state_->type));
    // A rebuild can come from a tap inside the old content, such as submit, so that widget must
    // survive until its handler returns: hence `deleteLater`. Hiding it first keeps old and new
    // from showing side by side.
    if (content_) {
        content_->hide();
        content_->deleteLater();
        content_ = nullptr;
    }
    // It pointed into the old content; only `recordingRow` sets it again, so it is null in every
    // other phase.
    submitArea_ = nullptr;
    switch (state_->type) {
        case RecordingEvaluationType::ready:
            content_ = new RecordingReadyFill(QStringLiteral("请准备 ") +
                                                  QString::number(state_->readyTime) +
                                                  QStringLiteral("秒"),
                                              *scheduler_);
            break;
        case RecordingEvaluationType::recording:
            content_ = recordingRow();
            break;
        case RecordingEvaluationType::evaluating: {
            content_ = new QWidget;
            auto* centre = new QHBoxLayout(content_);
            centre->setContentsMargins(0, 0, 0, 0);
            PlayFrameImage::Options frames = PlayFrameImage::evaluating();
            frames.height = 20;  // the frames' own height, which a layout cannot read from them
            centre->addWidget(new PlayFrameImage(frames, nullptr, *scheduler_), 0, Qt::AlignCenter);
            break;
        }
        case RecordingEvaluationType::failed:
            content_ = recordingBarText(state_->errorMsg);
            break;
        case RecordingEvaluationType::noPermission:
            content_ = recordingBarText(QStringLiteral("没有权限"));
            break;
        case RecordingEvaluationType::showScore:
            content_ = new RecordingScoreSlide(QStringLiteral("本题得分:") +
                                                   dart::doubleToString(state_->score.value_or(0)) +
                                                   QStringLiteral("分"),
                                               *scheduler_);
            break;
        // These phases have no content and leave the plain teal bar.
        case RecordingEvaluationType::pause:
        case RecordingEvaluationType::restart:
        case RecordingEvaluationType::none:
            break;
    }
    if (content_) {
        // Content whose height follows its width, such as wrapping text, is centred at its own
        // height; the rest gets no alignment and is stretched over the whole bar. That is why the
        // ready track answers false to `hasHeightForWidth`.
        layout_->addWidget(content_, 1,
                           content_->hasHeightForWidth() ? Qt::AlignVCenter : Qt::Alignment());
    }
}
