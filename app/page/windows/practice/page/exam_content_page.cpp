/*
 * Draws the course card of the practice tab: a pill bar for its header and, for each exam type, a
 * grid of matching courses. The bar is rebuilt when the tab controller's index changes, the grid
 * when the practice store reports a change; neither is updated in place. Both swap the new view in
 * through one helper that defers deleting the old one. A tap on a tile ends in openExamCourse,
 * which chooses the page from the course's id and text type.
 */
#include "page/windows/practice/page/exam_content_page.h"

#include <utility>

#include <QHBoxLayout>
#include <QTimer>
#include <QVBoxLayout>

#include "framework/task_set.h"
#include "framework/vodu_vodez.h"
#include "lib_base/widgets/tab_bar_widget.h"
#include "new/base/page_builders/rkl_chapter_desk_top_page_builder.h"
#include "page/exam/normal_exam/normal_exam_services.h"
#include "page/windows/practice/normal_exam_chapter_desk_top_page_builder.h"
#include "utils/toast_utils.h"
#include "widget/desktop/desktop_course_views.h"
#include "widget/desktop/desktop_load_state_view.h"
#include "widget/desktop/desktop_tab_bar.h"

namespace {

constexpr int64_t kExamContentRklType = 5;
constexpr qreal kExamCourseTagFontSize = 7;

// Removes the previous build from `host` on the next turn: the tap that rebuilt it may be
// running inside it.
void examContentReplace(QVBoxLayout* host, QWidget* next) {
    // takeAt() gives up the layout item but leaves its widget a child of the owner. So the item is
    // deleted by hand, and the widget is hidden at once to keep it from showing beside the new one
    // until its deferred deletion.
    while (QLayoutItem* item = host->takeAt(0)) {
        if (QWidget* old = item->widget()) {
            old->hide();
            old->deleteLater();
        }
        delete item;
    }
    host->addWidget(next);
}

QVBoxLayout* examContentColumn(QWidget* owner) {
    auto* column = new QVBoxLayout(owner);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    return column;
}

}  // namespace

// The kinds are tried in turn and the first match wins. Words and terms share a colour, so only
// the text tells them apart; an unknown kind takes the article's green.
ExamCourseKindLabel ExamCourseKindLabel::of(const NormalExamBaseCourseEntity& course) {
    if (matchesCourse(NormalExamType::word, course)) {
        return {QStringLiteral("字"), QColor::fromRgba(0xFFFC7B9B)};
    }
    if (matchesCourse(NormalExamType::term, course)) {
        return {QStringLiteral("词"), QColor::fromRgba(0xFFFC7B9B)};
    }
    if (matchesCourse(NormalExamType::article, course)) {
        return {QStringLiteral("文"), QColor::fromRgba(0xFF47D6B4)};
    }
    if (matchesCourse(NormalExamType::topic, course)) {
        return {QStringLiteral("题"), QColor::fromRgba(0xFF67C0F7)};
    }
    if (matchesCourse(NormalExamType::rkl, course)) {
        return {QStringLiteral("绕"), QColor::fromRgba(0xFFFFAD4D)};
    }
    return {QString(), QColor::fromRgba(0xFF47D6B4)};
}

// Types 6 and 7 both become 1, a missing type becomes 0, and others pass unchanged, so 3 stays 3.
int64_t examCourseChapterType(const NormalExamBaseCourseEntity& course) {
    const int64_t type = course.txtType.value_or(0);
    return type == 6 || type == 7 ? 1 : type;
}

void openExamCourse(const NormalExamBaseCourseEntity& course) {
    const QString courseId = course.courseId.value_or(QString());
    // A missing id and an empty one are treated alike. The check comes before the type, so a
    // tongue twister without an id is refused too, although its catalogue page is not given the
    // id.
    if (courseId.isEmpty()) {
        toastUtils().show(QStringLiteral("课程加载失败"));
        return;
    }
    // An empty optional does not equal 5, so a course without a type goes on to the chapter page
    // with type 0.
    if (course.txtType == kExamContentRklType) {
        ones().to(
            RklChapterDeskTopPageBuilder::pageOf({}, QStringLiteral("RklChapterDeskTopPage")));
        return;
    }
    NormalExamChapterDeskTopPageArgs args;
    args.courseId = courseId;
    args.courseType = examCourseChapterType(course);
    args.isSchoolCustom = false;
    ones().to(NormalExamChapterDeskTopPageBuilder::pageOf(
        std::move(args), QStringLiteral("NormalExamChapterDeskTopPage")));
}

// A label's position is the index a tap sends to the controller, so this order must agree with the
// order of the controller's tabs.
const QStringList& ExamContentState::tabLabels() {
    static const QStringList labels{
        QStringLiteral("全部"), QStringLiteral("单音节"), QStringLiteral("多音节"),
        QStringLiteral("短文"), QStringLiteral("命题"),   QStringLiteral("绕口令"),
    };
    return labels;
}

ExamContentState::ExamContentState(PracticeStore& practice, TabController* controller,
                                   QWidget* parent)
    : QWidget(parent),
      practice_(practice),
      controller_(controller),
      host_(examContentColumn(this)) {
    // The controller may be null: the bar then stays on the first pill and taps change nothing.
    if (controller_) {
        connect(controller_, &TabController::indexChanged, this, [this] { rebuild(); });
    }
    rebuild();
    // After the first frame: the totals the basic-training tiles read, then the bar.
    QTimer::singleShot(0, this, [this] {
        practice_.refreshTrainData();
        practice_.initTabBarController(this);
    });
}

// A tap only moves the controller; its indexChanged signal then leads back here to draw the new
// selection. The old bar may therefore still be handling that tap while it is being replaced.
void ExamContentState::rebuild() {
    const int selected = controller_ ? controller_->index() : 0;
    QPointer<TabController> controller = controller_;
    tabBar_ = new DesktopTabBar(tabLabels(), selected, [controller](int index) {
        if (controller) {
            controller->setIndex(index);
        }
    });
    examContentReplace(host_, tabBar_);
}

ExamContentPage::ExamContentPage(PracticeStore& practice, TabController* controller,
                                 QWidget* parent)
    : QWidget(parent), state_(new ExamContentState(practice, controller)) {
    // The pills sit at the right end of the card's header.
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->addStretch(1);
    row->addWidget(state_);
}

// The services and their store are kept by reference and must outlive this widget, whose
// destructor still uses the store.
ExamContentTabPageState::ExamContentTabPageState(NormalExamType type,
                                                 const NormalExamServices& services,
                                                 QWidget* parent)
    : QWidget(parent),
      services_(services),
      type_(type),
      practice_(services.practice.store()),
      host_(examContentColumn(this)) {
    QPointer<ExamContentTabPageState> self(this);
    // The guarded pointer turns a notification that arrives after this widget's end into a no-op.
    // The returned id is what the destructor needs to unregister.
    listener_ = practice_.addListener([self](const PracticeModel&, const PracticeModel&) {
        if (self) {
            self->rebuild();
        }
    });
    // The first build shows the store's present state without waiting for a change.
    rebuild();
}

ExamContentTabPageState::~ExamContentTabPageState() {
    practice_.removeListener(listener_);
}

// The result holds copies, so later changes to the store do not touch it.
std::vector<NormalExamBaseCourseEntity> ExamContentTabPageState::courses() const {
    std::vector<NormalExamBaseCourseEntity> shown;
    for (const NormalExamBaseCourseEntity& course : practice_.state().normalExamBaseCourseList) {
        if (matchesCourse(type_, course)) {
            shown.push_back(course);
        }
    }
    return shown;
}

void ExamContentTabPageState::rebuild() {
    PracticeStore& practice = practice_;
    // The retry captures the task set and the store rather than this widget, so it does not depend
    // on the build it was tapped in. The content is built whatever the load status is, even when
    // there are no courses yet.
    loadView_ = desktopCourseLoadView(
        practice.state().normalCourseLoadStatus,
        [&tasks = services_.tasks, &practice] {
            tasks.start(practice.getAllNormalExamBaseCourse());
        },
        content(), services_.delays);
    examContentReplace(host_, loadView_);
}

QWidget* ExamContentTabPageState::content() {
    const std::vector<NormalExamBaseCourseEntity> shown = courses();
    if (shown.empty()) {
        return desktopCourseEmptyView(QStringLiteral("暂无课程"));
    }
    // The builder owns a copy of the list, because the local one ends with this function.
    return desktopCourseGrid(static_cast<int>(shown.size()), [shown](int index) {
        const NormalExamBaseCourseEntity& course = shown.at(static_cast<size_t>(index));
        const ExamCourseKindLabel label = ExamCourseKindLabel::of(course);
        DesktopTrainingItem item;
        item.name = QStringLiteral("examCourse");
        item.tag = label.text;
        item.tagColor = label.color;
        item.tagFontSize = kExamCourseTagFontSize;
        item.title = course.title.value_or(QString());
        item.subtitle = course.subTitle.value_or(QString());
        item.lessonCount = course.contentNum.value_or(0);
        // The course is copied into the tap handler, which may run long after the builder's
        // reference has ended.
        item.onGo = [course] { openExamCourse(course); };
        return desktopTrainingItem(item);
    });
}

ExamContentTabPage::ExamContentTabPage(NormalExamType type, const NormalExamServices& services,
                                       QWidget* parent)
    : QWidget(parent), type_(type), state_(new ExamContentTabPageState(type, services)) {
    examContentColumn(this)->addWidget(state_);
}
