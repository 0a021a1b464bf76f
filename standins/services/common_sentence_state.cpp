#include "common_sentence_state.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>

#include "fixture_dates.h"
#include "standin_accounts.h"
#include "standin_encoding.h"
#include "standin_router.h"

namespace {

constexpr std::string_view kSentencePrefix = "/zelTestDuxue/commonSentence/";
const std::set<std::string> kSentenceReads = {"dailyList", "allList", "favoriteList", "userStat",
                                              "practiceRecords"};
const std::set<std::string> kSentenceWrites = {"deletePracticeRecord", "toggleFavorite",
                                               "toggleMastered", "finishRound"};
const std::set<std::string> kSentencePracticeTypes = {"daily", "all", "favorite"};
// The app's threshold when the learner's settings name none, as this server's profiles do.
constexpr double kMasteryScoreThreshold = 90;

StandinReply sentenceReply(const nlohmann::json& body) {
    return {200, "application/json", body.dump(), {}, 0, false};
}

StandinReply sentenceAnswer(nlohmann::json data) {
    return sentenceReply(
        {{"success", true}, {"code", 200}, {"msg", "success"}, {"data", std::move(data)}});
}

StandinReply sentenceRefusal(int code, const std::string& message) {
    return sentenceReply({{"success", false}, {"code", code}, {"msg", message}, {"data", nullptr}});
}

std::string sentenceText(const nlohmann::json& object, const char* key) {
    const auto found = object.find(key);
    return found != object.end() && found->is_string() ? found->get<std::string>() : std::string();
}

long long sentenceNumberParameter(const std::map<std::string, std::string>& parameters,
                                  const char* key, long long fallback) {
    const auto found = parameters.find(key);
    const long long value = found == parameters.end() ? 0 : std::atoll(found->second.c_str());
    return value > 0 ? value : fallback;
}

std::set<std::string> sentenceSet(const nlohmann::json& seed, const char* key) {
    std::set<std::string> numbers;
    for (const nlohmann::json& number : seed.value(key, nlohmann::json::array())) {
        numbers.insert(number.get<std::string>());
    }
    return numbers;
}

// A storage key becomes its address on this server; a full address stays.
void sentenceAddress(nlohmann::json& record, const char* key, const std::string& contentBase) {
    const std::string value = sentenceText(record, key);
    if (!value.empty() && value.rfind("http://", 0) != 0 && value.rfind("https://", 0) != 0) {
        record[key] = contentBase + value;
    }
}

}  // namespace

CommonSentenceState::CommonSentenceState(const std::filesystem::path& seedFile,
                                         const StandinAccounts& accounts, const FixtureDates& dates)
    : accounts_(accounts) {
    const nlohmann::json seed = dates.read(seedFile);
    if (seed.is_object()) {
        seed_ = seed;
        ownerId_ = seed.value("userId", std::string());
        seeded_.favourites = sentenceSet(seed, "favorites");
        seeded_.mastered = sentenceSet(seed, "mastered");
        seeded_.practicedLastRound = sentenceSet(seed, "practicedLastRound");
        for (const nlohmann::json& record : seed.value("records", nlohmann::json::array())) {
            seeded_.records.push_back(record);
        }
        for (const nlohmann::json& sentence : seed.value("sentences", nlohmann::json::array())) {
            const auto score = sentence.find("avgScore");
            if (score != sentence.end() && score->is_number()) {
                seeded_.scores[sentence.value("sentenceNumber", std::string())] = {
                    score->get<double>(), 1};
            }
        }
        seeded_.stat = seed.value("stat", nlohmann::json::object());
    }
    reset();
}

bool CommonSentenceState::handles(const std::string& path) {
    if (path.rfind(kSentencePrefix, 0) != 0) {
        return false;
    }
    const std::string name = path.substr(kSentencePrefix.size());
    return kSentenceReads.count(name) > 0 || kSentenceWrites.count(name) > 0;
}

void CommonSentenceState::reset() {
    std::lock_guard lock(mutex_);
    progress_.clear();
    if (!ownerId_.empty()) {
        progress_[ownerId_] = seeded_;
    }
}

CommonSentenceState::Progress& CommonSentenceState::progressOf(const std::string& userId) {
    const auto known = progress_.find(userId);
    if (known != progress_.end()) {
        return known->second;
    }
    // A learner without rounds: the seed's statistics with every figure at zero.
    Progress fresh;
    fresh.stat = seeded_.stat;
    for (auto& [name, value] : fresh.stat.items()) {
        if (value.is_number()) {
            value = 0;
        }
    }
    return progress_.emplace(userId, std::move(fresh)).first->second;
}

StandinReply CommonSentenceState::reply(const std::string& path, const std::string& query,
                                        const IncomingRequest& request) {
    const std::string name = path.substr(kSentencePrefix.size());
    const bool read = kSentenceReads.count(name) > 0;
    if (request.method != (read ? "GET" : "POST")) {
        return sentenceRefusal(405, "请求方式不支持");
    }
    const std::map<std::string, std::string> parameters = StandinEncoding::parseQuery(query);
    nlohmann::json body = nlohmann::json::object();
    std::string userId;
    if (read) {
        const auto user = parameters.find("userId");
        userId = user == parameters.end() ? std::string() : user->second;
    } else {
        body = nlohmann::json::parse(request.body, nullptr, false);
        if (!body.is_object()) {
            return sentenceRefusal(400, "参数不完整");
        }
        userId = sentenceText(body, "userId");
    }
    if (userId.empty()) {
        return sentenceRefusal(400, "参数不完整");
    }
    // The service answers a logged-in learner only.
    if (ownerId_.empty() || (userId != ownerId_ && !accounts_.isKnown(userId))) {
        return sentenceRefusal(403, "无权访问他人的数据");
    }
    std::lock_guard lock(mutex_);
    Progress& progress = progressOf(userId);
    if (name == "dailyList") {
        return sentenceAnswer(dailyList(progress, userId));
    }
    if (name == "allList" || name == "favoriteList") {
        return sentenceAnswer(sentenceList(progress, name == "favoriteList",
                                           sentenceNumberParameter(parameters, "pageNum", 1),
                                           sentenceNumberParameter(parameters, "pageSize", 800)));
    }
    if (name == "userStat") {
        return sentenceAnswer(userStat(progress));
    }
    if (name == "practiceRecords") {
        // The router names this server in place of the placeholder.
        return sentenceAnswer(practiceRecords(progress, "http://{standin}/content/"));
    }
    if (name == "toggleFavorite") {
        return toggle(progress.favourites, body, "favorited");
    }
    if (name == "toggleMastered") {
        if (kSentencePracticeTypes.count(sentenceText(body, "practiceType")) == 0) {
            return sentenceRefusal(400, "参数错误");
        }
        return toggle(progress.mastered, body, "mastered");
    }
    if (name == "deletePracticeRecord") {
        return deleteRecord(progress, body);
    }
    return finishRound(progress, body);
}

bool CommonSentenceState::knowsSentence(const std::string& number) const {
    for (const nlohmann::json& sentence : seed_.value("sentences", nlohmann::json::array())) {
        if (sentence.value("sentenceNumber", std::string()) == number) {
            return true;
        }
    }
    return false;
}

nlohmann::json CommonSentenceState::sentenceWithMarks(const Progress& progress,
                                                      const nlohmann::json& sentence) const {
    nlohmann::json marked = sentence;
    const std::string number = sentence.value("sentenceNumber", std::string());
    marked["favorited"] = progress.favourites.count(number) > 0;
    marked["mastered"] = progress.mastered.count(number) > 0;
    marked["practicedLastRound"] = progress.practicedLastRound.count(number) > 0;
    // The learner's own average: the seed's figure belongs to the fixture learner.
    const auto scores = progress.scores.find(number);
    if (scores == progress.scores.end()) {
        marked.erase("avgScore");
    } else {
        marked["avgScore"] = std::lround(scores->second.sum / scores->second.rounds);
    }
    return marked;
}

nlohmann::json CommonSentenceState::dailyList(const Progress& progress,
                                              const std::string& userId) const {
    const nlohmann::json sentences = seed_.value("sentences", nlohmann::json::array());
    const bool allMastered = !sentences.empty() && progress.mastered.size() >= sentences.size();
    nlohmann::json today = nlohmann::json::array();
    if (!allMastered) {
        for (const nlohmann::json& number : seed_.value("daily", nlohmann::json::array())) {
            for (const nlohmann::json& sentence : sentences) {
                if (sentence.value("sentenceNumber", std::string()) == number.get<std::string>()) {
                    today.push_back(sentenceWithMarks(progress, sentence));
                }
            }
        }
    }
    const auto count = static_cast<long long>(today.size());
    // Today's round is named after its learner and its day.
    std::string day = seed_.value("date", std::string());
    std::erase(day, '-');
    return {{"date", seed_.value("date", std::string())},
            {"roundId", "round_" + userId + "_" + day},
            {"level", seed_.value("level", std::string())},
            {"allManuallyMastered", allMastered},
            {"reviewCount", 0},
            {"newCount", count},
            {"status", "ongoing"},
            {"sentences", std::move(today)}};
}

nlohmann::json CommonSentenceState::sentenceList(const Progress& progress, bool favouritesOnly,
                                                 long long pageNum, long long pageSize) const {
    nlohmann::json chosen = nlohmann::json::array();
    for (const nlohmann::json& sentence : seed_.value("sentences", nlohmann::json::array())) {
        if (!favouritesOnly ||
            progress.favourites.count(sentence.value("sentenceNumber", std::string())) > 0) {
            chosen.push_back(sentenceWithMarks(progress, sentence));
        }
    }
    const auto total = static_cast<long long>(chosen.size());
    nlohmann::json page = nlohmann::json::array();
    for (long long i = (pageNum - 1) * pageSize; i < total && i < pageNum * pageSize; ++i) {
        page.push_back(chosen[static_cast<size_t>(i)]);
    }
    return {{"list", std::move(page)}, {"total", total}};
}

nlohmann::json CommonSentenceState::userStat(const Progress& progress) const {
    nlohmann::json stat = progress.stat;
    double averages = 0;
    for (const auto& [number, scores] : progress.scores) {
        averages += scores.sum / scores.rounds;
    }
    const auto practised = static_cast<long long>(progress.scores.size());
    stat["practicedCount"] = practised;
    stat["avgScore"] = practised == 0 ? 0 : std::lround(averages / practised);
    stat["masteredCount"] = static_cast<long long>(progress.mastered.size());
    return stat;
}

nlohmann::json CommonSentenceState::practiceRecords(const Progress& progress,
                                                    const std::string& contentBase) const {
    nlohmann::json list = nlohmann::json::array();
    double scoreSum = 0;
    for (auto record = progress.records.rbegin(); record != progress.records.rend(); ++record) {
        nlohmann::json shown = *record;
        shown.erase("sentences");
        sentenceAddress(shown, "jsonUrl", contentBase);
        sentenceAddress(shown, "audioUrl", contentBase);
        scoreSum += shown.value("score", 0.0);
        list.push_back(std::move(shown));
    }
    const auto total = static_cast<long long>(list.size());
    return {{"avgScore", total == 0 ? 0.0 : scoreSum / static_cast<double>(total)},
            {"masteredCount", static_cast<long long>(progress.mastered.size())},
            {"practiceDays", progress.stat.value("practiceDays", 0)},
            {"total", total},
            {"list", std::move(list)}};
}

StandinReply CommonSentenceState::toggle(std::set<std::string>& marks, const nlohmann::json& body,
                                         const char* answerKey) {
    const std::string number = sentenceText(body, "sentenceNumber");
    if (number.empty()) {
        return sentenceRefusal(400, "参数不完整");
    }
    if (!knowsSentence(number)) {
        return sentenceRefusal(404, "句子不存在");
    }
    const bool marked = marks.count(number) == 0;
    if (marked) {
        marks.insert(number);
    } else {
        marks.erase(number);
    }
    return sentenceAnswer({{"sentenceNumber", number}, {answerKey, marked}});
}

StandinReply CommonSentenceState::deleteRecord(Progress& progress, const nlohmann::json& body) {
    const std::string practiceId = sentenceText(body, "practiceId");
    if (practiceId.empty()) {
        return sentenceRefusal(400, "参数不完整");
    }
    std::vector<nlohmann::json>& records = progress.records;
    const auto found =
        std::find_if(records.begin(), records.end(), [&practiceId](const nlohmann::json& record) {
            return sentenceText(record, "practiceId") == practiceId;
        });
    if (found == records.end()) {
        return sentenceRefusal(404, "记录不存在");
    }
    records.erase(found);
    return sentenceAnswer(nullptr);
}

StandinReply CommonSentenceState::finishRound(Progress& progress, const nlohmann::json& body) {
    const std::string practiceId = sentenceText(body, "practiceId");
    const auto number = [&body](const char* key) {
        const auto found = body.find(key);
        return found != body.end() && found->is_number() ? found->get<double>() : 0.0;
    };
    const auto sentences = body.find("sentences");
    if (practiceId.empty() ||
        kSentencePracticeTypes.count(sentenceText(body, "practiceType")) == 0 ||
        !body.contains("score") || !body["score"].is_number() || sentences == body.end() ||
        !sentences->is_array()) {
        return sentenceRefusal(400, "参数不完整");
    }
    std::map<std::string, double> sentenceScores;
    for (const nlohmann::json& sentence : *sentences) {
        const auto score = sentence.is_object() ? sentence.find("score") : sentence.end();
        const std::string number =
            sentence.is_object() ? sentenceText(sentence, "sentenceNumber") : std::string();
        if (number.empty() || score == sentence.end() || !score->is_number()) {
            return sentenceRefusal(400, "参数不完整");
        }
        if (!knowsSentence(number)) {
            return sentenceRefusal(404, "句子不存在");
        }
        sentenceScores[number] = score->get<double>();
    }
    const double previous = progress.stat.value("lastScore", 0.0);
    nlohmann::json record = {
        {"roundId", sentenceText(body, "roundId")},
        {"practiceId", practiceId},
        {"practiceType", sentenceText(body, "practiceType")},
        {"score", number("score")},
        {"masteryRate", number("masteryRate")},
        {"masteredCount", static_cast<long long>(number("masteredCount"))},
        {"totalIncorrect", static_cast<long long>(number("totalIncorrect"))},
        {"totalChars", static_cast<long long>(number("totalChars"))},
        {"sentenceCount", static_cast<long long>(sentences->size())},
        {"startTime", sentenceText(body, "startTime")},
        {"finishTime", sentenceText(body, "finishTime")},
        {"jsonUrl", sentenceText(body, "jsonUrl")},
        {"audioUrl", sentenceText(body, "audioUrl")},
        {"lastScore", previous},
        {"userLevel", seed_.value("level", std::string())},
        {"sentences", *sentences},
    };
    std::erase_if(progress.records, [&](const nlohmann::json& stored) {
        const bool replaced = sentenceText(stored, "practiceId") == practiceId;
        if (replaced) {
            uncountRound(progress, stored);
        }
        return replaced;
    });
    progress.records.push_back(record);
    progress.stat["lastScore"] = number("score");
    countRound(progress, sentenceText(body, "practiceType"), sentenceScores);
    return sentenceAnswer({{"roundId", record["roundId"]},
                           {"practiceId", practiceId},
                           {"score", record["score"]},
                           {"lastScore", previous},
                           {"masteryRate", record["masteryRate"]}});
}

void CommonSentenceState::uncountRound(Progress& progress, const nlohmann::json& record) {
    // Seeded rounds list their sentences by number only: they were counted in the seed's scores.
    for (const nlohmann::json& sentence : record.value("sentences", nlohmann::json::array())) {
        if (!sentence.is_object()) {
            continue;
        }
        const auto score = sentence.find("score");
        const auto scores = progress.scores.find(sentenceText(sentence, "sentenceNumber"));
        if (score == sentence.end() || !score->is_number() || scores == progress.scores.end()) {
            continue;
        }
        scores->second.sum -= score->get<double>();
        if (--scores->second.rounds == 0) {
            progress.scores.erase(scores);
        }
    }
}

void CommonSentenceState::countRound(Progress& progress, const std::string& practiceType,
                                     const std::map<std::string, double>& sentenceScores) {
    if (!sentenceScores.empty()) {
        progress.practicedLastRound.clear();
    }
    for (const auto& [number, score] : sentenceScores) {
        progress.practicedLastRound.insert(number);
        SentenceScores& scores = progress.scores[number];
        scores.sum += score;
        ++scores.rounds;
        if (score >= kMasteryScoreThreshold) {
            progress.mastered.insert(number);
        }
    }
    if (practiceType != "daily") {
        return;
    }
    for (const nlohmann::json& number : seed_.value("daily", nlohmann::json::array())) {
        if (sentenceScores.count(number.get<std::string>()) == 0) {
            return;
        }
    }
    if (progress.countedDays.insert(seed_.value("date", std::string())).second) {
        progress.stat["practiceDays"] = progress.stat.value("practiceDays", 0LL) + 1;
    }
}
