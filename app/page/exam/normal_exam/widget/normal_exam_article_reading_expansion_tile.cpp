/*
 * Leaves onPicked empty, so picking a lesson closes the top route.
 */
#include "page/exam/normal_exam/widget/normal_exam_article_reading_expansion_tile.h"

QWidget* normalExamArticleReadingExpansionTile(bool isVideo) {
    return new LessonCatalogueTile({LessonCatalogueTile::Kind::articleSheet, {}, isVideo});
}
