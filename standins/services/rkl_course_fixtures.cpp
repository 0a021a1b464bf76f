#include "rkl_course_fixtures.h"

#include <fstream>

#include "standin_encoding.h"
#include "standin_router.h"

namespace {

constexpr std::string_view kRklCoursePath =
    "/nuvoPay/zelTestBaseCourse/getBaseCourseDetailWithRkl.do";

}  // namespace

RklCourseFixtures::RklCourseFixtures(const std::filesystem::path& seedFile) {
    std::ifstream file(seedFile, std::ios::binary);
    const nlohmann::json seed = nlohmann::json::parse(file, nullptr, false);
    replies_ = seed.is_object() ? seed : nlohmann::json::object();
}

const nlohmann::json* RklCourseFixtures::replyFor(const std::string& query) const {
    const auto parsed = StandinEncoding::parseQuery(query);
    const auto id = parsed.find("courseId");
    if (id == parsed.end()) {
        return nullptr;
    }
    const auto entry = replies_.find(id->second);
    return entry == replies_.end() ? nullptr : &*entry;
}

bool RklCourseFixtures::handles(const std::string& path, const std::string& query) const {
    return path == kRklCoursePath && replyFor(query) != nullptr;
}

StandinReply RklCourseFixtures::reply(const std::string& query) const {
    StandinReply reply;
    if (const nlohmann::json* body = replyFor(query)) {
        reply.body = body->dump();
    }
    return reply;
}
