#include "quillon_harness.h"

#include <chrono>
#include <cmath>

namespace {

thread_local const char* currentExport = "";

CallbackLog* logOf(void* userData) {
    return static_cast<CallbackLog*>(userData);
}

void onStartCb(const char* id, void* userData) {
    logOf(userData)->record({"start", id, "", "", currentExport});
}

void onResultCb(const char* id, void* userData, const char* result) {
    logOf(userData)->record({"result", id, "", result, currentExport});
}

void onWarningCb(const char* id, void* userData, const char* code, const char* message) {
    logOf(userData)->record({"warning", id, code, message, currentExport});
}

void onErrorCb(const char* id, void* userData, const char* code, const char* message) {
    logOf(userData)->record({"error", id, code, message, currentExport});
}

}  // namespace

void CallbackLog::record(Event event) {
    std::lock_guard lock(mutex_);
    events_.push_back(std::move(event));
    changed_.notify_all();
}

std::vector<CallbackLog::Event> CallbackLog::events() const {
    std::lock_guard lock(mutex_);
    return events_;
}

std::vector<CallbackLog::Event> CallbackLog::ofKind(const std::string& kind) const {
    std::vector<Event> matching;
    for (const Event& event : events()) {
        if (event.kind == kind) {
            matching.push_back(event);
        }
    }
    return matching;
}

bool CallbackLog::waitFor(const std::string& kind, std::size_t count) const {
    std::unique_lock lock(mutex_);
    return changed_.wait_for(lock, std::chrono::seconds(10), [&] {
        std::size_t seen = 0;
        for (const Event& event : events_) {
            seen += event.kind == kind ? 1 : 0;
        }
        return seen >= count;
    });
}

char* CallbackLog::start(const char* appId, const char* secret, const EvaluationParams* params) {
    currentExport = "start";
    char* id = ::start(appId, secret, params, this, onStartCb, onResultCb, onWarningCb, onErrorCb);
    currentExport = "";
    return id;
}

void CallbackLog::feed(const std::string& id, const std::vector<unsigned char>& bytes) {
    ::feed(id.c_str(), bytes.data(), static_cast<int32_t>(bytes.size()));
}

void CallbackLog::stop(const std::string& id) {
    currentExport = "stop";
    ::stop(id.c_str());
    currentExport = "";
}

ParamsHolder::ParamsHolder(std::string langTag, std::string paramsJson)
    : lang(std::move(langTag)), json(std::move(paramsJson)) {
    params.looseness = 4;
    params.scale = 100;
    params.sampleRate = 16000;
    params.ratio = 1.0f;
    params.evaluateMode = 0;
    params.format = format.c_str();
    params.langType = lang.c_str();
    params.paramsJson = json.c_str();
}

std::vector<unsigned char> toneBytes(std::size_t bytes) {
    std::vector<unsigned char> out(bytes);
    for (std::size_t i = 0; i + 1 < bytes; i += 2) {
        const auto sample =
            static_cast<int16_t>(8000 * std::sin(static_cast<double>(i / 2) * 0.05));
        out[i] = static_cast<unsigned char>(sample & 0xff);
        out[i + 1] = static_cast<unsigned char>((sample >> 8) & 0xff);
    }
    return out;
}
