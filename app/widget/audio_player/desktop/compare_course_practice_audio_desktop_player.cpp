/*
 * Passes the fields to the shared reading bar with the border turned off, and keeps the course
 * name and id for its getters.
 */
#include "widget/audio_player/desktop/compare_course_practice_audio_desktop_player.h"

CompareCoursePracticeAudioDesktopPlayer::CompareCoursePracticeAudioDesktopPlayer(
    Fields fields, QString courseName, int courseId, ArticleReadingStore* reading, QWidget* parent,
    MediaEnvironment environment)
    : ReadingAudioDesktopPlayer(std::move(fields), false, reading, parent, std::move(environment)),
      courseName_(std::move(courseName)),
      courseId_(courseId) {}
