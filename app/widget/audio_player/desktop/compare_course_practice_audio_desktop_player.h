#pragma once

#include "widget/audio_player/desktop/reading_audio_desktop_player.h"

// The reference audio of the desktop compare-course practice page, on a plain white bar.
class CompareCoursePracticeAudioDesktopPlayer : public ReadingAudioDesktopPlayer {
    Q_OBJECT
public:
    CompareCoursePracticeAudioDesktopPlayer(
        Fields fields, QString courseName, int courseId, ArticleReadingStore* reading = nullptr,
        QWidget* parent = nullptr, MediaEnvironment environment = MediaEnvironment::system());

    const QString& courseName() const { return courseName_; }
    int courseId() const { return courseId_; }

private:
    QString courseName_;
    int courseId_;
};
