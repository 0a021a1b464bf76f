#pragma once

#include <nlohmann/json.hpp>

struct StandinReply;

// A JSON answer with `status` and the body as written.
StandinReply jsonAnswer(const nlohmann::json& body, int status = 200);

// The maker's success envelope around `data`.
nlohmann::json successEnvelope(nlohmann::json data);
