#pragma once

#include <chrono>
#include <cstdint>
#include <functional>

#include <QCoroTask>

#include "framework/state_notifier.h"
#include "new/base/article_reading_model.h"

class ArticleVideoPlayer;

// What the reading controls (text views, players, setting sheets) reach of the article-reading
// notifier. The notifier lives with the normal-exam screens; the composition root hands it in.
class ArticleReadingStore : public StateNotifier<ArticleReadingModel> {
public:
    using StateNotifier::StateNotifier;

    // --- display settings and preferences
    virtual void toggleShowSub(bool value) = 0;
    virtual void toggleShowModulation(bool value) = 0;
    virtual void toggleShowAccent(bool value) = 0;
    virtual void toggleShowWrong(bool value) = 0;
    virtual void toggleEndMark(bool show) = 0;
    virtual void toggleLoopSingleArticle(bool value) = 0;
    virtual void toggleLoopSingleWordWord(bool value) = 0;
    virtual void setSettingStatus(bool value) = 0;
    virtual void setAudioSpeed(double speed) = 0;
    virtual void setWordsSpeed(double speed) = 0;
    virtual void setVideoSpeed(double speed) = 0;
    virtual void resetSettingsArticle() = 0;
    virtual void resetSettingsWordWord() = 0;

    // --- the article audio and the sentences
    // The article audio reached `position`.
    virtual void changedWithTime(std::chrono::milliseconds position) = 0;
    // A tap on a sentence: the highlight moves there and the audio follows.
    virtual void changedWithTap(int64_t paragraphIndex, int64_t sentenceIndex, int64_t time) = 0;
    // A tap on a sentence of the article shown over the video.
    virtual void changedWithTap2Video(int64_t paragraphIndex, int64_t sentenceIndex,
                                      int64_t time) = 0;
    // The article audio ended without a loop: on to the next content of the course.
    virtual QCoro::Task<void> nextChapter() = 0;

    // --- the teacher's video
    // The video page's player holds the key while it is mounted; null lets go.
    virtual void setVideoKey(ArticleVideoPlayer* player) = 0;
    virtual ArticleVideoPlayer* videoKey() const = 0;
    // Published on the next turn of the event loop.
    virtual void setVideoInitialized(bool value) = 0;
    // The video's position tick, about every 50 ms.
    virtual QCoro::Task<void> changedWithTime2Video(std::chrono::milliseconds position) = 0;
};

// How the running application finds its notifier; empty until the composition root fills it.
struct ArticleReadingStoreSource {
    std::function<ArticleReadingStore&()> store;
};

ArticleReadingStoreSource& articleReadingStoreSource();
// The running application's notifier. Throws std::logic_error while none is handed in.
ArticleReadingStore& articleReadingStore();
