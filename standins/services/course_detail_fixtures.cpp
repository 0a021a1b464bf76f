/*
 * Answers course-detail requests from two JSON tables keyed by course id, filled in the
 * constructor and left unchanged afterwards. The constructor merges the named seed first and its
 * topic seeds after it. For a path that handles accepts, reply picks the table by path, looks up
 * "courseId" and wraps the entry's data in a success or failure envelope.
 */
#include "course_detail_fixtures.h"

#include <fstream>

#include "standin_encoding.h"
#include "standin_router.h"

namespace {

constexpr std::string_view kCourseDetailPath =
    "/nuvoPay/zelTestBaseCourse/v2/getBaseCourseDetail.do";
constexpr std::string_view kCourseChapterPath =
    "/nuvoPay/zelTestBaseCourse/v3/getBaseCourseDetail.do";
constexpr std::string_view kSchoolTrainingPath = "/zelTestDuxue/audioCourse/client/detail";

nlohmann::json objectsOf(const nlohmann::json& seed, const char* key) {
    // The result is an object even for a failed parse or a wrongly typed table, because
    // json::update in merge throws on other types.
    const nlohmann::json table =
        seed.is_object() ? seed.value(key, nlohmann::json::object()) : nlohmann::json::object();
    return table.is_object() ? table : nlohmann::json::object();
}

}  // namespace

CourseDetailFixtures::CourseDetailFixtures(const std::filesystem::path& seedFile) {
    courses_ = nlohmann::json::object();
    schoolTrainings_ = nlohmann::json::object();
    merge(seedFile);
    // Further seeds beside the first, named after it ("course_details_<topic>.json").
    const std::string prefix = seedFile.stem().string() + "_";
    // A missing folder sets this code instead of throwing, and the loop runs zero times.
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(seedFile.parent_path(), error)) {
        const std::string name = entry.path().filename().string();
        // The trailing "_" keeps the first seed from being merged twice: "course_details.json"
        // does not begin with "course_details_".
        if (entry.path().extension() == ".json" && name.starts_with(prefix)) {
            merge(entry.path());
        }
    }
}

void CourseDetailFixtures::merge(const std::filesystem::path& seedFile) {
    std::ifstream file(seedFile, std::ios::binary);
    const nlohmann::json seed = nlohmann::json::parse(file, nullptr, false);
    // update replaces whole entries, so a topic seed's course wins over the same id in the first
    // seed.
    courses_.update(objectsOf(seed, "courses"));
    schoolTrainings_.update(objectsOf(seed, "schoolTrainings"));
}

bool CourseDetailFixtures::handles(const std::string& path) {
    return path == kCourseDetailPath || path == kCourseChapterPath || path == kSchoolTrainingPath;
}

StandinReply CourseDetailFixtures::reply(const std::string& path, const std::string& query) const {
    const bool school = path == kSchoolTrainingPath;
    const nlohmann::json& table = school ? schoolTrainings_ : courses_;
    const auto parsed = StandinEncoding::parseQuery(query);
    const auto id = parsed.find("courseId");
    const nlohmann::json course =
        id != parsed.end() && table.contains(id->second) && table[id->second].is_object()
            ? table[id->second]
            : nlohmann::json::object();
    StandinReply reply;
    // Set before the "fail" test, so a failing entry is held back too.
    reply.delayMs = course.value("delayMs", 0);
    if (course.value("fail", false)) {
        reply.body =
            nlohmann::json{{"success", false}, {"code", 500}, {"msg", "course failed"}}.dump();
        return reply;
    }
    const nlohmann::json none = school ? nlohmann::json::object() : nlohmann::json::array();
    reply.body = nlohmann::json{{"success", true},
                                {"code", 200},
                                {"msg", "success"},
                                {"data", course.value("data", none)}}
                     .dump();
    return reply;
}
