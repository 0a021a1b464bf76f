#pragma once

#include <QString>
#include <atomic>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "speech/engine_settings.h"
#include "speech/quillon_exports.h"
#include "speech/worker_threads.h"

namespace host {

struct SoeData;

// The process's one speech evaluation, driven through the wrapper `quillon`: live audio
// streamed in chunks ("startRecord", "feed", "stopRecord") or a recorded PCM file
// ("startPath"). Starts and feeds run on the caller's thread, stopping and file feeding on
// worker threads that the evaluator joins when it shuts down, and the wrapper reports back
// through its C callbacks from any of them. Only the newest evaluation decides the state: a late
// callback of an abandoned one only frees its record.
class SpeechEvaluator : public std::enable_shared_from_this<SpeechEvaluator> {
public:
    struct Config {
        std::shared_ptr<EngineLibraryLoader> libraries;
        EngineSettings settings;
        QString tempFolder;  // where the wrapper's storage folder is made
    };

    enum class FeedOutcome { Taken, FeedUnbound };
    enum class StopOutcome { Stopping, NoActiveRecording, StopUnbound };
    enum class PathOutcome { Started, EngineNotReady };

    static std::shared_ptr<SpeechEvaluator> create(Config config);
    // The evaluator shared by the speech channels of every engine.
    static std::shared_ptr<SpeechEvaluator> processEvaluator();

    ~SpeechEvaluator();
    SpeechEvaluator(const SpeechEvaluator&) = delete;
    SpeechEvaluator& operator=(const SpeechEvaluator&) = delete;

    // Waits for the worker threads, then frees the records of the evaluations that are still
    // open, so that nothing of them is left when the host shuts down; a late callback of the
    // wrapper then finds nothing. The evaluator can still be used afterwards.
    void Shutdown();

    // Begins a live-audio evaluation; chunks fed before it belong to it. A start that fails
    // ends in the error state.
    void BeginStreamEvaluation(const std::string& refText);
    // Takes one chunk: held until the engine has started, then passed on directly.
    FeedOutcome Feed(std::vector<uint8_t> chunk);
    // Ends the live-audio evaluation; the outcome arrives later through the callbacks.
    StopOutcome StopRecord();
    // Evaluates a recorded file on worker threads.
    PathOutcome StartPath(const std::string& audioPath, const std::string& refText);

    // "processing", "completed" or "error".
    std::string EvaluationStatus() const;
    // The current outcome, or else the last result delivered since the last start.
    std::string Result() const;

private:
    enum EvaluationState : int32_t { kNone = 0, kProcessing = 1, kCompleted = 2, kError = 3 };

    // One evaluation to start in the wrapper.
    struct EvaluationRequest {
        std::string refText;
        std::optional<std::string> format;  // file evaluation only
        std::string audioPath;              // file evaluation only
        uint64_t generation = 0;
    };

    using Chunks = std::deque<std::vector<uint8_t>>;

    explicit SpeechEvaluator(Config config);

    void LoadEngineLibraries();
    QuillonExports exports() const;

    uint64_t beginEvaluation();
    bool isCurrent(uint64_t generation) const { return generation_ == generation; }
    void failIfCurrent(uint64_t generation, const std::string& resultText);
    void failIfStillProcessing(uint64_t generation, const std::string& resultText);
    void finishIfCurrent(uint64_t generation, EvaluationState state, const std::string& resultText);
    void resetQueue(bool streamActive);
    void setConnIdIfCurrent(uint64_t generation, const std::string& connId);
    std::string connId() const;
    bool isStreamActive() const;

    void StartEvaluation(const EvaluationRequest& request);
    void abandonStart(SoeData* record, uint64_t generation, const std::string& resultText);
    void BeginFileEvaluation(const std::string& audioPath, const std::string& refText,
                             uint64_t generation);
    void releaseHeldChunks(const std::string& connId, uint64_t generation);
    void feedChunks(const QuillonExports& bound, const std::string& connId, const Chunks& chunks);
    void StopRecordingTask(const std::string& connId, uint64_t generation);
    void FeedAudioFile(const std::string& connId, const std::string& audioPath,
                       const std::string& format, const void* record, uint64_t generation);
    void endUnreadableFile(const std::string& connId, const void* record, uint64_t generation,
                           const std::string& resultText);

    struct CallbackOwner;
    static std::optional<CallbackOwner> findCallbackOwner(const void* userData);
    static std::unique_ptr<SoeData> finishFromCallback(const char* connId, void* userData,
                                                       const CallbackOwner* owner,
                                                       EvaluationState state,
                                                       const std::string& resultText);

    // The wrapper's callbacks; the user data is the evaluation's record.
    static void OnStreamStartSuccess(const char* connId, void* userData);
    static void OnFileStartSuccess(const char* connId, void* userData);
    static void OnEngineResult(const char* connId, void* userData, const char* result);
    static void OnEngineWarning(const char* connId, void* userData, const char* code,
                                const char* message);
    static void OnEngineError(const char* connId, void* userData, const char* code,
                              const char* message);

    const Config config_;

    mutable std::mutex exportsLock_;
    QuillonExports exports_;

    // Bumped by every start, so that callbacks can tell the current evaluation from abandoned
    // ones.
    std::atomic<uint64_t> generation_{0};

    mutable std::mutex stateLock_;
    EvaluationState state_ = kNone;
    std::string resultMsg_;
    std::string cachedResult_;

    mutable std::mutex connIdLock_;
    std::string connId_;

    mutable std::mutex queueLock_;
    Chunks pendingChunks_;
    bool engineStarted_ = false;
    bool streamActive_ = false;

    WorkerThreads workers_;
};

}  // namespace host
