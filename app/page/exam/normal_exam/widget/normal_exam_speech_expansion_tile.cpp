/*
 * Builds the shared lesson catalogue tile in its speech-tip kind and hands over the callback.
 */
#include "page/exam/normal_exam/widget/normal_exam_speech_expansion_tile.h"

#include "page/exam/normal_exam/widget/lesson_catalogue_tile.h"

QWidget* normalExamSpeechExpansionTile(std::function<void()> onTap) {
    return new LessonCatalogueTile({LessonCatalogueTile::Kind::speechTip, std::move(onTap)});
}
