#pragma once

#include <cstdint>
#include <vector>

#include <QMetaType>
#include <QString>
#include <QStringList>

// One of the twenty compare courses. An empty title stands for "no course".
struct CompareCourseRecord {
    // 0 to 19, the course's position in course-id order; -1 for no course.
    int64_t courseId = -1;
    // The letters joined by "-"; it names the course everywhere, compared as an exact string.
    QString title;
    QString desc;
    // The phonetic categories of the letters, joined by "/".
    QString tag;
    // The address of the course picture.
    QString img;
    // 0 a course of initials, 1 a course of finals.
    int64_t type = 0;

    bool isEmpty() const { return title.isEmpty(); }
    friend bool operator==(const CompareCourseRecord&, const CompareCourseRecord&) = default;
};
Q_DECLARE_METATYPE(CompareCourseRecord)

// The fixed table of the compare courses. The title of course 11 writes its ü as u followed by
// U+0308; course 18 writes the single character U+00FC.
namespace compare_course {

// The twenty records in course-id order.
const std::vector<CompareCourseRecord>& courseTable();
// Their titles in course-id order: a title's position is its course id.
const QStringList& courseTitles();
// The titles in the catalogue's display order.
const QStringList& displayOrder();
// The course's letters in the order of its title ("j-q-x" gives "j", "q", "x").
QStringList lettersOf(const QString& title);
// Where the course pictures live, ending in "/": the setting SONARA_COURSE_IMAGE_BASE, else the
// content host of the current settings.
QString courseImageBase();

}  // namespace compare_course
