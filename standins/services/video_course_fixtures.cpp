#include "video_course_fixtures.h"

#include <fstream>
#include <map>

#include "standin_encoding.h"
#include "standin_router.h"

namespace {

struct Table {
    std::string_view path;
    const char* key;
    bool byRegion;
};

constexpr Table kTables[] = {
    {"/nuvoPay/zelTestCourseV2/getTaskCourseWithTeachers.do", "teachers", false},
    {"/nuvoPay/zelTestCourseV2/getTaskCourseWithRegion.do", "regions", true},
    {"/nuvoPay/zelTestCourseV2/getCourseJoin.do", "headers", false},
    {"/zelTestDuxue/course/client/detail", "schoolCourses", false},
    {"/nuvoPay/zelTestCourseV2/getCourseWithRegion.do", "withRegion", true},
    {"/nuvoPay/zelTestCourseV2/getCourseWithTeachers.do", "withTeachers", false},
};

std::string queryValue(const std::map<std::string, std::string>& parameters,
                       const std::string& key) {
    const auto found = parameters.find(key);
    return found == parameters.end() ? std::string() : found->second;
}

}  // namespace

VideoCourseFixtures::VideoCourseFixtures(const std::filesystem::path& seedFile) {
    std::ifstream file(seedFile, std::ios::binary);
    seed_ = nlohmann::json::parse(file, nullptr, false);
    if (!seed_.is_object()) {
        seed_ = nlohmann::json::object();
    }
}

const nlohmann::json* VideoCourseFixtures::entryFor(const std::string& path,
                                                    const std::string& query) const {
    for (const Table& table : kTables) {
        if (table.path != path || !seed_.contains(table.key) || !seed_[table.key].is_object()) {
            continue;
        }
        const auto parameters = StandinEncoding::parseQuery(query);
        const nlohmann::json& courses = seed_[table.key];
        const std::string courseId = queryValue(parameters, "courseId");
        if (!courses.contains(courseId)) {
            return nullptr;
        }
        const nlohmann::json& entry = courses[courseId];
        if (!table.byRegion) {
            return &entry;
        }
        const std::string region = queryValue(parameters, "region");
        if (entry.is_object() && entry.contains(region)) {
            return &entry[region];
        }
        return entry.is_object() && entry.contains("default") ? &entry["default"] : nullptr;
    }
    return nullptr;
}

bool VideoCourseFixtures::holds(const std::string& path, const std::string& query) const {
    return entryFor(path, query) != nullptr;
}

StandinReply VideoCourseFixtures::reply(const std::string& path, const std::string& query) const {
    const nlohmann::json* entry = entryFor(path, query);
    StandinReply reply;
    reply.body = nlohmann::json{{"success", true},
                                {"code", 200},
                                {"msg", "success"},
                                {"data", entry ? *entry : nlohmann::json()}}
                     .dump();
    return reply;
}
