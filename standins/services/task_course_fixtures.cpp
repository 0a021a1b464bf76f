/*
 * Answers course detail requests from a table that the constructor reads once and later calls only
 * look up. Whatever the seed file holds, courses_ ends up a JSON object, which reply() relies on
 * when it searches by key.
 */
#include "task_course_fixtures.h"

#include <fstream>

#include "standin_encoding.h"
#include "standin_router.h"

namespace {

constexpr std::string_view kCourseDetailPath =
    "/nuvoPay/zelTestBaseCourse/v2/getBaseCourseDetail.do";

}  // namespace

TaskCourseFixtures::TaskCourseFixtures(const std::filesystem::path& seedFile) {
    std::ifstream file(seedFile, std::ios::binary);
    // With exceptions turned off, a missing or malformed file gives a discarded value, which is
    // not an object and so leads to an empty table.
    const nlohmann::json seed = nlohmann::json::parse(file, nullptr, false);
    courses_ = seed.is_object() ? seed.value("courses", nlohmann::json::object())
                                : nlohmann::json::object();
    if (!courses_.is_object()) {
        courses_ = nlohmann::json::object();
    }
}

bool TaskCourseFixtures::handles(const std::string& path) {
    return path == kCourseDetailPath;
}

StandinReply TaskCourseFixtures::reply(const std::string& query) const {
    const auto parsed = StandinEncoding::parseQuery(query);
    const auto id = parsed.find("courseId");
    // The key is checked first because indexing a const JSON object with an absent key is
    // undefined. Entries that are not objects are treated as unknown courses, since value() would
    // throw on them.
    const nlohmann::json course =
        id != parsed.end() && courses_.contains(id->second) && courses_[id->second].is_object()
            ? courses_[id->second]
            : nlohmann::json::object();
    StandinReply reply;
    reply.delayMs = course.value("delayMs", 0);
    if (course.value("fail", false)) {
        reply.body =
            nlohmann::json{{"success", false}, {"code", 500}, {"msg", "course failed"}}.dump();
        return reply;
    }
    reply.body = nlohmann::json{{"success", true},
                                {"code", 200},
                                {"msg", "success"},
                                {"data", course.value("data", nlohmann::json::array())}}
                     .dump();
    return reply;
}
