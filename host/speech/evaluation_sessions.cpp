#include "speech/evaluation_sessions.h"

namespace host {

EvaluationSessions& EvaluationSessions::instance() {
    static EvaluationSessions sessions;
    return sessions;
}

SoeData* EvaluationSessions::allocate(SessionOwner owner) {
    auto record = std::make_unique<SoeData>();
    SoeData* address = record.get();
    std::lock_guard lock(sessionLock_);
    live_.emplace(address, LiveRecord{std::move(record), std::move(owner)});
    return address;
}

bool EvaluationSessions::RegisterEvaluationSession(const std::string& connId, SoeData* record) {
    if (!record) {
        return false;
    }
    std::unique_ptr<SoeData> released;
    std::lock_guard lock(sessionLock_);
    if (connId.empty()) {
        released = takeLive(record);
        return false;
    }
    // An error during the start may have released it already.
    if (!live_.contains(record)) {
        return false;
    }
    copyToField(record->connId, connId);
    byConnId_[connId] = record;
    return true;
}

std::unique_ptr<SoeData> EvaluationSessions::ReleaseEvaluationSession(const char* connId,
                                                                      const void* userData) {
    std::lock_guard lock(sessionLock_);
    if (connId && *connId) {
        const auto filed = byConnId_.find(connId);
        if (filed != byConnId_.end()) {
            SoeData* record = filed->second;
            byConnId_.erase(filed);
            return takeLive(record);
        }
    }
    std::unique_ptr<SoeData> record = takeLive(userData);
    if (record && record->connId[0] != '\0') {
        const auto filed = byConnId_.find(record->connId);
        if (filed != byConnId_.end() && filed->second == record.get()) {
            byConnId_.erase(filed);
        }
    }
    return record;
}

void EvaluationSessions::ReleaseSessionsOf(const std::weak_ptr<SpeechEvaluator>& evaluator) {
    const std::owner_less<std::weak_ptr<SpeechEvaluator>> before;
    std::vector<std::unique_ptr<SoeData>> released;
    std::lock_guard lock(sessionLock_);
    for (auto live = live_.begin(); live != live_.end();) {
        const std::weak_ptr<SpeechEvaluator>& owner = live->second.owner.evaluator;
        if (before(owner, evaluator) || before(evaluator, owner)) {
            ++live;
            continue;
        }
        std::erase_if(byConnId_, [&](const auto& filed) { return filed.second == live->first; });
        released.push_back(std::move(live->second.record));
        live = live_.erase(live);
    }
}

std::optional<LiveSession> EvaluationSessions::find(const void* userData) const {
    std::lock_guard lock(sessionLock_);
    const auto live = live_.find(userData);
    if (live == live_.end()) {
        return std::nullopt;
    }
    return LiveSession{live->second.owner, *live->second.record};
}

std::unique_ptr<SoeData> EvaluationSessions::takeLive(const void* record) {
    const auto live = live_.find(record);
    if (live == live_.end()) {
        return nullptr;
    }
    std::unique_ptr<SoeData> taken = std::move(live->second.record);
    live_.erase(live);
    return taken;
}

}  // namespace host
