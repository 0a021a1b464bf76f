#include "common/provider/article_reading_provider.h"

#include <utility>

#include "utils/clog.h"

void ArticleReadingProvider::changeContent(const NormalExamCourseContentEntity& content,
                                           int64_t index, bool isVideo) {
    ArticleReadingModel next = state();
    next.currentContent = content;
    next.contentIndex = index;
    next.isVideo = isVideo;
    next.readingPosition = 0;
    next.scrollPosition = 0;
    setState(std::move(next));
}

void ArticleReadingProvider::goTest() {
    if (testStarter_) {
        testStarter_();
    }
}

void ArticleReadingProvider::changedWithTap(int64_t paragraphIndex, int64_t sentenceIndex,
                                            int64_t time) {
    clog(QStringLiteral("changedWithTap : paragraphIndex %1 , sentenceIndex %2 , time %3")
             .arg(paragraphIndex)
             .arg(sentenceIndex)
             .arg(time));
    moveTo(paragraphIndex, sentenceIndex);
}

void ArticleReadingProvider::changedWithTap2Video(int64_t paragraphIndex, int64_t sentenceIndex,
                                                  int64_t) {
    moveTo(paragraphIndex, sentenceIndex);
}

void ArticleReadingProvider::nextChapter() {
    clog(QStringLiteral("nextChapter"));
}

void ArticleReadingProvider::setVideoInitialized(bool value) {
    ArticleReadingModel next = state();
    next.isVideoInitialized = value;
    setState(next);
}

void ArticleReadingProvider::moveTo(int64_t paragraphIndex, int64_t sentenceIndex) {
    ArticleReadingModel next = state();
    next.sentence = {paragraphIndex, sentenceIndex};
    setState(next);
}

const Provider<ArticleReadingProvider> articleReadingProvider{
    [](ProviderContainer&) { return std::make_unique<ArticleReadingProvider>(); }};
