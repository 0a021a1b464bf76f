/*
 * Lays a seek bar over a round play button on a white ground and leaves the playback to the
 * reference player. The button's face keeps no playing state: it asks the player each time it
 * paints, so the base's repaint after a position report is enough to switch its sign.
 */
#include "widget/audio_player/speech_record_audio_player.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

#include "config/size_config.h"
#include "config/size_extension.h"
#include "lib_base/widgets/tap_target.h"
#include "widget/audio_player/audio_seek_bar.h"

namespace {

// A filled teal circle with a white pause sign while playing and a play arrow otherwise.
class SpeechRecordPlayCircle : public QWidget {
public:
    explicit SpeechRecordPlayCircle(std::function<bool()> isPlaying)
        : isPlaying_(std::move(isPlaying)) {
        setFixedSize(72, 72);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor::fromRgba(0xFF2BC5D6));
        // A 66 px circle in the 72 px face leaves 3 px on each side for the smoothed edge.
        painter.drawEllipse(QRectF(3, 3, 66, 66));
        painter.setBrush(Qt::white);
        if (isPlaying_()) {
            // The bars span 26 to 33 and 39 to 46, so the gap is centred on x = 36.
            painter.drawRoundedRect(QRectF(26, 23, 7, 26), 2, 2);
            painter.drawRoundedRect(QRectF(39, 23, 7, 26), 2, 2);
        } else {
            QPainterPath arrow;
            // The corners average to x = (29 + 51 + 29) / 3, about 36.3, so the arrow looks
            // centred although its box lies right of the middle.
            arrow.moveTo(29, 22);
            arrow.lineTo(51, 36);
            arrow.lineTo(29, 50);
            arrow.closeSubpath();
            painter.drawPath(arrow);
        }
    }

private:
    std::function<bool()> isPlaying_;
};

}  // namespace

SpeechRecordAudioPlayer::SpeechRecordAudioPlayer(QString url, QWidget* parent,
                                                 MediaEnvironment environment)
    : ReferenceAudioPlayer(std::move(url), std::nullopt, true, false, parent,
                           std::move(environment)) {
    // Without this a plain child widget does not paint its palette's Window colour.
    setAutoFillBackground(true);
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    setPalette(white);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(qRound(SizeExtension::sw(22)));
    AudioSeekBar* bar = makeSeekBar();
    bar->setMinimumHeight(qRound(SizeExtension::sw(24)));
    column->addWidget(bar);
    auto* row = new QWidget;
    const qreal screenWidth = SizeConfig::instance().screenWidth();
    // A width of 0 leaves the row at its natural size; a width of 400 gives a row of 320.
    if (screenWidth > 0) {
        row->setFixedWidth(qRound(screenWidth * 0.8));
    }
    auto* centred = new QHBoxLayout(row);
    centred->setContentsMargins(0, 0, 0, 0);
    // The face sits inside this player's widget tree, so the captured `this` is there whenever it
    // paints.
    centred->addWidget(makePlayButton(new SpeechRecordPlayCircle([this] { return isPlaying(); }),
                                      QStringLiteral("play_button")),
                       0, Qt::AlignCenter);
    column->addWidget(row, 0, Qt::AlignHCenter);
}
