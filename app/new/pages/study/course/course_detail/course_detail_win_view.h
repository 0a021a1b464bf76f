#pragma once

#include <QPointer>

#include "framework/rx.h"
#include "new/pages/study/course/course_detail/course_detail_view.h"
#include "new/pages/study/course/course_detail/course_detail_widgets.h"
#include "new/pages/study/course/course_detail/course_detail_win_page_builder.h"
#include "widget/text/custom_text.h"

class QScrollArea;
class QStackedWidget;
class QVBoxLayout;

// The desktop video course page: the loading mark until the course header is in, then the
// course card (tags, title, lesson count, teachers, the video beside the chapter list) over the
// course description; in full screen the video alone.
class CourseDetailWinPage : public CourseDetailPage {
    Q_OBJECT
public:
    CourseDetailWinPage(CourseDetailWinPageArgs args, const CoursesServices& courses,
                        CourseDetailPageServices services = {}, QWidget* parent = nullptr);
    ~CourseDetailWinPage() override;

    // The views as shown now, for tests.
    QWidget* loadingView() const { return loading_; }
    QWidget* courseView() const { return course_; }
    CustomText* titleText() const { return title_; }
    CustomText* lessonCountText() const { return lessonCount_; }
    CourseTeacherRow* teacherRow() const { return teachers_; }
    QWidget* descriptionView() const { return description_; }
    QScrollArea* chapterScroll() const { return chapterScroll_; }
    QWidget* slideHint() const { return slideHint_; }
    bool canScrollChapters() const { return canScrollChapters_.value(); }
    bool unfinishedDialogShown() const { return unfinishedDialogShown_; }

protected:
    QWidget* onBuild() override;
    void initStateAsync() override;
    void refreshCourse() override;

private:
    QWidget* buildLoading();
    QWidget* buildCourse();
    QWidget* buildHeaderCard();
    QWidget* buildDescriptionRow();
    QWidget* onHtmlDetail();
    void refreshTeachers();
    void placePlayer();
    void scheduleChapterRebuild(bool newList);
    void rebuildChapterColumn(bool newList);
    void _checkChapterScroll();
    void considerUnfinishedTaskPrompt();
    void _showUnfinishedTaskDialog();
    void startFirstUnfinishedTask();

    CourseDetailWinPageArgs args_;
    bool unfinishedDialogShown_ = false;
    Rx<bool> canScrollChapters_{false};
    bool chapterRebuildQueued_ = false;
    bool chapterListNeedsNew_ = false;

    QPointer<QStackedWidget> pages_;
    QPointer<QWidget> loading_;
    QPointer<QWidget> course_;
    QPointer<QWidget> fullScreenView_;
    QPointer<CustomText> title_;
    QPointer<CustomText> lessonCount_;
    QPointer<QVBoxLayout> teacherSlot_;
    QPointer<CourseTeacherRow> teachers_;
    QPointer<QWidget> playerSlot_;
    QPointer<QWidget> chapterColumn_;
    QPointer<QScrollArea> chapterScroll_;
    QPointer<QWidget> slideHint_;
    QPointer<QWidget> description_;
};

// The desktop course page's builder for the pages that open it by its arguments, and the main
// window's tab lock.
void registerCourseDetailPages(const CoursesServices& services);
