#include "file_transcription.h"

#include <cstdlib>
#include <nlohmann/json.hpp>

#include "standin_encoding.h"
#include "standin_recognition_texts.h"

namespace {

constexpr char kUploadPath[] = "/v2/api/upload";
constexpr char kResultPath[] = "/v2/api/getResult";

std::string transcriptionSecret() {
    const char* value = std::getenv("SONARA_XFYUN_SECRET_KEY");
    return value && *value ? value : "f0b6a2d84c1e97356d2ab0c8e4f71a93";
}

std::string parameter(const std::map<std::string, std::string>& query, const std::string& name) {
    const auto found = query.find(name);
    return found == query.end() ? std::string() : found->second;
}

StandinReply transcriptionAnswer(const std::string& code, const std::string& descInfo,
                                 nlohmann::json content = nullptr) {
    nlohmann::json body{{"code", code}, {"descInfo", descInfo}};
    if (!content.is_null()) {
        body["content"] = std::move(content);
    }
    return {200, "application/json", body.dump(), {}, 0, false};
}

// One word slot per character of the transcript, as the service's "json_1best" lays them out.
std::string fixtureLattice() {
    nlohmann::json words = nlohmann::json::array();
    const std::string text = StandinRecognitionTexts::kTranscript;
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        const std::size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        nlohmann::json candidate = nlohmann::json::object();
        candidate["w"] = text.substr(i, length);
        candidate["wp"] = "n";
        nlohmann::json slot = nlohmann::json::object();
        slot["cw"] = nlohmann::json::array({candidate});
        words.push_back(slot);
        i += length;
    }
    nlohmann::json sentence = nlohmann::json::object();
    sentence["ws"] = words;
    nlohmann::json st = nlohmann::json::object();
    st["bg"] = "0";
    st["ed"] = "5000";
    st["rt"] = nlohmann::json::array({sentence});
    nlohmann::json best = nlohmann::json::object();
    best["st"] = st;
    // "lattice" carries the best path as JSON text, "lattice2" as an object.
    nlohmann::json asText = nlohmann::json::object();
    asText["json_1best"] = best.dump();
    nlohmann::json asObject = nlohmann::json::object();
    asObject["json_1best"] = best;
    nlohmann::json result = nlohmann::json::object();
    result["lattice"] = nlohmann::json::array({asText});
    result["lattice2"] = nlohmann::json::array({asObject});
    return result.dump();
}

}  // namespace

bool FileTranscription::handles(const std::string& path) {
    return path == kUploadPath || path == kResultPath;
}

std::string FileTranscription::signa(const std::string& appId, const std::string& secret,
                                     const std::string& ts) {
    return StandinEncoding::base64(
        StandinEncoding::hmacSha1(secret, StandinEncoding::md5Hex(appId + ts)));
}

void FileTranscription::setStatuses(std::vector<int> statuses) {
    const std::lock_guard lock(mutex_);
    statuses_ = statuses.empty() ? std::vector<int>{3, 4} : std::move(statuses);
}

void FileTranscription::reset() {
    const std::lock_guard lock(mutex_);
    statuses_ = {3, 4};
    orders_.clear();
    issued_ = 0;
}

StandinReply FileTranscription::reply(const std::string& path, const std::string& query,
                                      const IncomingRequest& request) {
    if (request.method != "POST") {
        return {405, "application/json", R"({"code":"405","descInfo":"POST only"})", {}, 0, false};
    }
    const std::map<std::string, std::string> parameters = StandinEncoding::parseQuery(query);
    const std::string appId = parameter(parameters, "appId");
    const std::string ts = parameter(parameters, "ts");
    if (appId.empty() || ts.empty() ||
        parameter(parameters, "signa") != signa(appId, transcriptionSecret(), ts)) {
        return transcriptionAnswer("26601", "signa mismatch");
    }
    return path == kUploadPath ? upload(parameters, request) : result(parameters);
}

StandinReply FileTranscription::upload(const std::map<std::string, std::string>& query,
                                       const IncomingRequest& request) {
    if (parameter(query, "fileSize") != std::to_string(request.body.size())) {
        return transcriptionAnswer("26602", "fileSize does not match the body");
    }
    const std::lock_guard lock(mutex_);
    const std::string orderId = "DKHJQ" + std::to_string(++issued_);
    orders_[orderId] = {request.body, statuses_, 0};
    return transcriptionAnswer("000000", "success",
                               {{"orderId", orderId}, {"taskEstimateTime", 0}});
}

StandinReply FileTranscription::result(const std::map<std::string, std::string>& query) {
    const std::string orderId = parameter(query, "orderId");
    const std::lock_guard lock(mutex_);
    const auto found = orders_.find(orderId);
    if (found == orders_.end()) {
        return transcriptionAnswer("26603", "unknown orderId");
    }
    Order& order = found->second;
    const int status = order.statuses[std::min(order.queries, order.statuses.size() - 1)];
    ++order.queries;
    nlohmann::json content{{"orderInfo", {{"orderId", orderId}, {"status", status}}}};
    if (status == 4) {
        content["orderResult"] = fixtureLattice();
    }
    return transcriptionAnswer("000000", "success", std::move(content));
}
