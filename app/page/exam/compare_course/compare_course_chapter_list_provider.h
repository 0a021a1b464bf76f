#pragma once

#include <map>

#include <QString>
#include <QStringList>

#include "framework/global_providers.h"
#include "framework/state_notifier.h"
#include "page/exam/compare_course/compare_course_table.h"

// The catalogue's state. Copies share `sortedTitles`, which `initSort` fills in place.
struct CompareCourseChapterListModel {
    // 0 initials, 1 finals.
    int tabIndex = 0;
    // Set while the catalogue was opened from the course screen for choosing a course.
    bool isFromVideoPage = false;
    std::shared_ptr<QStringList> sortedTitles = std::make_shared<QStringList>();
    QStringList defaultTitles = compare_course::displayOrder();
    // Title to record, the records in course-id order.
    std::shared_ptr<const std::map<QString, CompareCourseRecord>> courseMap;

    CompareCourseChapterListModel();
    CompareCourseChapterListModel copyWith(int newTabIndex) const;
    // The record of the title; none when the title names no course.
    const CompareCourseRecord* recordOf(const QString& title) const;
};

// The catalogue's notifier; it lives for the process.
class CompareCourseChapterListProvider : public StateNotifier<CompareCourseChapterListModel> {
public:
    CompareCourseChapterListProvider() : StateNotifier(CompareCourseChapterListModel{}) {}

    // Publishes the tab; `moveController` moves the catalogue's tab bar with its animation.
    void changeTab(const std::function<void(int)>& moveController, int index);
    // In place: an empty `sortedTitles` becomes the display order.
    void initSort();
    // The last record with the id in course-id order; an empty record when none has it.
    CompareCourseRecord getCourseByCourseId(int64_t courseId) const;
    // Pushes the course screen, or hands the record back to the course screen that opened the
    // catalogue for choosing ({"courseInfo": record}).
    void directToCompareCourseVideoPage(const CompareCourseRecord& course);
    // In place: the catalogue opens courses again.
    void reset();
    // In place, when the catalogue screen reads its route arguments.
    void setFromVideoPage(bool fromVideoPage);
};

extern const Provider<CompareCourseChapterListProvider> compareCourseChapterListProvider;
