#pragma once

#include <map>
#include <mutex>
#include <stdexcept>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "engine_model.h"
#include "reference_text.h"

// A failed engine operation: its "error_code" and "message".
class SoeFailure : public std::runtime_error {
public:
    SoeFailure(int code, const std::string& message) : std::runtime_error(message), code_(code) {}
    int code() const { return code_; }

private:
    int code_;
};

// The engine's models and sessions; each operation takes a request object and gives the reply
// object, or throws SoeFailure.
class SoeEngine {
public:
    static SoeEngine& instance();

    nlohmann::json initModel(const nlohmann::json& request);
    nlohmann::json initSession(const nlohmann::json& request);
    nlohmann::json resetSession(const nlohmann::json& request);
    nlohmann::json setData(const nlohmann::json& request, const char* audio);
    nlohmann::json getResult(const nlohmann::json& request);
    nlohmann::json releaseSession(const nlohmann::json& request);
    nlohmann::json releaseModel(const nlohmann::json& request);
    nlohmann::json releaseAll();
    nlohmann::json version() const;

private:
    struct Session {
        std::string lang;
        int sampleRate = 16000;
        bool hasUtterance = false;
        soe::ReferenceText reference;
        std::string pcm;
    };

    const soe::EngineModel& modelFor(const std::string& lang) const;
    Session& sessionFor(const std::string& uuid);
    std::size_t sessionsOf(const std::string& lang) const;

    std::mutex mutex_;
    std::map<std::string, soe::EngineModel> models_;  // by language tag
    std::map<std::string, Session> sessions_;         // by uuid
};
