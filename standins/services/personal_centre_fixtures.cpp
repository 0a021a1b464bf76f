#include "personal_centre_fixtures.h"

#include <algorithm>
#include <charconv>

#include "fixture_dates.h"
#include "standin_encoding.h"
#include "standin_router.h"

namespace {

constexpr std::string_view kCommentsPath = "/nuvoPay/zelTestDuxueCommentsPC.do";
constexpr std::string_view kTasksPath = "/nuvoPay/zelTestDuxueTasksPC.do";
constexpr std::string_view kReminderPath = "/zelTestDuxue/task/taskCompletionReminder";
constexpr std::string_view kScoreCommentPath = "/nuvoPay/zelTestDuxueScoreCommentPC.do";
constexpr std::string_view kTrainingCommentPath = "/nuvoPay/zelTestDuxueScoreComment.do";

using Query = std::map<std::string, std::string>;

long long queryNumber(const Query& query, const std::string& key, long long fallback) {
    const auto found = query.find(key);
    if (found == query.end()) {
        return fallback;
    }
    long long value = 0;
    const std::string& text = found->second;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size() ? value : fallback;
}

std::string queryText(const Query& query, const std::string& key) {
    const auto found = query.find(key);
    return found == query.end() ? std::string() : found->second;
}

// Page `page` (from 1) of `size` rows of the list, with its "total".
nlohmann::json pageOf(const std::vector<nlohmann::json>& rows, const Query& query) {
    const long long page = std::max(1LL, queryNumber(query, "page", 1));
    const long long size = std::max(1LL, queryNumber(query, "size", 10));
    nlohmann::json list = nlohmann::json::array();
    const auto first = static_cast<std::size_t>((page - 1) * size);
    for (std::size_t at = first; at < rows.size() && at < first + static_cast<std::size_t>(size);
         ++at) {
        list.push_back(rows[at]);
    }
    return {{"list", list}, {"total", rows.size()}};
}

nlohmann::json envelope(nlohmann::json data) {
    return {{"success", true}, {"code", 200}, {"msg", "success"}, {"data", std::move(data)}};
}

}  // namespace

PersonalCentreFixtures::PersonalCentreFixtures(const std::filesystem::path& seedFile,
                                               const FixtureDates& dates)
    : seed_(dates.read(seedFile)) {
    if (!seed_.is_object()) {
        seed_ = nlohmann::json::object();
    }
}

bool PersonalCentreFixtures::handles(const std::string& path) {
    return path == kCommentsPath || path == kTasksPath || path == kReminderPath ||
           path == kScoreCommentPath;
}

bool PersonalCentreFixtures::handlesTrainingComment(const std::string& path,
                                                    const std::string& query) {
    if (path != kTrainingCommentPath) {
        return false;
    }
    const Query parsed = StandinEncoding::parseQuery(query);
    return !queryText(parsed, "wordsScoreWid").empty() || !queryText(parsed, "bcScoreId").empty();
}

StandinReply PersonalCentreFixtures::reply(const std::string& path,
                                           const std::string& query) const {
    const Query parsed = StandinEncoding::parseQuery(query);
    nlohmann::json data;
    if (path == kCommentsPath) {
        data = comments(parsed);
    } else if (path == kTasksPath) {
        data = tasks(parsed);
    } else if (path == kReminderPath) {
        data = reminder(parsed);
    } else {
        data = scoreComment(parsed);
    }
    return {200, "application/json", envelope(std::move(data)).dump(), {}, 0, false};
}

nlohmann::json PersonalCentreFixtures::comments(const Query& query) const {
    const long long status = queryNumber(query, "status", 0);
    std::vector<nlohmann::json> shown;
    long long unread = 0;
    for (nlohmann::json comment : seed_.value("comments", nlohmann::json::array())) {
        const bool read = comment.value("read", false);
        unread += read ? 0 : 1;
        if (status == 0 || (status == 1) == read) {
            comment.erase("read");
            shown.push_back(std::move(comment));
        }
    }
    nlohmann::json page = pageOf(shown, query);
    page["unread"] = unread;
    return page;
}

nlohmann::json PersonalCentreFixtures::tasks(const Query& query) const {
    static const char* const kStates[] = {"", "starting", "complete", "incomplete"};
    const long long status = queryNumber(query, "status", 0);
    std::vector<nlohmann::json> shown;
    for (const nlohmann::json& task : seed_.value("tasks", nlohmann::json::array())) {
        if (status == 0 ||
            (status >= 1 && status <= 3 && task.value("state", std::string()) == kStates[status])) {
            nlohmann::json sent = task;
            sent.erase("state");
            shown.push_back(std::move(sent));
        }
    }
    return pageOf(shown, query);
}

nlohmann::json PersonalCentreFixtures::reminder(const Query& query) const {
    const nlohmann::json answers = seed_.value("reminders", nlohmann::json::object());
    const std::string id = queryText(query, "studentTaskDetailId");
    return answers.contains(id) ? answers[id] : answers.value("default", nlohmann::json());
}

nlohmann::json PersonalCentreFixtures::scoreComment(const Query& query) const {
    const nlohmann::json commented = seed_.value("scoreComments", nlohmann::json::object());
    for (const char* key : {"scoreId", "wordsScoreWid", "bcScoreId", "taskId"}) {
        const std::string id = queryText(query, key);
        if (!id.empty() && commented.contains(id)) {
            return commented[id];
        }
    }
    return nullptr;
}
