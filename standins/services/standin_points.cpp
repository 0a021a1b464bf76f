/*
 * Keeps awarded points in memory on top of seeds that do not change. reply() sends an award
 * request to award(), which appends to the learner's list in awards_, and other requests to
 * details() and ranking(), which merge those lists with the seeds afresh each time. The
 * constructor reads the seeds once, so mutex_ has to guard awards_ alone. Callers check handles()
 * first, because reply() treats a path it does not know as a ranking request.
 */
#include "standin_points.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>

#include "fixture_dates.h"
#include "standin_accounts.h"
#include "standin_encoding.h"
#include "standin_envelope.h"
#include "standin_router.h"

namespace {

constexpr std::string_view kAwardPath = "/zelTestDuxue/student/uploadPoint.do";
constexpr std::string_view kDetailsPath = "/zelTestDuxue/student/pointDetails";
constexpr std::string_view kRankingPath = "/zelTestSocial/Ranks/duxuePoints.do";

struct Reward {
    long long sourceType;
    long long amount;
    const char* source;
};

// What each source type of the app's reward table earns.
constexpr Reward kRewards[] = {
    {4, 2, "完成一次模拟考场测试，获得积分奖励"},
    {5, 1, "完成一次课程测试，获得积分奖励"},
    {6, 1, "完成一次对比音测试，获得积分奖励"},
    {7, 1, "完成一次绕口令测试，获得积分奖励"},
};

// Gives an empty object for a seed whose JSON is not an object, because value() throws on other
// types and the constructor calls it right away.
nlohmann::json readSeed(const std::filesystem::path& file, const FixtureDates& dates) {
    const nlohmann::json seed = dates.read(file);
    return seed.is_object() ? seed : nlohmann::json::object();
}

// A missing, non-numeric, zero or negative parameter gives the fallback, as atoll turns text
// without leading digits into 0: with a fallback of 10, "size=abc" and "size=-5" both give 10.
long long numberOf(const std::map<std::string, std::string>& parameters, const char* name,
                   long long fallback) {
    const auto found = parameters.find(name);
    const long long value = found == parameters.end() ? 0 : std::atoll(found->second.c_str());
    return value > 0 ? value : fallback;
}

}  // namespace

StandinPoints::StandinPoints(const std::filesystem::path& historySeed,
                             const std::filesystem::path& rankingSeed,
                             const StandinAccounts& accounts, const FixtureDates& dates)
    : accounts_(accounts),
      seededRanking_(readSeed(rankingSeed, dates).value("data", nlohmann::json::object())) {
    for (const nlohmann::json& row :
         readSeed(historySeed, dates).value("pointDetails", nlohmann::json::array())) {
        seededHistory_.push_back(row);
    }
}

bool StandinPoints::handles(const std::string& path) {
    return path == kAwardPath || path == kDetailsPath || path == kRankingPath;
}

StandinReply StandinPoints::reply(const std::string& path, const std::string& query,
                                  const IncomingRequest& request) {
    if (path == kAwardPath) {
        return award(request);
    }
    const auto parameters = StandinEncoding::parseQuery(query);
    const auto user = parameters.find("userId");
    // A missing userId becomes the empty string, under which award() never stores anything.
    const std::string userId = user == parameters.end() ? std::string() : user->second;
    if (path == kDetailsPath) {
        return details(userId, numberOf(parameters, "page", 1), numberOf(parameters, "size", 10));
    }
    if (!parameters.contains("page")) {
        return ranking(userId, 1, 0);
    }
    return ranking(userId, numberOf(parameters, "page", 1), numberOf(parameters, "size", 15));
}

// A refusal still has HTTP status 200, the default of jsonAnswer(); the 400 is only in the body.
StandinReply StandinPoints::award(const IncomingRequest& request) {
    const nlohmann::json body = nlohmann::json::parse(request.body, nullptr, false);
    // A body that is not an object stands for both values. It cannot be a string and an integer at
    // once, so the check below refuses it, and broken JSON too, which parse() returns as a
    // discarded value instead of throwing.
    const nlohmann::json userId = body.is_object() ? body.value("userId", nlohmann::json()) : body;
    const nlohmann::json type =
        body.is_object() ? body.value("sourceType", nlohmann::json()) : body;
    const auto reward =
        std::find_if(std::begin(kRewards), std::end(kRewards), [&type](const Reward& known) {
            return type.is_number_integer() && type.get<long long>() == known.sourceType;
        });
    if (!userId.is_string() || userId.get<std::string>().empty() || reward == std::end(kRewards)) {
        return jsonAnswer(
            {{"success", false}, {"code", 400}, {"msg", "需要 userId 和 4 到 7 的 sourceType"}});
    }
    const long long now = std::chrono::duration_cast<std::chrono::milliseconds>(
                              std::chrono::system_clock::now().time_since_epoch())
                              .count();
    std::lock_guard lock(mutex_);
    // Appending keeps the list oldest first, which details() relies on when it copies it
    // backwards.
    awards_[userId.get<std::string>()].push_back(
        {{"amount", reward->amount}, {"source", reward->source}, {"createTime", now}});
    return jsonAnswer(successEnvelope(nullptr));
}

StandinReply StandinPoints::details(const std::string& userId, long long page, long long size) {
    std::vector<nlohmann::json> rows;
    {
        std::lock_guard lock(mutex_);
        const std::vector<nlohmann::json>& awards = awards_[userId];
        rows.assign(awards.rbegin(), awards.rend());
    }
    rows.insert(rows.end(), seededHistory_.begin(), seededHistory_.end());
    nlohmann::json list = nlohmann::json::array();
    const auto total = static_cast<long long>(rows.size());
    // Pages count from 1: with 13 rows, page 2 of size 10 shows indexes 10 to 12. A page past the
    // end gives an empty list with the full total.
    for (long long at = (page - 1) * size; at < total && at < page * size; ++at) {
        list.push_back(rows[static_cast<std::size_t>(at)]);
    }
    return jsonAnswer(successEnvelope({{"list", std::move(list)}, {"total", total}}));
}

StandinReply StandinPoints::ranking(const std::string& userId, long long page, long long size) {
    // Works on a copy, so that awards do not pile up on the seeded points from one request to the
    // next.
    nlohmann::json data = seededRanking_;
    nlohmann::json students = data.value("rankStudentList", nlohmann::json::array());
    if (!students.is_array()) {
        students = nlohmann::json::array();
    }
    long long earnedByUser = 0;
    {
        std::lock_guard lock(mutex_);
        for (nlohmann::json& student : students) {
            long long earned = 0;
            for (const nlohmann::json& entry : awards_[student.value("zelTestUserId", "")]) {
                earned += entry.value("amount", 0LL);
            }
            // Awards of 2 and 1 lift a seeded 10 to 13.
            if (earned > 0) {
                student["point"] = student.value("point", 0LL) + earned;
            }
            if (auto name = accounts_.nickName(student.value("zelTestUserId", ""))) {
                student["studentName"] = std::move(*name);
            }
        }
        for (const nlohmann::json& entry : awards_[userId]) {
            earnedByUser += entry.value("amount", 0LL);
        }
    }
    // Sorting has to follow the adding of awards and precede the search for the rank. Learners
    // with equal points keep their seeded order.
    std::stable_sort(students.begin(), students.end(),
                     [](const nlohmann::json& left, const nlohmann::json& right) {
                         return left.value("point", 0LL) > right.value("point", 0LL);
                     });
    const auto own = std::find_if(students.begin(), students.end(), [&userId](const auto& student) {
        return student.value("zelTestUserId", "") == userId;
    });
    // The rank is the place in the whole class, counted from 1, so it does not depend on the page
    // asked for. A learner outside the class gets rank 0 and the sum of their awards.
    data["rank"] = own == students.end() ? 0 : own - students.begin() + 1;
    data["point"] = own == students.end() ? earnedByUser : (*own)["point"].get<long long>();
    nlohmann::json shown = nlohmann::json::array();
    const auto total = static_cast<long long>(students.size());
    // With 20 students, page 2 of size 15 ends at min(20, 30) and shows indexes 15 to 19.
    const long long end = size > 0 ? std::min(total, page * size) : total;
    for (long long at = size > 0 ? (page - 1) * size : 0; at < end; ++at) {
        shown.push_back(students[static_cast<std::size_t>(at)]);
    }
    data["rankStudentList"] = std::move(shown);
    return jsonAnswer(successEnvelope(std::move(data)));
}

void StandinPoints::reset() {
    std::lock_guard lock(mutex_);
    awards_.clear();
}
