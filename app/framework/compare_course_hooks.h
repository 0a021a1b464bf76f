#pragma once

#include <cstdint>
#include <functional>

// What the other screens reach of the compare course, whose learned store and course screen
// are built elsewhere. Each entry left empty does nothing until its owner installs it.
struct CompareCourseHooks {
    // `CompareCourseLearnedStorage.markAsLearned`: the course joins the learned ones.
    std::function<void(int64_t courseId)> markAsLearned;
    // `CompareCourseVideoProvider.getPhonemeScores`: the per-letter scores from the newest papers.
    std::function<void()> getPhonemeScores;
};

// The hooks of the running application.
CompareCourseHooks& compareCourseHooks();
