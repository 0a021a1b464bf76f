#pragma once

#include <filesystem>
#include <string>

#include <nlohmann/json.hpp>

struct StandinReply;

// The video courses of the older course detail page by the request's "courseId", from two
// seeds in data/records/: video_course_catalogues.json holds "withRegion" (getCourseWithRegion.do
// by the "region" parameter, its "default" entry for a region it does not list) and
// "withTeachers" (getCourseWithTeachers.do); video_course_joins.json holds "join"
// (getCourseJoin.do). Each entry is the reply's "data". A course the seeds do not hold is left
// to the static files; an unreadable seed holds none. Addresses name this server "{standin}".
class VideoCourseCatalogueFixtures {
public:
    explicit VideoCourseCatalogueFixtures(const std::filesystem::path& recordsFolder);

    bool answers(const std::string& path, const std::string& query) const;
    StandinReply reply(const std::string& path, const std::string& query) const;

private:
    // The seed's entry for the path and the query's course; null when it holds none.
    const nlohmann::json* entryFor(const std::string& path, const std::string& query) const;

    nlohmann::json withRegion_;
    nlohmann::json withTeachers_;
    nlohmann::json joins_;
};
