/*
 * Moves the reading page to another lesson by replacing its state in one step, and passes a test
 * request on to the starter installed, if there is one.
 */
#include "page/exam/normal_exam/article_reading_provider.h"

const Provider<ArticleReadingProvider> articleReadingProvider{[](ProviderContainer&) {
    return std::make_unique<ArticleReadingProvider>(ArticleReadingModel{});
}};

void ArticleReadingProvider::changeContent(const NormalExamCourseContentEntity& content,
                                           int64_t index, bool isVideo) {
    // The change is made on a copy and handed over by a single setState, so the new lesson is not
    // published with the old positions.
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
