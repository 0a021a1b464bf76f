#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace host {

class SpeechEvaluator;

// The host's record of one started evaluation, handed to the wrapper as the callbacks' user
// data.
struct SoeData {
    char audioPath[512];  // file evaluation only
    char mode[100];
    char format[100];  // file evaluation only
    char connId[100];  // empty until the start returned an id
    int32_t langType;
};

// Which evaluation a record was started for.
struct SessionOwner {
    std::weak_ptr<SpeechEvaluator> evaluator;
    uint64_t generation = 0;
};

// A copy of a live record, with its owner.
struct LiveSession {
    SessionOwner owner;
    SoeData record;
};

// Every record allocated and not yet released (the live set, by address), and the records filed
// under their connection ids. Whoever takes a record out of the live set frees it, so each
// record is freed exactly once however many callbacks name it.
class EvaluationSessions {
public:
    // The one registry of the process: the wrapper's callbacks have nothing else to go by.
    static EvaluationSessions& instance();

    // A zeroed record in the live set.
    SoeData* allocate(SessionOwner owner);

    // With an id: files a live record under it (replacing an earlier entry) and answers true;
    // a record already released is left alone. Without an id: releases and frees the record.
    bool RegisterEvaluationSession(const std::string& connId, SoeData* record);

    // Takes the record out by its id, or else by the user data; null when neither is live.
    std::unique_ptr<SoeData> ReleaseEvaluationSession(const char* connId, const void* userData);

    // Frees every live record that `evaluator` started, filed or not.
    void ReleaseSessionsOf(const std::weak_ptr<SpeechEvaluator>& evaluator);

    std::optional<LiveSession> find(const void* userData) const;

private:
    struct LiveRecord {
        std::unique_ptr<SoeData> record;
        SessionOwner owner;
    };

    std::unique_ptr<SoeData> takeLive(const void* record);

    mutable std::mutex sessionLock_;
    std::map<const void*, LiveRecord> live_;
    std::map<std::string, SoeData*> byConnId_;
};

// Copies `text` into a fixed field, cut to fit with its terminating NUL.
template <size_t N>
void copyToField(char (&field)[N], const std::string& text) {
    const size_t length = text.size() < N ? text.size() : N - 1;
    text.copy(field, length);
    field[length] = '\0';
}

}  // namespace host
