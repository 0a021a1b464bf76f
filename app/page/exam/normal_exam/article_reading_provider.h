#pragma once

#include <cstdint>
#include <functional>
#include <optional>

#include "common/provider/global_providers.h"
#include "common/provider/state_notifier.h"
#include "entity/normal_exam/normal_exam_course_chapter_entity.h"

// How a passage is studied: the values of the preference "articleReadingStudyModeIndex".
enum class ArticleStudyMode { textMode, videoMode };

// The passage-reading page's state, as far as the catalogues read it.
struct ArticleReadingModel {
    std::optional<NormalExamCourseContentEntity> currentContent;
    int64_t contentIndex = 0;
    bool isVideo = false;
    // The two reading positions a lesson change starts again from.
    int64_t readingPosition = 0;
    int64_t scrollPosition = 0;
};

class ArticleReadingProvider : public StateNotifier<ArticleReadingModel> {
public:
    using StateNotifier::StateNotifier;

    // Switches the page to the lesson at `index` for the text or the video page.
    void changeContent(const NormalExamCourseContentEntity& content, int64_t index,
                       bool isVideo = false);
    // Starts the page's test through the starter its page installs; nothing without one.
    void goTest();
    void setTestStarter(std::function<void()> starter) { testStarter_ = std::move(starter); }

private:
    std::function<void()> testStarter_;
};

extern const Provider<ArticleReadingProvider> articleReadingProvider;
