#pragma once

#include <filesystem>
#include <string>

#include <nlohmann/json.hpp>

struct StandinReply;

// The course details by the request's "courseId", from data/records/course_details.json and the
// seeds beside it named "course_details_*.json":
// "courses" answers the base-course details (versions 2 and 3, each a list of details) and
// "schoolTrainings" the school training details (one object each). An entry holds its "data",
// and may be held back by "delayMs" or answer a failed envelope with "fail". A course the seed
// does not hold answers an empty list, a school training an empty object. The seed is read
// once; its addresses name this server "{standin}".
class CourseDetailFixtures {
public:
    // An unreadable seed holds no course.
    explicit CourseDetailFixtures(const std::filesystem::path& seedFile);

    static bool handles(const std::string& path);
    StandinReply reply(const std::string& path, const std::string& query) const;

private:
    void merge(const std::filesystem::path& seedFile);

    nlohmann::json courses_;
    nlohmann::json schoolTrainings_;
};
