/*
 * Builds a LessonCatalogueTile of the speechTip kind that takes over the given tap callback.
 */
#include "widget/expansion_tile/normal_exam_speech_expansion_tile.h"

#include "widget/expansion_tile/lesson_catalogue_tile.h"

QWidget* normalExamSpeechExpansionTile(std::function<void()> onTap) {
    return new LessonCatalogueTile({LessonCatalogueTile::Kind::speechTip, std::move(onTap)});
}
