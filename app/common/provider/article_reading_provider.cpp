#include "common/provider/article_reading_provider.h"

#include "utils/clog.h"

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

void ArticleReadingProvider::moveTo(int64_t paragraphIndex, int64_t sentenceIndex) {
    ArticleReadingModel next = state();
    next.sentence = {paragraphIndex, sentenceIndex};
    setState(next);
}

const Provider<ArticleReadingProvider> articleReadingProvider{
    [](ProviderContainer&) { return std::make_unique<ArticleReadingProvider>(); }};
