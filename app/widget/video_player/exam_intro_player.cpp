/*
 * Plays the exam introduction in an inline window that can collapse, expand, close, or hand over
 * to a full-screen page. Both views drive one MiniController: a press starts a play or pause task,
 * the controller's valueChanged signal comes back, and only then do the flags, icons and hide
 * timer follow. The full-screen page polls the position itself, while the inline window is told it
 * through onPositionChanged. Each view hides its controls through a generation counter, so a timer
 * that has been overtaken does nothing when it fires. Widgets are built once in the constructors,
 * and the refresh methods then copy state into them, so they must not run before the widgets
 * exist.
 */
#include "widget/video_player/exam_intro_player.h"

#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainterPath>
#include <QProgressBar>
#include <QRegion>
#include <QScreen>
#include <QSlider>
#include <QVBoxLayout>

#include "config/font_config.h"
#include "config/size_extension.h"
#include "lib_base/route/navigator.h"
#include "lib_base/widgets/image_item.h"
#include "lib_base/widgets/tap_target.h"

namespace {

const QString examIntroBackImage = QStringLiteral("assets/image/common/ic_back_white.png");
const QString examIntroExitImage = QStringLiteral("assets/image/exam/video_ic_narrow.png");
const QString examIntroPlayImage = QStringLiteral("assets/image/exam/video_ic_play.png");
const QString examIntroPauseImage = QStringLiteral("assets/image/exam/video_ic_pause.png");
const QString examIntroPlayBigImage = QStringLiteral("assets/image/exam/course_ic_play_big.png");
const QString examIntroPauseBigImage = QStringLiteral("assets/image/exam/course_ic_pause_big.png");
const QString examIntroExpandImage = QStringLiteral("assets/image/exam/video_ic_expand.png");
const QString examIntroReduceImage = QStringLiteral("assets/image/exam/video_ic_reduce.png");
const QString examIntroCloseImage = QStringLiteral("assets/image/exam/video_ic_close.png");

// Scales a design size to the screen and rounds it to whole pixels, since layouts and fixed sizes
// take integers.
int examIntroUnits(qreal designSize) {
    return qRound(SizeExtension::sw(designSize));
}

// The label comes back without a parent; the layout it is added to gives it one. Its background is
// transparent so that the gradient or veil behind the text stays visible.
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

// Seeks the controller to the slider's value while the user moves it.
QSlider* examIntroSlider(QWidget* context, std::function<void(int)> onMoved) {
    // sliderMoved fires only while the user drags, not on setValue(), so the regular progress
    // updates do not come back as seeks. `context` ends the connection when the player or page
    // that owns the callback goes.
    auto* slider = new QSlider(Qt::Horizontal);
    QObject::connect(slider, &QSlider::sliderMoved, context, std::move(onMoved));
    return slider;
}

// Fills `slider` from a position and a maximum unless the user holds it.
void examIntroShowProgress(QSlider* slider, int value, int maximum) {
    // A held slider is left alone, or the next position update would pull the handle from under
    // the user's pointer. The range is set before the value because QSlider clamps a value to its
    // current range: with a range of 0 to 0, a value of 5000 would become 0.
    if (!slider->isSliderDown()) {
        slider->setRange(0, maximum);
        slider->setValue(std::min(value, maximum));
    }
}

// A corner button kept off the window's rounded edge.
QWidget* examIntroCorner(QWidget* button) {
    auto* corner = new QWidget;
    auto* inset = new QHBoxLayout(corner);
    const int gap = examIntroUnits(4);
    inset->setContentsMargins(gap, gap, gap, gap);
    inset->addWidget(button);
    return corner;
}

// Anything but the active state counts, so losing focus to another application pauses the video as
// well as being hidden or suspended. Becoming active again does not resume it.
bool examIntroShouldPause(Qt::ApplicationState state) {
    return state != Qt::ApplicationActive;
}

}  // namespace

// `fields` is moved from first, so the later initializers read the member `fields_`. This relies
// on `fields_` being declared before them in the class. `fields.tasks` must be set whenever a
// controller is, as play and pause use it without a check.
FullScreenVideoPage::FullScreenVideoPage(Fields fields, QWidget* parent, MediaScheduler& scheduler)
    : QWidget(parent),
      fields_(std::move(fields)),
      scheduler_(scheduler),
      isPlaying_(fields_.isPlaying),
      lastPosition_(fields_.startPosition),
      positionTimer_(scheduler.createRepeating()) {
    // A plain QWidget subclass paints a style sheet background only with this attribute. The
    // object name in the selector keeps the black from spreading to the child widgets.
    setAttribute(Qt::WA_StyledBackground);
    setObjectName(QStringLiteral("fullScreenVideoPage"));
    setStyleSheet(QStringLiteral("#fullScreenVideoPage { background: black; }"));
    // Hidden system bars are a phone request; a desktop window has none to hide.
    connect(qApp, &QGuiApplication::applicationStateChanged, this,
            &FullScreenVideoPage::onApplicationStateChanged);
    if (fields_.controller) {
        connect(fields_.controller, &MiniController::valueChanged, this,
                &FullScreenVideoPage::handlePlayerValueChanged);
    }
    // Runs before the controls exist, which resizeEvent() allows for by checking `controls_`. The
    // controls are laid over the video afterwards.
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

    // The first poll is made by hand so that the labels and slider are right at once instead of
    // after the first 100 ms. The hide timer starts only if the page was opened on a playing
    // video.
    positionTimer_->start(std::chrono::milliseconds(positionPollMs), [this] { pollPosition(); });
    pollPosition();
    startHideTimer();
    refreshControls();
}

// `onExit` runs here, so it is called however the page goes: popped route, closed window or plain
// deletion. By then the page is being torn down, so the callback must not use it.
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
    row->addWidget(new TapTarget(examIntroImage(examIntroBackImage, 44), [this] { leave(); }));
    row->addWidget(examIntroText(QStringLiteral("普通话水平测试介绍"), 16));
    row->addStretch();
    return bar;
}

// Assigns the labels, slider and play icon that refreshControls() uses unchecked, so it has to
// finish before the first refresh.
QWidget* FullScreenVideoPage::buildBottomBar() {
    auto* bar = new QWidget;
    auto* column = new QVBoxLayout(bar);
    column->setContentsMargins(examIntroUnits(28), 0, examIntroUnits(28), examIntroUnits(12));
    column->setSpacing(examIntroUnits(4));

    auto* progress = new QHBoxLayout;
    progress->setSpacing(examIntroUnits(8));
    positionLabel_ = examIntroText(formatTime(0), 11);
    durationLabel_ = examIntroText(formatTime(0), 11);
    slider_ = examIntroSlider(this, [this](int value) { seekFromSlider(value); });
    progress->addWidget(positionLabel_);
    // The stretch of 1 gives the slider all the width the two time labels leave.
    progress->addWidget(slider_, 1);
    progress->addWidget(durationLabel_);
    column->addLayout(progress);

    auto* buttons = new QHBoxLayout;
    playIcon_ = examIntroImage(playButtonImage(), 40);
    playButton_ = new TapTarget(playIcon_, [this] { pressPlayButton(); });
    buttons->addWidget(playButton_);
    buttons->addStretch();
    buttons->addWidget(new TapTarget(examIntroImage(examIntroExitImage, 40), [this] { leave(); }));
    column->addLayout(buttons);
    return bar;
}

// Replaces the video area with either the player view or a busy bar, depending on whether the
// controller is loaded. The old box is deleted first; on the first call it is null, which delete
// accepts.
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
        // A range of 0 to 0 turns the bar into an endless busy indicator, as there is no loading
        // progress to show.
        busy->setRange(0, 0);
        busy->setTextVisible(false);
        busy->setFixedSize(examIntroUnits(40), examIntroUnits(4));
        column->addWidget(busy, 0, Qt::AlignCenter);
    }
    // A new child is placed on top of its siblings and stays hidden if its parent is already
    // showing. It therefore has to go below the controls and be shown explicitly.
    videoBox_->lower();
    videoBox_->show();
    // The new box has no geometry yet. Passing null runs only the placement code and skips the
    // base class handler, which needs a real event.
    resizeEvent(nullptr);
}

void FullScreenVideoPage::resizeEvent(QResizeEvent* event) {
    if (event) {
        QWidget::resizeEvent(event);
    }
    if (videoBox_) {
        // The largest 16:9 box that fits, centred over the black page. A page of 1000 by 800 gives
        // a box of 1000 by 562, with black bands above and below.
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
    if (examIntroShouldPause(state) && fields_.controller) {
        fields_.tasks->start(fields_.controller->pause());
    }
}

void FullScreenVideoPage::handlePlayerValueChanged() {
    if (!fields_.controller) {
        return;
    }
    // The type of the current box tells which form is showing. Rebuilding only when it disagrees
    // with the controller avoids recreating the video view on every value change.
    if (fields_.controller->isLoaded() != (qobject_cast<VideoPlayer*>(videoBox_) != nullptr)) {
        refreshVideo();
    }
    const bool playing = fields_.controller->isPlaying();
    // The signal also fires for changes that leave the playing flag as it was. Going on for those
    // would restart the hide timer each time, and the controls might never hide.
    if (playing == isPlaying_) {
        return;
    }
    isPlaying_ = playing;
    // A stopped video brings the controls back and, through the cancelled timer below, keeps them
    // there so that the play button stays in reach.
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
    // A scheduled shot is not withdrawn; it is made stale by raising the counter. With presses at
    // 0 s and 2 s, the shot due at 3 s holds the old number and does nothing, and the one due at 5
    // s hides the controls.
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
    // Hiding needs no cancel: a pending shot would only hide what is already hidden, and showing
    // the controls again replaces it.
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
        leave();
        return;
    }
    QWidget::keyPressEvent(event);
}

// popIfCurrent() is tried first for a page shown through the navigator. When it reports false the
// page is treated as a window of its own and closed.
void FullScreenVideoPage::leave() {
    if (!Route::popIfCurrent(this)) {
        close();
    }
}

void FullScreenVideoPage::pressPlayButton() {
    if (fields_.controller) {
        // `isPlaying_` is not changed here; it follows in handlePlayerValueChanged() once the
        // controller reports the new state. The timer for a video that starts playing is set there
        // too.
        if (isPlaying_) {
            fields_.tasks->start(fields_.controller->pause());
        } else {
            fields_.tasks->start(fields_.controller->play());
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

// Without a controller the last known position stays, which at first is `startPosition`.
void FullScreenVideoPage::pollPosition() {
    if (fields_.controller) {
        lastPosition_ = fields_.controller->positionMs();
    }
    refreshControls();
}

// Part seconds are dropped, not rounded: 59,999 ms gives 59 seconds and the text "00:59".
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
    // The video area is built before the controls, so a refresh at that stage has nothing to fill.
    if (!controls_) {
        return;
    }
    controls_->setVisible(controlsVisible_);
    positionLabel_->setText(positionText());
    durationLabel_->setText(durationText());
    examIntroShowProgress(slider_, sliderValue(), sliderMaximum());
    // The poll comes here every 100 ms, so the icon is set only when it really changes.
    if (playIcon_->source() != playButtonImage()) {
        playIcon_->setSource(playButtonImage());
    }
}

void ExamIntroPlayerController::play() {
    // `window_` is a QPointer and turns null by itself when the window is destroyed, so a page may
    // keep calling after that.
    if (window_) {
        window_->playFromOutside();
    }
}

void ExamIntroPlayerController::pause() {
    if (window_) {
        window_->pauseFromOutside();
    }
}

// The base class is built first and takes copies or references of single settings; only after that
// is `settings` moved into the member. Reversing this would hand the base an emptied URL.
ExamIntroPlayer::ExamIntroPlayer(Settings settings, QWidget* parent, MediaEnvironment environment)
    : BaseVideoPlayer(settings.url, settings.autoPlay, settings.rewindAtEnd, parent,
                      std::move(environment)),
      settings_(std::move(settings)) {
    connect(qApp, &QGuiApplication::applicationStateChanged, this,
            &ExamIntroPlayer::onApplicationStateChanged);
    if (settings_.controller) {
        // A controller holds one window at a time: a player built later with the same controller
        // takes it over from the earlier one.
        settings_.controller->window_ = this;
    }
    // Only a collapsible window that is not large starts small. One that cannot collapse starts
    // expanded whatever `large` says.
    expanded_ = settings_.large || !settings_.collapsible;
    // Behind the video inside the rounded window; the mask leaves the margins to the page.
    setObjectName(QStringLiteral("examIntroPlayer"));
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("#examIntroPlayer { background: black; }"));
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    // relayout() and refresh() use both overlays and their buttons without checks, so both must be
    // built before either call.
    expandedOverlay_ = buildExpandedOverlay();
    collapsedOverlay_ = buildCollapsedOverlay();
    relayout();
    refresh();
}

ExamIntroPlayer::~ExamIntroPlayer() {
    // The check keeps an old player from detaching a newer one that has taken over the controller.
    // The controller is a plain pointer read here, so it must outlive this window.
    if (settings_.controller && settings_.controller->window_ == this) {
        settings_.controller->window_ = nullptr;
    }
    cancelHideTimer();
    if (boundController_) {
        // Cut now, because a value change sent later in the destruction would call handleValue()
        // after this class's members are gone.
        disconnect(boundController_, nullptr, this, nullptr);
    }
}

// The centre button, the bar and the corner button share one grid cell, so they lie over each
// other and are placed by alignment alone. The bar is aligned only to the bottom and so keeps the
// full width.
QWidget* ExamIntroPlayer::buildExpandedOverlay() {
    auto* overlay = new QWidget(this);
    auto* stack = new QGridLayout(overlay);
    stack->setContentsMargins(0, 0, 0, 0);

    centerIcon_ = examIntroImage(centerImage(), 56);
    centerButton_ = new TapTarget(centerIcon_, [this] { pressCenter(); });
    stack->addWidget(centerButton_, 0, 0, Qt::AlignCenter);

    controlsBar_ = new QWidget;
    controlsBar_->setObjectName(QStringLiteral("examIntroControlsBar"));
    controlsBar_->setAttribute(Qt::WA_StyledBackground);
    controlsBar_->setStyleSheet(QStringLiteral(
        "#examIntroControlsBar { background: qlineargradient(x1:0, y1:1, x2:0, y2:0, "
        "stop:0 rgba(0,0,0,102), stop:1 rgba(0,0,0,0)); }"
        "QSlider::groove:horizontal { height: 3px; background: rgba(255,255,255,51); }"
        "QSlider::sub-page:horizontal { background: rgba(43,197,214,230); }"
        "QSlider::handle:horizontal { background: white; width: 10px; margin: -4px 0; "
        "border-radius: 5px; }"));
    auto* row = new QHBoxLayout(controlsBar_);
    row->setContentsMargins(examIntroUnits(10), examIntroUnits(12), examIntroUnits(6),
                            examIntroUnits(4));
    row->setSpacing(examIntroUnits(8));
    positionLabel_ = examIntroText(FullScreenVideoPage::formatTime(0), 11);
    slider_ = examIntroSlider(this, [this](int value) { seekFromSlider(value); });
    durationLabel_ = examIntroText(FullScreenVideoPage::formatTime(0), 11);
    row->addWidget(positionLabel_);
    row->addWidget(slider_, 1);
    row->addWidget(durationLabel_);
    row->addWidget(
        new TapTarget(examIntroImage(examIntroExpandImage, 28), [this] { openFullScreen(); }));
    stack->addWidget(controlsBar_, 0, 0, Qt::AlignBottom);

    reduceButton_ =
        new TapTarget(examIntroImage(examIntroReduceImage, 28), [this] { pressReduce(); });
    stack->addWidget(examIntroCorner(reduceButton_), 0, 0, Qt::AlignTop | Qt::AlignRight);
    return overlay;
}

QWidget* ExamIntroPlayer::buildCollapsedOverlay() {
    auto* overlay = new QWidget(this);
    auto* stack = new QGridLayout(overlay);
    stack->setContentsMargins(0, 0, 0, examIntroUnits(3));

    // The veil, the icon and the caption let taps through to the window, which expands.
    auto* veil = new QWidget;
    veil->setObjectName(QStringLiteral("examIntroVeil"));
    veil->setAttribute(Qt::WA_StyledBackground);
    veil->setAttribute(Qt::WA_TransparentForMouseEvents);
    veil->setStyleSheet(QStringLiteral("#examIntroVeil { background: rgba(0,0,0,77); }"));
    stack->addWidget(veil, 0, 0);

    smallIcon_ = examIntroImage(examIntroPauseImage, 24);
    smallIcon_->setAttribute(Qt::WA_TransparentForMouseEvents);
    stack->addWidget(smallIcon_, 0, 0, Qt::AlignCenter);

    auto* close = new TapTarget(examIntroImage(examIntroCloseImage, 18), [this] { pressClose(); });
    stack->addWidget(examIntroCorner(close), 0, 0, Qt::AlignTop | Qt::AlignRight);

    QLabel* caption = examIntroText(QStringLiteral("考试介绍"), 12);
    caption->setAttribute(Qt::WA_TransparentForMouseEvents);
    stack->addWidget(caption, 0, 0, Qt::AlignBottom | Qt::AlignHCenter);
    return overlay;
}

void ExamIntroPlayer::setLarge(bool large) {
    // A repeated value changes nothing, so a form the user chose stays. After a window opened as
    // large has been reduced by hand, setLarge(true) leaves it small; it takes false and then true
    // to expand it.
    if (large == settings_.large) {
        return;
    }
    settings_.large = large;
    if (settings_.collapsible) {
        expanded_ = large;
        relayout();
        refresh();
    }
}

// With a margin of 16 pixels and a width of 375, the expanded box is 343 wide and 192 high (343 ×
// 0.56, rounded). A width below two margins gives an empty box instead of a negative one.
QRect ExamIntroPlayer::windowRect() const {
    const int margin = examIntroUnits(kMargin);
    if (!expanded_) {
        return {margin, 0, examIntroUnits(kCollapsedWidth), examIntroUnits(kCollapsedHeight)};
    }
    const int width = std::max(0, this->width() - 2 * margin);
    return {margin, 0, width, qRound(width * 0.56)};
}

int ExamIntroPlayer::heightForWidth(int width) const {
    if (!visible_) {
        return 0;
    }
    if (!expanded_) {
        return examIntroUnits(kCollapsedHeight);
    }
    // Must use the same formula as windowRect(), or the fixed height set in relayout() would cut
    // the window or leave a gap under it.
    return qRound(std::max(0, width - 2 * examIntroUnits(kMargin)) * 0.56);
}

QSize ExamIntroPlayer::sizeHint() const {
    if (!visible_) {
        return {0, 0};
    }
    // Without a width of its own the window takes the screen's.
    const int width = parentWidget() ? parentWidget()->width()
                      : screen()     ? screen()->availableGeometry().width()
                                     : 0;
    return {width, heightForWidth(width)};
}

void ExamIntroPlayer::resizeEvent(QResizeEvent* event) {
    BaseVideoPlayer::resizeEvent(event);
    relayout();
}

void ExamIntroPlayer::relayout() {
    const QRect box = windowRect();
    // Insets the base class's own layout so that its content fills exactly the window box, while
    // the overlays, which are outside that layout, get the same box by hand.
    layout()->setContentsMargins(box.left(), box.top(),
                                 std::max(0, width() - box.left() - box.width()),
                                 std::max(0, height() - box.top() - box.height()));
    for (QWidget* overlay : {expandedOverlay_, collapsedOverlay_}) {
        overlay->setGeometry(box);
        overlay->raise();
    }
    expandedOverlay_->setVisible(expanded_);
    collapsedOverlay_->setVisible(!expanded_);
    QPainterPath outline;
    const qreal radius = SizeExtension::sw(expanded_ ? 8 : 6);
    outline.addRoundedRect(QRectF(box), radius, radius);
    // A mask limits mouse input as well as painting, so clicks in the margins and beyond the
    // rounded corners do not reach this widget.
    setMask(QRegion(outline.toFillPolygon().toPolygon()));
    // The height follows the width it is given.
    if (const int wanted = heightForWidth(width()); wanted != maximumHeight()) {
        // Changing the height brings a resize event and with it another relayout(). The comparison
        // with maximumHeight(), which setFixedHeight() has just set, ends that loop on the second
        // pass.
        setFixedHeight(wanted);
    }
}

void ExamIntroPlayer::mousePressEvent(QMouseEvent* event) {
    // Accepting the press keeps it from travelling on to the parent widget. The tap itself counts
    // on release.
    event->accept();
}

void ExamIntroPlayer::mouseReleaseEvent(QMouseEvent* event) {
    event->accept();
    // Releasing outside the window box, after dragging away, does not count as a tap.
    if (windowRect().contains(event->position().toPoint())) {
        tapWindow();
    }
}

void ExamIntroPlayer::tapWindow() {
    if (!visible_) {
        return;
    }
    // The first tap on the small window expands it and starts the video; it does not toggle the
    // controls.
    if (!expanded_) {
        expanded_ = true;
        playVideo();
        relayout();
        refresh();
        return;
    }
    if (controlsVisible_) {
        cancelHideTimer();
        controlsVisible_ = false;
    } else {
        controlsVisible_ = true;
        // While the video is paused no timer is set, so controls the user calls up stay until the
        // next tap.
        if (isPlaying_) {
            resetHideTimer();
        }
    }
    refresh();
}

void ExamIntroPlayer::pressCenter() {
    if (isPlaying_) {
        pauseVideo();
    } else {
        playVideo();
    }
    resetHideTimer();
}

// Only the form changes; a video that is playing plays on in the small window.
void ExamIntroPlayer::pressReduce() {
    cancelAutoPlay();
    expanded_ = false;
    relayout();
    refresh();
}

void ExamIntroPlayer::pressClose() {
    // Nothing sets `visible_` back to true, so closing is final and `onClose` runs once at most.
    // Members are still written after `onClose`, so it must not delete this window directly.
    if (!visible_) {
        return;
    }
    disposeController();
    if (settings_.onClose) {
        settings_.onClose();
    }
    visible_ = false;
    cancelHideTimer();
    hide();
    // sizeHint() and heightForWidth() now give zero height; this makes the surrounding layout ask
    // again.
    updateGeometry();
}

void ExamIntroPlayer::seekFromSlider(int positionMs) {
    if (controller()) {
        controller()->seekTo(positionMs);
    }
    resetHideTimer();
}

void ExamIntroPlayer::openFullScreen() {
    // Landscape and hidden system bars are phone requests; the desktop keeps its window as it is.
    FullScreenVideoPage::Fields fields;
    fields.controller = controller();
    fields.startPosition = position_;
    fields.isPlaying = isPlaying_;
    // The page may outlive this window, hence the guarded pointer. The callback mirrors the flag
    // so that the inline icons are right when the page goes.
    fields.onPlayingChanged = [self = QPointer(this)](bool playing) {
        if (!self) {
            return;
        }
        self->isPlaying_ = playing;
        if (!playing) {
            self->controlsVisible_ = true;
        }
        self->refresh();
    };
    fields.tasks = &tasks();
    auto* page = new FullScreenVideoPage(std::move(fields), nullptr, scheduler());
    fullScreenPage_ = page;
    const Route* route = Route::of(this);
    if (route && route->navigator()) {
        // With a navigator the page is shown as a route; otherwise it becomes a separate top-level
        // window, which needs the delete-on-close attribute to be freed.
        route->navigator()->push(std::make_unique<Route>(RouteSettings{}, page));
        return;
    }
    page->setAttribute(Qt::WA_DeleteOnClose);
    page->showFullScreen();
}

void ExamIntroPlayer::playFromOutside() {
    playVideo();
    controlsVisible_ = false;
    resetHideTimer();
    refresh();
}

// Shows the controls at once, without waiting for the controller to report the pause.
void ExamIntroPlayer::pauseFromOutside() {
    pauseVideo();
    controlsVisible_ = true;
    refresh();
}

// Does nothing before a controller exists. `isPlaying_` is left to handleValue(), which hears the
// result from the controller.
void ExamIntroPlayer::playVideo() {
    if (controller()) {
        tasks().start(controller()->play());
    }
}

void ExamIntroPlayer::pauseVideo() {
    if (controller()) {
        tasks().start(controller()->pause());
    }
}

void ExamIntroPlayer::onLoadVideo() {
    MiniController* current = controller();
    // Connecting only when the controller differs keeps one connection per controller; a second
    // one would run handleValue() twice for each change.
    if (current != boundController_) {
        if (boundController_) {
            disconnect(boundController_, nullptr, this, nullptr);
        }
        boundController_ = current;
        if (current) {
            connect(current, &MiniController::valueChanged, this, &ExamIntroPlayer::handleValue);
        }
    }
    // Picks up the state the controller already had before the connection was made.
    handleValue();
}

void ExamIntroPlayer::handleValue() {
    if (!boundController_ || boundController_->isDisposed() || !visible_) {
        return;
    }
    const VideoPlayerValue& value = boundController_->value();
    const bool playing = value.isPlaying;
    // Before the length is known both numbers can be 0, and 0 >= 0 would pass for the end; the
    // first test rules that out.
    const bool atEnd = value.duration > 0 && value.position >= value.duration;
    // An unchanged flag normally ends here. The exception is the end of the video with controls
    // showing: onVideoCompleted() may have cleared the flag already, and going on cancels a hide
    // timer that is still pending.
    if (playing == isPlaying_ && !(atEnd && controlsVisible_)) {
        return;
    }
    isPlaying_ = playing;
    if (!playing && atEnd) {
        controlsVisible_ = true;
    }
    refresh();
    if (playing) {
        resetHideTimer();
    } else {
        cancelHideTimer();
    }
}

void ExamIntroPlayer::onPositionChanged(std::optional<qint64> positionMs) {
    // An empty position keeps the last one, so the label and slider do not jump to zero.
    if (positionMs) {
        position_ = *positionMs;
        refresh();
    }
}

void ExamIntroPlayer::onVideoCompleted() {
    isPlaying_ = false;
    controlsVisible_ = true;
    refresh();
}

void ExamIntroPlayer::resetHideTimer() {
    cancelHideTimer();
    // The small window's overlay flag is only read once it expands again.
    if (expanded_ && !isPlaying_) {
        return;
    }
    const int generation = hideGeneration_;
    scheduler().singleShot(hideDelayMs, this, [this, generation] {
        if (generation == hideGeneration_) {
            controlsVisible_ = false;
            refresh();
        }
    });
}

void ExamIntroPlayer::onApplicationStateChanged(Qt::ApplicationState state) {
    if (examIntroShouldPause(state)) {
        pauseVideo();
    }
}

QString ExamIntroPlayer::positionText() const {
    return FullScreenVideoPage::formatTime(position_);
}

QString ExamIntroPlayer::durationText() const {
    return FullScreenVideoPage::formatTime(controller() ? controller()->durationMs() : 0);
}

QString ExamIntroPlayer::centerImage() const {
    return isPlaying_ ? examIntroPlayBigImage : examIntroPauseBigImage;
}

bool ExamIntroPlayer::showsReduceButton() const {
    return settings_.collapsible && expanded_ && visible_;
}

// Copies the state into both overlays, including the hidden one, so that switching form shows
// current icons and times straight away.
void ExamIntroPlayer::refresh() {
    if (!visible_) {
        return;
    }
    centerButton_->setVisible(controlsVisible_);
    controlsBar_->setVisible(controlsVisible_);
    reduceButton_->setVisible(settings_.collapsible);
    if (centerIcon_->source() != centerImage()) {
        centerIcon_->setSource(centerImage());
    }
    const QString small = isPlaying_ ? examIntroPlayImage : examIntroPauseImage;
    if (smallIcon_->source() != small) {
        smallIcon_->setSource(small);
    }
    positionLabel_->setText(positionText());
    durationLabel_->setText(durationText());
    examIntroShowProgress(slider_, int(position_),
                          controller() ? int(controller()->durationMs()) : 0);
}
