#pragma once

#include <filesystem>
#include <string>

#include <nlohmann/json.hpp>

struct StandinReply;

// Broken replies of the tongue-twister course request, by the request's "courseId", from
// data/records/rkl_course_replies.json: each entry is a whole reply body, sent as written (so a
// 1.0 stays a real number). Every other course id gets the static reply of the path. The seed
// is read once; its addresses name this server "{standin}".
class RklCourseFixtures {
public:
    // An unreadable seed holds no reply.
    explicit RklCourseFixtures(const std::filesystem::path& seedFile);

    bool handles(const std::string& path, const std::string& query) const;
    StandinReply reply(const std::string& query) const;

private:
    const nlohmann::json* replyFor(const std::string& query) const;

    nlohmann::json replies_;
};
