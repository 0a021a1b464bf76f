#pragma once

#include <cstdint>
#include <optional>

#include <QPointer>
#include <QString>
#include <QUrl>
#include <QWidget>

class QVBoxLayout;
class TaskSet;
struct CourseDetailModel;

// What the brief shows of the course detail state; the brief is built again only when it
// changes.
struct CourseBriefContent {
    QString title;
    std::optional<QString> tips2;
    std::optional<int64_t> courseNum;
    QString detailUrl2;
    QString lessonCourseId;  // of the lesson playing: it chooses the description

    static CourseBriefContent of(const CourseDetailModel& model);
    friend bool operator==(const CourseBriefContent&, const CourseBriefContent&) = default;
};

// The "简介" tab of the older course detail page: the course's title and kind, its lesson count
// (a tap shows the catalogue) and its description, pictures from the content host or, for
// the regional course, its web page.
class CourseBrief : public QWidget {
    Q_OBJECT
public:
    static constexpr const char* kWebDescribedCourse = "QYKC1122";
    static constexpr const char* kThreePictureCourse = "DLN0705";

    explicit CourseBrief(TaskSet& tasks, QWidget* parent = nullptr);
    ~CourseBrief() override;

    // The description pictures of a course: three for "DLN0705", one otherwise; none for an
    // id that cannot stand in a path.
    static QStringList descriptionPictures(const QString& courseId);
    // The web page of the regional course with the learner's id and region; an empty address
    // unless `detailUrl2` is an http(s) address.
    static QUrl descriptionPage(const QString& detailUrl2, const QString& userId,
                                const QString& region);

    // The parts of the last build, for tests.
    QWidget* lessonCountRow() const { return lessonCountRow_; }
    QWidget* description() const { return description_; }

private:
    void rebuild();
    QWidget* buildBody(const CourseBriefContent& content);
    QWidget* buildDescription(const CourseBriefContent& content);

    int64_t listener_ = 0;
    std::optional<CourseBriefContent> shown_;
    TaskSet& tasks_;
    QVBoxLayout* column_;
    QPointer<QWidget> body_;
    QPointer<QWidget> lessonCountRow_;
    QPointer<QWidget> description_;
};
