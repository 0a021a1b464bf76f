#pragma once

#include "widget/audio_player/desktop/reading_audio_desktop_player.h"

// The reference audio of the desktop article-reading page (word lists and passages). Opened for
// one identified item, its end replays instead of moving the reading on.
class ArticleAudioDesktopPlayer : public ReadingAudioDesktopPlayer {
    Q_OBJECT
public:
    struct Options {
        QString contentId;
        bool isSingleItem = false;
        // Runs after the bar moved the reading to the next chapter.
        std::function<void()> onNextChapter;
    };

    ArticleAudioDesktopPlayer(Fields fields, Options options,
                              ArticleReadingStore* reading = nullptr, QWidget* parent = nullptr,
                              MediaEnvironment environment = MediaEnvironment::system());
    ~ArticleAudioDesktopPlayer() override;

    const QString& contentId() const { return options_.contentId; }

protected:
    bool replaysAtEnd() const override { return options_.isSingleItem; }
    void movedOn() override;

private:
    Options options_;
};
