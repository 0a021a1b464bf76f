#include "fake_soe_engine.h"

#include <dlfcn.h>

#include <cstdio>
#include <cstring>

FakeSoeEngine& FakeSoeEngine::instance() {
    static FakeSoeEngine engine;
    return engine;
}

void FakeSoeEngine::reset() {
    std::lock_guard lock(mutex_);
    calls_.clear();
    scripted_.clear();
    detached_ = false;
    held_.clear();
    overlaps_ = 0;
}

void FakeSoeEngine::holdForOverlap(const std::string& function, std::chrono::milliseconds wait) {
    std::lock_guard lock(mutex_);
    held_ = function;
    holdWait_ = wait;
}

int FakeSoeEngine::overlaps() const {
    std::lock_guard lock(mutex_);
    return overlaps_;
}

void FakeSoeEngine::detach() {
    std::lock_guard lock(mutex_);
    detached_ = true;
}

void FakeSoeEngine::script(const std::string& function, const std::string& reply) {
    std::lock_guard lock(mutex_);
    scripted_[function] = reply;
}

std::vector<FakeSoeEngine::Call> FakeSoeEngine::calls(const std::string& function) const {
    std::lock_guard lock(mutex_);
    std::vector<Call> matching;
    for (const Call& call : calls_) {
        if (function.empty() || call.function == function) {
            matching.push_back(call);
        }
    }
    return matching;
}

int FakeSoeEngine::handle(const char* function, char* reply, int capacity, const char* request,
                          const char* audio) {
    bool held = false;
    {
        std::unique_lock lock(mutex_);
        if (held_ == function) {
            held = true;
            if (++inside_ > 1) {
                ++overlaps_;
                arrived_.notify_all();
            } else {
                arrived_.wait_for(lock, holdWait_, [this] { return inside_ > 1; });
            }
        }
    }
    const int code = forward(function, reply, capacity, request, audio);
    if (held) {
        std::lock_guard lock(mutex_);
        --inside_;
    }
    return code;
}

int FakeSoeEngine::forward(const char* function, char* reply, int capacity, const char* request,
                           const char* audio) {
    std::string scripted;
    bool isScripted = false;
    {
        std::lock_guard lock(mutex_);
        calls_.push_back({function, nlohmann::json::parse(request, nullptr, false)});
        if (const auto found = scripted_.find(function); found != scripted_.end()) {
            scripted = found->second;
            isScripted = true;
        } else if (detached_) {
            scripted = R"({"error_code":0,"message":"ok","version":"fake"})";
            isScripted = true;
        }
    }
    if (isScripted) {
        std::snprintf(reply, static_cast<std::size_t>(capacity), "%s", scripted.c_str());
        return 0;
    }
    if (std::strcmp(function, "soe_set_data") == 0) {
        using SetData = int (*)(char*, int, const char*, const char*);
        static const auto next = reinterpret_cast<SetData>(dlsym(RTLD_NEXT, "soe_set_data"));
        return next(reply, capacity, request, audio);
    }
    using EngineCall = int (*)(char*, int, const char*);
    const auto next = reinterpret_cast<EngineCall>(dlsym(RTLD_NEXT, function));
    return next(reply, capacity, request);
}

#define SONARA_FAKE_SOE_CALL(name)                                                    \
    extern "C" __attribute__((visibility("default"))) int name(char* reply, int cap,  \
                                                               const char* request) { \
        return FakeSoeEngine::instance().handle(#name, reply, cap, request, nullptr); \
    }

SONARA_FAKE_SOE_CALL(soe_init_model)
SONARA_FAKE_SOE_CALL(soe_init_session)
SONARA_FAKE_SOE_CALL(soe_reset_session)
SONARA_FAKE_SOE_CALL(soe_get_result)
SONARA_FAKE_SOE_CALL(soe_release_session)
SONARA_FAKE_SOE_CALL(soe_release_model)
SONARA_FAKE_SOE_CALL(soe_get_version)

extern "C" __attribute__((visibility("default"))) int soe_set_data(char* reply, int cap,
                                                                   const char* request,
                                                                   const char* audio) {
    return FakeSoeEngine::instance().handle("soe_set_data", reply, cap, request, audio);
}
