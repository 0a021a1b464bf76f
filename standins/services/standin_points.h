#pragma once

#include <filesystem>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

class FixtureDates;
class StandinAccounts;
struct IncomingRequest;
struct StandinReply;

// Each learner's points for the length of a run: "uploadPoint.do" awards a finished test's points
// by its source type, "pointDetails" lists the awards newest first and then the seeded history,
// page by page, and "duxuePoints.do" ranks the seeded class list with each learner's awards
// added to the points it gives them: the asking learner's rank and points are those of their
// row, and the list is the whole class or, with "page", one page of it ("size", 15 by default).
// A learner with an account here is listed by the name they go by now.
class StandinPoints {
public:
    // An unreadable seed gives an empty history or class list.
    StandinPoints(const std::filesystem::path& historySeed,
                  const std::filesystem::path& rankingSeed, const StandinAccounts& accounts,
                  const FixtureDates& dates);

    static bool handles(const std::string& path);
    StandinReply reply(const std::string& path, const std::string& query,
                       const IncomingRequest& request);
    void reset();

private:
    StandinReply award(const IncomingRequest& request);
    StandinReply details(const std::string& userId, long long page, long long size);
    // Page `page` of `size` rows; a size of 0 is the whole list.
    StandinReply ranking(const std::string& userId, long long page, long long size);

    const StandinAccounts& accounts_;
    std::vector<nlohmann::json> seededHistory_;  // newest first
    nlohmann::json seededRanking_;
    std::mutex mutex_;
    std::map<std::string, std::vector<nlohmann::json>> awards_;  // by user id, oldest first
};
