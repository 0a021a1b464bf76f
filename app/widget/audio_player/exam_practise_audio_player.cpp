/*
 * Moves a first tap through loading to playing and paints that state in a control picture and a
 * seek bar. The first tap awaits initializePlay while loading_ is set; once loaded_ is set, taps
 * go to togglePlay instead. The control face keeps no state of its own: it asks the player for
 * picture and angle at each paint, so a change needs only rebuild() to show. Taps and seeks are
 * coroutines handed to the view's task set, and their callbacks hold a QPointer because the view
 * may be gone when they run.
 */
#include "widget/audio_player/exam_practise_audio_player.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPointer>
#include <QVariantAnimation>

#include "config/size_extension.h"
#include "lib_base/widgets/image_item.h"
#include "lib_base/widgets/tap_target.h"
#include "lib_base/widgets/vector_picture.h"
#include "widget/progress_bar/custom_progress_bar.h"

namespace {

// The control's picture, turned by the loading animation while the first load runs.
class ExamPractiseControlFace : public QWidget {
public:
    explicit ExamPractiseControlFace(const ExamPractiseAudioPlayer& player) : player_(player) {
        const int side = qRound(SizeExtension::sw(24));
        setFixedSize(side, side);
    }

protected:
    // Moves the origin to the centre before turning and back afterwards; without this the picture
    // would swing round the widget's top left corner.
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const QPointF centre(width() / 2.0, height() / 2.0);
        painter.translate(centre);
        painter.rotate(player_.loadingAngle());
        painter.translate(-centre);
        const VectorPicture picture =
            VectorPicture::fromFile(assetResourcePath(player_.controlImage()));
        picture.render(&painter, QRectF(rect()));
    }

private:
    const ExamPractiseAudioPlayer& player_;
};

// An absent time counts as 0 ms.
CustomProgressBar::Duration examPractiseMs(std::optional<qint64> value) {
    return CustomProgressBar::Duration(value.value_or(0));
}

}  // namespace

ExamPractiseAudioPlayer::ExamPractiseAudioPlayer(QString url, QWidget* parent,
                                                 MediaEnvironment environment)
    : LoopingReferenceAudioPlayer(std::move(url), std::nullopt, false, false, parent,
                                  std::move(environment)),
      turning_(new QVariantAnimation(this)) {
    // One full turn a second without end: with the default linear easing, 250 ms into a turn reads
    // 90 degrees.
    turning_->setStartValue(0.0);
    turning_->setEndValue(360.0);
    turning_->setDuration(1000);
    turning_->setLoopCount(-1);

    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    auto* face = new ExamPractiseControlFace(*this);
    // Each animation step only asks for a repaint; the face then fetches the angle itself.
    connect(turning_, &QVariantAnimation::valueChanged, face, [face] { face->update(); });
    turning_->start();
    QPointer<ExamPractiseAudioPlayer> self(this);
    playButton_ = new TapTarget(face, [self] {
        if (self) {
            self->tasks().start(self->tap());
        }
    });
    playButton_->setObjectName(QStringLiteral("chapter_practise_play_button"));
    row->addWidget(playButton_);
    CustomProgressBar::Options bar = CustomProgressBar::playerOptions();
    bar.onSeek = [self](CustomProgressBar::Duration position) {
        if (self) {
            self->tasks().start(self->seekTime(position.count()));
        }
    };
    progressBar_ = new CustomProgressBar(bar);
    row->addWidget(progressBar_, 1);
    // Comes last because rebuild() uses both progressBar_ and playButton_.
    rebuild();
}

ExamPractiseAudioPlayer::~ExamPractiseAudioPlayer() {
    // The animation is a child object and outlives this body, so it is halted before the members
    // go.
    turning_->stop();
}

QString ExamPractiseAudioPlayer::controlImage() const {
    if (loading_) {
        return QStringLiteral("assets/image/areaPaper/train_ic_loading@2x.png");
    }
    return isPlaying() ? QStringLiteral("assets/image/areaPaper/train_ic_play@2x.png")
                       : QStringLiteral("assets/image/areaPaper/train_ic_pause@2x.png");
}

qreal ExamPractiseAudioPlayer::loadingAngle() const {
    // The animation runs from construction on, so its value counts only while loading; otherwise
    // the picture stands upright.
    return loading_ ? turning_->currentValue().toReal() : 0.0;
}

QCoro::Task<> ExamPractiseAudioPlayer::tap() {
    if (loaded_) {
        co_await togglePlay();
        co_return;
    }
    const QPointer<ExamPractiseAudioPlayer> self(this);
    loading_ = true;
    rebuild();
    co_await initializePlay(true);
    // The view may have been destroyed during the wait, and then no member may be touched.
    if (!self) {
        co_return;
    }
    loading_ = false;
    rebuild();
    loaded_ = true;
}

void ExamPractiseAudioPlayer::rebuild() {
    // A length not yet known shows as 1 ms, never zero.
    progressBar_->setProgress(examPractiseMs(position()),
                              std::max(examPractiseMs(duration()), CustomProgressBar::Duration(1)));
    // The bar is given its values, but the face reads its own when painted and needs only an
    // update.
    playButton_->child()->update();
}
