#include "page/windows/school_data/school_data_desktop_page.h"

#include <utility>

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "common/provider/global_providers.h"
#include "config/font_config.h"
#include "config/size_extension.h"
#include "framework/app_context.h"
#include "framework/task_set.h"
#include "lib_base/click/custom_click.h"
#include "lib_base/widgets/decorated_box.h"
#include "new/pages/study/course/course_detail/course_detail_win_page_builder.h"
#include "new/pages/study/study_provider.h"
#include "new/route/vodu_vodez.h"
#include "page/windows/practice/normal_exam_chapter_desk_top_page_builder.h"
#include "theme/kx_theme.h"
#include "widget/desktop/desktop_card.h"
#include "widget/text/custom_text.h"
#include "widget/video_course_item.h"

using SizeExtension::setWidth;
using SizeExtension::setWidthPx;

namespace {

constexpr qreal kSchoolDataGap = 11;
constexpr QRgb kSchoolDataHalfInk = 0x80203D40;
constexpr QRgb kSchoolDataLine = 0xFFE1E4E6;
constexpr QRgb kSchoolDataTag = 0xFF8C7BF0;
// The course type a school training's chapters are asked for.
constexpr int64_t kSchoolTrainingCourseType = 2;

QWidget* schoolDataOutlined(QWidget* content, QRgb border, qreal radius, QMargins padding) {
    BoxDecoration look;
    look.borderColor = QColor::fromRgba(border);
    look.borderWidth = setWidth(0.5);
    look.borderRadius = BorderRadius::circular(setWidth(radius));
    auto* box = new DecoratedBox(look);
    auto* layout = new QHBoxLayout(box);
    layout->setContentsMargins(padding);
    layout->addWidget(content, 0, Qt::AlignCenter);
    return box;
}

QWidget* schoolTrainingTag() {
    BoxDecoration look;
    look.color = QColor::fromRgba(kSchoolDataTag);
    look.borderRadius = BorderRadius::circular(setWidth(3));
    auto* tag = new DecoratedBox(look);
    tag->setFixedSize(setWidthPx(18), setWidthPx(18));
    auto* layout = new QHBoxLayout(tag);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(
        CustomText::styled(QStringLiteral("自"), font_config::kMediumWeight, 9, 0xFFFFFFFF), 0,
        Qt::AlignCenter);
    return tag;
}

void openSchoolTraining(const QString& courseId) {
    if (courseId.isEmpty()) {
        return;
    }
    NormalExamChapterDeskTopPageArgs args;
    args.courseId = courseId;
    args.courseType = kSchoolTrainingCourseType;
    args.isSchoolCustom = true;
    ones().to(NormalExamChapterDeskTopPageBuilder::pageOf(
        std::move(args), QStringLiteral("NormalExamChapterDeskTopPage")));
}

void openSchoolCourse(const QString& courseId) {
    CourseDetailWinPageArgs args;
    args.courseId = courseId;
    args.isSchoolCourse = true;
    ones().to(
        CourseDetailWinPageBuilder::pageOf(std::move(args), QStringLiteral("CourseDetailWinPage")));
}

}  // namespace

QWidget* schoolTrainingItem(const SchoolTrainingItem& item) {
    BoxDecoration look;
    look.color = Qt::white;
    look.borderColor = QColor::fromRgba(kSchoolDataLine);
    look.borderWidth = setWidth(0.5);
    look.borderRadius = BorderRadius::circular(setWidth(6));
    auto* card = new DecoratedBox(look);
    card->setObjectName(QStringLiteral("schoolTrainingItem"));
    auto* column = new QVBoxLayout(card);
    const int inset = setWidthPx(10);
    column->setContentsMargins(inset, inset, inset, inset);
    column->setSpacing(setWidthPx(6));

    auto* top = new QHBoxLayout;
    top->setSpacing(setWidthPx(8));
    top->addWidget(schoolTrainingTag(), 0, Qt::AlignTop);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(setWidthPx(4));
    texts->addWidget(
        CustomText::styled(item.title, font_config::kMediumWeight, 11, KXTheme::kBaseTextColor));
    const QString subtitle = item.subTitle.isEmpty() ? item.description : item.subTitle;
    texts->addWidget(
        CustomText::styled(subtitle, font_config::kNormalWeight, 10, kSchoolDataHalfInk));
    texts->addWidget(
        schoolDataOutlined(
            CustomText::styled(QString::number(item.contentNum) + QStringLiteral("课时"),
                               font_config::kNormalWeight, 9, kSchoolDataHalfInk),
            0x40203D40, 3, QMargins(setWidthPx(4), 0, setWidthPx(4), 0)),
        0, Qt::AlignLeft);
    top->addLayout(texts, 1);
    column->addLayout(top);

    QWidget* button =
        schoolDataOutlined(CustomText::styled(QStringLiteral("去训练"), font_config::kNormalWeight,
                                              10, KXTheme::kAccentColor),
                           KXTheme::kAccentColor, 12,
                           QMargins(setWidthPx(12), setWidthPx(3), setWidthPx(12), setWidthPx(3)));
    QWidget* tap =
        onCustomClick(button, [courseId = item.courseId] { openSchoolTraining(courseId); });
    tap->setObjectName(QStringLiteral("schoolTrainingGo"));
    column->addWidget(tap, 0, Qt::AlignRight);
    return card;
}

SchoolDataDesktopPage::SchoolDataDesktopPage(QWidget* parent)
    : DesktopCoursePage(studyProvider, parent) {}

void SchoolDataDesktopPage::initStateAsync() {
    appContext().tasks().start(provider().getSchoolCourseList());
    appContext().tasks().start(provider().getSchoolTrainingList());
}

QWidget* SchoolDataDesktopPage::buildContent(const StudyModel& model) {
    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(setWidthPx(kSchoolDataGap));
    column->addWidget(courseCard(model));
    column->addWidget(trainingCardOf(model));
    return content;
}

QWidget* SchoolDataDesktopPage::courseCard(const StudyModel& model) {
    QWidget* content = nullptr;
    if (model.schoolVideoList.empty()) {
        content = desktopCourseEmptyView(QStringLiteral("暂无课程"));
    } else {
        // The course card draws the basic-course list: hand it the school's.
        StudyModel schoolCourses = model;
        schoolCourses.vipVideoList = model.schoolVideoList;
        content = desktopCourseWrap(
            static_cast<int>(model.schoolVideoList.size()), [&schoolCourses](int index) {
                const QString courseId = schoolCourses.vipVideoList.at(static_cast<size_t>(index))
                                             .courseId.value_or(QString());
                return desktopVideoCourseItem(schoolCourses, index,
                                              [courseId] { openSchoolCourse(courseId); });
            });
    }
    QPointer<SchoolDataDesktopPage> self(this);
    courseLoadView_ = desktopCourseLoadView(
        model.schoolCourseLoadStatus,
        [self] {
            if (self) {
                appContext().tasks().start(self->provider().getSchoolCourseList());
            }
        },
        content);
    DesktopCard::Options card;
    card.title = QStringLiteral("学校专属课程");
    return new DesktopCard(card, courseLoadView_);
}

QWidget* SchoolDataDesktopPage::trainingCardOf(const StudyModel& model) {
    const std::vector<SchoolTrainingItem>& trainings = model.schoolTrainingList;
    QWidget* content =
        trainings.empty()
            ? desktopCourseEmptyView(QStringLiteral("暂无训练"))
            : desktopCourseGrid(static_cast<int>(trainings.size()), [trainings](int index) {
                  return schoolTrainingItem(trainings.at(static_cast<size_t>(index)));
              });
    DesktopCard::Options card;
    card.title = QStringLiteral("学校专属训练");
    trainingCard_ = new DesktopCard(card, content);
    return trainingCard_;
}
