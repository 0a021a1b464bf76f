#include "widget/video_player/exam_intro_player.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QProgressBar>
#include <QSlider>
#include <QVBoxLayout>

#include "config/font_config.h"
#include "config/size_extension.h"
#include "framework/app_context.h"
#include "lib_base/widgets/image_item.h"
#include "lib_base/widgets/tap_target.h"

namespace {

const QString examIntroBackImage = QStringLiteral("assets/image/common/ic_back_white.png");
const QString examIntroExitImage = QStringLiteral("assets/image/exam/video_ic_narrow.png");
const QString examIntroPlayImage = QStringLiteral("assets/image/exam/video_ic_play.png");
const QString examIntroPauseImage = QStringLiteral("assets/image/exam/video_ic_pause.png");

int examIntroUnits(qreal designSize) {
    return qRound(SizeExtension::sw(designSize));
}

QLabel* examIntroText(const QString& text, qreal designSize) {
    auto* label = new QLabel(text);
    const qreal pixels = font_config::textStyle(font_config::kNormalWeight, designSize)
                             .value(font_config::kFontSizeKey)
                             .toDouble();
    label->setFont(font_config::font(QString(), pixels, font_config::kNormalWeight));
    label->setStyleSheet(QStringLiteral("color: white; background: transparent;"));
    return label;
}

ImageItem* examIntroImage(const QString& asset, qreal designSize) {
    return new ImageItem(asset, examIntroUnits(designSize), examIntroUnits(designSize));
}

}  // namespace

FullScreenVideoPage::FullScreenVideoPage(Fields fields, QWidget* parent, MediaScheduler& scheduler)
    : QWidget(parent),
      fields_(std::move(fields)),
      scheduler_(scheduler),
      isPlaying_(fields_.isPlaying),
      lastPosition_(fields_.startPosition),
      positionTimer_(scheduler.createRepeating()) {
    setAttribute(Qt::WA_StyledBackground);
    setObjectName(QStringLiteral("fullScreenVideoPage"));
    setStyleSheet(QStringLiteral("#fullScreenVideoPage { background: black; }"));
    connect(qApp, &QGuiApplication::applicationStateChanged, this,
            &FullScreenVideoPage::onApplicationStateChanged);
    if (fields_.controller) {
        connect(fields_.controller, &MiniController::valueChanged, this,
                &FullScreenVideoPage::handlePlayerValueChanged);
    }
    refreshVideo();

    controls_ = new QWidget(this);
    controls_->setObjectName(QStringLiteral("fullScreenVideoControls"));
    controls_->setAttribute(Qt::WA_StyledBackground);
    controls_->setStyleSheet(QStringLiteral(
        "#fullScreenVideoControls { background: qlineargradient(x1:0, y1:0, x2:0, y2:1, "
        "stop:0 rgba(0,0,0,140), stop:0.25 rgba(0,0,0,0), stop:0.75 rgba(0,0,0,0), "
        "stop:1 rgba(0,0,0,140)); }"));
    auto* column = new QVBoxLayout(controls_);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(buildTopBar());
    column->addStretch();
    column->addWidget(buildBottomBar());

    positionTimer_->start(std::chrono::milliseconds(positionPollMs), [this] { pollPosition(); });
    pollPosition();
    startHideTimer();
    refreshControls();
}

FullScreenVideoPage::~FullScreenVideoPage() {
    positionTimer_->stop();
    cancelHideTimer();
    if (fields_.onExit) {
        fields_.onExit();
    }
}

QWidget* FullScreenVideoPage::buildTopBar() {
    auto* bar = new QWidget;
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(examIntroUnits(12), examIntroUnits(20), examIntroUnits(12), 0);
    row->addWidget(new TapTarget(examIntroImage(examIntroBackImage, 44), [this] { close(); }));
    row->addWidget(examIntroText(QStringLiteral("普通话水平测试介绍"), 16));
    row->addStretch();
    return bar;
}

QWidget* FullScreenVideoPage::buildBottomBar() {
    auto* bar = new QWidget;
    auto* column = new QVBoxLayout(bar);
    column->setContentsMargins(examIntroUnits(28), 0, examIntroUnits(28), examIntroUnits(12));
    column->setSpacing(examIntroUnits(4));

    auto* progress = new QHBoxLayout;
    progress->setSpacing(examIntroUnits(8));
    positionLabel_ = examIntroText(formatTime(0), 11);
    durationLabel_ = examIntroText(formatTime(0), 11);
    slider_ = new QSlider(Qt::Horizontal);
    connect(slider_, &QSlider::sliderMoved, this, &FullScreenVideoPage::seekFromSlider);
    progress->addWidget(positionLabel_);
    progress->addWidget(slider_, 1);
    progress->addWidget(durationLabel_);
    column->addLayout(progress);

    auto* buttons = new QHBoxLayout;
    playIcon_ = examIntroImage(playButtonImage(), 40);
    playButton_ = new TapTarget(playIcon_, [this] { pressPlayButton(); });
    buttons->addWidget(playButton_);
    buttons->addStretch();
    buttons->addWidget(new TapTarget(examIntroImage(examIntroExitImage, 40), [this] { close(); }));
    column->addLayout(buttons);
    return bar;
}

void FullScreenVideoPage::refreshVideo() {
    delete videoBox_;
    MiniController* controller = fields_.controller;
    if (controller && controller->isLoaded()) {
        videoBox_ = new VideoPlayer(controller, this);
    } else {
        videoBox_ = new QWidget(this);
        videoBox_->setObjectName(QStringLiteral("fullScreenVideoLoading"));
        videoBox_->setAttribute(Qt::WA_StyledBackground);
        videoBox_->setStyleSheet(QStringLiteral(
            "#fullScreenVideoLoading { background: black; } QProgressBar { border: none; "
            "background: transparent; } QProgressBar::chunk { background: white; }"));
        auto* column = new QVBoxLayout(videoBox_);
        auto* busy = new QProgressBar;
        busy->setRange(0, 0);
        busy->setTextVisible(false);
        busy->setFixedSize(examIntroUnits(40), examIntroUnits(4));
        column->addWidget(busy, 0, Qt::AlignCenter);
    }
    videoBox_->lower();
    videoBox_->show();
    resizeEvent(nullptr);
}

void FullScreenVideoPage::resizeEvent(QResizeEvent* event) {
    if (event) {
        QWidget::resizeEvent(event);
    }
    if (videoBox_) {
        QRect box(QPoint(), QSize(16, 9).scaled(size(), Qt::KeepAspectRatio));
        box.moveCenter(rect().center());
        videoBox_->setGeometry(box);
    }
    if (controls_) {
        controls_->setGeometry(rect());
        controls_->raise();
    }
}

void FullScreenVideoPage::onApplicationStateChanged(Qt::ApplicationState state) {
    if (state != Qt::ApplicationActive && fields_.controller) {
        appContext().tasks().start(fields_.controller->pause());
    }
}

void FullScreenVideoPage::handlePlayerValueChanged() {
    if (!fields_.controller) {
        return;
    }
    if (fields_.controller->isLoaded() != (qobject_cast<VideoPlayer*>(videoBox_) != nullptr)) {
        refreshVideo();
    }
    const bool playing = fields_.controller->isPlaying();
    if (playing == isPlaying_) {
        return;
    }
    isPlaying_ = playing;
    if (!playing) {
        controlsVisible_ = true;
    }
    refreshControls();
    if (fields_.onPlayingChanged) {
        fields_.onPlayingChanged(playing);
    }
    if (playing) {
        startHideTimer();
    } else {
        cancelHideTimer();
    }
}

void FullScreenVideoPage::startHideTimer() {
    cancelHideTimer();
    if (!isPlaying_) {
        return;
    }
    const int generation = hideGeneration_;
    scheduler_.singleShot(hideDelayMs, this, [this, generation] {
        if (generation == hideGeneration_) {
            controlsVisible_ = false;
            refreshControls();
        }
    });
}

void FullScreenVideoPage::toggleControls() {
    controlsVisible_ = !controlsVisible_;
    if (controlsVisible_) {
        startHideTimer();
    }
    refreshControls();
}

void FullScreenVideoPage::mousePressEvent(QMouseEvent* event) {
    QWidget::mousePressEvent(event);
    toggleControls();
}

void FullScreenVideoPage::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape || event->key() == Qt::Key_Back) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

void FullScreenVideoPage::pressPlayButton() {
    if (fields_.controller) {
        if (isPlaying_) {
            appContext().tasks().start(fields_.controller->pause());
        } else {
            appContext().tasks().start(fields_.controller->play());
        }
    }
    startHideTimer();
}

void FullScreenVideoPage::seekFromSlider(int positionMs) {
    if (fields_.controller) {
        fields_.controller->seekTo(positionMs);
    }
    startHideTimer();
}

void FullScreenVideoPage::pollPosition() {
    if (fields_.controller) {
        lastPosition_ = fields_.controller->positionMs();
    }
    refreshControls();
}

QString FullScreenVideoPage::formatTime(qint64 ms) {
    const qint64 seconds = ms / 1000;
    return QStringLiteral("%1:%2")
        .arg((seconds / 60) % 60, 2, 10, QLatin1Char('0'))
        .arg(seconds % 60, 2, 10, QLatin1Char('0'));
}

QString FullScreenVideoPage::positionText() const {
    return formatTime(fields_.controller ? lastPosition_ : 0);
}

QString FullScreenVideoPage::durationText() const {
    return formatTime(fields_.controller ? fields_.controller->durationMs() : 0);
}

QString FullScreenVideoPage::playButtonImage() const {
    return isPlaying_ ? examIntroPlayImage : examIntroPauseImage;
}

int FullScreenVideoPage::sliderValue() const {
    return static_cast<int>(lastPosition_);
}

int FullScreenVideoPage::sliderMaximum() const {
    return fields_.controller ? static_cast<int>(fields_.controller->durationMs()) : 0;
}

void FullScreenVideoPage::refreshControls() {
    if (!controls_) {
        return;
    }
    controls_->setVisible(controlsVisible_);
    positionLabel_->setText(positionText());
    durationLabel_->setText(durationText());
    if (!slider_->isSliderDown()) {
        slider_->setRange(0, sliderMaximum());
        slider_->setValue(std::min(sliderValue(), sliderMaximum()));
    }
    if (playIcon_->source() != playButtonImage()) {
        playIcon_->setSource(playButtonImage());
    }
}
