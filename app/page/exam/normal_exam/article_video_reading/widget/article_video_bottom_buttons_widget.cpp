/*
 * Builds the button bar of the follow-reading panel, in a shape chosen from the reading state and
 * the panel's height: a wave while recording, a plain row at the top position, and otherwise a row
 * in which course and follow-reading buttons share one place. A change of the follow-reading state
 * builds the bar anew; other changes only refresh pictures and visibility. The follow button leads
 * from the teacher's example into the recording, either by a press or when its progress has filled
 * up. The recording ends through a stop object made for each wave, which lets a tap and the time
 * limit stop it only once and moves on to the done state if the stop reports success.
 */
#include "page/exam/normal_exam/article_video_reading/widget/article_video_bottom_buttons_widget.h"

#include <utility>

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "config/font_config.h"
#include "config/size_config.h"
#include "config/size_extension.h"
#include "framework/task_set.h"
#include "framework/vodu_vodez.h"
#include "lib_base/click/custom_click.h"
#include "lib_base/widgets/decorated_box.h"
#include "lib_base/widgets/image_item.h"
#include "page/exam/normal_exam/article_video_reading/widget/article_video_panel_colors.h"
#include "page/exam/normal_exam/article_video_reading/widget/progress_loading.h"
#include "page/exam/normal_exam/article_video_reading/widget/wave_loading.h"
#include "page/exam/normal_exam/record_page/normal_exam_record_page_builder.h"
#include "page/exam/normal_exam/widget/bottom_article_reading_sheet.h"
#include "utils/clog.h"
#include "widget/text/custom_text.h"

using SizeExtension::setWidth;
using SizeExtension::setWidthPx;

namespace {

// Text type given to the catalogue sheet and to the test, whatever type the reading state holds.
constexpr int64_t kBarPassageTextType = 2;
constexpr qreal kBarHeight = 64;
constexpr qreal kBarRadius = 32;
constexpr qreal kBarWaveHeight = 10;
constexpr qreal kBarImageButton = 44;
constexpr qreal kBarCourseImage = 24;
constexpr qreal kBarCourseLabel = 12;
constexpr qreal kFollowButtonWidth = 140;
constexpr qreal kFollowButtonHeight = 44;
constexpr qreal kFollowButtonImage = 24;
constexpr qreal kFollowButtonLabel = 16;

const QString kBarFolder = QStringLiteral("assets/image/normal_exam/video_article/");

QString barImage(const char* name) {
    // Takes the bare picture name: "hearbar_ic_list_white" becomes
    // "assets/image/normal_exam/video_article/hearbar_ic_list_white.png".
    return kBarFolder + QLatin1String(name) + QStringLiteral(".png");
}

bool barAt(double factor, PanelPosition position) {
    // An exact comparison of doubles, so the factor must be the very value panelHeightFraction
    // returns. A height between two positions matches none of them and gets the general row with
    // the switch button.
    return factor == panelHeightFraction(position);
}

CustomText* barLabel(const QString& text, qreal size) {
    return CustomText::styled(text, font_config::kNormalWeight, size, 0xFFFFFFFF);
}

// Children laid side by side with even space around them, each with its weight of the room.
QHBoxLayout* barEvenRow(QWidget* box) {
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    return row;
}

}  // namespace

// --- one stop per recording

FollowRecordingStop::FollowRecordingStop(TaskSet& tasks, Stop stop, std::function<void()> onStopped,
                                         QObject* parent)
    : QObject(parent), tasks_(tasks), stop_(std::move(stop)), onStopped_(std::move(onStopped)) {}

void FollowRecordingStop::stopByTap() {
    // Either flag closes both ways in. If a tap comes just before the time limit, the limit finds
    // isStoppingByTap_ set and returns, so the recording is stopped and scored once.
    if (isStoppingByTap_ || isStoppingByTimeout_) {
        return;
    }
    // Set before the task starts, since the coroutine begins to run at once and a second request
    // must already find the flag.
    isStoppingByTap_ = true;
    tasks_.start(run());
}

void FollowRecordingStop::stopByTimeout() {
    if (isStoppingByTap_ || isStoppingByTimeout_) {
        return;
    }
    isStoppingByTimeout_ = true;
    tasks_.start(run());
}

QCoro::Task<void> FollowRecordingStop::run() {
    // The bar may be rebuilt, and this object deleted, while the stop is still running. `self` is
    // therefore tested first in the condition below, before the member onStopped_ is read; when it
    // is null, the step to the done state is left out.
    QPointer<FollowRecordingStop> self(this);
    // The task is held in the coroutine's own frame, so the wait does not depend on this object or
    // on the function stored in it.
    auto stopping = stop_();
    const bool scored = co_await std::move(stopping);
    // The flags stay set: the recording is over either way, and a failed stop leaves the next
    // step to the reading state.
    if (self && scored && onStopped_) {
        onStopped_();
    }
}

// --- the follow button

ArticleFollowReadingButton::ArticleFollowReadingButton(FollowReadingState followReadingState,
                                                       MediaScheduler* scheduler, QWidget* parent)
    : QWidget(parent),
      reading_(globalProvider().readNotifier(articleReadingProvider)),
      followReadingState_(followReadingState) {
    setFixedSize(setWidthPx(kFollowButtonWidth), setWidthPx(kFollowButtonHeight));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    clog(QStringLiteral("_buildStateButton followReadingState ") + toString(followReadingState) +
         QStringLiteral(" ,") + (reading_.isPlaying() ? "true" : "false") + QStringLiteral(" ,"));
    // The callbacks hold the shared provider and not the button, because the state change they
    // cause makes the bar replace this button.
    ArticleReadingProvider* reading = &reading_;
    switch (followReadingState) {
        case FollowReadingState::playReading: {
            clog(QStringLiteral("_buildStateButton isInit true ,end false ,position"));
            // Remembered so that refresh can tell whether the sentence's length has changed since
            // the progress was started.
            window_ = loopWindow();
            // Without a window (no video length for the last sentence yet) there is nothing to
            // fill over; the press alone starts the recording.
            if (window_.count() <= 0) {
                // With no progress widget made, refresh leaves this button as it is.
                stateButton_ = buildStateButton(QStringLiteral("开始录音"), QString());
                layout->addWidget(stateButton_);
                break;
            }
            // Both callbacks take the same step: pressing early and letting the bar fill up each
            // start the recording.
            progress_ = new ProgressLoading(
                window_, [reading] { reading->setFollowReadingState(); },
                [reading] {
                    clog(QStringLiteral("_buildStateButton ProgressLoading onComplete"));
                    reading->setFollowReadingState();
                },
                QStringLiteral("开始录音"), nullptr, scheduler);
            layout->addWidget(progress_);
            break;
        }
        case FollowReadingState::followDone:
            stateButton_ =
                buildStateButton(QStringLiteral("再次练习"), barImage("hearvideo_ic_reset_white"));
            layout->addWidget(stateButton_);
            break;
        // The bar shows the wave during followReading and makes no follow button then, so from
        // there only `none` reaches this branch.
        case FollowReadingState::none:
        case FollowReadingState::followReading:
            stateButton_ = buildStateButton(QStringLiteral("跟读本句"),
                                            barImage("hearvideo_ic_readafter_white"));
            layout->addWidget(stateButton_);
            break;
    }
}

std::chrono::milliseconds ArticleFollowReadingButton::loopWindow() const {
    // Length of the sentence's piece of the video: a loop from 12000 ms to 15500 ms gives 3500 ms.
    // Zero or less means there is no usable length.
    return reading_.loopEndTime() - reading_.loopStartTime();
}

void ArticleFollowReadingButton::refresh() {
    // Only a new and usable length is passed on. Going from 3500 to 4200 ms sets the new duration,
    // while a drop to 0 keeps 3500. Without a progress widget there is nothing to adjust.
    if (!progress_ || loopWindow() == window_ || loopWindow().count() <= 0) {
        return;
    }
    window_ = loopWindow();
    progress_->setDuration(window_);
}

QWidget* ArticleFollowReadingButton::buildStateButton(const QString& label, const QString& image) {
    BoxDecoration look;
    look.color = QColor::fromRgba(article_video_panel::kAccentColor);
    // Half of the button's height, 22 of 44 units, which gives round ends; the click area gets the
    // same radius.
    look.borderRadius = BorderRadius::circular(setWidth(kFollowButtonHeight) / 2);
    auto* face = new DecoratedBox(look);
    auto* row = new QHBoxLayout(face);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(setWidthPx(4));
    row->addStretch(1);
    // The recording button passes no picture; its label then stands alone in the middle, between
    // the two stretches.
    if (!image.isEmpty()) {
        row->addWidget(
            new ImageItem(image, setWidth(kFollowButtonImage), setWidth(kFollowButtonImage)), 0,
            Qt::AlignVCenter);
    }
    row->addWidget(barLabel(label, kFollowButtonLabel), 0, Qt::AlignVCenter);
    row->addStretch(1);
    ArticleReadingProvider* reading = &reading_;
    // Fixed when the button is made, as a button serves one state only. During playReading a press
    // goes straight to recording; in the other states it starts the teacher's example, which is
    // how a finished sentence is practised again.
    const bool recordNow = followReadingState_ == FollowReadingState::playReading;
    CustomClickOptions rounded;
    rounded.borderRadius = setWidth(kFollowButtonHeight) / 2;
    QWidget* button = onCustomClick(
        face,
        [reading, recordNow] {
            if (recordNow) {
                reading->setFollowReadingState();
            } else {
                reading->setPlayReadingState();
            }
        },
        rounded);
    // The object name is the visible label and thus differs from state to state.
    button->setObjectName(label);
    return button;
}

// --- the bar

ArticleVideoBottomButtonsWidget::ArticleVideoBottomButtonsWidget(TaskSet& tasks,
                                                                 double panelHeightFactor,
                                                                 MediaEnvironment media,
                                                                 QWidget* parent)
    : QWidget(parent),
      tasks_(tasks),
      reading_(globalProvider().readNotifier(articleReadingProvider)),
      panelHeightFactor_(panelHeightFactor),
      media_(std::move(media)),
      layout_(new QVBoxLayout(this)) {
    layout_->setContentsMargins(0, 0, 0, 0);
    // All shapes of the bar share this fixed size, so switching between the wave and the buttons
    // does not move what lies around it.
    setFixedSize(qRound(SizeConfig::instance().screenWidth()), setWidthPx(kBarHeight));
    listener_ = reading_.addListener(
        [this](const ArticleReadingModel& previous, const ArticleReadingModel& next) {
            onStateChanged(previous, next);
        });
    rebuild();
}

ArticleVideoBottomButtonsWidget::~ArticleVideoBottomButtonsWidget() {
    reading_.removeListener(listener_);
}

void ArticleVideoBottomButtonsWidget::onStateChanged(const ArticleReadingModel& previous,
                                                     const ArticleReadingModel& next) {
    // The shape of the bar depends on this state, so it needs new widgets. rebuild ends with
    // refresh, and other fields that changed at the same time are covered by it.
    if (previous.followReadingState != next.followReadingState) {
        rebuild();
        return;
    }
    // These fields affect only pictures, visibility and the progress length. The sentence index
    // matters for the next-sentence picture and the follow button, the section index for the
    // next-content picture.
    if (previous.isShowFollowButton != next.isShowFollowButton ||
        previous.isShowPyArticle != next.isShowPyArticle ||
        previous.loopSingleSentence != next.loopSingleSentence ||
        previous.sentenceIndexInArticle != next.sentenceIndexInArticle ||
        previous.sectionIndex != next.sectionIndex) {
        refresh();
    }
}

void ArticleVideoBottomButtonsWidget::rebuild() {
    // Later: the change may come from a tap inside the old bar.
    for (QObject* old : {static_cast<QObject*>(content_), static_cast<QObject*>(recordingStop_)}) {
        if (old) {
            // Only the content is a widget that has to vanish at once; the stop object is not one.
            // It needs a deletion of its own because its parent is the bar, not the content.
            if (auto* view = qobject_cast<QWidget*>(old)) {
                view->hide();
            }
            old->deleteLater();
        }
    }
    // Emptied before the new shape registers its own buttons. While the wave is shown, for
    // example, button("pinyin") gives null and not a button that is about to be deleted.
    buttons_.clear();
    images_.clear();
    wave_ = nullptr;
    recordingStop_ = nullptr;
    courseButtons_ = nullptr;
    followButtons_ = nullptr;
    followButton_ = nullptr;
    const FollowReadingState state = reading_.state().followReadingState;
    // Recording takes precedence over the panel's height: the wave is shown at each position. The
    // height only decides between the two kinds of button row.
    if (state == FollowReadingState::followReading) {
        content_ = buildWave();
    } else {
        content_ = barAt(panelHeightFactor_, PanelPosition::top) ? buildTopRow() : buildRow();
    }
    layout_->addWidget(content_);
    // The images are made without a source; this call gives them their pictures and decides which
    // set of buttons is visible. After buildWave the map is empty and the follow pointers are
    // null, so it changes nothing.
    refresh();
}

QWidget* ArticleVideoBottomButtonsWidget::buildWave() {
    ArticleReadingProvider* reading = &reading_;
    // Made anew for each wave, since its flags are never reset: a used one would ignore the next
    // recording's tap and time limit.
    recordingStop_ = new FollowRecordingStop(
        tasks_, [reading] { return reading->stopRecord(); },
        [reading] { reading->setFollowDoneState(); }, this);
    // The wave keeps its callbacks until its deferred deletion, so they reach the stop object
    // through a guarded pointer that may already be null.
    QPointer<FollowRecordingStop> stop = recordingStop_;
    QColor color = QColor::fromRgba(article_video_panel::kAccentColor);
    color.setAlphaF(0.6);
    WaveLoading::Options wave;
    wave.waveHeight = setWidth(kBarWaveHeight);
    wave.color = color;
    wave.size = QSizeF(SizeConfig::instance().screenWidth(), setWidth(kBarHeight));
    wave.radius = setWidth(kBarRadius);
    wave.onTap = [stop] {
        if (stop) {
            stop->stopByTap();
        }
    };
    wave.onTimeout = [stop] {
        if (stop) {
            stop->stopByTimeout();
        }
    };
    // Read once when the wave is made; a later change of the duration does not alter a recording
    // under way.
    wave.timeLimit = reading_.testDuration();
    wave_ = new WaveLoading(std::move(wave), nullptr, media_.scheduler);
    return wave_;
}

QWidget* ArticleVideoBottomButtonsWidget::buildTopRow() {
    auto* box = new QWidget;
    QHBoxLayout* row = barEvenRow(box);
    ArticleReadingProvider* reading = &reading_;
    row->addWidget(imageButton(
                       QStringLiteral("pinyin"), kBarCourseImage,
                       [reading] { reading->toggleShowPyArticle2Video(); }, QStringLiteral("拼音"),
                       kBarCourseLabel),
                   1);
    // The weights are 1 to 6. On a bar 350 wide the pinyin button gets about 50 and the course
    // buttons about 300, or 75 for each of the four.
    row->addWidget(buildCourseButtons(), 6);
    return box;
}

QWidget* ArticleVideoBottomButtonsWidget::buildRow() {
    auto* box = new QWidget;
    QHBoxLayout* row = barEvenRow(box);
    auto* layered = new QWidget;
    auto* stack = new QGridLayout(layered);
    stack->setContentsMargins(0, 0, 0, 0);
    // Both sets lie in the same grid cell, one over the other. refresh shows one and hides the
    // other, so switching needs no rebuild.
    stack->addWidget(buildCourseButtons(), 0, 0);
    stack->addWidget(buildFollowButtons(), 0, 0);
    row->addWidget(layered, 6);
    ArticleReadingProvider* reading = &reading_;
    // At the bottom position the last place goes to the next-sentence button and there is no
    // switch; at the heights in between, the switch changes between course and follow-reading
    // buttons.
    if (barAt(panelHeightFactor_, PanelPosition::bottom)) {
        row->addWidget(imageButton(QStringLiteral("nextSentence"), kBarImageButton,
                                   [reading] { reading->readingNextSentence(); }));
    } else {
        row->addWidget(imageButton(QStringLiteral("switch"), kBarImageButton, [reading] {
            // The flag is read when the button is tapped, so each tap reverses the current value
            // and not the one at build time.
            reading->toggleShowFollowButton(!reading->state().isShowFollowButton);
        }));
    }
    row->addSpacing(setWidthPx(12));
    return box;
}

QWidget* ArticleVideoBottomButtonsWidget::buildCourseButtons() {
    courseButtons_ = new QWidget;
    courseButtons_->setObjectName(QStringLiteral("courseButtons"));
    QHBoxLayout* row = barEvenRow(courseButtons_);
    ArticleReadingProvider* reading = &reading_;
    QPointer<ArticleVideoBottomButtonsWidget> self(this);
    row->addWidget(imageButton(
                       QStringLiteral("catalogue"), kBarCourseImage,
                       [self] {
                           // The sheet is opened on the bar itself, so the bar must still exist
                           // when the tap is handled.
                           if (self) {
                               showArticleReadingBottomSheet(self, int(kBarPassageTextType), true,
                                                             new QWidget);
                           }
                       },
                       QStringLiteral("课程目录"), kBarCourseLabel),
                   1);
    // The callback holds the task set and the provider, not the bar, so loading the next content
    // goes on even if the bar is replaced meanwhile.
    row->addWidget(imageButton(
                       QStringLiteral("nextContent"), kBarCourseImage,
                       [&tasks = tasks_, reading] { tasks.start(reading->nextChapter2Video()); },
                       QStringLiteral("下一篇"), kBarCourseLabel),
                   1);
    row->addWidget(imageButton(
                       QStringLiteral("records"), kBarCourseImage,
                       [self] {
                           if (self) {
                               self->openRecords();
                           }
                       },
                       QStringLiteral("测试记录"), kBarCourseLabel),
                   1);
    row->addWidget(imageButton(
                       QStringLiteral("test"), kBarCourseImage,
                       [&tasks = tasks_] {
                           auto& current = globalProvider().readNotifier(articleReadingProvider);
                           tasks.start(current.goTest(kBarPassageTextType));
                           clog(QStringLiteral("123"));
                       },
                       QStringLiteral("成果测试"), kBarCourseLabel),
                   1);
    return courseButtons_;
}

QWidget* ArticleVideoBottomButtonsWidget::buildFollowButtons() {
    followButtons_ = new QWidget;
    followButtons_->setObjectName(QStringLiteral("followButtons"));
    QHBoxLayout* row = barEvenRow(followButtons_);
    ArticleReadingProvider* reading = &reading_;
    const FollowReadingState state = reading_.state().followReadingState;
    row->addStretch(1);
    row->addWidget(imageButton(QStringLiteral("pinyin"), kBarImageButton,
                               [reading] { reading->toggleShowPyArticle2Video(); }));
    row->addStretch(1);
    // Looping one sentence is offered only outside follow reading. In playReading and followDone
    // its place goes to the full-text button. The choice cannot go stale, since a change of this
    // state rebuilds the bar.
    if (state == FollowReadingState::none) {
        row->addWidget(imageButton(QStringLiteral("loop"), kBarImageButton,
                                   [reading] { reading->toggleLoopSingleSentence(); }));
    } else {
        row->addWidget(imageButton(QStringLiteral("fullText"), kBarImageButton,
                                   [reading] { reading->readMore2PanelTop(); }));
    }
    row->addStretch(1);
    // The button keeps the state it was made with; the scheduler times its progress during the
    // teacher's example.
    followButton_ = new ArticleFollowReadingButton(state, media_.scheduler);
    row->addWidget(followButton_);
    row->addStretch(1);
    return followButtons_;
}

QWidget* ArticleVideoBottomButtonsWidget::imageButton(const QString& name, qreal size,
                                                      std::function<void()> onTap,
                                                      const QString& label, qreal labelSize) {
    auto* face = new QWidget;
    auto* column = new QVBoxLayout(face);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(setWidthPx(2));
    // Made without a picture: refresh looks it up by `name`, so a new button also needs an entry
    // in the map there, or its image stays empty.
    auto* image = new ImageItem(QString(), setWidth(size), setWidth(size));
    images_.insert(name, image);
    column->addStretch(1);
    column->addWidget(image, 0, Qt::AlignHCenter);
    // Without a label the button is the picture alone, centred by the stretches above and below.
    if (!label.isEmpty()) {
        column->addWidget(barLabel(label, labelSize), 0, Qt::AlignHCenter);
    }
    column->addStretch(1);
    QWidget* button = onCustomClick(face, std::move(onTap));
    button->setObjectName(name);
    // Registered under the same name as the image, so that button() and imageOf() answer for the
    // same item.
    buttons_.insert(name, button);
    return button;
}

QWidget* ArticleVideoBottomButtonsWidget::button(const QString& name) const {
    return buttons_.value(name);
}

QString ArticleVideoBottomButtonsWidget::imageOf(const QString& name) const {
    // A name the current shape does not have gives a null pointer here, as does an image already
    // deleted; both lead to an empty string.
    const QPointer<ImageItem> image = images_.value(name);
    return image ? image->source() : QString();
}

void ArticleVideoBottomButtonsWidget::refresh() {
    const ArticleReadingModel& state = reading_.state();
    const bool atTop = barAt(panelHeightFactor_, PanelPosition::top);
    const auto pick = [](bool first, const char* a, const char* b) {
        return barImage(first ? a : b);
    };
    // Lists the pictures for all shapes of the bar, though only names registered in images_ are
    // looked up. For the next content the section index is compared with the number of contents:
    // with 5 contents, index 4 gets the picture ending in "n" and index 5 the one ending in "d".
    const QMap<QString, QString> pictures{
        {QStringLiteral("pinyin"),
         atTop
             ? pick(state.isShowPyArticle, "hearset_ic_pinyin_white_n", "hearset_ic_pinyin_white_p")
             : pick(state.isShowPyArticle, "hearvideo_ic_pinyin_white_n",
                    "hearvideo_ic_pinyin_white_p")},
        {QStringLiteral("switch"), pick(state.isShowFollowButton, "hearvideo_ic_changetab_white_n",
                                        "hearvideo_ic_changetab_white_p")},
        {QStringLiteral("nextSentence"),
         pick(reading_.isLastSentence(), "hearvideo_ic_nextsentence_white_d",
              "hearvideo_ic_nextsentence_white_n")},
        {QStringLiteral("loop"), pick(state.loopSingleSentence, "hearvideo_ic_loopsingle_white_p",
                                      "hearvideo_ic_loopsingle_white_n")},
        {QStringLiteral("fullText"), barImage("hearvideo_ic_fulltext_white")},
        {QStringLiteral("catalogue"), barImage("hearbar_ic_list_white")},
        {QStringLiteral("nextContent"),
         pick(state.sectionIndex < reading_.getChapterContentsLength(), "hearbar_ic_next_white_n",
              "hearbar_ic_next_white_d")},
        {QStringLiteral("records"), barImage("hearbar_ic_logging_white")},
        {QStringLiteral("test"), barImage("hearbar_ic_test_white")},
    };
    for (auto image = images_.cbegin(); image != images_.cend(); ++image) {
        // The map holds guarded pointers, so an image that has been deleted is skipped.
        if (image.value()) {
            image.value()->setSource(pictures.value(image.key()));
        }
    }
    // At the top the course buttons are always shown; lower they share their place with the
    // follow-reading buttons.
    if (followButtons_) {
        // followButtons_ is made only in buildRow, which makes courseButtons_ as well, so one test
        // covers both. Exactly one of the two sets is shown.
        followButtons_->setVisible(state.isShowFollowButton);
        courseButtons_->setVisible(!state.isShowFollowButton);
    }
    if (followButton_) {
        // A change of sentence can change the length of the loop, and the progress has to follow
        // it.
        followButton_->refresh();
    }
}

void ArticleVideoBottomButtonsWidget::openRecords() {
    // Paused before the record page opens, so that the video does not play on behind it.
    reading_.pauseVideo();
    const std::optional<NormalExamCourseContentEntity>& current = reading_.state().currentContent;
    NormalExamRecordPageArgs args;
    // Both a missing content and a content without an id give an empty id, and the record page is
    // opened either way.
    args.contentId = current ? current->contentId.value_or(QString()) : QString();
    ones().to(NormalExamRecordPageBuilder::pageOf(std::move(args),
                                                  QStringLiteral("NormalExamRecordPage")));
}
