#pragma once

#include <QPointer>

#include "new/base/base_page_less.h"
#include "new/pages/exam/course/courses_prone/courses_prone_services.h"
#include "new/pages/exam/course/courses_prone_video/courses_prone_video_logic.h"

class CardSwiper;
class CoursesProneVideoItem;
class ImageItem;
class TapTarget;
class TextView;

// The screen of "/exam/Courses/Prone/video": the prone-word videos one under the other, a page
// each, with the back button, the title and the speed button over the top and the course bar
// under them. The route's argument is a CoursesProneVideoArguments; without one the page loads
// the course and opens at the position last shown.
class CoursesProneVideoPage : public BasePageLess<CoursesProneVideoLogic> {
    Q_OBJECT
public:
    explicit CoursesProneVideoPage(CoursesProneServices services, QWidget* parent = nullptr);
    ~CoursesProneVideoPage() override;

    CoursesProneVideoState& state() const { return logic().state(); }

    // The views as built now; none before the contents are known.
    CardSwiper* pager() const { return pager_; }
    CoursesProneVideoItem* currentItem() const;
    TapTarget* backButton() const { return back_; }
    TextView* titleText() const { return title_; }
    TapTarget* speedButton() const { return speed_; }
    ImageItem* speedImage() const { return speedImage_; }
    TapTarget* courseBar() const { return bar_; }
    QString courseBarText() const;

protected:
    QWidget* onBuild() override;
    bool onFullScreen() override { return true; }
    QWidget* onTitleWidget() override { return nullptr; }

private:
    void rebuild();
    QWidget* buildTop();
    void refreshBar();

    CoursesProneServices services_;
    QWidget* layers_ = nullptr;
    QPointer<CardSwiper> pager_;
    QPointer<QWidget> top_;
    TapTarget* back_ = nullptr;
    TextView* title_ = nullptr;
    TapTarget* speed_ = nullptr;
    ImageItem* speedImage_ = nullptr;
    TapTarget* bar_ = nullptr;
    TextView* barText_ = nullptr;
};
