#pragma once

#include <cstdint>

#include <QMetaType>
#include <QString>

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
