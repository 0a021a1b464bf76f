#pragma once

#include <QSize>
#include <QString>

class QWidget;

// The floating button of a course to its consolidation course of error-prone words: the
// picture at `picture` (72 square) under the player animation and "易错\n巩固". A tap opens
// "/exam/Courses/Prone" with the course id as argument.
QWidget* proneCourseButton(const QString& picture, const QString& courseId);
// Places the button near the lower right corner of an area of `area`: 16 from the right, 20
// from the bottom.
void placeProneCourseButton(QWidget* button, const QSize& area);
