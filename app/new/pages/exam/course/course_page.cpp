/*
 * Builds the course screen and keeps it in step with its controller. The controller is registered
 * while the base class is being constructed, onBuild sets up the fixed parts, and rebuild fills in
 * what depends on the state, once at the start and again on each updated signal. The chapter pages
 * and the floating button lie in an area that positions them by hand. The destructor takes the
 * registered controllers out again.
 */
#include "new/pages/exam/course/course_page.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "config/font_config.h"
#include "config/size_extension.h"
#include "framework/controller_registry.h"
#include "lib_base/custom_scroll/kx_scroll_view.h"
#include "lib_base/widgets/decorated_box.h"
#include "lib_base/widgets/image_item.h"
#include "lib_base/widgets/progress_ring.h"
#include "new/pages/exam/course/course_content/course_content_logic.h"
#include "new/pages/exam/course/course_page_builder.h"
#include "theme/kx_theme.h"
#include "widget/course/prone_course_button.h"
#include "widget/text/custom_text.h"

using SizeExtension::setWidth;

namespace {

constexpr QRgb kCourseHeaderColor = 0xFF333F4B;

int coursePx(qreal design) {
    return qRound(setWidth(design));
}

// Runs before the base page looks the controller up; a page opened again replaces the entry of
// one still on its way out.
QWidget* registerCourseLogic(const CoursesServices& services, QWidget* parent) {
    ControllerRegistry::instance().putOwned(
        std::make_shared<CourseLogic>(std::make_shared<CourseState>(), services));
    return parent;
}

// Changes only the text of the current span, so the style given when the view was made is kept.
void showCourseText(TextView& view, const QString& text) {
    TextSpan span = view.span();
    span.text = text;
    view.setSpan(std::move(span));
}

DecoratedBox* courseFilled(QRgb color) {
    BoxDecoration look;
    look.color = QColor::fromRgba(color);
    return new DecoratedBox(look);
}

}  // namespace

// The part of the page below the header: the chapter pages fill it, the prone-word course
// button floats near its lower right corner.
class CourseBodyArea : public QWidget {
public:
    // Guarded pointers, as rebuild deletes the old widgets later: a deleted one reads as null and
    // is skipped by place.
    QPointer<QWidget> pages;
    QPointer<QWidget> button;

    // No layout manages these two widgets, so this runs on every resize and after each rebuild.
    // The button is raised because newly made pages would otherwise lie above it.
    void place() {
        if (pages) {
            pages->setGeometry(rect());
        }
        if (button) {
            placeProneCourseButton(button, size());
            button->raise();
        }
    }

protected:
    void resizeEvent(QResizeEvent*) override { place(); }
};

// The registration sits in the argument of the base constructor, since a member or the constructor
// body would come too late for it.
CoursePage::CoursePage(const CoursesServices& services, QWidget* parent)
    : BasePageLess<CourseLogic>(registerCourseLogic(services, parent)) {
    backImageColor().set(Qt::white);
}

CoursePage::~CoursePage() {
    ControllerRegistry& registry = ControllerRegistry::instance();
    // The course's lesson lists live with its page: a later visit reads the scores anew.
    if (!state().courseId.isEmpty()) {
        registry.remove<CourseContentLogic>(state().courseId);
    }
    // A page opened again may have replaced the entry already; comparing the pointers keeps this
    // page from removing the newer page's controller.
    if (registry.find<CourseLogic>().get() == &logic()) {
        registry.remove<CourseLogic>();
    }
}

QWidget* CoursePage::onBuild() {
    body_ = new QWidget;
    auto* column = new QVBoxLayout(body_);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(buildHeader());
    auto* loadingBox = new QWidget;
    loadingBox->setFixedHeight(coursePx(300));
    auto* loadingLayout = new QVBoxLayout(loadingBox);
    loadingLayout->addWidget(
        new ProgressRing(setWidth(30), setWidth(3), QColor::fromRgba(KXTheme::kAccentColor)), 0,
        Qt::AlignCenter);
    loading_ = loadingBox;
    column->addWidget(loadingBox);
    area_ = new CourseBodyArea;
    // The stretch of 1 gives the area all height left by the header and the loading box.
    column->addWidget(area_, 1);
    // The body is the context of the listener: none runs once the page has begun to go.
    connect(&logic(), &CourseLogic::updated, body_, [this] { rebuild(); });
    // Has to follow the creation of the header, the loading box and the area, which rebuild uses
    // without testing them. It shows whatever the state holds already.
    rebuild();
    return body_;
}

QWidget* CoursePage::buildHeader() {
    DecoratedBox* header = courseFilled(kCourseHeaderColor);
    header->setObjectName(QStringLiteral("courseHeader"));
    auto* row = new QHBoxLayout(header);
    row->setContentsMargins(coursePx(16), coursePx(12), coursePx(16), coursePx(16));
    row->setSpacing(coursePx(12));
    row->addWidget(new ImageItem(QStringLiteral("assets/image/exam/train_img_mtsh.png"),
                                 setWidth(100), setWidth(100)),
                   0, Qt::AlignTop);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(coursePx(8));
    CustomText::Options titleLook;
    titleLook.color = Qt::white;
    title_ =
        new CustomText(QString(), font_config::textStyle(font_config::kBoldWeight, 16), titleLook);
    texts->addWidget(title_);
    CustomText::Options descriptionLook;
    // Alpha 102 of 255 makes the white 40 percent opaque.
    descriptionLook.color = QColor(255, 255, 255, 102);
    descriptionLook.softWrap = true;
    descriptionLook.ellipsis = false;
    description_ = new CustomText(QString(), font_config::textStyle(font_config::kNormalWeight, 14),
                                  descriptionLook);
    texts->addWidget(description_);
    texts->addStretch(1);
    row->addLayout(texts, 1);
    return header;
}

void CoursePage::rebuild() {
    // The body is null until onBuild has begun, and the views used below do not exist before that
    // either.
    if (!body_) {
        return;
    }
    const CourseState& current = state();
    showCourseText(*title_, current.title);
    showCourseText(*description_, current.description);
    // An empty builder list counts as still loading, so the ring shows until the state has at
    // least one chapter.
    loading_->setVisible(current.contentWidget.empty());
    if (pages_) {
        // Hidden at once because deleteLater leaves the old pages in the area until the event loop
        // runs.
        pages_->hide();
        pages_->deleteLater();
    }
    if (!current.contentWidget.empty()) {
        CardSwiper::Options options;
        options.itemCount = static_cast<int>(current.contentWidget.size());
        // The swiper asks for pages later, when show may have cleared the state's list, so the
        // item builder keeps its own copy.
        const std::vector<std::function<QWidget*()>> builders = current.contentWidget;
        options.itemBuilder = [builders](int index) {
            return new KXScrollView(builders.at(static_cast<size_t>(index))());
        };
        // The swiper gets the address of the controller in the state, so the state has to outlive
        // it.
        pages_ = new CardSwiper(std::move(options), &logic().state().pageController, area_);
        // A child added to a parent that is already visible stays hidden until it is shown.
        pages_->show();
    }
    area_->pages = pages_;
    if (proneButton_) {
        proneButton_->hide();
        proneButton_->deleteLater();
    }
    if (current.showYCCourse == 1) {
        // The leading :: picks the free function; without it the member of the same name would be
        // found.
        proneButton_ = ::proneCourseButton(current.ycCourseBg, current.courseId);
        proneButton_->setParent(area_);
        // setParent hides a widget, so show has to come after it.
        proneButton_->show();
    }
    area_->button = proneButton_;
    area_->place();
}

void registerCoursePage(const CoursesServices& services) {
    // The builder keeps its own copy of the services for every page it makes. The route's
    // arguments are not read here but in the controller's onArguments.
    CoursePageBuilder::set(
        [services](const CoursePageArgs&) -> QWidget* { return new CoursePage(services); });
}
