#include "word_score_registry.h"

#include <fstream>

#include <nlohmann/json.hpp>

#include "exam_record_state.h"
#include "standin_encoding.h"
#include "standin_router.h"

namespace {

constexpr std::string_view kTotalsPath = "/nuvoPay/zelTest/words/desktop/totalInfo.do";
constexpr std::string_view kRegisterPath = "/nuvoPay/zelTest/words/desktop/setWordsUrl.do";

StandinReply wordScoreReply(const nlohmann::json& body) {
    return {200, "application/json", body.dump(), {}, 0, false};
}

// The query's parameters with those of a form or JSON object body over them.
std::map<std::string, std::string> wordScoreParameters(const std::string& query,
                                                       const IncomingRequest& request) {
    std::map<std::string, std::string> parameters = StandinEncoding::parseQuery(query);
    const auto type = request.headers.find("content-type");
    const bool json =
        type != request.headers.end() && type->second.find("application/json") != std::string::npos;
    if (!json) {
        for (auto& [name, value] : StandinEncoding::parseQuery(request.body)) {
            parameters[name] = value;
        }
        return parameters;
    }
    const nlohmann::json body = nlohmann::json::parse(request.body, nullptr, false);
    if (body.is_object()) {
        for (const auto& [name, value] : body.items()) {
            if (value.is_string()) {
                parameters[name] = value.get<std::string>();
            }
        }
    }
    return parameters;
}

std::string wordScoreParameter(const std::map<std::string, std::string>& parameters,
                               const std::string& name) {
    const auto found = parameters.find(name);
    return found == parameters.end() ? std::string() : found->second;
}

}  // namespace

WordScoreRegistry::WordScoreRegistry(std::filesystem::path totalsFixture,
                                     const std::filesystem::path& seedFile,
                                     const ExamRecordState& examRecords)
    : totalsFixture_(std::move(totalsFixture)), examRecords_(examRecords) {
    std::ifstream file(seedFile, std::ios::binary);
    const nlohmann::json seed = nlohmann::json::parse(file, nullptr, false);
    if (seed.is_object() && seed.value("userId", nlohmann::json()).is_string() &&
        seed.value("wordsScoreUrl", nlohmann::json()).is_string()) {
        seeded_[seed["userId"].get<std::string>()] = seed["wordsScoreUrl"].get<std::string>();
    }
    addresses_ = seeded_;
}

bool WordScoreRegistry::handles(const std::string& path) {
    return path == kTotalsPath || path == kRegisterPath;
}

StandinReply WordScoreRegistry::reply(const std::string& path, const std::string& query,
                                      const IncomingRequest& request) {
    const std::map<std::string, std::string> parameters = wordScoreParameters(query, request);
    if (path == kRegisterPath) {
        return registerAddress(parameters);
    }
    return totals(parameters);
}

StandinReply WordScoreRegistry::registerAddress(
    const std::map<std::string, std::string>& parameters) {
    const std::string userId = wordScoreParameter(parameters, "userId");
    const std::string address = wordScoreParameter(parameters, "wordsScoreUrl");
    if (userId.empty() || address.empty()) {
        return wordScoreReply(
            {{"success", false}, {"code", 400}, {"msg", "参数不完整"}, {"data", nullptr}});
    }
    {
        std::lock_guard lock(mutex_);
        addresses_[userId] = address;
    }
    return wordScoreReply({{"success", true},
                           {"code", 200},
                           {"msg", "success"},
                           {"data", nullptr},
                           {"currentTime", "2026-12-15 06:00:00"}});
}

StandinReply WordScoreRegistry::totals(const std::map<std::string, std::string>& parameters) const {
    std::ifstream file(totalsFixture_, std::ios::binary);
    nlohmann::json reply = nlohmann::json::parse(file, nullptr, false);
    if (!reply.is_object() || !reply.contains("data") || !reply["data"].is_object()) {
        return {500,  "application/json", R"({"code":500,"msg":"no word totals fixture"})", {}, 0,
                false};
    }
    std::string address;
    {
        std::lock_guard lock(mutex_);
        const auto found = addresses_.find(wordScoreParameter(parameters, "userId"));
        if (found != addresses_.end()) {
            address = found->second;
        }
    }
    reply["data"]["wordsScoreUrl"] = address;
    // No mock exam yet: no average.
    const ExamRecordState::Totals exams =
        examRecords_.totalsOf(wordScoreParameter(parameters, "userId"));
    reply["data"]["avgScore"] = exams.count == 0 ? nlohmann::json() : nlohmann::json(exams.average);
    for (const auto& [name, average] : exams.categoryAverages) {
        reply["data"][name] = average;
    }
    return wordScoreReply(reply);
}

void WordScoreRegistry::reset() {
    std::lock_guard lock(mutex_);
    addresses_ = seeded_;
}
