#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include <QPointer>

#include "base/desktop_base_page_state_fit.h"
#include "lib_audio_record/media_scheduler.h"
#include "new/model/home_model.h"
#include "new/pages/exam/course/courses_services.h"
#include "page/exam/compare_course/compare_course_chapter_list_provider.h"
#include "page/exam/compare_course/compare_course_table.h"
#include "page/windows/practice/page/compare_course/widgets/pronounce_widget.h"

class Clock;
class CompareCourseChip;
class CompareCourseScoreChart;
class CompareCourseTeacherCard;
class CompareCourseVideoProvider;
class CompareVideoDesktopPlayer;
class DesktopCard;
class QScrollArea;
class QVBoxLayout;
class TabController;

// The screen of one compare course: chips for all courses, the two teachers,
// the chosen teacher's video, and beside it the course, its two entries, its
// scores and the tips of its letters. Everything it shows comes from the course
// screen's provider, which outlives it; the page keeps only the shown score
// tab, the slide hint and when the video was last built.
class CompareCourseVideoDeskTopPage : public DeskTopBasePageStateFit {
    Q_OBJECT
public:
    // The video's engines, the players of the tips and the switch guard's clock;
    // each left empty is the program's own.
    struct Services {
        MediaEnvironment media;
        const Clock* clock = nullptr;
        PronounceAudio tips;
    };

    CompareCourseVideoDeskTopPage(CompareCourseRecord courseInfo, const CoursesServices& courses,
                                  QWidget* parent = nullptr);
    CompareCourseVideoDeskTopPage(CompareCourseRecord courseInfo, const CoursesServices& courses,
                                  Services services, QWidget* parent = nullptr);
    ~CompareCourseVideoDeskTopPage() override;

    // "已学" p "%•共" n "节", p the learned share in whole percent, cut toward
    // zero.
    static QString progressTextOf(int learned, int total);
    // The tag picture of a course chip from the ranking of recent mock exams,
    // weakest first; empty for none.
    static QString tagImageOf(const QString& title, const std::vector<SoundScore>& ranking);
    // A course or teacher switch is refused within 1200 ms of the video's last
    // build.
    bool checkCannotChangeVideo() const;

    // The state and the views, for tests.
    int scoreTabIndex() const { return scoreTabIndex_; }
    bool showSlideHint() const { return showSlideHint_; }
    int64_t lastVideoBuildTime() const { return lastVideoBuildTime_; }
    QString progressText() const;
    CompareVideoDesktopPlayer* videoPlayer() const;
    CompareCourseChip* chipOf(const QString& title) const;
    CompareCourseTeacherCard* teacherCard(int index) const;
    QWidget* allButton() const { return allButton_; }
    QWidget* practiceEntry() const { return practiceEntry_; }
    QWidget* testEntry() const { return testEntry_; }
    QWidget* recordsLink() const { return recordsLink_; }
    QWidget* infoIcon() const { return infoIcon_; }
    // The two-button score switch.
    QWidget* scoreSwitch() const { return scoreSwitch_; }
    CompareCourseScoreChart* scoreChartView() const;
    // The empty-state layer over the chart; its text is empty while it shows
    // nothing.
    QWidget* emptyLayer() const { return emptyLayer_; }
    QString emptyText() const;
    PronounceWidget* pronounceWidget() const;
    QScrollArea* contentScroll() const;
    QWidget* slideHint() const { return slideHint_; }

protected:
    QWidget* buildUI() override;
    void initStateAsync() override;
    bool isScrollable() const override { return false; }

private:
    void initData();
    void initController();
    void onVideoModelChanged();

    QWidget* _buildTopTabBar();
    QWidget* buildTabItem(const QString& title);
    void refreshChipTags();
    QWidget* _buildTeachers();
    QWidget* _buildTeacherItem(int index);
    void _buildVideo();
    QWidget* _buildCourseContent();
    void refreshCourseContent();
    QWidget* practiceMenuItem(const QString& title, const QString& subtitle, const QString& icon,
                              std::function<void()> onTap);
    QWidget* scoreChart();
    void refreshScoreChart();
    void refreshEmptyLayer();
    void onScoreTabChanged(int index);
    void _scrollListener();
    void onChipTapped(const QString& title);
    void onTeacherTapped(int index);
    void openRecords();

    CompareCourseRecord courseInfo_;
    CoursesServices courses_;
    MediaEnvironment media_;
    const Clock* clock_;
    PronounceAudio tipsAudio_;
    CompareCourseChapterListModel chapters_;
    CompareCourseVideoProvider& provider_;
    std::unique_ptr<TabController> courseTabController_;
    std::unique_ptr<TabController> scoreTabController_;
    // The two score tabs: per-letter mastery and the latest tests.
    const QStringList scoreTabs_{QStringLiteral("单项掌握"), QStringLiteral("测试")};
    int scoreTabIndex_ = 0;
    bool showSlideHint_ = true;
    int64_t lastVideoBuildTime_ = 0;
    int64_t videoListener_ = 0;
    int64_t homeListener_ = 0;

    QPointer<DesktopCard> card_;
    QPointer<QWidget> allButton_;
    QList<QPointer<CompareCourseChip>> chips_;
    QList<QPointer<CompareCourseTeacherCard>> teacherCards_;
    QPointer<QWidget> videoSlot_;
    QPointer<QWidget> videoPlayer_;
    QPointer<QWidget> contentScroll_;
    QPointer<QWidget> slideHint_;
    QVBoxLayout* courseHeaderLayout_ = nullptr;
    QPointer<QWidget> courseHeader_;
    QPointer<QWidget> practiceEntry_;
    QPointer<QWidget> testEntry_;
    QPointer<QWidget> recordsLink_;
    QPointer<QWidget> infoIcon_;
    QPointer<QWidget> scoreSwitch_;
    QPointer<QWidget> scoreChart_;
    QPointer<QWidget> emptyLayer_;
    QPointer<QWidget> emptyLabel_;
    QPointer<QWidget> pronounce_;
};
