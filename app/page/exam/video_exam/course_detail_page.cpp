/*
 * Shows a video course: the current lesson's player above two tabs, the brief and the catalogue.
 * The state widget listens to the shared course-detail notifier from its constructor on, while the
 * load runs as an application task and reports back through that notifier. Building the page and
 * each later state change both go through showLessonVideo(), which creates, redirects or retires
 * the single player. On destruction the widget stops listening and clears the shared state.
 */
#include "page/exam/video_exam/course_detail_page.h"

#include <algorithm>
#include <exception>

#include <QVBoxLayout>

#include "config/size_extension.h"
#include "framework/task_set.h"
#include "lib_base/click/custom_click.h"
#include "lib_base/custom_scroll/kx_scroll_view.h"
#include "lib_base/widgets/image_item.h"
#include "lib_base/widgets/retire_view.h"
#include "lib_base/widgets/tab_bar_widget.h"
#include "new/pages/study/course/course_detail/course_catalogue_region/course_catalogue_region_view.h"
#include "page/exam/video_exam/course_detail_provider.h"
#include "page/exam/video_exam/video_course_key.h"
#include "page/exam/video_exam/widget/course_brief.h"
#include "page/exam/video_exam/widget/course_catalogue.h"
#include "page/windows/practice/page/compare_course/widgets/compare_course_button_tabs.h"
#include "utils/clog.h"
#include "widget/video_player/ohos_video_player.h"

namespace video_exam {

namespace {

using SizeExtension::setWidth;
using SizeExtension::setWidthPx;

constexpr qreal kTeacherSwitchSide = 44;
// A wide window would give a full-width video all of the page: it takes at most this share of
// the page's height, at its own proportions.
constexpr qreal kVideoHeightShare = 0.45;

// No current lesson and a lesson without a video address both give an empty string, which
// showLessonVideo() takes as "no player".
QString videoDetailLessonUrl(const CourseDetailModel& model) {
    return model.currentCourse ? model.currentCourse->mp4Url.value_or(QString()) : QString();
}

// The load outlives the page: its results stay in the shared state.
QCoro::Task<void> videoDetailLoad(QString courseId, bool isRegion) {
    // Failures derived from std::exception end here as a log line, so the task started by
    // initStateAsync() still finishes normally.
    try {
        auto load =
            globalProvider().readNotifier(courseDetailProvider).initData(courseId, isRegion);
        co_await std::move(load);
    } catch (const std::exception& error) {
        clog(QStringLiteral("CourseDetailPage initData: ") + QString::fromUtf8(error.what()));
    }
}

}  // namespace

VideoDetailState::VideoDetailState(CourseDetailPageArgs args, const CoursesServices& services,
                                   MediaEnvironment media, QWidget* parent)
    : BasePageStateFit(parent),
      args_(std::move(args)),
      services_(services),
      media_(std::move(media)),
      provider_(globalProvider().readNotifier(courseDetailProvider)),
      tabController_(new TabController(2, this)) {
    // The controller is a child of this widget, so it is still alive when the destructor body
    // calls clear() on the provider that points to it.
    provider_.tabController = tabController_;
    // QPointer becomes null once the widget is destroyed, so a late notification does nothing
    // instead of reaching a dead object.
    const QPointer<VideoDetailState> self(this);
    listener_ = provider_.addListener(
        [self](const CourseDetailModel& previous, const CourseDetailModel& next) {
            if (self) {
                self->onStateChanged(previous, next);
            }
        });
}

VideoDetailState::~VideoDetailState() {
    // Unsubscribing comes first, so that nothing published during clear() calls back into a page
    // that is being torn down.
    provider_.removeListener(listener_);
    provider_.clear();
}

OhosVideoPlayer* VideoDetailState::player() const {
    return player_;
}

CourseBrief* VideoDetailState::brief() const {
    return brief_;
}

CourseCatalogue* VideoDetailState::catalogue() const {
    return catalogue_;
}

CourseCatalogueRegionWidget* VideoDetailState::regionCatalogue() const {
    return regionCatalogue_;
}

QString VideoDetailState::setTitle() const {
    return provider_.state().courseDetailEntity.title.value_or(QString());
}

QWidget* VideoDetailState::action() {
    // With fewer than two teachers there is nothing to switch between, so an empty widget takes
    // the button's place.
    if (provider_.state().teacherList.size() < 2) {
        return new QWidget;
    }
    auto* icon = new ImageItem(QStringLiteral("assets/image/video/actionbar_ic_switchteacher.png"),
                               setWidth(kTeacherSwitchSide), setWidth(kTeacherSwitchSide));
    const QPointer<VideoDetailState> self(this);
    teacherSwitch_ = onCustomClick(icon, [self] {
        if (self) {
            self->provider_.showTeacherBottomSheet(self);
        }
    });
    return teacherSwitch_;
}

void VideoDetailState::initStateAsync() {
    // The coroutine takes the course id by value: a reference into args_ would dangle if the page
    // went away while the load was suspended.
    services_.tasks.start(videoDetailLoad(args_.courseId, args_.isRegionCatalogue));
}

QWidget* VideoDetailState::buildUI() {
    auto* body = new QWidget;
    // Lets eventFilter() see the body's size changes, on which the player's size depends.
    body->installEventFilter(this);
    body_ = body;
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column_ = column;
    // Catches up with a lesson that is already in the shared state; changes that arrived before
    // column_ was set were ignored.
    showLessonVideo(provider_.state());
    // The two titles, the two tab views below and the controller's length of 2 have to agree in
    // number and order.
    QWidget* tabs =
        compareCourseButtonTabs({QStringLiteral("简介"), QStringLiteral("目录")}, tabController_);
    column->addSpacing(setWidthPx(12));
    column->addWidget(tabs, 0, Qt::AlignHCenter);
    brief_ = new CourseBrief(services_.tasks);
    column->addWidget(
        new TabBarViewWidget(tabController_, {new KeepAliveWrapper(brief_), buildCatalogueTab()}),
        1);
    return body;
}

QWidget* VideoDetailState::buildCatalogueTab() {
    QWidget* catalogue = nullptr;
    if (args_.isRegionCatalogue) {
        // The callback captures the notifier rather than the page and converts the regional lesson
        // first, so both catalogue kinds end in the same current lesson state.
        regionCatalogue_ = new CourseCatalogueRegionWidget(
            args_.courseId,
            [notifier =
                 &provider_](const GetCourseWithRegionDataCourseChapterListCourseContents& lesson) {
                notifier->changeCurrentCourse(courseLessonOfRegion(lesson));
            },
            services_);
        catalogue = regionCatalogue_;
    } else {
        catalogue_ = new CourseCatalogue;
        catalogue = catalogue_;
    }
    return new KeepAliveWrapper(new KXScrollView(catalogue));
}

void VideoDetailState::onStateChanged(const CourseDetailModel& previous,
                                      const CourseDetailModel& next) {
    // The app bar depends only on the title and on whether there are at least two teachers: going
    // from 1 to 3 teachers refreshes it, going from 2 to 3 does not.
    const bool switchShown = previous.teacherList.size() >= 2;
    if (previous.courseDetailEntity.title != next.courseDetailEntity.title ||
        switchShown != (next.teacherList.size() >= 2)) {
        refreshAppBar();
    }
    // Runs on every state change, whatever changed, so an existing player's setUrl() also receives
    // addresses it already has.
    showLessonVideo(next);
}

void VideoDetailState::showLessonVideo(const CourseDetailModel& model) {
    // The listener is registered in the constructor, so a state change can arrive before buildUI()
    // has made the column.
    if (!column_) {
        return;
    }
    const QString url = videoDetailLessonUrl(model);
    if (url.isEmpty()) {
        retireView(player_);
        return;
    }
    if (player_) {
        player_->setUrl(url);
        return;
    }
    player_ = new OhosVideoPlayer(url, nullptr, media_);
    // Position 0 keeps the video above the tabs even when its address arrives after the rest of
    // the page was built.
    column_->insertWidget(0, player_, 0, Qt::AlignHCenter);
    videoCourseKey().hold(player_);
    // Sizes the new player at once instead of waiting for the body's next resize or layout event.
    fitVideo();
}

bool VideoDetailState::eventFilter(QObject* watched, QEvent* event) {
    if (watched == body_ &&
        (event->type() == QEvent::Resize || event->type() == QEvent::LayoutRequest)) {
        // Fitting may itself cause a layout request, but setting an unchanged fixed size triggers
        // no further one, so this settles.
        fitVideo();
    }
    return BasePageStateFit::eventFilter(watched, event);
}

void VideoDetailState::fitVideo() {
    if (!player_ || !body_) {
        return;
    }
    const int full = body_->width();
    // For a body of 1000 by 800 and a natural height of 562, the limit is 360, so the video
    // becomes 1000 * 360 / 562 = 640 wide. For a body of 400 by 800 and a natural height of 225,
    // the limit does not apply and the full width stays.
    const int natural = player_->heightForWidth(full);
    const int height = std::min(natural, qRound(body_->height() * kVideoHeightShare));
    // Multiplying before dividing matters in integers, as 360 / 562 alone would be 0; the test on
    // `natural` avoids a division by zero.
    const int width = natural > 0 ? full * height / natural : full;
    player_->setFixedSize(width, height);
}

CourseDetailPage::CourseDetailPage(CourseDetailPageArgs args, const CoursesServices& services,
                                   MediaEnvironment media, QWidget* parent)
    : QWidget(parent),
      state_(new VideoDetailState(std::move(args), services, std::move(media), this)) {
    auto* frame = new QVBoxLayout(this);
    frame->setContentsMargins(0, 0, 0, 0);
    frame->addWidget(state_);
}

}  // namespace video_exam
