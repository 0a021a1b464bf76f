#pragma once

#include <functional>

#include "new/model/course_list_model.h"
#include "widget/expansion_tile/two_level_expansion_list.h"

// A course chapter's contents as a two-level expandable list: the chapter over its contents.
// A tapped content goes to `onItem` with its chapter and content positions.
class CourseContentWidget
    : public TwoLevelExpansionList<CourseListDataChapters, CourseListDataChaptersContents> {
public:
    using OnItem = std::function<void(const CourseListDataChaptersContents& content,
                                      int chapterIndex, int contentIndex)>;

    CourseContentWidget(CourseListDataChapters chapter, bool showLastStudy, OnItem onItem,
                        QWidget* parent = nullptr);
};
