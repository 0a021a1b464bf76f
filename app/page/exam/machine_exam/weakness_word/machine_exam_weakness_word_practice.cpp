/*
 * Runs a page that plays a video of one sound at a time, with tabs to switch sounds and a compare
 * player below. A repeating timer calls rebuild, which reads the video controller's current value
 * and brings the button, tabs, slider and times into line with it; user actions call rebuild too,
 * so they show without waiting for a tick. The page has no layout manager on its stage:
 * layoutStage places and stacks the parts by hand. A second timer hides the controls during
 * playback. Both timers start in the constructor, before buildUI has made any widgets, so rebuild
 * returns early until the stage exists.
 */
#include "page/exam/machine_exam/weakness_word/machine_exam_weakness_word_practice.h"

#include <chrono>

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QSlider>
#include <QVBoxLayout>

#include "config/font_config.h"
#include "config/size_extension.h"
#include "framework/service_settings.h"
#include "framework/task_set.h"
#include "framework/vodu_vodez.h"
#include "lib_base/click/custom_click.h"
#include "lib_base/widgets/decorated_box.h"
#include "utils/date_time_utils.h"
#include "utils/path_guard.h"
#include "utils/repeating_timer.h"
#include "widget/progress_bar/seek_slider.h"
#include "widget/text/custom_text.h"

using SizeExtension::setWidth;
using SizeExtension::setWidthPx;

namespace {

constexpr QRgb kWeakSoundAccent = 0xFF2BC5D6;

// The name becomes part of a file path and of a URL, where '?' or '#' would begin the query or
// fragment. A name such as "a?b" gives an empty string, which both path functions turn into an
// empty path.
QString weakSoundFileName(QString item) {
    return PathGuard::isSafeComponent(item) && !item.contains(u'?') && !item.contains(u'#')
               ? item
               : QString();
}

QString weakSoundTime(qint64 ms) {
    return DateTimeUtils::formatDuration(std::chrono::milliseconds(ms));
}

QLabel* weakSoundTimeLabel() {
    auto* label = new QLabel();
    label->setStyleSheet(QStringLiteral("color:white;font-size:%1px;").arg(setWidthPx(12)));
    return label;
}

}  // namespace

MachineExamWeaknessWordPractice::MachineExamWeaknessWordPractice(QStringList letters,
                                                                 MediaEnvironment media,
                                                                 CompareAudioServices services,
                                                                 QWidget* parent)
    : BasePageStateFit(parent),
      letters_(std::move(letters)),
      media_(std::move(media)),
      services_(std::move(services)) {
    // Both page timers use the scheduler given with the media environment, or the system one. The
    // compare services get the same scheduler unless the caller set one, so the whole page runs on
    // one clock.
    MediaScheduler& scheduler = media_.scheduler ? *media_.scheduler : MediaScheduler::system();
    if (!services_.scheduler) {
        services_.scheduler = &scheduler;
    }
    timer_ = scheduler.createRepeating();
    controlsHideTimer_ = scheduler.createRepeating();
    startTimer();
    startControlsHideTimer();
}

MachineExamWeaknessWordPractice::~MachineExamWeaknessWordPractice() {
    timer_->stop();
    controlsHideTimer_->stop();
}

// "ü" is written as "v" in file names, so "lü" leads to "lv.mp4". The replacement comes before the
// name check, which therefore judges the name really used.
QString MachineExamWeaknessWordPractice::videoPathOf(const QString& item) {
    QString name = item;
    name.replace(QStringLiteral("ü"), QStringLiteral("v"));
    name = weakSoundFileName(name);
    if (name.isEmpty()) {
        return {};
    }
    return serviceSettings().contentBase + QStringLiteral("zel/voice/common/") + name +
           QStringLiteral(".mp4");
}

QString MachineExamWeaknessWordPractice::audioPathOf(const QString& item) {
    QString name = item;
    name.replace(QStringLiteral("ü"), QStringLiteral("v"));
    // The same letter can also be stored as "u" followed by a combining diaeresis; both spellings
    // of "lü" end as "lv.mp3".
    name.replace(QStringLiteral("u\u0308"), QStringLiteral("v"));
    name = weakSoundFileName(name);
    if (name.isEmpty()) {
        return {};
    }
    return QStringLiteral("assets/audio/compare_course/raw/") + name + QStringLiteral(".mp3");
}

QString MachineExamWeaknessWordPractice::currentWord() const {
    // An empty list or an index outside it gives an empty word instead of failing.
    return letters_.value(currentIndex_);
}

bool MachineExamWeaknessWordPractice::videoPlaying() const {
    // A missing player or controller counts as not playing, so callers may ask at any time.
    MiniController* controller = videoPlayer_ ? videoPlayer_->controller() : nullptr;
    return controller && controller->value().isPlaying;
}

bool MachineExamWeaknessWordPractice::videoInitialized() const {
    MiniController* controller = videoPlayer_ ? videoPlayer_->controller() : nullptr;
    return controller && controller->value().isInitialized;
}

void MachineExamWeaknessWordPractice::startTimer() {
    QPointer<MachineExamWeaknessWordPractice> self(this);
    // Playback position is polled: without this tick the slider and times would move only after a
    // user action.
    timer_->start(std::chrono::milliseconds(kRefreshMs), [self] {
        if (self) {
            self->rebuild();
        }
    });
}

void MachineExamWeaknessWordPractice::startControlsHideTimer() {
    // Restarting replaces the pending tick, which the one timer shares with any earlier start.
    QPointer<MachineExamWeaknessWordPractice> self(this);
    controlsHideTimer_->start(std::chrono::milliseconds(kControlsHideMs), [self] {
        if (!self) {
            return;
        }
        // The tick flips the flag rather than clearing it, so this timer is meant to run while the
        // controls are shown; started while they are hidden, it would bring them up.
        self->showControls_ = !self->showControls_;
        // The timer repeats by nature. Stopping it in its own tick makes it fire once; otherwise
        // the controls would blink on and off.
        self->controlsHideTimer_->stop();
        self->rebuild();
    });
}

void MachineExamWeaknessWordPractice::cancelControlsHideTimer() {
    controlsHideTimer_->stop();
}

void MachineExamWeaknessWordPractice::selectTab(int index) {
    if (index < 0 || index >= letters_.size()) {
        return;
    }
    // The recordings of the old sound are paused before the index moves, so they don't run on
    // under the new one.
    if (compareAudioPlayer_) {
        compareAudioPlayer_->pauseAll();
    }
    // Must change before the two paths are worked out, since currentWord reads it.
    currentIndex_ = index;
    if (videoPlayer_) {
        videoPlayer_->setUrl(videoPathOf(currentWord()));
    }
    if (compareAudioPlayer_) {
        compareAudioPlayer_->setCorrectAudioPath(audioPathOf(currentWord()));
    }
    rebuild();
}

// Called when the compare player starts to play, so that the video doesn't sound over it.
void MachineExamWeaknessWordPractice::pauseVideoIfPlaying() {
    if (!videoPlaying()) {
        return;
    }
    // videoPlaying has just returned true, which proves that player and controller exist; no
    // second check is needed.
    services_.tasks->start(videoPlayer_->controller()->pause());
    cancelControlsHideTimer();
    // With the hide timer cancelled, the controls stay up while the video is paused, leaving the
    // play button within reach.
    showControls_ = true;
    rebuild();
}

void MachineExamWeaknessWordPractice::changeControlsVisibility() {
    showControls_ = !showControls_;
    // Only a playing video gets the hide delay. Controls opened over a paused video stay until the
    // next click.
    if (showControls_ && videoPlaying()) {
        startControlsHideTimer();
    } else {
        cancelControlsHideTimer();
    }
    rebuild();
}

void MachineExamWeaknessWordPractice::togglePlay() {
    MiniController* controller = videoPlayer_ ? videoPlayer_->controller() : nullptr;
    if (!controller) {
        return;
    }
    if (controller->value().isPlaying) {
        services_.tasks->start(controller->pause());
        cancelControlsHideTimer();
    } else {
        services_.tasks->start(controller->play());
        startControlsHideTimer();
    }
    // Play and pause run as tasks and may take effect after this call; the button picture then
    // follows at the next refresh tick.
    rebuild();
}

QWidget* MachineExamWeaknessWordPractice::buildUI() {
    stage_ = new QWidget();
    stage_->setObjectName(QStringLiteral("weakSoundStage"));
    // The filter catches resizes, which call layoutStage, and clicks. layoutStage uses the bands
    // and the button unchecked, so the stage must not be resized before they exist.
    stage_->installEventFilter(this);
    // Without letters there is no video, so the page never counts as initialised and the play
    // button and bottom panel stay hidden.
    if (!letters_.isEmpty()) {
        videoPlayer_ =
            new WeaknessWordPracticeVideoPlayer(videoPathOf(currentWord()), stage_, media_);
        videoPlayer_->setObjectName(QStringLiteral("weakSoundVideo"));
    }
    // Creates the parts rebuild touches without a check, so it has to run first.
    videoPlayerController();
    rebuild();
    return stage_;
}

QWidget* MachineExamWeaknessWordPractice::videoPlayerController() {
    BoxDecoration band;
    band.gradient = LinearGradient{{0, 0}, {0, 1}, {QColor(0, 0, 0, 150), QColor(0, 0, 0, 0)}};
    auto* top = new DecoratedBox(band, stage_);
    topBand_ = top;
    auto* row = new QHBoxLayout(top);
    row->setContentsMargins(setWidthPx(6), setWidthPx(8), setWidthPx(16), setWidthPx(8));
    row->setSpacing(0);
    auto* back = new QWidget();
    auto* backRow = new QHBoxLayout(back);
    backRow->setContentsMargins(0, 0, 0, 0);
    backRow->setSpacing(setWidthPx(4));
    backRow->addWidget(new ImageItem(QStringLiteral("assets/image/rkl/actionbar_ic_back_white.png"),
                                     setWidth(30), setWidth(30)));
    backRow->addWidget(new CustomText(QStringLiteral("薄弱发音"),
                                      font_config::textStyle(font_config::kBoldWeight, 17),
                                      QColor(Qt::white)));
    QWidget* backControl = ActionX::onClick(back, [] { ones().back(); });
    backControl->setObjectName(QStringLiteral("weakSoundBack"));
    row->addWidget(backControl);
    row->addStretch(1);

    playPicture_ =
        new ImageItem(QStringLiteral("assets/image/compare_course/fullcourse_ic_play.png"),
                      setWidth(64), setWidth(64));
    QPointer<MachineExamWeaknessWordPractice> self(this);
    playButton_ = ActionX::onClick(playPicture_, [self] {
        if (self) {
            self->togglePlay();
        }
    });
    // The click wrapper is put straight on the stage, which has no layout; layoutStage gives it
    // its place.
    playButton_->setParent(stage_);
    playButton_->setObjectName(QStringLiteral("weakSoundPlay"));

    bottomPanel_ = fullScreenBottomCourse();
    bottomPanel_->setParent(stage_);
    return top;
}

QWidget* MachineExamWeaknessWordPractice::fullScreenBottomCourse() {
    BoxDecoration ground;
    ground.gradient = LinearGradient{{0, 0}, {0, 1}, {QColor(0, 0, 0, 0), QColor(0, 0, 0, 190)}};
    auto* panel = new DecoratedBox(ground);
    panel->setObjectName(QStringLiteral("weakSoundPanel"));
    auto* column = new QVBoxLayout(panel);
    column->setContentsMargins(setWidthPx(16), setWidthPx(24), setWidthPx(16), setWidthPx(12));
    column->setSpacing(setWidthPx(12));
    auto* tabRow = new QHBoxLayout();
    tabRow->setSpacing(setWidthPx(10));
    tabRow->addStretch(1);
    QPointer<MachineExamWeaknessWordPractice> self(this);
    // Tabs are appended in the order of letters_, and rebuild relies on a tab's position being its
    // letter's index. Nothing clears tabs_, so the panel should be built once per page.
    for (int index = 0; index < letters_.size(); ++index) {
        auto* tab = new DecoratedBox();
        auto* inside = new QHBoxLayout(tab);
        inside->setContentsMargins(setWidthPx(14), setWidthPx(4), setWidthPx(14), setWidthPx(4));
        auto* label = new QLabel(letters_[index]);
        label->setObjectName(QStringLiteral("weakSoundTabLabel"));
        inside->addWidget(label);
        // The index is captured by value: each tab keeps its own number after the loop has moved
        // on.
        QWidget* control = onCustomClick(tab, [self, index] {
            if (self) {
                self->selectTab(index);
            }
        });
        control->setObjectName(QStringLiteral("weakSoundTab%1").arg(index));
        tabs_.push_back(tab);
        tabRow->addWidget(control);
    }
    tabRow->addStretch(1);
    column->addLayout(tabRow);
    if (!letters_.isEmpty()) {
        CompareAudioPlayer::Fields fields;
        fields.correctAudioPath = audioPathOf(currentWord());
        // Links the two players in one direction: starting a recording pauses the video through
        // pauseVideoIfPlaying.
        fields.onPlay = [self] {
            if (self) {
                self->pauseVideoIfPlaying();
            }
        };
        compareAudioPlayer_ = new CompareAudioPlayer(std::move(fields), services_, media_);
        compareAudioPlayer_->setObjectName(QStringLiteral("weakSoundCompare"));
        column->addWidget(compareAudioPlayer_);
    }
    column->addWidget(seekBar());
    return panel;
}

QWidget* MachineExamWeaknessWordPractice::seekBar() {
    auto* row = new QWidget();
    seekRow_ = row;
    auto* line = new QHBoxLayout(row);
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(setWidthPx(8));
    positionLabel_ = weakSoundTimeLabel();
    lengthLabel_ = weakSoundTimeLabel();
    seekSlider_ = new SeekSlider;
    seekSlider_->setObjectName(QStringLiteral("weakSoundSeek"));
    QPointer<MachineExamWeaknessWordPractice> self(this);
    // Seeks when the thumb is let go, not while it moves, so one drag sends a single seek to the
    // slider's final value in milliseconds.
    connect(seekSlider_, &QSlider::sliderReleased, this, [self] {
        MiniController* controller =
            self && self->videoPlayer_ ? self->videoPlayer_->controller() : nullptr;
        if (controller) {
            controller->seekTo(self->seekSlider_->value());
        }
    });
    line->addWidget(positionLabel_);
    line->addWidget(seekSlider_, 1);
    line->addWidget(lengthLabel_);
    return row;
}

void MachineExamWeaknessWordPractice::rebuild() {
    // Timer ticks can arrive before buildUI, when none of the widgets below exist.
    if (!stage_) {
        return;
    }
    const bool initialized = videoInitialized();
    const bool playing = videoPlaying();
    playPicture_->setSource(
        playing ? QStringLiteral("assets/image/compare_course/fullcourse_ic_pause.png")
                : QStringLiteral("assets/image/compare_course/fullcourse_ic_play.png"));
    playButton_->setVisible(showControls_ && initialized);
    // The panel depends on the video alone, while the seek row inside it also follows the
    // controls. Hiding the controls therefore leaves the tabs and the compare player usable.
    bottomPanel_->setVisible(initialized);
    seekRow_->setVisible(showControls_);
    for (size_t index = 0; index < tabs_.size(); ++index) {
        const bool selected = static_cast<int>(index) == currentIndex_;
        BoxDecoration look;
        // An unselected tab keeps a border of the same width but transparent, so selecting it
        // changes colours and not measurements.
        look.borderColor = selected ? QColor::fromRgba(kWeakSoundAccent) : QColor(Qt::transparent);
        look.borderWidth = 1;
        look.borderRadius = BorderRadius::circular(setWidth(14));
        look.color = QColor(0, 0, 0, 90);
        auto* tab = qobject_cast<DecoratedBox*>(tabs_[index].data());
        tab->setDecoration(look);
        tab->findChild<QLabel*>()->setStyleSheet(
            QStringLiteral("color:%1;font-size:%2px;font-weight:bold;")
                .arg(selected ? QColor::fromRgba(kWeakSoundAccent).name() : QStringLiteral("white"))
                .arg(setWidthPx(15)));
    }
    if (MiniController* controller = videoPlayer_ ? videoPlayer_->controller() : nullptr) {
        const VideoPlayerValue& value = controller->value();
        // While the thumb is held, refreshes leave the slider alone; otherwise the next tick would
        // pull it back to the playing position.
        if (!seekSlider_->isSliderDown()) {
            // The range goes first because a slider clips its value to it: with an old maximum of
            // 3000, a position of 5000 would land at 3000. An int holds about 24 days of
            // milliseconds, far more than a clip needs.
            seekSlider_->setRange(0, static_cast<int>(value.duration));
            seekSlider_->setValue(static_cast<int>(value.position));
        }
        positionLabel_->setText(weakSoundTime(value.position));
        lengthLabel_->setText(weakSoundTime(value.duration));
    }
    // Comes last because showing or hiding the seek row changes the panel's preferred height,
    // which the layout reads.
    layoutStage();
}

void MachineExamWeaknessWordPractice::layoutStage() {
    const int width = stage_->width();
    const int height = stage_->height();
    if (videoPlayer_) {
        // Portrait, as high as the screen; a narrow screen crops its sides.
        const int videoWidth = height * 9 / 16;
        // On a stage of 400 by 800 the video is 450 wide and starts at -25, so 25 pixels are cut
        // off on either side. On one 1000 wide it starts at 275, with empty bands beside it.
        videoPlayer_->setGeometry((width - videoWidth) / 2, 0, videoWidth, height);
        // Stacking is set again on each pass: the video at the bottom, then the top band, the play
        // button and the panel, where a later raise lies above an earlier one.
        videoPlayer_->lower();
    }
    topBand_->setGeometry(0, 0, width, setWidthPx(60));
    topBand_->raise();
    const QSize button = playButton_->sizeHint();
    playButton_->setGeometry((width - button.width()) / 2, (height - button.height()) / 2,
                             button.width(), button.height());
    playButton_->raise();
    // The panel takes its preferred height and is anchored to the bottom edge, so it grows
    // upwards.
    const int panelHeight = bottomPanel_->sizeHint().height();
    bottomPanel_->setGeometry(0, height - panelHeight, width, panelHeight);
    bottomPanel_->raise();
}

bool MachineExamWeaknessWordPractice::eventFilter(QObject* watched, QEvent* event) {
    if (watched == stage_) {
        // Child positions are worked out from the stage's size, so each resize has to place them
        // again.
        if (event->type() == QEvent::Resize) {
            layoutStage();
        } else if (event->type() == QEvent::MouseButtonRelease &&
                   static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
            changeControlsVisibility();
        }
    }
    // The event is not swallowed here; the base class decides whether it goes on to the stage.
    return BasePageStateFit::eventFilter(watched, event);
}
