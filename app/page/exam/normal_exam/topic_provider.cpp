#include "page/exam/normal_exam/topic_provider.h"

#include <utility>

const Provider<TopicProvider> topicProvider{
    [](ProviderContainer&) { return std::make_unique<TopicProvider>(TopicModel{}); }};

void TopicProvider::changeCurrentChapter(const NormalExamCourseContentEntity& content) {
    TopicModel next;
    next.content = content;
    setState(std::move(next));
}

void TopicProvider::jumpToPage(int64_t index) {
    if (tabMover_) {
        tabMover_(index);
    }
    TopicModel next = state();
    next.currentTabIndex = index;
    next.currentArticleIndex = index;
    setState(std::move(next));
}

const Provider<TopicArticleProvider> topicArticleProvider{
    [](ProviderContainer&) { return std::make_unique<TopicArticleProvider>(); }};
