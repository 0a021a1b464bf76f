#pragma once

#include <filesystem>
#include <map>
#include <string>

#include <nlohmann/json.hpp>

class FixtureDates;
struct StandinReply;

// The paged lists of the personal centre and the teacher tasks, cut by the request's query from
// data/records/personal_centre.json (whose points history seeds the points state): the comments
// ("status" 0 all, 1 read, 2 unread) by "page" and "size", the tasks by "status" (0 all, 1 in
// progress, 2 completed, 3 overdue), "page" and "size"; the completion reminder's answer by
// "studentTaskDetailId" (its "default" for any other), the teacher comment of the one record
// id that is sent. The seed is read once and never changed; its addresses name this server
// "{standin}".
class PersonalCentreFixtures {
public:
    // An unreadable seed answers empty lists.
    PersonalCentreFixtures(const std::filesystem::path& seedFile, const FixtureDates& dates);

    static bool handles(const std::string& path);
    // A training or course result's comment request (by "wordsScoreWid" or "bcScoreId"),
    // answered like the other comments; every other comment request keeps its fixture file.
    static bool handlesTrainingComment(const std::string& path, const std::string& query);
    StandinReply reply(const std::string& path, const std::string& query) const;

private:
    nlohmann::json comments(const std::map<std::string, std::string>& query) const;
    nlohmann::json tasks(const std::map<std::string, std::string>& query) const;
    nlohmann::json reminder(const std::map<std::string, std::string>& query) const;
    nlohmann::json scoreComment(const std::map<std::string, std::string>& query) const;

    nlohmann::json seed_;
};
