#pragma once

#include <cstdint>

#include <QList>
#include <QPointer>
#include <QString>

#include "base/desktop_base_page_state_fit.h"
#include "lib_audio_record/media_scheduler.h"
#include "new/pages/exam/course/courses_services.h"
#include "page/exam/compare_course/compare_course_page_builders.h"

class ArticleWidget;
class CompareCoursePracticeAudioDesktopPlayer;
class CompareCoursePracticeProvider;
class QVBoxLayout;
struct CompareCoursePracticeModel;

// The word practice of one compare course with its reference reading: the course's words line
// by line, the reading under the article audio key, the course test and the way back to the
// course video. The practice provider is emptied when the page goes.
class CompareCoursePracticeDeskTopPage : public DeskTopBasePageStateFit {
    Q_OBJECT
public:
    CompareCoursePracticeDeskTopPage(CompareCoursePracticeDeskTopPageArgs args,
                                     const CoursesServices& services, QWidget* parent = nullptr,
                                     MediaEnvironment media = MediaEnvironment::system());
    ~CompareCoursePracticeDeskTopPage() override;

    const CompareCoursePracticeDeskTopPageArgs& args() const { return args_; }

    // "试题测验": pauses the reading, and once more when its load ends, then opens the test.
    void startTest();
    // The test was asked for before the reading had finished loading.
    bool needPauseAudio() const { return needPauseAudio_; }

    // The views of the current build, for tests.
    QList<ArticleWidget*> articleWidgets() const;
    CompareCoursePracticeAudioDesktopPlayer* audioPlayer() const;
    QWidget* testButton() const { return testButton_; }
    QWidget* videoButton() const { return videoButton_; }

protected:
    QWidget* buildUI() override;
    void initStateAsync() override;
    bool isScrollable() const override { return false; }

private:
    void watch(const CompareCoursePracticeModel& previous, const CompareCoursePracticeModel& next);
    void rebuildLines();
    void rebuildPlayer();
    QWidget* _buildHeader();
    QWidget* buildButtons();
    void onAudioInitFinished();
    // Pauses the player under the article audio key when it is a compare-course practice one.
    void pausePracticeAudio();

    CompareCoursePracticeDeskTopPageArgs args_;
    CoursesServices services_;
    MediaEnvironment media_;
    CompareCoursePracticeProvider& provider_;
    int64_t listener_ = 0;
    bool needPauseAudio_ = false;

    QVBoxLayout* linesHolder_ = nullptr;
    QVBoxLayout* playerHolder_ = nullptr;
    QWidget* lines_ = nullptr;
    QWidget* player_ = nullptr;
    QString playerUrl_;
    QPointer<QWidget> testButton_;
    QPointer<QWidget> videoButton_;
};
