#pragma once

#include <chrono>
#include <condition_variable>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

// Stands in front of the engine library: the test binary exports the engine's C functions, so
// quillon's calls land here first. Every call is recorded; a scripted reply replaces the
// engine's, otherwise the call goes on to the engine stand-in library.
class FakeSoeEngine {
public:
    struct Call {
        std::string function;
        nlohmann::json request;
    };

    static FakeSoeEngine& instance();

    void reset();
    // Every later call of `function` gets `reply` instead of the engine's reply.
    void script(const std::string& function, const std::string& reply);
    std::vector<Call> calls(const std::string& function = {}) const;
    // Until the next reset, calls that are not scripted succeed without reaching the engine.
    void detach();
    // Until the next reset, each call of `function` waits up to `wait` for a second caller to
    // arrive, so that calls nobody serialises are sure to overlap; overlaps() counts the calls
    // that found another one inside.
    void holdForOverlap(const std::string& function, std::chrono::milliseconds wait);
    int overlaps() const;

    int handle(const char* function, char* reply, int capacity, const char* request,
               const char* audio);

private:
    int forward(const char* function, char* reply, int capacity, const char* request,
                const char* audio);

    mutable std::mutex mutex_;
    std::vector<Call> calls_;
    std::map<std::string, std::string> scripted_;
    bool detached_ = false;
    std::string held_;
    std::chrono::milliseconds holdWait_{0};
    int inside_ = 0;
    int overlaps_ = 0;
    std::condition_variable arrived_;
};
