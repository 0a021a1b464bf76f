#pragma once

#include <filesystem>
#include <string>

#include <nlohmann/json.hpp>

struct StandinReply;

// The course details the teacher tasks' exam items ask for, by the request's "courseId", from
// data/records/task_courses.json: each course holds its "data" list, and may be held back by
// "delayMs" or answer a failed envelope with "fail". A course the seed does not hold answers an
// empty list. The seed is read once; its addresses name this server "{standin}".
class TaskCourseFixtures {
public:
    // An unreadable seed holds no course.
    explicit TaskCourseFixtures(const std::filesystem::path& seedFile);

    static bool handles(const std::string& path);
    StandinReply reply(const std::string& query) const;

private:
    nlohmann::json courses_;
};
