#pragma once

#include <cstdint>
#include <functional>
#include <optional>

#include <QStringList>

#include "common/provider/global_providers.h"
#include "common/provider/state_notifier.h"
#include "entity/normal_exam/normal_exam_course_chapter_entity.h"

// The topic page's state: the topic lesson being studied and its articles, one tab each.
struct TopicModel {
    std::optional<NormalExamCourseContentEntity> content;
    QStringList tabs;
    QStringList titles;
    QStringList tags;
    int64_t currentTabIndex = 0;
    int64_t currentArticleIndex = 0;
};

class TopicProvider : public StateNotifier<TopicModel> {
public:
    using StateNotifier::StateNotifier;

    // Makes the lesson the current topic.
    void changeCurrentChapter(const NormalExamCourseContentEntity& content);
    // Moves the page's tab bar to the article and makes it the current one.
    void jumpToPage(int64_t index);
    // The page's tab bar, moved by `jumpToPage` while there is one.
    void setTabMover(std::function<void(int64_t)> mover) { tabMover_ = std::move(mover); }

private:
    std::function<void(int64_t)> tabMover_;
};

// The topic-article list's state: its order, ascending ("正序") from the start.
struct TopicArticleModel {
    bool isAscending = true;
};

class TopicArticleProvider : public StateNotifier<TopicArticleModel> {
public:
    TopicArticleProvider() : StateNotifier(TopicArticleModel{}) {}

    void changeArticleSort(bool isAscending) { setState({isAscending}); }
};

extern const Provider<TopicArticleProvider> topicArticleProvider;

extern const Provider<TopicProvider> topicProvider;
