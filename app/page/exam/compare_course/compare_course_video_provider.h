#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include <QCoroTask>
#include <QObject>
#include <QString>
#include <QStringList>

#include "entity/line_content_entity.h"
#include "entity/video_course/subtitle.h"
#include "framework/global_providers.h"
#include "framework/state_notifier.h"
#include "new/pages/exam/course/courses_services.h"
#include "page/exam/compare_course/compare_course_table.h"
#include "utils/article_paragraphs.h"

// One of the two teachers of the compare courses. Product content, so a deployment setting:
// the folder of the teacher's videos on the content host, the name of the teacher's subtitle
// set ("assets/res/compare/<set>_subtitle.xml") and the name the teacher cards show.
struct CompareCourseTeacher {
    QString videoFolder;
    QString subtitleSet;
    QString displayName;
};

namespace compare_course {

// The first and the second teacher.
std::vector<CompareCourseTeacher> teachers();
// The teacher an index chooses: 0 the first, any other value the second.
CompareCourseTeacher teacherOf(int teacherIndex);
// The bar of a letter whose average score is `letterAverage`. Not monotonic above 91: the
// product's own scale, kept as the learners know it.
double barScoreOf(double letterAverage);

}  // namespace compare_course

// One bar of the course's score chart.
struct CompareCourseLetterScore {
    QString letter;
    double score = 0;
    friend bool operator==(const CompareCourseLetterScore&,
                           const CompareCourseLetterScore&) = default;
};

// The state behind the screen of one compare course. Copies share the subtitle list and the
// test material, which the provider fills in place.
struct CompareCourseVideoModel {
    // The title of the current course.
    QString currentChapter;
    // The current title's position in the catalogue's display order; -1 when it is not there.
    int currentTabIndex = 0;
    // 0 the first teacher, any other value the second.
    int currentTeacherIndex = 0;
    std::shared_ptr<std::vector<Subtitle>> subtitleList = std::make_shared<std::vector<Subtitle>>();
    // The latest test scores of the course, newest first, at most five.
    std::vector<double> lineData;
    // One entry per letter, in the title's order.
    std::shared_ptr<std::vector<CompareCourseLetterScore>> barData =
        std::make_shared<std::vector<CompareCourseLetterScore>>();
    // The words of the course test, one paragraph, and its reference text.
    std::shared_ptr<ArticleParagraphs> testParagraphs = std::make_shared<ArticleParagraphs>();
    std::shared_ptr<QString> testString = std::make_shared<QString>();
    // The current course; empty at start.
    CompareCourseRecord currentCourseInfo;
    // Course-id order: a title's position is its course id.
    QStringList courseTitles = compare_course::courseTitles();
    // Title to the address of each teacher's video of the course.
    std::map<QString, QString> firstTeacherVideoUrls;
    std::map<QString, QString> secondTeacherVideoUrls;

    CompareCourseVideoModel();

    // The current course's video of the chosen teacher; empty when the course has none.
    QString currentVideoUrl() const;
};

// The provider of the course screen; it and its state live for the process.
class CompareCourseVideoProvider : public StateNotifier<CompareCourseVideoModel> {
public:
    explicit CompareCourseVideoProvider(const CoursesServices& services);

    void initCourseInfo(const CompareCourseRecord& course);
    // Keeps the screen's course-tab mover; 200 ms later moves it to `currentTabIndex`.
    // The mover belongs to the screen and must do nothing once its tab bar is gone.
    void initTabController(std::function<void(int)> moveTabController);
    // Nothing without a record.
    void changeCourse(const CompareCourseRecord& course);
    void changeTeacher(int index);
    QCoro::Task<void> loadSubtitle();
    QCoro::Task<void> loadTestData();
    QCoro::Task<void> getPhonemeScores();
    QCoro::Task<std::vector<double>> getRecentScores(int64_t courseId);
    QCoro::Task<void> directToTestPage(int testKind, int64_t courseId, QString title);
    void directToPracticePage();
    QCoro::Task<void> directToChapterPage();
    void clear();

private:
    void moveTabController();
    int tabIndexOf(const QString& title) const;

    std::function<void(int)> moveTabController_;
    // The catalogue's display order, which the catalogue fills in place.
    std::shared_ptr<const QStringList> sortedTitles_;
    CoursesServices services_;
    // Counts the test-material loads; the words of an overtaken one are dropped.
    uint64_t testDataGeneration_ = 0;
    std::unique_ptr<QObject> alive_ = std::make_unique<QObject>();
};

extern const Provider<CompareCourseVideoProvider> compareCourseVideoProvider;
