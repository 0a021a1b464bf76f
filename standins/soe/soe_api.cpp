// The engine's C entry points: parse the request, run the operation, write the reply within
// the caller's buffer.
#include <cstring>
#include <functional>

#include <nlohmann/json.hpp>

#include "soe.h"
#include "soe_engine.h"

namespace {

using nlohmann::json;

json errorReply(int code, const std::string& message) {
    return {{"error_code", code}, {"message", message}};
}

// Returns the same code that the reply carries under "error_code"; a body without one counts as
// SOE_ERR_INTERNAL. With a null buffer or a capacity below one there is nowhere to write, so the
// return value alone tells the caller.
int writeSoeReply(char* reply, int capacity, const json& body) {
    if (reply == nullptr || capacity <= 0) {
        return SOE_ERR_REPLY_TOO_SMALL;
    }
    // The replace handler puts U+FFFD where a string is not valid UTF-8; the default handler would
    // throw there, and messages may quote request text.
    std::string text = body.dump(-1, ' ', false, json::error_handler_t::replace);
    int code = body.value("error_code", SOE_ERR_INTERNAL);
    const auto room = static_cast<std::size_t>(capacity);
    // The extra byte is the closing NUL: a text of 100 bytes needs a capacity of 101, and at 100
    // the short error takes its place.
    if (text.size() + 1 > room) {
        code = SOE_ERR_REPLY_TOO_SMALL;
        text = errorReply(code, "the reply needs " + std::to_string(text.size() + 1) +
                                    " bytes, the buffer holds " + std::to_string(capacity))
                   .dump();
        // Even the error may not fit. The buffer then gets an empty string, which any capacity of
        // one or more can hold, and the returned code still reports the shortage.
        if (text.size() + 1 > room) {
            text.clear();
        }
    }
    std::memcpy(reply, text.data(), text.size());
    reply[text.size()] = '\0';
    return code;
}

int runSoeOperation(char* reply, int capacity, const char* request,
                    const std::function<json(const json&)>& operation) {
    json body;
    try {
        // With exceptions off, malformed text parses to a discarded value, which is no object. Bad
        // JSON, a null request and a bare array therefore all get the same refusal.
        const json parsed = json::parse(request == nullptr ? "" : request, nullptr, false);
        if (!parsed.is_object()) {
            body = errorReply(SOE_ERR_BAD_REQUEST, "the request is not a JSON object");
        } else {
            body = operation(parsed);
        }
    } catch (const SoeFailure& failure) {
        // SoeFailure derives from std::exception, so it must be caught first or its own code would
        // be lost to SOE_ERR_INTERNAL.
        body = errorReply(failure.code(), failure.what());
    } catch (const std::exception& failure) {
        body = errorReply(SOE_ERR_INTERNAL, failure.what());
    }
    return writeSoeReply(reply, capacity, body);
}

SoeEngine& soeEngine() {
    return SoeEngine::instance();
}

}  // namespace

extern "C" {

int soe_init_model(char* reply, int capacity, const char* request) {
    return runSoeOperation(reply, capacity, request,
                           [](const json& r) { return soeEngine().initModel(r); });
}

int soe_init_session(char* reply, int capacity, const char* request) {
    return runSoeOperation(reply, capacity, request,
                           [](const json& r) { return soeEngine().initSession(r); });
}

int soe_reset_session(char* reply, int capacity, const char* request) {
    return runSoeOperation(reply, capacity, request,
                           [](const json& r) { return soeEngine().resetSession(r); });
}

// The audio travels beside the JSON as raw bytes, its length given in the request. The engine
// appends a copy during the call, so the caller may reuse the buffer afterwards.
int soe_set_data(char* reply, int capacity, const char* request, const char* audio) {
    return runSoeOperation(reply, capacity, request,
                           [audio](const json& r) { return soeEngine().setData(r, audio); });
}

int soe_get_result(char* reply, int capacity, const char* request) {
    return runSoeOperation(reply, capacity, request,
                           [](const json& r) { return soeEngine().getResult(r); });
}

int soe_release_session(char* reply, int capacity, const char* request) {
    return runSoeOperation(reply, capacity, request,
                           [](const json& r) { return soeEngine().releaseSession(r); });
}

int soe_release_model(char* reply, int capacity, const char* request) {
    return runSoeOperation(reply, capacity, request,
                           [](const json& r) { return soeEngine().releaseModel(r); });
}

// Ignores its request, so it skips the parsing in runSoeOperation and needs its own catch to turn
// an exception into a reply.
int soe_release_all(char* reply, int capacity, const char*) {
    try {
        return writeSoeReply(reply, capacity, soeEngine().releaseAll());
    } catch (const std::exception& failure) {
        return writeSoeReply(reply, capacity, errorReply(SOE_ERR_INTERNAL, failure.what()));
    }
}

// The version takes the empty text as its request.
int soe_get_version(char* reply, int capacity, const char*) {
    return writeSoeReply(reply, capacity, soeEngine().version());
}

}  // extern "C"
