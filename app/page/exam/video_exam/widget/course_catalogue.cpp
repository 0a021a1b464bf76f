/*
 * Keeps one chapter list widget in step with the course-detail state. The constructor registers a
 * listener and draws once; after that a provider change runs rebuild(), which swaps the tile when
 * the chapter list differs from the one last shown. The destructor takes the listener off again.
 */
#include "page/exam/video_exam/widget/course_catalogue.h"

#include <QVBoxLayout>

#include "config/size_extension.h"
#include "lib_base/widgets/retire_view.h"
#include "page/exam/video_exam/course_detail_provider.h"
#include "page/exam/video_exam/widget/video_course_expansion_tile.h"

CourseCatalogue::CourseCatalogue(QWidget* parent)
    : QWidget(parent), column_(new QVBoxLayout(this)) {
    const int inset = SizeExtension::setWidthPx(12);
    column_->setContentsMargins(inset, inset, inset, inset);
    const QPointer<CourseCatalogue> self(this);
    listener_ = globalProvider().listen(courseDetailProvider,
                                        [self](const CourseDetailModel&, const CourseDetailModel&) {
                                            if (self) {
                                                self->rebuild();
                                            }
                                        });
    rebuild();
}

CourseCatalogue::~CourseCatalogue() {
    globalProvider().readNotifier(courseDetailProvider).removeListener(listener_);
}

VideoCourseExpansionTile* CourseCatalogue::tile() const {
    return tile_;
}

void CourseCatalogue::rebuild() {
    const auto& chapters = globalProvider().read(courseDetailProvider).currentCourseChapterList;
    // shown_ starts without a value, which is unequal even to an empty list, so the first call
    // makes a tile for a course without chapters too.
    if (shown_ == chapters) {
        return;
    }
    shown_ = chapters;
    retireView(tile_);
    tile_ = new VideoCourseExpansionTile(chapters);
    column_->addWidget(tile_, 0, Qt::AlignHCenter | Qt::AlignTop);
}
