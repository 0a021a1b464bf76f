#pragma once

#include <cstdint>

#include "common/provider/global_providers.h"
#include "common/provider/state_notifier.h"

// The sentence the reader is at.
struct ArticleSentenceModel {
    int64_t paragraphIndex = 0;
    int64_t sentenceIndex = 0;

    bool operator==(const ArticleSentenceModel&) const = default;
};

// What the reading pages share with the text views: the current sentence and the display
// switches of the reading marks.
struct ArticleReadingModel {
    ArticleSentenceModel sentence;
    bool isShowModulation = false;
    bool isShowWrong = false;
    bool isShowSub = false;
    bool isShowAccent = false;
    bool loopSingleArticle = false;
    bool loopSingleWordWord = false;
};

// The article-reading notifier the text views follow and move. The reading pages add the
// audio and video seeking and the scrolling on top of the position change kept here.
class ArticleReadingProvider : public StateNotifier<ArticleReadingModel> {
public:
    ArticleReadingProvider() : StateNotifier(ArticleReadingModel{}) {}

    // Moves the reading position to a tapped sentence.
    virtual void changedWithTap(int64_t paragraphIndex, int64_t sentenceIndex, int64_t time);
    // The same move in video follow-reading.
    virtual void changedWithTap2Video(int64_t paragraphIndex, int64_t sentenceIndex, int64_t time);

protected:
    void moveTo(int64_t paragraphIndex, int64_t sentenceIndex);
};

extern const Provider<ArticleReadingProvider> articleReadingProvider;
