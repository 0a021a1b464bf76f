#pragma once

#include <vector>

#include <QString>
#include <QStringList>

#include "entity/compare_course_record.h"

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
