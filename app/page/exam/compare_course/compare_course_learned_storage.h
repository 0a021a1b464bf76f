#pragma once

#include <cstdint>

class SpUtil;

// The ids of the compare courses the logged-in learner has learned, in the preference store
// under "compareCourseLearned_" and the user's id; the set only grows. Without a user whose id
// can stand in a key nothing is read or written.
class CompareCourseLearnedStorage {
public:
    static void markAsLearned(SpUtil& preferences, int64_t courseId);
    static int getLearnedCount(SpUtil& preferences);
};
