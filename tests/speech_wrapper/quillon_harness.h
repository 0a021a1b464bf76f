#pragma once

#include <condition_variable>
#include <mutex>
#include <string>
#include <vector>

#include "quillon.h"

// What a C caller of quillon sees: the callbacks it received, with the export call that was
// running on the same thread when each arrived.
struct CallbackLog {
    struct Event {
        std::string kind;  // "start", "result", "warning" or "error"
        std::string id;
        std::string code;
        std::string text;
        std::string during;  // "start", "stop" or "" (no export call on this thread)
    };

    std::vector<Event> events() const;
    std::vector<Event> ofKind(const std::string& kind) const;
    // Waits (bounded) until `count` events of `kind` arrived.
    bool waitFor(const std::string& kind, std::size_t count) const;

    char* start(const char* appId, const char* secret, const EvaluationParams* params);
    void feed(const std::string& id, const std::vector<unsigned char>& bytes);
    void stop(const std::string& id);

    void record(Event event);

private:
    mutable std::mutex mutex_;
    mutable std::condition_variable changed_;
    std::vector<Event> events_;
};

// The language tag of Mandarin evaluations.
inline constexpr const char* kZh = "zh-cmn-Hans-CN";

// The host's usual parameters: offline, chapter mode, Mandarin, 16 kHz.
struct ParamsHolder {
    explicit ParamsHolder(std::string lang = kZh,
                          std::string paramsJson = R"({"mode":"chapter","refText":"你好"})");
    EvaluationParams params{};
    std::string lang;
    std::string json;
    std::string format = "pcm";
};

std::vector<unsigned char> toneBytes(std::size_t bytes);
