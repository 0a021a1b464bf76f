#include "widget/audio_player/desktop/article_audio_desktop_player.h"

#include "lib_audio_record/media_engine.h"

ArticleAudioDesktopPlayer::ArticleAudioDesktopPlayer(Fields fields, Options options,
                                                     ArticleReadingStore* reading, QWidget* parent,
                                                     MediaEnvironment environment)
    : ReadingAudioDesktopPlayer(std::move(fields), true, reading, parent, std::move(environment)),
      options_(std::move(options)) {}

ArticleAudioDesktopPlayer::~ArticleAudioDesktopPlayer() {
    // The page's audio ends with the page; an engine that cannot stop any more is let go.
    try {
        player().stop();
    } catch (const std::exception&) {
    }
    GlobalAudioController::clear(this);
}

void ArticleAudioDesktopPlayer::movedOn() {
    if (options_.onNextChapter) {
        options_.onNextChapter();
    }
}
