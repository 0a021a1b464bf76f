#pragma once

#include <filesystem>
#include <string>

#include <nlohmann/json.hpp>

struct StandinReply;

// The video courses of the course detail page by the request's "courseId", from
// data/records/video_courses.json: "teachers" answers the ordinary courses (one entry per
// teacher), "regions" the regional course by "region" (its "default" for any other), "headers"
// the course headers and "schoolCourses" the school courses. A course the seed does not hold is
// left to the static replies. The seed is read once; its addresses name this server "{standin}".
class VideoCourseFixtures {
public:
    // An unreadable seed holds no course.
    explicit VideoCourseFixtures(const std::filesystem::path& seedFile);

    bool holds(const std::string& path, const std::string& query) const;
    StandinReply reply(const std::string& path, const std::string& query) const;

private:
    const nlohmann::json* tableOf(const std::string& path) const;

    nlohmann::json seed_;
};
