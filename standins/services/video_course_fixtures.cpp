#include "video_course_fixtures.h"

#include <fstream>

#include "standin_encoding.h"
#include "standin_router.h"

namespace {

struct Table {
    std::string_view path;
    const char* key;
};

constexpr Table kTables[] = {
    {"/nuvoPay/zelTestCourseV2/getTaskCourseWithTeachers.do", "teachers"},
    {"/nuvoPay/zelTestCourseV2/getTaskCourseWithRegion.do", "regions"},
    {"/nuvoPay/zelTestCourseV2/getCourseJoin.do", "headers"},
    {"/zelTestDuxue/course/client/detail", "schoolCourses"},
};

std::string queryValue(const std::string& query, const std::string& key) {
    const auto parsed = StandinEncoding::parseQuery(query);
    const auto found = parsed.find(key);
    return found == parsed.end() ? std::string() : found->second;
}

}  // namespace

VideoCourseFixtures::VideoCourseFixtures(const std::filesystem::path& seedFile) {
    std::ifstream file(seedFile, std::ios::binary);
    seed_ = nlohmann::json::parse(file, nullptr, false);
    if (!seed_.is_object()) {
        seed_ = nlohmann::json::object();
    }
}

const nlohmann::json* VideoCourseFixtures::tableOf(const std::string& path) const {
    for (const Table& table : kTables) {
        if (table.path == path && seed_.contains(table.key) && seed_[table.key].is_object()) {
            return &seed_[table.key];
        }
    }
    return nullptr;
}

bool VideoCourseFixtures::holds(const std::string& path, const std::string& query) const {
    const nlohmann::json* table = tableOf(path);
    return table && table->contains(queryValue(query, "courseId"));
}

StandinReply VideoCourseFixtures::reply(const std::string& path, const std::string& query) const {
    nlohmann::json data = (*tableOf(path))[queryValue(query, "courseId")];
    // The regional course differs by region.
    if (path == kTables[1].path && data.is_object()) {
        const std::string region = queryValue(query, "region");
        data = data.contains(region) ? data[region] : data.value("default", nlohmann::json());
    }
    StandinReply reply;
    reply.body =
        nlohmann::json{{"success", true}, {"code", 200}, {"msg", "success"}, {"data", data}}.dump();
    return reply;
}
