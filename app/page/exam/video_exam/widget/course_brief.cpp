/*
 * Builds the brief from a small extract of the course detail state and replaces the whole body
 * when that extract changes. The widget listens to the provider from construction to destruction;
 * each state change leads to rebuild(), which compares before it builds. The lesson's course id
 * decides between a web page and pictures for the description. A tap on the lesson count goes back
 * to the provider, which switches the tab.
 */
#include "page/exam/video_exam/widget/course_brief.h"

#include <QHBoxLayout>
#include <QUrlQuery>
#include <QVBoxLayout>

#include "config/font_config.h"
#include "config/size_extension.h"
#include "framework/service_settings.h"
#include "http/network_session.h"
#include "lib_base/click/custom_click.h"
#include "lib_base/custom_scroll/kx_scroll_view.h"
#include "lib_base/extension/container_box.h"
#include "lib_base/utils/preference_keys.h"
#include "lib_base/widgets/image_item.h"
#include "lib_base/widgets/retire_view.h"
#include "lib_base/widgets/width_fitted_image.h"
#include "lib_webview/adaptive_webview_win.h"
#include "lib_webview/web_engine_controller.h"
#include "new/utils/user_util.h"
#include "page/exam/video_exam/course_detail_provider.h"
#include "theme/kx_theme.h"
#include "utils/path_guard.h"
#include "widget/text/custom_text.h"

namespace {

using SizeExtension::setWidth;
using SizeExtension::setWidthPx;

constexpr qreal kBriefCardRadius = 8;
constexpr qreal kBriefIconSide = 14;

CustomText* briefText(const QString& text, const QVariantMap& style, const QColor& color) {
    CustomText::Options look;
    look.color = color;
    return new CustomText(text, style, look);
}

// The bottom margin is 0 because the next card's top margin makes the gap; a margin on both sides
// would double it.
QWidget* briefCard(QWidget* content) {
    ContainerBox::Options card;
    card.margin = QMarginsF(setWidth(12), setWidth(12), setWidth(12), 0);
    card.padding = QMarginsF(setWidth(16), setWidth(14), setWidth(16), setWidth(14));
    card.decoration.color = Qt::white;
    card.decoration.borderRadius = BorderRadius::circular(setWidth(kBriefCardRadius));
    return new ContainerBox(content, card);
}

ImageItem* briefIcon(const QString& name) {
    return new ImageItem(QStringLiteral("assets/image/video/") + name, setWidth(kBriefIconSide),
                         setWidth(kBriefIconSide));
}

QWidget* briefTitleCard(const CourseBriefContent& content) {
    auto* inside = new QWidget;
    auto* column = new QVBoxLayout(inside);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(setWidthPx(10));
    CustomText::Options wrapping;
    // A long title wraps onto further lines instead of being cut off with an ellipsis.
    wrapping.softWrap = true;
    wrapping.ellipsis = false;
    column->addWidget(new CustomText(content.title, font_config::bold16(), wrapping));
    auto* kind = new QHBoxLayout;
    kind->setSpacing(setWidthPx(4));
    kind->addWidget(briefIcon(QStringLiteral("course_ic_type.png")));
    kind->addWidget(
        briefText(QStringLiteral("精品课程"), font_config::normal12(), KXTheme::ff203d40With50()));
    // The icon and its text appear together or not at all, so a course without this text leaves no
    // lone icon.
    if (content.tips2) {
        kind->addSpacing(setWidthPx(12));
        kind->addWidget(briefIcon(QStringLiteral("course_ic_amount.png")));
        kind->addWidget(
            briefText(*content.tips2, font_config::normal12(), KXTheme::ff203d40With50()));
    }
    kind->addStretch(1);
    column->addLayout(kind);
    return briefCard(inside);
}

QWidget* briefLessonCountRow(const CourseBriefContent& content) {
    auto* inside = new QWidget;
    auto* row = new QHBoxLayout(inside);
    row->setContentsMargins(0, 0, 0, 0);
    const QColor dark = QColor::fromRgba(KXTheme::kBaseTextColor);
    row->addWidget(briefText(QStringLiteral("课时数"), font_config::medium14(), dark));
    row->addStretch(1);
    // A count that has not been loaded shows as "0节".
    const QString count =
        content.courseNum ? QString::number(*content.courseNum) : QStringLiteral("0");
    row->addWidget(briefText(count + QStringLiteral("节"), font_config::normal14(), dark));
    row->addWidget(new ImageItem(QStringLiteral("assets/image/mine/mine_ic_arrow_right.png"),
                                 setWidth(16), setWidth(16)));
    // The provider is looked up at the time of the tap, so the row keeps no reference to it.
    return onCustomClick(inside,
                         [] { globalProvider().readNotifier(courseDetailProvider).jumpToPage(); });
}

}  // namespace

// A missing title, address or lesson id becomes an empty string, so missing and empty compare
// equal and do not cause a rebuild. tips2 and courseNum stay optional because the cards treat
// absence separately.
CourseBriefContent CourseBriefContent::of(const CourseDetailModel& model) {
    CourseBriefContent content;
    content.title = model.courseDetailEntity.title.value_or(QString());
    content.tips2 = model.courseDetailEntity.tips2;
    content.courseNum = model.courseDetailEntity.courseNum;
    content.detailUrl2 = model.courseDetailEntity.detailUrl2.value_or(QString());
    content.lessonCourseId =
        model.currentCourse ? model.currentCourse->courseId.value_or(QString()) : QString();
    return content;
}

CourseBrief::CourseBrief(TaskSet& tasks, QWidget* parent)
    : QWidget(parent), tasks_(tasks), column_(new QVBoxLayout(this)) {
    column_->setContentsMargins(0, 0, 0, 0);
    // The listener holds a weak pointer, so a call arriving after the widget is gone does nothing.
    const QPointer<CourseBrief> self(this);
    listener_ = globalProvider().listen(courseDetailProvider,
                                        [self](const CourseDetailModel&, const CourseDetailModel&) {
                                            if (self) {
                                                self->rebuild();
                                            }
                                        });
    // Shows the present state at once; later changes arrive through the listener.
    rebuild();
}

CourseBrief::~CourseBrief() {
    globalProvider().readNotifier(courseDetailProvider).removeListener(listener_);
}

// The id becomes part of a file name under the content folder, so one that fails the path check
// gives no pictures. "DLN0705" gives names ending in _1.png, _2.png and _3.png; an id such as
// "ABC1" gives course_detail_ABC1.png alone.
QStringList CourseBrief::descriptionPictures(const QString& courseId) {
    if (!PathGuard::isSafeComponent(courseId)) {
        return {};
    }
    const QString folder = serviceSettings().contentBase + QStringLiteral("zeltest/picture/");
    const QString name = folder + QStringLiteral("course_detail_") + courseId;
    if (courseId == QLatin1String(kThreePictureCourse)) {
        return {name + QStringLiteral("_1.png"), name + QStringLiteral("_2.png"),
                name + QStringLiteral("_3.png")};
    }
    return {name + QStringLiteral(".png")};
}

QUrl CourseBrief::descriptionPage(const QString& detailUrl2, const QString& userId,
                                  const QString& region) {
    if (!isHttpWebAddress(detailUrl2)) {
        return {};
    }
    QUrl page(detailUrl2);
    // Starts from the query the address already has, so its parameters survive. With a=1 present,
    // user 7 and region sd, the result is a=1&userId=7&region=sd; an empty region leaves the last
    // pair out.
    QUrlQuery query(page);
    query.addQueryItem(QStringLiteral("userId"), userId);
    if (!region.isEmpty()) {
        query.addQueryItem(QStringLiteral("region"), region);
    }
    page.setQuery(query);
    return page;
}

// Many state changes, such as a new lesson of the same course, leave the extract equal, and the
// body stays, web page included. shown_ starts empty, so the first call always builds.
void CourseBrief::rebuild() {
    const CourseBriefContent content =
        CourseBriefContent::of(globalProvider().read(courseDetailProvider));
    if (shown_ == content) {
        return;
    }
    shown_ = content;
    // The old body is retired before body_ is overwritten, as this pointer is the handle used to
    // reach it.
    retireView(body_);
    body_ = buildBody(content);
    column_->addWidget(body_);
}

// Also points lessonCountRow_ and description_ at the new parts, so the accessors follow the
// latest build.
QWidget* CourseBrief::buildBody(const CourseBriefContent& content) {
    auto* inside = new QWidget;
    auto* column = new QVBoxLayout(inside);
    column->setContentsMargins(0, 0, 0, setWidthPx(16));
    column->setSpacing(0);
    column->addWidget(briefTitleCard(content));
    lessonCountRow_ = briefLessonCountRow(content);
    column->addWidget(briefCard(lessonCountRow_));
    auto* heading = briefText(QStringLiteral("--课程详情--"), font_config::medium14(),
                              QColor::fromRgba(KXTheme::kBaseTextColor));
    heading->setContentsMargins(0, setWidthPx(16), 0, setWidthPx(12));
    column->addWidget(heading, 0, Qt::AlignHCenter);
    description_ = buildDescription(content);
    column->addWidget(description_);
    // Takes up spare height, keeping a short brief at the top of the scroll view.
    column->addStretch(1);
    return new KXScrollView(inside);
}

// The choice follows the course id of the lesson playing, not that of the page, so a lesson from
// another course can change the description.
QWidget* CourseBrief::buildDescription(const CourseBriefContent& content) {
    if (content.lessonCourseId == QLatin1String(kWebDescribedCourse)) {
        const QUrl page = descriptionPage(content.detailUrl2, UserUtil::user().userId,
                                          networkSession().preference(PreferenceKeys::regionPy));
        if (page.isEmpty()) {
            // The caller adds the result to a layout, so an unusable address yields an empty
            // widget rather than null.
            return new QWidget;
        }
        return new AdaptiveWebviewApp(tasks_, page.toString(QUrl::FullyEncoded), {});
    }
    auto* pictures = new QWidget;
    auto* column = new QVBoxLayout(pictures);
    column->setContentsMargins(0, 0, 0, 0);
    // No spacing, so a description split over three pictures reads as one continuous image. An
    // empty list leaves an empty widget.
    column->setSpacing(0);
    for (const QString& picture : descriptionPictures(content.lessonCourseId)) {
        column->addWidget(new WidthFittedImage(picture));
    }
    return pictures;
}
