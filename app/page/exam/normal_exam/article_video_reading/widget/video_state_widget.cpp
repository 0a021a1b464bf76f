/*
 * Lays loading, error, buffering and completed layers over the video according to the player's
 * latest value. A listener on the reading notifier leads to rebuild, which follows the current
 * controller; that controller's value changes lead to showValue, which decides which layers exist
 * and then stacks them. Reaching the end also pauses the video and marks it completed through the
 * notifier. The replay, test and next buttons of the completed panel call back into the notifier,
 * and the panel goes when a later value is no longer at the end.
 */
#include "page/exam/normal_exam/article_video_reading/widget/video_state_widget.h"

#include <utility>

#include <QDebug>
#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

#include "base/base_page_state_fit.h"
#include "config/font_config.h"
#include "config/size_extension.h"
#include "framework/global_providers.h"
#include "framework/task_set.h"
#include "lib_base/click/custom_click.h"
#include "lib_base/widgets/base_loading_animation.h"
#include "lib_base/widgets/decorated_box.h"
#include "lib_base/widgets/image_item.h"
#include "lib_base/widgets/progress_ring.h"
#include "page/exam/normal_exam/article_reading/article_reading_provider.h"
#include "page/exam/normal_exam/article_reading/article_video_bottom_review_sheet.h"
#include "service/online_args/online_param_provider.h"
#include "theme/kx_theme.h"
#include "widget/text/custom_text.h"

using SizeExtension::setWidth;
using SizeExtension::setWidthPx;
using std::chrono::milliseconds;

namespace {

constexpr int64_t kVswShortArticle = 2;
constexpr milliseconds kVswLastSecond{1000};
constexpr milliseconds kVsw400Margin{100};
constexpr QRgb kVswDarkGround = 0xFF1F2526;
constexpr QRgb kVswCompletedGround = 0x80000000;
constexpr QRgb kVswWhite = 0xFFFFFFFF;
constexpr qreal kVswRingDiameter = 36;
constexpr qreal kVswRingStroke = 4;
// Below the ring, so that its centre lies 150 units above the screen's centre.
constexpr qreal kVswRingMarginBelow = 300;
constexpr qreal kVswCompletedTopGap = 169;
constexpr qreal kVswCompletedSpacing = 12;
constexpr qreal kVswBackTop = 40;
constexpr qreal kVswBackStripHeight = 44;
constexpr qreal kVswButtonWidth = 120;
constexpr qreal kVswButtonHeight = 40;

const QStringList kVswLoadingFrames{
    QStringLiteral("assets/image/pronunciation_table/pcloading1@3x.png"),
    QStringLiteral("assets/image/pronunciation_table/pcloading2@3x.png"),
    QStringLiteral("assets/image/pronunciation_table/pcloading3@3x.png")};

// A widget may be painted only during its paintEvent, so call this from there. The temporary
// painter ends with the statement.
void fillDark(QWidget& widget) {
    QPainter(&widget).fillRect(widget.rect(), QColor::fromRgba(kVswDarkGround));
}

CustomText* vswText(const QString& text, qreal size, int weight = font_config::kNormalWeight,
                    QRgb color = kVswWhite) {
    return CustomText::styled(text, weight, size, color);
}

// A white box with rounded ends: an icon and a label.
QWidget* completedChoice(const QString& image, const QString& label, std::function<void()> onTap) {
    BoxDecoration white;
    white.color = Qt::white;
    // Half the height makes the ends full half circles: 20 units for a height of 40.
    white.borderRadius = BorderRadius::circular(setWidth(kVswButtonHeight) / 2);
    auto* box = new DecoratedBox(white);
    box->setFixedSize(setWidthPx(kVswButtonWidth), setWidthPx(kVswButtonHeight));
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(0, 0, 0, 0);
    // This stretch and the one at the end keep icon and label together in the middle.
    row->addStretch(1);
    row->addWidget(new ImageItem(image, setWidth(24), setWidth(24)), 0, Qt::AlignVCenter);
    row->addWidget(vswText(label, 14, font_config::kMediumWeight, KXTheme::kBaseTextColor), 0,
                   Qt::AlignVCenter);
    row->addStretch(1);
    CustomClickOptions rounded;
    // The click area gets the same radius as the box.
    rounded.borderRadius = setWidth(kVswButtonHeight) / 2;
    return onCustomClick(box, std::move(onTap), rounded);
}

}  // namespace

// At position 0 the answer is no: a player without a length would otherwise have 0 ms left and
// count as finished. With is400More the mark counts instead of the duration: for a mark at 30,000
// ms, position 29,900 ends the video and 29,899 does not. Otherwise less than a second must be
// left: of 60,000 ms, 59,001 ends it and 59,000 does not. A non-zero loopEndTime rules this second
// case out, so a loop near the end does not complete the video.
bool videoStateReachedEnd(milliseconds position, milliseconds duration, bool is400More,
                          milliseconds word400Timestamp, milliseconds loopEndTime) {
    if (position.count() <= 0) {
        return false;
    }
    if (is400More) {
        return word400Timestamp - position <= kVsw400Margin;
    }
    return loopEndTime.count() == 0 && duration - position < kVswLastSecond;
}

// --- loading and error

VideoStateInitLoadingWidget::VideoStateInitLoadingWidget(QWidget* parent, DelayScheduler* scheduler)
    : QWidget(parent) {
    auto* column = new QVBoxLayout(this);
    // Equal stretches above and below centre the three items vertically.
    column->addStretch(1);
    column->addWidget(
        new ImageItem(QStringLiteral("assets/image/pronunciation_table/course_img_logo@3x.png"),
                      setWidth(202), setWidth(24)),
        0, Qt::AlignHCenter);
    BaseLoadingAnimation::Options look;
    look.intervalMs = 150;
    look.width = setWidth(40);
    look.height = setWidth(16);
    column->addWidget(new BaseLoadingAnimation(kVswLoadingFrames, look, scheduler), 0,
                      Qt::AlignHCenter);
    column->addWidget(vswText(QStringLiteral("课程即将开始..."), 14), 0, Qt::AlignHCenter);
    column->addStretch(1);
}

void VideoStateInitLoadingWidget::paintEvent(QPaintEvent*) {
    fillDark(*this);
}

VideoStateErrorWidget::VideoStateErrorWidget(QWidget* parent) : QWidget(parent) {
    auto* column = new QVBoxLayout(this);
    column->addWidget(vswText(QStringLiteral("加载失败，请检查网络设置"), 14), 0, Qt::AlignCenter);
}

void VideoStateErrorWidget::paintEvent(QPaintEvent*) {
    fillDark(*this);
}

// --- the completed panel

VideoStateCompletedWidget::VideoStateCompletedWidget(SpUtil& preferences,
                                                     std::function<void()> onReplay,
                                                     std::function<void()> onTest,
                                                     std::function<void()> onNext, QString title,
                                                     QWidget* parent)
    : QWidget(parent),
      preferences_(preferences),
      remote_(globalProvider().read(onlineParamProvider)) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, setWidthPx(kVswCompletedTopGap), 0, 0);
    column->setSpacing(setWidthPx(kVswCompletedSpacing));
    column->addWidget(
        new ImageItem(QStringLiteral("assets/image/compare_course/popup_ic_achieve.png"),
                      setWidth(48), setWidth(48)),
        0, Qt::AlignHCenter);
    column->addWidget(vswText(QStringLiteral("恭喜完成"), 18), 0, Qt::AlignHCenter);
    column->addWidget(vswText(title, 22, font_config::kMediumWeight), 0, Qt::AlignHCenter);

    auto* replay = new QWidget;
    auto* replayColumn = new QVBoxLayout(replay);
    replayColumn->setContentsMargins(0, 0, 0, 0);
    replayColumn->addWidget(
        new ImageItem(QStringLiteral("assets/image/train/trainpopup_ic_reset.png"), setWidth(48),
                      setWidth(48)),
        0, Qt::AlignHCenter);
    replayColumn->addWidget(vswText(QStringLiteral("重新播放"), 14), 0, Qt::AlignHCenter);
    replayButton_ = onCustomClick(replay, std::move(onReplay));
    replayButton_->setObjectName(QStringLiteral("replayButton"));
    column->addWidget(replayButton_, 0, Qt::AlignHCenter);
    column->addWidget(vswText(QStringLiteral("下面检验一下学习成果吧"), 14), 0, Qt::AlignHCenter);

    auto* choices = new QHBoxLayout;
    testButton_ = completedChoice(
        QStringLiteral("assets/image/normal_exam/video_article/trainpopup_ic_coursread_black.png"),
        QStringLiteral("成果测试"), std::move(onTest));
    testButton_->setObjectName(QStringLiteral("completedTestButton"));
    nextButton_ = completedChoice(
        QStringLiteral("assets/image/normal_exam/video_article/trainpopup_ic_coursenext_black.png"),
        QStringLiteral("继续下一篇"), std::move(onNext));
    nextButton_->setObjectName(QStringLiteral("nextButton"));
    // Evenly spaced: equal room before, between and after.
    choices->addStretch(1);
    choices->addWidget(testButton_);
    choices->addStretch(1);
    choices->addWidget(nextButton_);
    choices->addStretch(1);
    // The row had no parent when the buttons were added; joining the column makes them children of
    // this widget.
    column->addLayout(choices);
    column->addStretch(1);

    // Placed by hand outside the column, so the back button neither shifts nor follows the centred
    // content; raise puts it on top.
    auto* strip = new QWidget(this);
    strip->setGeometry(0, setWidthPx(kVswBackTop), setWidthPx(kVswBackStripHeight),
                       setWidthPx(kVswBackStripHeight));
    auto* stripRow = new QHBoxLayout(strip);
    stripRow->setContentsMargins(0, 0, 0, 0);
    // The panel is deleted when its layer goes, so the callback checks that it still exists.
    QPointer<VideoStateCompletedWidget> self(this);
    backButton_ = backWidget(true, false, [self] {
        if (self) {
            self->onBack();
        }
    });
    backButton_->setObjectName(QStringLiteral("completedBackButton"));
    stripRow->addWidget(backButton_, 0, Qt::AlignLeft | Qt::AlignVCenter);
    strip->raise();
}

void VideoStateCompletedWidget::paintEvent(QPaintEvent*) {
    // Half transparent, unlike the dark layers, so what lies beneath shows through.
    QPainter(this).fillRect(rect(), QColor::fromRgba(kVswCompletedGround));
}

// The review is asked for on each leave until the learner has given one; the sheet leaves the
// page when it closes.
void VideoStateCompletedWidget::onBack() {
    // The course is read at the tap, so it is the one current at that moment, not at construction.
    ArticleVideoBottomReviewSheet::leaveOfferingReview(
        this, preferences_, remote_.open_article_practice_evaluate,
        globalProvider().readNotifier(articleReadingProvider).state().currentCourseId());
}

// --- the layer

VideoStateWidget::VideoStateWidget(TaskSet& tasks, SpUtil& preferences, QWidget* parent)
    : QWidget(parent),
      tasks_(tasks),
      preferences_(preferences),
      reading_(globalProvider().readNotifier(articleReadingProvider)) {
    // Other changes of the model are ignored here; the handle is kept so that the destructor can
    // take the listener off.
    listener_ = reading_.addListener(
        [this](const ArticleReadingModel& previous, const ArticleReadingModel& next) {
            if (previous.isVideoInitialized != next.isVideoInitialized ||
                previous.is400More != next.is400More ||
                previous.sentenceIndexInArticle != next.sentenceIndexInArticle) {
                rebuild();
            }
        });
    // The listener reports only later changes, so a video that is already initialized is picked up
    // here.
    rebuild();
}

VideoStateWidget::~VideoStateWidget() {
    // The listener captures this, so it must not outlast the widget.
    reading_.removeListener(listener_);
}

void VideoStateWidget::rebuild() {
    const bool initialized = reading_.state().isVideoInitialized;
    qDebug().noquote() << QStringLiteral("------------- isVideoInitialized:") +
                              (initialized ? QStringLiteral("true") : QStringLiteral("false"));
    // Before initialization there is no controller to follow, and showValue gets no value. On a
    // change the old connection goes first; otherwise signals of the old player would still
    // trigger updates from the new one.
    MiniController* now = initialized ? reading_.videoPlayerController() : nullptr;
    if (now != controller_) {
        disconnect(valueListener_);
        controller_ = now;
        if (now) {
            valueListener_ = connect(now, &MiniController::valueChanged, this,
                                     [this] { showValue(controller_->value()); });
        }
    }
    // Runs even when the controller is the same, since is400More alone can change whether the end
    // is reached.
    showValue(controller_ ? std::optional<VideoPlayerValue>(controller_->value()) : std::nullopt);
}

bool VideoStateWidget::reachedEnd(const VideoPlayerValue& value) const {
    return videoStateReachedEnd(milliseconds(value.position), milliseconds(value.duration),
                                reading_.state().is400More, reading_.word400Timestamp(),
                                reading_.loopEndTime());
}

namespace {

// Keeps `layer` while `wanted`, making it with `make` when missing; a layer that goes leaves
// after the current event, which may be a tap on it.
template <class Layer, class Make>
void keepLayer(QPointer<Layer>& layer, bool wanted, Make make) {
    // The maker runs only when the layer is missing, so an existing layer keeps what it was built
    // with, such as the title of the completed panel.
    if (wanted && !layer) {
        layer = make();
    } else if (!wanted && layer) {
        // Hiding takes it off the screen at once; clearing the pointer lets a new layer be built
        // even before the old one is deleted.
        layer->hide();
        layer->deleteLater();
        layer = nullptr;
    }
}

QWidget* makeBufferingRing() {
    auto* box = new QWidget;
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, setWidthPx(kVswRingMarginBelow));
    column->addWidget(new ProgressRing(kVswRingDiameter, kVswRingStroke, Qt::white), 0,
                      Qt::AlignCenter);
    return box;
}

}  // namespace

void VideoStateWidget::showValue(const std::optional<VideoPlayerValue>& value) {
    // Without a value only the loading layer is wanted. The end is judged once per value and the
    // same answer drives the pause and the panel; once a value is no longer at the end, as after a
    // jump back, the panel is taken away.
    const bool ended = value && reachedEnd(*value);
    if (ended) {
        // Repeated for each value that arrives while at the end.
        reading_.pauseVideo();
        reading_.setVideoCompleted();
    }
    keepLayer(loading_, !value || !value->isInitialized,
              [this] { return new VideoStateInitLoadingWidget(this); });
    keepLayer(error_, value && value->errorDescription.has_value(),
              [this] { return new VideoStateErrorWidget(this); });
    keepLayer(ring_, value && value->isBuffering, [this] {
        QWidget* ring = makeBufferingRing();
        // setParent leaves the ring hidden; placeLayers shows it.
        ring->setParent(this);
        return ring;
    });
    keepLayer(completed_, ended, [this] { return buildCompleted(); });
    placeLayers();
    // With only the ring or nothing on show, taps pass through to the widgets beneath; the other
    // layers catch them.
    setAttribute(Qt::WA_TransparentForMouseEvents, !loading_ && !error_ && !completed_);
}

VideoStateCompletedWidget* VideoStateWidget::buildCompleted() {
    const QString title = reading_.state().currentContentName();
    // Each button checks that this widget still exists before using reading_ or tasks_.
    QPointer<VideoStateWidget> self(this);
    return new VideoStateCompletedWidget(
        preferences_,
        [self] {
            if (self) {
                self->reading_.rePlayVideo();
            }
        },
        [self] {
            if (self) {
                self->reading_.pauseVideo();
                self->tasks_.start(self->reading_.goTest(kVswShortArticle));
            }
        },
        [self] {
            if (self) {
                self->tasks_.start(self->reading_.nextChapter2Video());
            }
        },
        title, this);
}

void VideoStateWidget::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // The layers are in no layout, so their size has to follow here.
    placeLayers();
}

// A full-size stack, from the bottom: loading, error, buffering, completed.
void VideoStateWidget::placeLayers() {
    for (QWidget* layer : {static_cast<QWidget*>(loading_), static_cast<QWidget*>(error_),
                           static_cast<QWidget*>(ring_), static_cast<QWidget*>(completed_)}) {
        if (layer) {
            layer->setGeometry(rect());
            // A child made after its parent became visible stays hidden until shown.
            layer->show();
            // Raising in list order leaves the last one on top, so the completed panel covers a
            // ring that is still there.
            layer->raise();
        }
    }
}
