#pragma once

#include <functional>

#include <QList>

class QWidget;
struct CourseListDataChapters;
struct CourseListDataChaptersContents;
template <class T>
class Rx;

// Views one feature draws that others show the same way without including it: the mock test's
// three dots blinking while a part is scored, a course chapter's lesson list, the normal exam's
// equal-width score cells. The composition root installs each; until then, none is built.
struct SharedViews {
    using OnLesson = std::function<void(const CourseListDataChaptersContents& lesson)>;

    std::function<QWidget*()> scoringDots = []() -> QWidget* { return nullptr; };
    // One chapter's lessons, without the last-study mark; a tapped lesson goes to `onLesson`.
    std::function<QWidget*(const CourseListDataChapters& chapter, OnLesson onLesson)>
        courseLessons = [](const CourseListDataChapters&, OnLesson) -> QWidget* { return nullptr; };
    // `items` (taken over) in rows of `columns` equal cells with `runSpacing` between rows;
    // while `folded` holds, only the first row shows.
    std::function<QWidget*(const QList<QWidget*>& items, int columns, int runSpacing,
                           Rx<bool>& folded)>
        equalWidthCells =
            [](const QList<QWidget*>&, int, int, Rx<bool>&) -> QWidget* { return nullptr; };
};

// The views of the running application.
SharedViews& sharedViews();
