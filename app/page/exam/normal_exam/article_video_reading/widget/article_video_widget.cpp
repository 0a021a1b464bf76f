/*
 * Shows the video of the follow-reading screen and, in a second widget, the controls over it, both
 * driven by the shared reading state. The video widget keeps its player centred at 9 : 16 and
 * passes on a changed address. The controls layer throws its parts away and builds them again when
 * one of a few state fields changes, then attaches to the current video controller, whose value
 * changes update the picture, label and seek bar in place. Taps travel the other way: buttons,
 * seek bar and single taps call the reading state, whose change comes back through the listener.
 * Both widgets remove their listeners on destruction.
 */
#include "page/exam/normal_exam/article_video_reading/widget/article_video_widget.h"
#include "page/exam/normal_exam/article_video_reading/widget/article_video_panel_colors.h"

#include <chrono>
#include <utility>

#include <QDebug>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>

#include "config/font_config.h"
#include "config/size_config.h"
#include "config/size_extension.h"
#include "framework/global_providers.h"
#include "framework/task_set.h"
#include "lib_base/click/custom_click.h"
#include "lib_base/widgets/decorated_box.h"
#include "lib_base/widgets/image_item.h"
#include "page/exam/normal_exam/article_reading/article_reading_provider.h"
#include "page/exam/normal_exam/article_video_reading/widget/progress_bar.h"
#include "widget/text/custom_text.h"
#include "widget/video_player/article_video_player.h"

using SizeExtension::setWidth;
using SizeExtension::setWidthPx;

namespace {

constexpr int64_t kAvwShortArticle = 2;
constexpr qreal kAvwBigImage = 64;
constexpr qreal kAvwPlayTestGap = 60;
constexpr qreal kAvwSeekBoxHeight = 32;
constexpr qreal kAvwHintLineLength = 44;
constexpr qreal kAvwHintGap = 8;
constexpr qreal kAvwTagHeight = 32;
constexpr qreal kAvwTagPadding = 10;
// The time labels keep the plain text size, unscaled.
constexpr int kAvwTimeLabelPixels = 14;
// The panel's room at `bottom`: the card sits on the top strip (40) and the buttons (64); the
// last 26 are logical pixels.
constexpr qreal kAvwPanelStripHeight = 40;
constexpr qreal kAvwPanelButtonsHeight = 64;
constexpr qreal kAvwPanelBottomPixels = 26;
// Colours are AARRGGBB, so the first byte is the opacity: 0x80 is 128 of 255, about half, and 0x1A
// is 26 of 255, about a tenth. They go through QColor::fromRgba because the plain QColor(QRgb)
// constructor ignores the alpha and would make them opaque.
constexpr QRgb kAvwDimColor = 0x80000000;
constexpr QRgb kAvwSeekBackground = 0x1A000000;
constexpr QRgb kAvwBaseBarColor = 0x33FFFFFF;
constexpr QRgb kAvwProgressBarColor = 0xE62BC5D6;
constexpr QRgb kAvwHintLineColor = 0x80FFFFFF;
constexpr QRgb kAvwWhite = 0xFFFFFFFF;

const QString kAvwPlayingImage =
    QStringLiteral("assets/image/normal_exam/video_article/hearvideo_ic_play_big.png");
const QString kAvwPausedImage =
    QStringLiteral("assets/image/normal_exam/video_article/hearvideo_ic_pause_big.png");
const QString kAvwTestImage =
    QStringLiteral("assets/image/normal_exam/video_article/hearvideo_ic_courstest_big.png");
const QString kAvwQuitImage =
    QStringLiteral("assets/image/normal_exam/video_article/hearvideo_ic_quit_white.png");

// A picture over a caption. `box` holds the other two, which are handed out so that the caller can
// change them later without building the row again.
struct ImageAboveLabel {
    QWidget* box;
    ImageItem* image;
    CustomText* label;
};

// The returned box has no parent yet; the caller has to place it in a layout or wrap it, or
// nothing deletes it.
ImageAboveLabel imageAboveLabel(const QString& image, const QString& label) {
    auto* box = new QWidget;
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto* picture = new ImageItem(image, setWidth(kAvwBigImage), setWidth(kAvwBigImage));
    auto* text = CustomText::styled(label, font_config::kNormalWeight, 16, kAvwWhite);
    column->addWidget(picture, 0, Qt::AlignHCenter);
    column->addWidget(text, 0, Qt::AlignHCenter);
    return {box, picture, text};
}

QWidget* hintLine() {
    auto* line = new QWidget;
    // A fixed one pixel high, so only the length follows the scaling.
    line->setFixedSize(setWidthPx(kAvwHintLineLength), 1);
    // A plain child widget paints no background of its own; without this flag the palette colour
    // set below would not show.
    line->setAutoFillBackground(true);
    QPalette palette = line->palette();
    palette.setColor(QPalette::Window, QColor::fromRgba(kAvwHintLineColor));
    line->setPalette(palette);
    return line;
}

// The fields whose change builds the layer anew.
bool avwLayerChanged(const ArticleReadingModel& previous, const ArticleReadingModel& next) {
    // sentenceHeight counts because bottomRoom() adds it at the bottom position. A field that the
    // build starts to read has to be added here too, or the layer keeps its old look until another
    // listed field changes.
    return previous.panelPosition != next.panelPosition ||
           previous.sentenceHeight != next.sentenceHeight ||
           previous.isVideoInitialized != next.isVideoInitialized ||
           previous.showVideoController != next.showVideoController ||
           previous.followReadingState != next.followReadingState;
}

}  // namespace

// --- the video

ArticleVideoWidget::ArticleVideoWidget(const SpUtil& preferences, QWidget* parent,
                                       MediaEnvironment media)
    : QWidget(parent), reading_(globalProvider().readNotifier(articleReadingProvider)) {
    const QString url = reading_.state().videoUrl;
    qDebug().noquote() << QStringLiteral("------------- videoUrl:") + url;
    player_ = new ArticleVideoPlayer(preferences, url, this, std::move(media));
    listener_ = reading_.addListener(
        // The load writes the address in place before it publishes, so the player's own
        // address is what tells a new one.
        [this](const ArticleReadingModel&, const ArticleReadingModel& next) {
            // The listener hears of state changes of many kinds, so the comparison keeps the
            // player from being handed the address it already has.
            if (player_ && player_->url() != next.videoUrl) {
                qDebug().noquote() << QStringLiteral("------------- videoUrl:") + next.videoUrl;
                player_->setUrl(next.videoUrl);
            }
        });
}

ArticleVideoWidget::~ArticleVideoWidget() {
    // The listener captures a bare `this`, so it must be gone before the widget is.
    reading_.removeListener(listener_);
}

void ArticleVideoWidget::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // No layout manages the player, so its geometry is set by hand on each resize.
    placePlayer();
}

// An upright 9 : 16 frame of the screen's height, centred, wider or taller than this widget
// when the screen is.
void ArticleVideoWidget::placePlayer() {
    if (!player_) {
        return;
    }
    qreal screenHeight = SizeConfig::instance().screenHeight();
    // Unknown before the window has a size: this widget stands in for the screen.
    if (screenHeight <= 0) {
        screenHeight = height();
    }
    // For a screen height of 800 the frame is 800 / 16 * 9 = 450 wide. In a widget 400 wide and
    // 800 high it starts at x = (400 - 450) / 2 = -25, so 25 pixels are cut off on either side.
    const QSize frame(qRound(screenHeight / 16 * 9), qRound(screenHeight));
    player_->setGeometry(
        QRect(QPoint((width() - frame.width()) / 2, (height() - frame.height()) / 2), frame));
}

// --- the controls layer

ArticleVideoControllerWidget::ArticleVideoControllerWidget(TaskSet& tasks, QWidget* parent,
                                                           MediaScheduler* scheduler)
    : QWidget(parent),
      tasks_(tasks),
      reading_(globalProvider().readNotifier(articleReadingProvider)),
      scheduler_(scheduler ? *scheduler : MediaScheduler::system()) {
    column_ = new QVBoxLayout(this);
    column_->setContentsMargins(0, 0, 0, 0);
    column_->setSpacing(0);
    listener_ = reading_.addListener(
        [this](const ArticleReadingModel& previous, const ArticleReadingModel& next) {
            if (avwLayerChanged(previous, next)) {
                rebuild();
            }
        });
    // The listener reports only later changes, so the first build is made here.
    rebuild();
}

ArticleVideoControllerWidget::~ArticleVideoControllerWidget() {
    reading_.removeListener(listener_);
}

// With setWidth leaving numbers as they are, a sentence height of 200 at the bottom position gives
// 200 + 40 + 64 + 26 = 330. At another position with a fraction of 0.6, a screen height of 800
// gives 480 + 60 = 540.
qreal ArticleVideoControllerWidget::bottomRoom(const ArticleReadingModel& model,
                                               qreal screenHeight) {
    if (model.panelPosition == PanelPosition::bottom) {
        return model.sentenceHeight + setWidth(kAvwPanelStripHeight) +
               setWidth(kAvwPanelButtonsHeight) + kAvwPanelBottomPixels;
    }
    // The panel stands its extra units above its share, so the controls end where it begins.
    return screenHeight * panelHeightFraction(model.panelPosition) +
           setWidth(article_video_panel::kPanelExtraHeight);
}

// True in any follow-reading state, whatever the step. paintEvent() reads it from the live state,
// so a change needs a repaint, which rebuild() requests.
bool ArticleVideoControllerWidget::isDimmed() const {
    return reading_.state().followReadingState != FollowReadingState::none;
}

// Empty while the play row is not built, as during follow reading.
QString ArticleVideoControllerWidget::playLabel() const {
    return playLabel_ ? playLabel_->span().text : QString();
}

QString ArticleVideoControllerWidget::playImage() const {
    return playImage_ ? playImage_->source() : QString();
}

void ArticleVideoControllerWidget::rebuild() {
    const ArticleReadingModel& model = reading_.state();
    // A tap on an old part may be what changed the state: the part goes after its event.
    if (content_) {
        // Hidden at once because deleteLater() leaves the old content alive until the event loop
        // runs, and a layout gives hidden widgets no room. Otherwise old and new content would
        // share the layer for a moment.
        content_->hide();
        content_->deleteLater();
    }
    // The old parts still exist at this point, so the QPointers would not clear themselves. Left
    // set, they would let showValue() write to parts on their way out, and the accessors would
    // report views no longer shown.
    content_ = nullptr;
    playButton_ = nullptr;
    playImage_ = nullptr;
    playLabel_ = nullptr;
    testButton_ = nullptr;
    seekBar_ = nullptr;
    hintRow_ = nullptr;
    exitTag_ = nullptr;
    roomSpacer_ = nullptr;
    // The shade is painted by this widget itself, not by a child, so replacing the children alone
    // would not refresh it.
    update();

    const bool atTop = model.panelPosition == PanelPosition::top;
    // At the top position the layer is empty and lets the mouse through to what lies beneath. The
    // attribute is set on each build, so leaving the top position turns taps on again.
    setAttribute(Qt::WA_TransparentForMouseEvents, atTop);
    if (atTop) {
        // Still called with nothing to show: it lets go of the controller, so value changes no
        // longer reach the layer.
        followController();
        return;
    }
    content_ = new QWidget;
    auto* column = new QVBoxLayout(content_);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    // The controls area takes all the stretch and the spacer below has a fixed height, so the
    // controls end right above the room kept for the panel.
    column->addWidget(buildControlsArea(model), 1);
    roomSpacer_ = new QWidget;
    roomSpacer_->setFixedHeight(qRound(bottomRoom(model, SizeConfig::instance().screenHeight())));
    column->addWidget(roomSpacer_);
    column_->addWidget(content_);
    // Runs last, since it fills the parts just built with the controller's present value.
    followController();
}

// Picks one of four contents, in this order: nothing before the video is initialized, the exit tag
// during follow reading, the play row and seek bar while the controls are shown, else the swipe
// hint. Follow reading is tested before showVideoController, so the exit tag shows whatever that
// flag says.
QWidget* ArticleVideoControllerWidget::buildControlsArea(const ArticleReadingModel& model) {
    auto* area = new QWidget;
    auto* column = new QVBoxLayout(area);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    // Pushes whatever follows to the lower end of the area.
    column->addStretch(1);
    if (!model.isVideoInitialized) {
        return area;
    }
    const bool following = model.followReadingState != FollowReadingState::none;
    if (following) {
        exitTag_ = buildExitTag();
        column->addWidget(exitTag_, 0, Qt::AlignRight);
        return area;
    }
    if (model.showVideoController) {
        column->addWidget(buildPlayRow(), 0, Qt::AlignHCenter);
        column->addWidget(buildSeekBar());
        return area;
    }
    hintRow_ = new QWidget;
    auto* row = new QHBoxLayout(hintRow_);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(setWidthPx(kAvwHintGap));
    row->addWidget(hintLine(), 0, Qt::AlignVCenter);
    row->addWidget(CustomText::styled(QStringLiteral("上下滑动切换学习模式"),
                                      font_config::kNormalWeight, 12, kAvwWhite));
    row->addWidget(hintLine(), 0, Qt::AlignVCenter);
    column->addWidget(hintRow_, 0, Qt::AlignHCenter);
    return area;
}

QWidget* ArticleVideoControllerWidget::buildPlayRow() {
    auto* row = new QWidget;
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(setWidthPx(kAvwPlayTestGap));

    // Without a controller the button has no picture yet.
    const ImageAboveLabel play = imageAboveLabel(QString(), QStringLiteral("立即播放"));
    playImage_ = play.image;
    playLabel_ = play.label;
    // The click handlers hold a guarded pointer and check it, so a click that arrives after the
    // layer is gone does nothing.
    QPointer<ArticleVideoControllerWidget> self(this);
    playButton_ = onCustomClick(play.box, [self] {
        if (self) {
            self->reading_.toggleVideoPlay();
        }
    });
    playButton_->setObjectName(QStringLiteral("playButton"));
    layout->addWidget(playButton_);

    const ImageAboveLabel test = imageAboveLabel(kAvwTestImage, QStringLiteral("立即测试"));
    testButton_ = onCustomClick(test.box, [self] {
        if (self) {
            // goTest() yields a task that is handed to the task set, so the click handler returns
            // without waiting for it.
            self->tasks_.start(self->reading_.goTest(kAvwShortArticle));
        }
    });
    testButton_->setObjectName(QStringLiteral("testButton"));
    layout->addWidget(testButton_);
    return row;
}

QWidget* ArticleVideoControllerWidget::buildSeekBar() {
    BoxDecoration faint;
    faint.color = QColor::fromRgba(kAvwSeekBackground);
    auto* box = new DecoratedBox(faint);
    box->setFixedHeight(setWidthPx(kAvwSeekBoxHeight));
    auto* layout = new QHBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    seekBar_ = new ProgressBar;
    seekBar_->setBarHeight(setWidth(2.5));
    seekBar_->setBaseBarColor(QColor::fromRgba(kAvwBaseBarColor));
    seekBar_->setProgressBarColor(QColor::fromRgba(kAvwProgressBarColor));
    QFont labels = seekBar_->font();
    labels.setPixelSize(kAvwTimeLabelPixels);
    seekBar_->setTimeLabelTextStyle(ProgressBarLabelStyle{labels, Qt::white});
    QPointer<ArticleVideoControllerWidget> self(this);
    // The controller is looked up at the time of the seek, not captured at build time, so the seek
    // goes to the current one. Without a controller it is dropped.
    seekBar_->setOnSeek([self](ProgressBar::Duration time) {
        if (!self) {
            return;
        }
        if (MiniController* video = self->reading_.videoPlayerController()) {
            video->seekTo(time.count());
        }
    });
    layout->addWidget(seekBar_);
    return box;
}

QWidget* ArticleVideoControllerWidget::buildExitTag() {
    auto* tag = new QWidget;
    tag->setFixedHeight(setWidthPx(kAvwTagHeight));
    auto* row = new QHBoxLayout(tag);
    row->setContentsMargins(setWidthPx(kAvwTagPadding), 0, setWidthPx(kAvwTagPadding), 0);
    row->setSpacing(0);
    row->addWidget(new ImageItem(kAvwQuitImage, setWidth(24), setWidth(24)), 0, Qt::AlignVCenter);
    row->addWidget(
        CustomText::styled(QStringLiteral("退出跟读"), font_config::kNormalWeight, 12, kAvwWhite),
        0, Qt::AlignVCenter);
    CustomClickOptions rounded;
    rounded.borderRadius = setWidth(kAvwTagHeight) / 2;
    rounded.enableSplashColor = true;
    QPointer<ArticleVideoControllerWidget> self(this);
    QWidget* button = onCustomClick(
        tag,
        [self] {
            if (self) {
                self->reading_.exitFollowReading();
            }
        },
        rounded);
    button->setObjectName(QStringLiteral("exitTag"));
    return button;
}

// Brings the subscription in line with the state. A controller is followed only once the video is
// initialized and the panel is not at the top; otherwise the layer follows none. Called at the end
// of each rebuild.
void ArticleVideoControllerWidget::followController() {
    const ArticleReadingModel& model = reading_.state();
    MiniController* now = model.isVideoInitialized && model.panelPosition != PanelPosition::top
                              ? reading_.videoPlayerController()
                              : nullptr;
    if (now != controller_) {
        // The old connection goes first, so that one controller at a time feeds the layer and the
        // lambda below can read `controller_` as the sender. On the first call the connection is
        // empty and disconnecting it has no effect.
        disconnect(valueListener_);
        controller_ = now;
        if (now) {
            valueListener_ = connect(now, &MiniController::valueChanged, this,
                                     [this] { showValue(controller_->value()); });
        }
    }
    // Needed even when the controller stayed the same: a rebuild has just made new parts that have
    // not seen any value yet, and a paused video may not send one soon.
    showValue(controller_ ? std::optional<VideoPlayerValue>(controller_->value()) : std::nullopt);
}

// Runs on each value change, so it updates the existing parts and skips those not built. Without a
// value the picture is empty, the label offers to play, and position and total are 0.
void ArticleVideoControllerWidget::showValue(const std::optional<VideoPlayerValue>& value) {
    if (playImage_ && playLabel_) {
        const bool playing = value && value->isPlaying;
        const QString image = !value ? QString() : playing ? kAvwPlayingImage : kAvwPausedImage;
        // Position updates arrive while picture and label stay the same; comparing first avoids
        // setting them again each time.
        if (playImage_->source() != image) {
            playImage_->setSource(image);
        }
        const QString label = playing ? QStringLiteral("暂停") : QStringLiteral("立即播放");
        if (playLabel_->span().text != label) {
            // The span is copied and only its text replaced, which keeps the label's style.
            TextSpan span = playLabel_->span();
            span.text = label;
            playLabel_->setSpan(std::move(span));
        }
    }
    if (seekBar_) {
        seekBar_->setTimestamp(reading_.word400Timestamp());
        seekBar_->setShowTimestamp(reading_.isShowEndMark());
        seekBar_->setProgress(std::chrono::milliseconds(value ? value->position : 0));
        seekBar_->setTotal(std::chrono::milliseconds(value ? value->duration : 0));
    }
}

// A widget paints before its children, so the shade lies under the exit tag and does not darken
// it.
void ArticleVideoControllerWidget::paintEvent(QPaintEvent*) {
    if (isDimmed()) {
        QPainter(this).fillRect(rect(), QColor::fromRgba(kAvwDimColor));
    }
}

// A single tap counts once no second one followed within the double-tap time; a double tap is
// taken and does nothing.
void ArticleVideoControllerWidget::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        QWidget::mousePressEvent(event);
        return;
    }
    pressed_ = true;
    // A press while a tap is waiting makes the pair a double tap. Qt sends the second quick press
    // as a double-click event, whose default handler calls this method, so it is counted here too.
    // Raising the generation makes the running wait void.
    if (tapPending_) {
        tapPending_ = false;
        secondTap_ = true;
        ++tapGeneration_;
    }
    event->accept();
}

void ArticleVideoControllerWidget::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton || !pressed_) {
        QWidget::mouseReleaseEvent(event);
        return;
    }
    pressed_ = false;
    event->accept();
    // The exchange stands first so that the mark is cleared on each release, even one outside the
    // widget; otherwise the next tap would be taken for a second one. A release outside counts as
    // no tap.
    if (std::exchange(secondTap_, false) || !rect().contains(event->position().toPoint())) {
        return;
    }
    tapPending_ = true;
    // The wait is not cancelled but outdated by number. Say a tap is released at 0 ms with
    // generation 1, a second press makes it 2, and a third tap released at 250 ms makes it 3. When
    // the first wait ends at 300 ms a tap is pending again, but 1 is not 3, so it does nothing;
    // the third tap counts at 550 ms.
    const uint64_t generation = ++tapGeneration_;
    scheduler_.singleShot(kDoubleTapTimeoutMs, this, [this, generation] {
        if (generation == tapGeneration_ && tapPending_) {
            singleTap();
        }
    });
}

void ArticleVideoControllerWidget::singleTap() {
    // Cleared before the state is told, so the next press starts a new tap instead of completing a
    // double tap with this one.
    tapPending_ = false;
    reading_.toggleControls();
}
