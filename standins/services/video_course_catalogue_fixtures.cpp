/*
 * Looks up course answers in three tables, chosen by request path and read from the seed files at
 * construction. answers() and reply() share one lookup, so they agree on whether an entry exists.
 * The lookup gives pointers into the tables, which stay valid because nothing changes the tables
 * after construction.
 */
#include "video_course_catalogue_fixtures.h"

#include <fstream>

#include "standin_encoding.h"
#include "standin_router.h"

namespace {

constexpr std::string_view kWithRegionPath = "/nuvoPay/zelTestCourseV2/getCourseWithRegion.do";
constexpr std::string_view kWithTeachersPath = "/nuvoPay/zelTestCourseV2/getCourseWithTeachers.do";
constexpr std::string_view kJoinPath = "/nuvoPay/zelTestCourseV2/getCourseJoin.do";

// Gives the object under `key`, or an empty object when the file cannot be parsed, the key is
// absent or its value has another type. The lookups can therefore treat each table as an object.
nlohmann::json videoCourseTable(const std::filesystem::path& seedFile, const char* key) {
    std::ifstream file(seedFile, std::ios::binary);
    const nlohmann::json seed = nlohmann::json::parse(file, nullptr, false);
    const nlohmann::json table =
        seed.is_object() ? seed.value(key, nlohmann::json::object()) : nlohmann::json::object();
    return table.is_object() ? table : nlohmann::json::object();
}

}  // namespace

VideoCourseCatalogueFixtures::VideoCourseCatalogueFixtures(
    const std::filesystem::path& recordsFolder)
    : withRegion_(videoCourseTable(recordsFolder / "video_course_catalogues.json", "withRegion")),
      withTeachers_(
          videoCourseTable(recordsFolder / "video_course_catalogues.json", "withTeachers")),
      joins_(videoCourseTable(recordsFolder / "video_course_joins.json", "join")) {}

const nlohmann::json* VideoCourseCatalogueFixtures::entryFor(const std::string& path,
                                                             const std::string& query) const {
    const nlohmann::json* table = path == kWithRegionPath     ? &withRegion_
                                  : path == kWithTeachersPath ? &withTeachers_
                                  : path == kJoinPath         ? &joins_
                                                              : nullptr;
    const auto parameters = StandinEncoding::parseQuery(query);
    const auto course = parameters.find("courseId");
    // The order matters: the table may be null for an unknown path, and the indexing below needs a
    // key that is present.
    if (!table || course == parameters.end() || !table->contains(course->second)) {
        return nullptr;
    }
    const nlohmann::json& entry = (*table)[course->second];
    // The other two tables hold the answer directly under the course, while withRegion_ has one
    // more level, keyed by region.
    if (table != &withRegion_) {
        return &entry;
    }
    const auto region = parameters.find("region");
    const std::string name = region == parameters.end() ? "" : region->second;
    if (entry.is_object() && entry.contains(name)) {
        return &entry[name];
    }
    // A region the entry does not name gets its "default" answer; with no default either, the
    // course counts as not found.
    return entry.is_object() && entry.contains("default") ? &entry["default"] : nullptr;
}

bool VideoCourseCatalogueFixtures::answers(const std::string& path,
                                           const std::string& query) const {
    return entryFor(path, query) != nullptr;
}

StandinReply VideoCourseCatalogueFixtures::reply(const std::string& path,
                                                 const std::string& query) const {
    const nlohmann::json* entry = entryFor(path, query);
    StandinReply reply;
    // Without an entry the reply still reports success, with null data, so answers() is what tells
    // a caller that nothing was found.
    reply.body = nlohmann::json{{"success", true},
                                {"code", 200},
                                {"msg", "success"},
                                {"data", entry ? *entry : nlohmann::json()}}
                     .dump();
    return reply;
}
