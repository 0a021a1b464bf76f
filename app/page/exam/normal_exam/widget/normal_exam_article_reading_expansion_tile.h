#pragma once

#include <functional>

#include "page/exam/normal_exam/widget/lesson_catalogue_tile.h"

// The catalogue in the desktop tip of the article-reading page: it scrolls to the lesson being
// read once it is shown; `onPicked` is told when a lesson was picked.
class NormalExamArticleReadingExpansionTile : public LessonCatalogueTile {
    Q_OBJECT
public:
    explicit NormalExamArticleReadingExpansionTile(std::function<void()> onPicked = {},
                                                   QWidget* parent = nullptr)
        : LessonCatalogueTile({Kind::articleTip, std::move(onPicked), false}, parent) {}
};

// The catalogue in the bottom sheet of the article-reading page; `isVideo` tells whether the
// open page is the video follow-reading page.
QWidget* normalExamArticleReadingExpansionTile(bool isVideo);
