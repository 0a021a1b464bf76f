#pragma once

#include <cstdint>
#include <functional>

#include <QColor>
#include <QString>

#include "new/enums/desktop_load_status.h"

class DelayScheduler;
class DesktopLoadStateView;
class QWidget;

// The course cards and their frames that the desktop study, school-data and practice pages lay
// out alike.

// The empty view of the course pages: the picture over the text, centred in a block 180 high.
QWidget* desktopCourseEmptyView(const QString& text);
// Course cards in rows from the top left, 11 between cards and rows, 17 on each side.
QWidget* desktopCourseWrap(int count, const std::function<QWidget*(int index)>& card);
// Three columns, 11 between columns and rows, 17 on each side.
QWidget* desktopCourseGrid(int count, const std::function<QWidget*(int index)>& item);
// A training course's card: the kind tag at the top left, beside it the title, the subtitle and
// the lesson chip ("12课时"), and at the bottom right the "去训练" button, which runs `onGo`. The
// card is named `name`, its button `name` + "Go".
struct DesktopTrainingItem {
    QString name;
    QString tag;
    QColor tagColor;
    qreal tagFontSize = 9;
    QString title;
    QString subtitle;
    int64_t lessonCount = 0;
    std::function<void()> onGo;
};
QWidget* desktopTrainingItem(const DesktopTrainingItem& item);
// A card body behind one load state; `retry` runs the load again.
DesktopLoadStateView* desktopCourseLoadView(DesktopLoadStatus status, std::function<void()> retry,
                                            QWidget* content, DelayScheduler& delays);
