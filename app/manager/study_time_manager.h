#pragma once

#include <functional>

// Nothing is timed on this desktop: start only warns, clear only logs.
class StudyTimeManager {
public:
    static StudyTimeManager& instance();

    void start(const std::function<void()>& ignored = {});
    void clear();

private:
    friend class AppContext;
    StudyTimeManager() = default;
};
