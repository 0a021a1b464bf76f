/*
 * Builds the JSON replies: successEnvelope() wraps a payload with a fixed time, and jsonAnswer()
 * turns a body into a reply without delay.
 */
#include "standin_envelope.h"

#include "standin_router.h"

StandinReply jsonAnswer(const nlohmann::json& body, int status) {
    return {status, "application/json", body.dump(), {}, 0, false};
}

nlohmann::json successEnvelope(nlohmann::json data) {
    return {{"success", true},
            {"code", 200},
            {"msg", "success"},
            {"data", std::move(data)},
            {"currentTime", "2026-12-15 06:00:00"}};
}
