#pragma once

#include <cstdint>

#include <QPointer>
#include <QString>
#include <QWidget>

#include "base/base_page_state_fit.h"
#include "lib_audio_record/media_scheduler.h"
#include "new/base/page_builders/course_detail_page_builder.h"
#include "new/pages/exam/course/courses_services.h"

class CourseBrief;
class CourseCatalogue;
class CourseCatalogueRegionWidget;
class CourseDetailProvider;
class OhosVideoPlayer;
class QVBoxLayout;
class TabController;
struct CourseDetailModel;

// The older video course detail page, apart from the newer page of the same name.
namespace video_exam {

// The older, single-column course screen: the lesson's video on top, the tabs "简介" (the
// course brief) and "目录" (the catalogue, regional for a regional course) below, and the
// teacher switch in the app bar when two teachers or more teach the course. It loads the course
// after its first frame and clears the shared course state when it closes.
class VideoDetailState : public BasePageStateFit {
    Q_OBJECT
public:
    VideoDetailState(CourseDetailPageArgs args, const CoursesServices& services,
                     MediaEnvironment media, QWidget* parent = nullptr);
    ~VideoDetailState() override;

    TabController* tabController() const { return tabController_; }
    // The parts as built; the player only while the lesson has a video.
    OhosVideoPlayer* player() const;
    CourseBrief* brief() const;
    CourseCatalogue* catalogue() const;
    CourseCatalogueRegionWidget* regionCatalogue() const;
    QWidget* teacherSwitch() const { return teacherSwitch_; }

protected:
    QString setTitle() const override;
    QWidget* action() override;
    QColor backgroundColor() const override { return QColor::fromRgba(0xFFF6F9FB); }
    void initStateAsync() override;
    QWidget* buildUI() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void onStateChanged(const CourseDetailModel& previous, const CourseDetailModel& next);
    void showLessonVideo(const CourseDetailModel& model);
    void fitVideo();
    QWidget* buildCatalogueTab();

    CourseDetailPageArgs args_;
    CoursesServices services_;
    MediaEnvironment media_;
    CourseDetailProvider& provider_;
    int64_t listener_ = 0;
    TabController* tabController_;
    QPointer<QWidget> body_;
    QVBoxLayout* column_ = nullptr;  // the video on top
    QPointer<OhosVideoPlayer> player_;
    QPointer<CourseBrief> brief_;
    QPointer<CourseCatalogue> catalogue_;
    QPointer<CourseCatalogueRegionWidget> regionCatalogue_;
    QPointer<QWidget> teacherSwitch_;
};

// The page as the navigator holds it, under its own name.
class CourseDetailPage : public QWidget {
    Q_OBJECT
public:
    CourseDetailPage(CourseDetailPageArgs args, const CoursesServices& services,
                     MediaEnvironment media = MediaEnvironment::system(),
                     QWidget* parent = nullptr);

    VideoDetailState* state() const { return state_; }

private:
    VideoDetailState* state_;
};

}  // namespace video_exam
