#include "widget/audio_player/desktop/machine_result_audio_desktop_player.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>

#include "config/size_extension.h"
#include "framework/app_context.h"
#include "lib_base/widgets/tap_target.h"
#include "widget/audio_player/audio_seek_bar.h"

namespace {

// The teal button with a white pause sign while playing and a play arrow otherwise.
class ResultPlayFace : public QWidget {
public:
    explicit ResultPlayFace(const BaseAudioDesktopPlayer& player) : player_(player) {
        const int side = qRound(SizeExtension::sw(32));
        setFixedSize(side, side);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor::fromRgba(0xFF2BC5D6));
        painter.drawRoundedRect(rect(), 4, 4);
        painter.setBrush(Qt::white);
        const qreal s = width();
        if (player_.isPlaying()) {
            painter.drawRect(QRectF(s * 0.32, s * 0.28, s * 0.12, s * 0.44));
            painter.drawRect(QRectF(s * 0.56, s * 0.28, s * 0.12, s * 0.44));
        } else {
            QPainterPath arrow;
            arrow.moveTo(s * 0.36, s * 0.26);
            arrow.lineTo(s * 0.74, s * 0.5);
            arrow.lineTo(s * 0.36, s * 0.74);
            arrow.closeSubpath();
            painter.drawPath(arrow);
        }
    }

private:
    const BaseAudioDesktopPlayer& player_;
};

}  // namespace

MachineResultAudioDesktopPlayer::MachineResultAudioDesktopPlayer(const QString& url,
                                                                 QWidget* parent,
                                                                 MediaEnvironment environment)
    : BaseAudioDesktopPlayer(parent, std::move(environment)) {
    setAutoPlay(false);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(qRound(SizeExtension::sw(10)));
    QPointer<MachineResultAudioDesktopPlayer> self(this);
    playButton_ = new TapTarget(new ResultPlayFace(*this), [self] {
        if (self) {
            AppContext::current("The result audio player")
                .tasks()
                .start(self->isPlaying() ? self->pause() : self->play());
        }
    });
    playButton_->setObjectName(QStringLiteral("result_play_button"));
    row->addWidget(playButton_);
    AudioSeekBar::Options bar;
    bar.thumbRadius = 10;
    bar.labelSize = 14;
    bar.onSeek = [self](qint64 positionMs) {
        if (self) {
            AppContext::current("The result audio player")
                .tasks()
                .start(self->seekTime(positionMs));
        }
    };
    seekBar_ = new AudioSeekBar(bar);
    row->addWidget(seekBar_, 1);
    setAudioUrl(url);
}

void MachineResultAudioDesktopPlayer::onAudioPositionChanged(qint64) {
    rebuild();
}

void MachineResultAudioDesktopPlayer::rebuild() {
    seekBar_->setProgress(position().value_or(0), duration().value_or(0));
    playButton_->child()->update();
}
