#include "soe_engine.h"

#include <cstring>
#include <vector>

#include "soe.h"

namespace quillon {
namespace soe {
namespace {

using EngineCall = int (*)(char*, int, const char*);

std::string callEngine(EngineCall call, int capacity, const std::string& request) {
    std::vector<char> reply(static_cast<std::size_t>(capacity) + 1, '\0');
    call(reply.data(), capacity, request.c_str());
    return std::string(reply.data(), ::strnlen(reply.data(), reply.size()));
}

}  // namespace

std::string initModel(const std::string& request) {
    return callEngine(soe_init_model, 20000, request);
}

std::string initSession(const std::string& request) {
    return callEngine(soe_init_session, 20000, request);
}

std::string resetSession(const std::string& request) {
    return callEngine(soe_reset_session, 20000, request);
}

std::string setData(const std::string& request, std::span<const std::uint8_t> audio) {
    constexpr int kCapacity = 102400;
    std::vector<char> reply(kCapacity + 1, '\0');
    soe_set_data(reply.data(), kCapacity, request.c_str(),
                 reinterpret_cast<const char*>(audio.data()));
    return std::string(reply.data(), ::strnlen(reply.data(), reply.size()));
}

std::string getResult(const std::string& request) {
    return callEngine(soe_get_result, 1024000, request);
}

std::string releaseSession(const std::string& request) {
    return callEngine(soe_release_session, 20000, request);
}

std::string releaseModel(const std::string& request) {
    return callEngine(soe_release_model, 20000, request);
}

std::string getVersion() {
    return callEngine(soe_get_version, 200, "");
}

}  // namespace soe

namespace {

bool readText(const nlohmann::json& object, const char* name, std::string& into) {
    const auto found = object.find(name);
    if (found == object.end() || found->is_null()) {
        return true;
    }
    if (!found->is_string()) {
        return false;
    }
    into = found->get<std::string>();
    return true;
}

bool readInteger(const nlohmann::json& object, const char* name, std::int64_t& into) {
    const auto found = object.find(name);
    if (found == object.end() || found->is_null()) {
        return true;
    }
    if (!found->is_number_integer()) {
        return false;
    }
    into = found->get<std::int64_t>();
    return true;
}

}  // namespace

ParsedReply parseEngineReply(const std::string& text) {
    ParsedReply parsed;
    if (text.find_first_not_of(" \t\r\n") == std::string::npos) {
        parsed.error = "unexpected end of JSON input";
        return parsed;
    }
    const auto document = nlohmann::json::parse(text, nullptr, false);
    if (document.is_discarded()) {
        parsed.error = "invalid character in engine reply";
        return parsed;
    }
    if (!document.is_object()) {
        parsed.error = "engine reply is not a JSON object";
        return parsed;
    }
    EngineReply& reply = parsed.reply;
    const bool typesMatch =
        readInteger(document, "error_code", reply.errorCode) &&
        readText(document, "message", reply.message) && readText(document, "lang", reply.lang) &&
        readText(document, "uuid", reply.uuid) && readInteger(document, "max_conn", reply.maxConn);
    if (!typesMatch) {
        parsed.error = "engine reply has a member of the wrong type";
        return parsed;
    }
    if (const auto result = document.find("result"); result != document.end()) {
        reply.result = *result;
    }
    return parsed;
}

EngineState& EngineState::instance() {
    static EngineState state;
    return state;
}

}  // namespace quillon
