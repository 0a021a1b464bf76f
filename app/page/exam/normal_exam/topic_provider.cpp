#include "page/exam/normal_exam/topic_provider.h"

const Provider<TopicProvider> topicProvider{
    [](ProviderContainer&) { return std::make_unique<TopicProvider>(TopicModel{}); }};

void TopicProvider::changeCurrentChapter(const NormalExamCourseContentEntity& content) {
    setState(TopicModel{content});
}
