#pragma once

#include <QPointer>

#include "new/base/base_page_less.h"
#include "new/pages/exam/course/course_logic.h"

class CardSwiper;
class CourseBodyArea;
class QLabel;
class TextView;

// The screen of "/exam/Course": a base course's title and description over its chapters, one
// lesson list a page, swiped sideways, and, for a course that has one, the floating button to
// its prone-word course. The route's argument is a map with "courseId".
class CoursePage : public BasePageLess<CourseLogic> {
    Q_OBJECT
public:
    explicit CoursePage(const CoursesServices& services, QWidget* parent = nullptr);
    ~CoursePage() override;

    CourseState& state() const { return logic().state(); }

    // The views as built now; null while absent.
    TextView* titleText() const { return title_; }
    TextView* descriptionText() const { return description_; }
    QWidget* loadingIndicator() const { return loading_; }
    CardSwiper* chapterPages() const { return pages_; }
    QWidget* proneCourseButton() const { return proneButton_; }

protected:
    QWidget* onBuild() override;
    QColor onBarBackgroundColor() override { return QColor::fromRgba(0xFF333F4B); }
    bool onShowBack() override { return true; }
    QString onBackImage() override { return QStringLiteral("rkl/actionbar_ic_back_white"); }
    // The white back picture on the dark bar is the page's back control.
    QWidget* onTitleWidget() override { return nullptr; }

private:
    void rebuild();
    QWidget* buildHeader();

    QString registeredCourseId_;
    QWidget* body_ = nullptr;
    CourseBodyArea* area_ = nullptr;
    QPointer<TextView> title_;
    QPointer<TextView> description_;
    QPointer<QWidget> loading_;
    QPointer<CardSwiper> pages_;
    QPointer<QWidget> proneButton_;
};

// Registers the page's builder over the given services.
void registerCoursePage(const CoursesServices& services);
