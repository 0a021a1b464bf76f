#pragma once

#include <filesystem>
#include <string>

#include <nlohmann/json.hpp>

struct StandinReply;

// The video courses of both course detail pages by the request's "courseId", from
// data/records/video_courses.json. Its tables: "teachers" (getTaskCourseWithTeachers.do, one
// entry per teacher), "regions" (getTaskCourseWithRegion.do), "headers" (getCourseJoin.do),
// "schoolCourses" (the school course detail), "withRegion" (getCourseWithRegion.do) and
// "withTeachers" (getCourseWithTeachers.do). A regional entry is keyed by the "region"
// parameter, with "default" for any region it does not list. A course the seed does not hold is
// left to the static replies. The seed is read once; its addresses name this server "{standin}".
class VideoCourseFixtures {
public:
    // An unreadable seed holds no course.
    explicit VideoCourseFixtures(const std::filesystem::path& seedFile);

    bool holds(const std::string& path, const std::string& query) const;
    StandinReply reply(const std::string& path, const std::string& query) const;

private:
    // The seed's entry for the path and the query's course (and region); null when none.
    const nlohmann::json* entryFor(const std::string& path, const std::string& query) const;

    nlohmann::json seed_;
};
