/*
 * Builds the course list page and registers the builders through which the list and its pager
 * open. The base page asks onItem for one row per course content, and each row stacks a cover with
 * a play mark over a numbered title. A tap goes to the logic's openVideo with the row's position.
 * That logic sits in the ControllerRegistry from the page's constructor until its destructor.
 */
#include "new/pages/exam/course/courses_prone/courses_prone_page.h"

#include <QVBoxLayout>

#include "config/size_extension.h"
#include "framework/controller_registry.h"
#include "lib_base/extension/string_extension.h"
#include "lib_base/widgets/image_item.h"
#include "lib_base/widgets/tap_target.h"
#include "new/pages/exam/course/courses_prone/courses_prone_page_builders.h"
#include "new/pages/exam/course/courses_prone/courses_prone_services.h"
#include "new/pages/exam/course/courses_prone_video/courses_prone_video_page.h"
#include "theme/kx_theme.h"

using SizeExtension::setWidth;

namespace {

constexpr qreal kCoverHeight = 250;
constexpr qreal kCoverRadius = 8;
constexpr qreal kPlaySide = 48;

// A video's cover across the row with the play mark in its middle.
class CoursesProneCover : public QWidget {
public:
    explicit CoursesProneCover(const QString& coverUrl) {
        setFixedHeight(qRound(setWidth(kCoverHeight)));
        ImageItem::Options picture;
        picture.height = setWidth(kCoverHeight);
        picture.radius = kCoverRadius;
        picture.fit = BoxFit::cover;
        cover_ = new ImageItem(coverUrl, picture, this);
        cover_->setObjectName(QStringLiteral("proneCover"));
        // Opens the width limits so that the geometry set in resizeEvent can stretch the picture
        // across the row.
        cover_->setMinimumWidth(0);
        cover_->setMaximumWidth(QWIDGETSIZE_MAX);
        mark_ = new ImageItem(
            QStringLiteral("assets/image/pronunciation_table/course_ic_pause_big@3x.png"),
            setWidth(kPlaySide), setWidth(kPlaySide), this);
    }

protected:
    // Nothing here sits in a layout, so both pictures are placed by hand on each resize. With a
    // width of 343 and a mark of 48, the mark starts at (343 - 48) / 2 = 147. The raise keeps it
    // above the cover.
    void resizeEvent(QResizeEvent*) override {
        cover_->setGeometry(rect());
        mark_->move((width() - mark_->width()) / 2, (height() - mark_->height()) / 2);
        mark_->raise();
    }

private:
    ImageItem* cover_;
    ImageItem* mark_;
};

}  // namespace

CoursesPronePage::CoursesPronePage(const CoursesServices& services, QWidget* parent)
    : BaseRefreshLoadPage(parent) {
    // The pointer is kept because the destructor hands this same one back to removeOwned.
    registered_ = ControllerRegistry::instance().putOwned(
        std::make_shared<CoursesProneLogic>(std::make_shared<CoursesProneState>(), services));
}

CoursesPronePage::~CoursesPronePage() {
    ControllerRegistry::instance().removeOwned(registered_);
}

QWidget* CoursesPronePage::onItem(int index,
                                  const GetCourseDataCourseChapterListCourseContents& item) {
    auto* block = new QWidget();
    auto* column = new QVBoxLayout(block);
    column->setContentsMargins(qRound(setWidth(16)), qRound(setWidth(8)), qRound(setWidth(16)),
                               qRound(setWidth(8)));
    column->setSpacing(qRound(setWidth(8)));
    column->addWidget(new CoursesProneCover(item.coverUrl));
    StringExtension::TextOptions name;
    name.bold = true;
    name.color = QColor::fromRgba(KXTheme::kBaseTextColor);
    // Positions count from 0 and titles from 1, so the row at index 0 starts with "1.".
    column->addWidget(
        StringExtension::toText(QString::number(index + 1) + "." + item.contentName, 15, name));
    // The row holds the logic weakly: a tap that comes after the logic has gone does nothing, and
    // a leftover row does not keep the logic alive.
    std::weak_ptr<CoursesProneLogic> logic = registered_;
    auto* row = new TapTarget(block, [logic, index] {
        if (const auto held = logic.lock()) {
            held->openVideo(index);
        }
    });
    row->setObjectName(QStringLiteral("proneRow"));
    return row;
}

void registerCoursesPronePages(const CoursesServices& services) {
    // The services are captured by value, so the builder does not depend on the caller's reference
    // later on.
    CoursesPronePageBuilder::set([services](const CoursesPronePageArgs&) -> QWidget* {
        return new CoursesPronePage(services);
    });
    CoursesProneVideoPageBuilder::set([services](const CoursesProneVideoPageArgs&) -> QWidget* {
        // The players and the engine are looked up each time a pager is built, not at
        // registration.
        return new CoursesProneVideoPage(CoursesProneServices::system(services));
    });
}
