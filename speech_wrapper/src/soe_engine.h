#pragma once

#include <cstdint>
#include <map>
#include <mutex>
#include <optional>
#include <span>
#include <string>

#include <nlohmann/json.hpp>

namespace quillon {

// Raw calls of the offline engine: request text in, reply text out, each with the reply
// capacity the engine is given for that operation.
namespace soe {
std::string initModel(const std::string& request);
std::string initSession(const std::string& request);
std::string resetSession(const std::string& request);
std::string setData(const std::string& request, std::span<const std::uint8_t> audio);
std::string getResult(const std::string& request);
std::string releaseSession(const std::string& request);
std::string releaseModel(const std::string& request);
std::string getVersion();
}  // namespace soe

// The members of an engine reply the library reads; absent ones read as 0 or empty.
struct EngineReply {
    std::int64_t errorCode = 0;
    std::string message;
    std::string lang;
    std::string uuid;
    std::int64_t maxConn = 0;
    nlohmann::json result;
};

// A reply that is empty, not a JSON object, or has a member of the wrong type fails with the
// reason in `error`.
struct ParsedReply {
    EngineReply reply;
    std::string error;
    bool ok() const { return error.empty(); }
};
ParsedReply parseEngineReply(const std::string& text);

// What the engine holds per language: at most one of the two known models is initialised.
struct EngineState {
    std::map<std::string, bool> modelReady{{"en-US", false}, {"zh-cmn-Hans-CN", false}};
    std::map<std::string, std::string> sessionUuid{{"en-US", ""}, {"zh-cmn-Hans-CN", ""}};
    std::string coreVersion;
    // Held by an offline start from model set-up to the session reset, so that starts on
    // several threads take turns; recursive because a callback may start again on its thread.
    std::recursive_mutex startTurn;

    static EngineState& instance();
};

}  // namespace quillon
