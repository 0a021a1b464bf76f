/*
 * Shows three buttons in a row, for the standard reading, recording and the learner's own reading,
 * and keeps no playing or recording state in the widget. A tap starts a coroutine of the logic
 * held in the ControllerRegistry; the logic's observable state then changes, and one refresh
 * function redraws all three buttons from it. The constructor must start and attach the logic
 * before the buttons are wired and the state is read. The destructor gives up the registry entry
 * and closes the logic.
 */
#include "new/component/audio_play_and_recording/audio_play_and_recording_component.h"

#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QPainter>
#include <QPointer>
#include <QVBoxLayout>

#include "config/size_extension.h"
#include "framework/controller_registry.h"
#include "lib_base/widgets/image_item.h"
#include "lib_base/widgets/tap_target.h"
#include "lib_base/widgets/text_view.h"
#include "widget/audio_player/compare/compare_audio_services.h"
#include "widget/progress_bar/circular_wave_painter.h"

using SizeExtension::sw;
using Type = AudioPlayAndRecordingType;

namespace {

QString playAndRecordImage(const QString& name) {
    return QStringLiteral("assets/image/") + name + QStringLiteral(".png");
}

// The picture area of one button: an optional disc or wave behind, pictures centred over it.
class PlayAndRecordFace : public QWidget {
public:
    explicit PlayAndRecordFace(qreal side, QWidget* parent = nullptr) : QWidget(parent) {
        setFixedSize(qRound(sw(side)), qRound(sw(side)));
        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        back_ = new ImageItem(QString(), 0, 0);
        layout->addWidget(back_, 0, Qt::AlignCenter);
        // A child of back_ and outside the layout: hiding back_ for the spinner hides this picture
        // too, and show() has to centre it by hand.
        front_ = new ImageItem(QString(), 0, 0, back_);
    }

    // Sides are design units, scaled by sw. Without a front name only the back picture shows; at
    // scale 1, a back of 48 with a front of 32 puts the front at (48 - 32) / 2 = 8 from the left
    // and top. This name hides QWidget::show() for callers that hold a PlayAndRecordFace.
    void show(const QString& back, qreal backSide, const QString& front = {}, qreal frontSide = 0) {
        back_->setSource(playAndRecordImage(back));
        back_->setFixedSize(qRound(sw(backSide)), qRound(sw(backSide)));
        front_->setVisible(!front.isEmpty());
        if (!front.isEmpty()) {
            front_->setSource(playAndRecordImage(front));
            const int side = qRound(sw(frontSide));
            front_->setFixedSize(side, side);
            front_->move((back_->width() - side) / 2, (back_->height() - side) / 2);
        }
        update();
    }
    // A disc of `designDiameter` behind the pictures; with `spinner` a white progress ring on
    // it in place of them.
    void setDisc(std::optional<QColor> disc, qreal designDiameter = 0, bool spinner = false) {
        disc_ = disc;
        discDiameter_ = sw(designDiameter);
        spinner_ = spinner;
        back_->setVisible(!spinner);
        update();
    }
    // An empty volume removes the wave, whereas 0 still paints one for silence.
    void setWave(std::optional<double> volume) {
        wave_ = volume;
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        // The wave is painted first so that the disc covers its middle; the pictures are child
        // widgets and so appear above both.
        if (wave_) {
            CircularWavePainter wave;
            wave.volume = *wave_;
            wave.paint(painter, QSizeF(size()));
        }
        if (disc_) {
            painter.setPen(Qt::NoPen);
            painter.setBrush(*disc_);
            const QPointF centre(width() / 2.0, height() / 2.0);
            painter.drawEllipse(centre, discDiameter_ / 2, discDiameter_ / 2);
            if (spinner_) {
                // The pen is centred on its path, so taking half its width of 4 from 15 keeps the
                // outer edge at radius 15.
                const qreal r = sw(15) - sw(2);
                painter.setPen(QPen(Qt::white, sw(4), Qt::SolidLine, Qt::RoundCap));
                painter.setBrush(Qt::NoBrush);
                // Qt counts angles in sixteenths of a degree, anticlockwise from three o'clock:
                // the arc starts at the top and runs 270 degrees clockwise to nine o'clock.
                painter.drawArc(QRectF(centre.x() - r, centre.y() - r, 2 * r, 2 * r), 90 * 16,
                                -270 * 16);
            }
        }
    }

private:
    ImageItem* back_;
    ImageItem* front_;
    std::optional<QColor> disc_;
    qreal discDiameter_ = 0;
    bool spinner_ = false;
    std::optional<double> wave_;
};

// Plain pointers to the parts of one button, which own nothing; copies stay usable only as long as
// the widgets live.
struct PlayAndRecordButton {
    TapTarget* target;
    PlayAndRecordFace* face;
    TextView* label;
    QGraphicsOpacityEffect* opacity;
};

PlayAndRecordButton playAndRecordButton(qreal side, const QString& label) {
    auto* column = new QWidget;
    auto* layout = new QVBoxLayout(column);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(qRound(sw(10)));
    auto* face = new PlayAndRecordFace(side);
    auto* text = compareAudioLabel(label);
    layout->addWidget(face, 0, Qt::AlignHCenter);
    layout->addWidget(text);
    auto* target = new TapTarget(column);
    auto* opacity = new QGraphicsOpacityEffect(target);
    // The target takes ownership of the effect, which fades face and label together.
    target->setGraphicsEffect(opacity);
    return {target, face, text, opacity};
}

bool playAndRecordBlinkOn(const AudioPlayAndRecordingState& state, Type playing) {
    // Bit 1 of the counter gives the blink: values 0 and 1 are on, 2 and 3 off, 4 and 5 on again.
    // Outside the `playing` state the result is false, so the resting picture shows.
    return state.state.value() == playing && (state.timeValue.value() & 2) == 0;
}

}  // namespace

AudioPlayAndRecordingComponent::AudioPlayAndRecordingComponent(
    AudioPlayAndRecordingController& controller, AudioPlayAndRecordingCallbacks callbacks,
    std::shared_ptr<AudioPlayAndRecordingLogic> logic, QWidget* parent)
    : QWidget(parent) {
    // The argument is moved away here, so what follows uses the logic the registry returns; it is
    // started only if it is not yet initialised, but attached each time.
    logic_ = ControllerRegistry::instance().putPermanent(std::move(logic));
    if (!logic_->isInitialised()) {
        logic_->start();
    }
    logic_->attach(controller, std::move(callbacks));

    const PlayAndRecordButton standard = playAndRecordButton(75, QStringLiteral("标准读音"));
    const PlayAndRecordButton record = playAndRecordButton(75, QStringLiteral("点击录音"));
    const PlayAndRecordButton mine = playAndRecordButton(75, QStringLiteral("我的读音"));
    standard_ = standard.target;
    record_ = record.target;
    myAudio_ = mine.target;
    // The guarded pointer turns a tap that arrives after the component is gone into a no-op. The
    // lambda takes a member pointer, so the three buttons share one way of handing their coroutine
    // to run().
    QPointer<AudioPlayAndRecordingComponent> self(this);
    auto tapping = [self](QCoro::Task<> (AudioPlayAndRecordingLogic::*click)()) {
        return [self, click] {
            if (self) {
                self->logic_->run(((*self->logic_).*click)());
            }
        };
    };
    standard_->setOnTap(tapping(&AudioPlayAndRecordingLogic::clickPlayAudio));
    record_->setOnTap(tapping(&AudioPlayAndRecordingLogic::clickRecording));
    myAudio_->setOnTap(tapping(&AudioPlayAndRecordingLogic::clickPlayRecord));

    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    for (TapTarget* button : {standard_, record_, myAudio_}) {
        // Equal stretch gives each button a third of the width, and bottom alignment keeps the
        // labels on one line.
        row->addWidget(button, 1, Qt::AlignHCenter | Qt::AlignBottom);
    }

    // Captures the button handles by value because the constructor's locals are gone when it runs
    // later. It sets each picture, disc and opacity anew from the current state, so the order in
    // which changes arrive does not matter.
    refreshButtons_ = [this, standard, record, mine] {
        const AudioPlayAndRecordingState& state = logic_->state();
        const Type type = state.state.value();
        const bool recording = type == Type::recording;

        standard.face->setDisc(QColor::fromRgba(0xFF22D77D), 48);
        standard.face->show(playAndRecordBlinkOn(state, Type::audioPlaying)
                                ? QStringLiteral("simulate/voice_ic_exact_p1")
                                : QStringLiteral("simulate/voice_ic_exact_n"),
                            48 - 16);
        // Dimming is only a visual cue: the tap handlers stay connected, and the logic receives
        // the tap.
        standard.opacity->setOpacity(
            recording || type == Type::playRecording || type == Type::loading ? 0.5 : 1);

        record.face->setWave(recording ? std::optional<double>(state.volume.value())
                                       : std::nullopt);
        const bool loading = type == Type::loading;
        // While loading, the spinner disc hides the pictures; show() below still sets them, so the
        // right one is ready when the spinner goes.
        record.face->setDisc(
            loading ? std::optional<QColor>(QColor::fromRgba(0xFF2BC5D6)) : std::nullopt, 56,
            loading);
        record.face->show(recording ? QStringLiteral("compare_course/voice_ic_recording")
                                    : QStringLiteral("compare_course/voice_ic_record"),
                          56);
        // Works on a copy of the span so that only the text changes and the label keeps its style.
        TextSpan label = record.label->span();
        label.text =
            QStringLiteral("点击") + (recording ? QStringLiteral("结束") : QStringLiteral("录音"));
        record.label->setSpan(std::move(label));
        // Loading is left out here, unlike for the other two buttons, because this button carries
        // the spinner and stays at full strength.
        record.opacity->setOpacity(type == Type::audioPlaying || type == Type::playRecording ? 0.5
                                                                                             : 1);

        // Without a recording a single picture stands for the button; with one, a 32 picture
        // blinks on a 48 background while the recording plays.
        if (state.recordPath.value().isEmpty()) {
            mine.face->show(QStringLiteral("compare_course/voice_tx_myrecord_n"), 48);
        } else {
            mine.face->show(QStringLiteral("compare_course/result/zcjy_ic_myrecord_bg"), 48,
                            playAndRecordBlinkOn(state, Type::playRecording)
                                ? QStringLiteral("simulate/zcjy_ic_myrecord_p1")
                                : QStringLiteral("simulate/zcjy_ic_myrecord_p2"),
                            32);
        }
        mine.opacity->setOpacity(
            recording || type == Type::audioPlaying || type == Type::loading ? 0.5 : 1);
    };
    AudioPlayAndRecordingState& state = logic_->state();
    // These four values are the ones the refresh reads; a further value read there needs its own
    // subscription, or its changes will not show.
    state.state.ever(this, [this](const Type&) { refreshButtons_(); });
    state.timeValue.ever(this, [this](const int&) { refreshButtons_(); });
    state.volume.ever(this, [this](const double&) { refreshButtons_(); });
    state.recordPath.ever(this, [this](const QString&) { refreshButtons_(); });
    // The faces are made with empty picture sources, so this first call gives them their resting
    // look.
    refreshButtons_();
}

AudioPlayAndRecordingComponent::~AudioPlayAndRecordingComponent() {
    ControllerRegistry& registry = ControllerRegistry::instance();
    // The entry is removed only while it still holds this component's logic, so one that has since
    // replaced it stays registered. The logic is closed in either case.
    if (registry.find<AudioPlayAndRecordingLogic>() == logic_) {
        registry.remove<AudioPlayAndRecordingLogic>();
    }
    logic_->close();
}
