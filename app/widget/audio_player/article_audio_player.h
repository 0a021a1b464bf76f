#pragma once

#include <functional>

#include "widget/audio_player/reference_audio_player.h"

class ArticleReadingStore;

// The audio of a passage or word list in article reading: a teal play button and a seek bar in a
// white panel. It plays as soon as it is loaded, moves the highlighted sentence with the audio
// and at the end replays (when the reader loops this kind of text) or moves to the next section.
class ArticleAudioPlayer : public ReferenceAudioPlayer {
    Q_OBJECT
public:
    enum TextType { singleCharacters = 0, wordList = 1, shortArticle = 2 };

    ArticleAudioPlayer(QString contentId, QString url, int textType,
                       std::function<void()> onInitFinished = {}, QWidget* parent = nullptr,
                       MediaEnvironment environment = MediaEnvironment::system());

    const QString& contentId() const { return contentId_; }
    void setContentId(QString contentId) { contentId_ = std::move(contentId); }

protected:
    void onAudioPositionChanged(qint64 positionMs) override;
    void onAudioCompleted() override;
    void audioPlayerInitFinished() override;

private:
    QString contentId_;
    int textType_;
    std::function<void()> onInitFinished_;
    ArticleReadingStore& reading_;
};
