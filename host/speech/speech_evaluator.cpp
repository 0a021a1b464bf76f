#include "speech/speech_evaluator.h"

#include <QDir>
#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <fstream>
#include <limits>

#include "host_log.h"
#include "private_folder.h"
#include "speech/engine_libraries.h"
#include "speech/engine_storage.h"
#include "speech/engine_unavailable_message.h"
#include "speech/evaluation_params.h"
#include "speech/evaluation_sessions.h"

namespace host {

namespace {

constexpr char kEvaluationMode[] = "chapter";
constexpr char kFileFormat[] = "pcm";
constexpr char kStartUnavailable[] = "SDK start or HTTPS configuration is unavailable";
constexpr size_t kFilePieceBytes = 6400;
// After this engine code a live evaluation may still deliver its result.
constexpr int32_t kIgnoredLiveErrorCode = -11009;

const char* textOrEmpty(const char* text) {
    return text ? text : "";
}

// Leading blanks and a sign are allowed and reading stops at the first non-digit; anything
// that is not a number or does not fit 32 bits counts as 0.
int32_t engineErrorCode(const char* code) {
    if (!code) {
        return 0;
    }
    errno = 0;
    char* end = nullptr;
    const long long value = std::strtoll(code, &end, 10);
    if (end == code || errno == ERANGE || value < std::numeric_limits<int32_t>::min() ||
        value > std::numeric_limits<int32_t>::max()) {
        return 0;
    }
    return static_cast<int32_t>(value);
}

}  // namespace

// The evaluator a callback's record belongs to, while that record is live.
struct SpeechEvaluator::CallbackOwner {
    std::shared_ptr<SpeechEvaluator> evaluator;
    uint64_t generation = 0;
    SoeData record{};
};

std::optional<SpeechEvaluator::CallbackOwner> SpeechEvaluator::findCallbackOwner(
    const void* userData) {
    std::optional<LiveSession> session = EvaluationSessions::instance().find(userData);
    if (!session) {
        return std::nullopt;
    }
    std::shared_ptr<SpeechEvaluator> evaluator = session->owner.evaluator.lock();
    if (!evaluator) {
        return std::nullopt;
    }
    return CallbackOwner{std::move(evaluator), session->owner.generation, session->record};
}

SpeechEvaluator::SpeechEvaluator(Config config) : config_(std::move(config)) {}

std::shared_ptr<SpeechEvaluator> SpeechEvaluator::create(Config config) {
    return std::shared_ptr<SpeechEvaluator>(new SpeechEvaluator(std::move(config)));
}

SpeechEvaluator::~SpeechEvaluator() {
    Shutdown();
}

void SpeechEvaluator::Shutdown() {
    workers_.drain();
    // Still the evaluator's own control block inside the destructor, so its records are found.
    EvaluationSessions::instance().ReleaseSessionsOf(weak_from_this());
}

std::shared_ptr<SpeechEvaluator> SpeechEvaluator::processEvaluator() {
    static const std::shared_ptr<SpeechEvaluator> evaluator =
        create({std::make_shared<EngineFolderLoader>(QString(), &ShowEngineUnavailableMessage),
                engineSettings(), UserFolderIn(QDir::tempPath())});
    return evaluator;
}

// --- channel operations -------------------------------------------------------------------

void SpeechEvaluator::BeginStreamEvaluation(const std::string& refText) {
    const uint64_t generation = beginEvaluation();
    {
        std::lock_guard lock(queueLock_);
        streamActive_ = true;
        engineStarted_ = false;
    }
    try {
        LoadEngineLibraries();
        StartEvaluation({refText, std::nullopt, {}, generation});
    } catch (const std::exception& failure) {
        WriteHostLog("Exception capture: %s", failure.what());
        failIfCurrent(generation, std::string("Error: ") + failure.what());
    } catch (...) {
        WriteHostLog("Unknown anomaly capture!");
        failIfCurrent(generation, "Error: unknown failure while starting the evaluation");
    }
}

SpeechEvaluator::FeedOutcome SpeechEvaluator::Feed(std::vector<uint8_t> chunk) {
    const QuillonExports bound = exports();
    if (!bound.feed) {
        return FeedOutcome::FeedUnbound;
    }
    const std::string id = connId();
    {
        std::lock_guard lock(queueLock_);
        if (id.empty() || !engineStarted_) {
            pendingChunks_.push_back(std::move(chunk));
            return FeedOutcome::Taken;
        }
    }
    bound.feed(id.c_str(), chunk.data(), static_cast<int32_t>(chunk.size()));
    return FeedOutcome::Taken;
}

SpeechEvaluator::StopOutcome SpeechEvaluator::StopRecord() {
    std::printf("stopRecordFromWin 11\n");
    if (!exports().stop) {
        return StopOutcome::StopUnbound;
    }
    const std::string id = connId();
    if (id.empty()) {
        std::fprintf(stderr, "connId is empty, skip stop()\n");
        std::lock_guard lock(stateLock_);
        resultMsg_.clear();
        state_ = kCompleted;
        return StopOutcome::NoActiveRecording;
    }
    {
        std::lock_guard lock(stateLock_);
        resultMsg_.clear();
        state_ = kProcessing;
    }
    std::printf("connId = %s\n", id.c_str());
    workers_.start([self = shared_from_this(), id, generation = generation_.load()] {
        self->StopRecordingTask(id, generation);
    });
    return StopOutcome::Stopping;
}

SpeechEvaluator::PathOutcome SpeechEvaluator::StartPath(const std::string& audioPath,
                                                        const std::string& refText) {
    const uint64_t generation = beginEvaluation();
    LoadEngineLibraries();
    const QuillonExports bound = exports();
    if (!bound.feed || !bound.stop) {
        failIfCurrent(generation, "Error: feed or stop function is null");
        return PathOutcome::EngineNotReady;
    }
    workers_.start([self = shared_from_this(), audioPath, refText, generation] {
        self->BeginFileEvaluation(audioPath, refText, generation);
    });
    return PathOutcome::Started;
}

std::string SpeechEvaluator::EvaluationStatus() const {
    std::lock_guard lock(stateLock_);
    switch (state_) {
        case kCompleted:
            return "completed";
        case kError:
            return "error";
        default:
            return "processing";
    }
}

std::string SpeechEvaluator::Result() const {
    std::lock_guard lock(stateLock_);
    if (!resultMsg_.empty()) {
        std::printf("demo, getResult: resultMsg length=%zu, state=%d\n", resultMsg_.size(), state_);
    } else {
        std::printf("demo, getResult: resultMsg is empty, using cachedResult length=%zu\n",
                    cachedResult_.size());
    }
    const std::string& result = resultMsg_.empty() ? cachedResult_ : resultMsg_;
    if (result.size() > 100) {
        std::printf("demo, getResult first100: %.100s\n", result.c_str());
    }
    return result;
}

// --- state ---------------------------------------------------------------------------------

void SpeechEvaluator::LoadEngineLibraries() {
    std::optional<QuillonExports> bound = config_.libraries->LoadEngineLibraries();
    if (bound) {
        std::lock_guard lock(exportsLock_);
        exports_ = *bound;
    }
}

QuillonExports SpeechEvaluator::exports() const {
    std::lock_guard lock(exportsLock_);
    return exports_;
}

uint64_t SpeechEvaluator::beginEvaluation() {
    std::lock_guard lock(stateLock_);
    resultMsg_.clear();
    cachedResult_.clear();
    state_ = kProcessing;
    return ++generation_;
}

void SpeechEvaluator::failIfCurrent(uint64_t generation, const std::string& resultText) {
    std::lock_guard lock(stateLock_);
    if (isCurrent(generation)) {
        resultMsg_ = resultText;
        state_ = kError;
    }
}

// An error the wrapper reported during the start has already said what went wrong.
void SpeechEvaluator::failIfStillProcessing(uint64_t generation, const std::string& resultText) {
    std::lock_guard lock(stateLock_);
    if (isCurrent(generation) && state_ == kProcessing) {
        resultMsg_ = resultText;
        state_ = kError;
    }
}

void SpeechEvaluator::finishIfCurrent(uint64_t generation, EvaluationState state,
                                      const std::string& resultText) {
    {
        std::lock_guard lock(stateLock_);
        if (!isCurrent(generation)) {
            return;
        }
        resultMsg_ = resultText;
        if (state == kCompleted) {
            cachedResult_ = resultText;
        }
        state_ = state;
    }
    resetQueue(false);
}

void SpeechEvaluator::resetQueue(bool streamActive) {
    std::lock_guard lock(queueLock_);
    streamActive_ = streamActive;
    engineStarted_ = false;
    pendingChunks_.clear();
}

void SpeechEvaluator::setConnIdIfCurrent(uint64_t generation, const std::string& connId) {
    std::lock_guard lock(connIdLock_);
    if (isCurrent(generation)) {
        connId_ = connId;
    }
}

std::string SpeechEvaluator::connId() const {
    std::lock_guard lock(connIdLock_);
    return connId_;
}

bool SpeechEvaluator::isStreamActive() const {
    std::lock_guard lock(queueLock_);
    return streamActive_;
}

// --- starting ------------------------------------------------------------------------------

void SpeechEvaluator::StartEvaluation(const EvaluationRequest& request) {
    const bool isFile = request.format.has_value();
    EvaluationSessions& sessions = EvaluationSessions::instance();
    SoeData* record = sessions.allocate({weak_from_this(), request.generation});
    if (isFile) {
        std::printf("startPath audio path: %s\nstartPath ref text: %s\n", request.audioPath.c_str(),
                    request.refText.c_str());
        if (request.audioPath.size() >= sizeof record->audioPath) {
            abandonStart(record, request.generation, "Error: audio path too long");
            return;
        }
        copyToField(record->audioPath, request.audioPath);
        copyToField(record->format, *request.format);
    } else {
        std::printf("start ref text: %s\n", request.refText.c_str());
    }
    copyToField(record->mode, kEvaluationMode);
    record->langType = kMandarinLanguage;
    if (!IsSupportedEvaluationMode(record->mode)) {
        abandonStart(record, request.generation, "Error: unsupported evaluation mode");
        return;
    }
    std::string paramsJson = BuildParamsJson(record->mode, request.refText);
    if (paramsJson.size() >= kParamsJsonBufferSize) {
        abandonStart(record, request.generation, "Error: reference text too long");
        return;
    }
    const HostEvaluationParams params(std::move(paramsJson), request.format, record->langType);
    const QuillonExports bound = exports();
    if (!bound.start ||
        !ConfigureEngineEndpoints(bound, config_.settings.serviceUrl, config_.tempFolder)) {
        WriteHostLog(isFile ? "startEvaluate2 error: %s" : "startEvaluate error: %s",
                     kStartUnavailable);
        abandonStart(record, request.generation, std::string("Error: ") + kStartUnavailable);
        return;
    }
    char* started =
        bound.start(config_.settings.appId.c_str(), config_.settings.appSecret.c_str(),
                    &params.record(), record, isFile ? &OnFileStartSuccess : &OnStreamStartSuccess,
                    &OnEngineResult, &OnEngineWarning, &OnEngineError);
    const std::string id = started ? started : "";
    std::free(started);
    if (id.empty()) {
        sessions.RegisterEvaluationSession(id, record);
        failIfStillProcessing(request.generation, "Error: SDK start returned no connection");
        return;
    }
    // A record that an error or result has already released keeps the connection id out.
    if (sessions.RegisterEvaluationSession(id, record)) {
        setConnIdIfCurrent(request.generation, id);
    }
}

void SpeechEvaluator::abandonStart(SoeData* record, uint64_t generation,
                                   const std::string& resultText) {
    EvaluationSessions::instance().RegisterEvaluationSession({}, record);
    failIfCurrent(generation, resultText);
}

void SpeechEvaluator::BeginFileEvaluation(const std::string& audioPath, const std::string& refText,
                                          uint64_t generation) {
    try {
        LoadEngineLibraries();
        generation = beginEvaluation();
        resetQueue(false);
        StartEvaluation({refText, kFileFormat, audioPath, generation});
    } catch (const std::exception& failure) {
        WriteHostLog("startPath 异步评测出错: %s", failure.what());
        failIfCurrent(generation, std::string("Error: ") + failure.what());
    } catch (...) {
        WriteHostLog("startPath 异步评测出错: unknown");
        failIfCurrent(generation, "Error: startPath unknown error");
    }
}

// --- feeding and stopping ------------------------------------------------------------------

// Never holds the queue lock while calling the wrapper: an offline feed reports its failure
// through the error callback on this same thread, and that callback resets the queue. Chunks
// that arrive meanwhile are picked up by the next round, so the order is kept.
void SpeechEvaluator::releaseHeldChunks(const std::string& connId, uint64_t generation) {
    const QuillonExports bound = exports();
    for (;;) {
        Chunks chunks;
        {
            std::lock_guard lock(queueLock_);
            if (!isCurrent(generation) || !streamActive_) {
                return;
            }
            if (pendingChunks_.empty()) {
                engineStarted_ = true;
                return;
            }
            chunks.swap(pendingChunks_);
        }
        feedChunks(bound, connId, chunks);
    }
}

void SpeechEvaluator::feedChunks(const QuillonExports& bound, const std::string& connId,
                                 const Chunks& chunks) {
    if (!bound.feed) {
        return;
    }
    for (const std::vector<uint8_t>& chunk : chunks) {
        if (!chunk.empty()) {
            bound.feed(connId.c_str(), chunk.data(), static_cast<int32_t>(chunk.size()));
        }
    }
}

void SpeechEvaluator::StopRecordingTask(const std::string& connId, uint64_t generation) {
    try {
        const QuillonExports bound = exports();
        Chunks chunks;
        {
            std::lock_guard lock(queueLock_);
            if (!engineStarted_ && bound.feed) {
                chunks.swap(pendingChunks_);
            }
        }
        feedChunks(bound, connId, chunks);
        if (bound.stop) {
            bound.stop(connId.c_str());
        }
        std::printf("stopRecordFromWin: stop() called\n");
    } catch (const std::exception& failure) {
        WriteHostLog("stopRecord 异步停止出错: %s", failure.what());
        failIfCurrent(generation, std::string("Error: ") + failure.what());
    } catch (...) {
        WriteHostLog("stopRecord 异步停止发生未知错误");
        failIfCurrent(generation, "Error: stopRecord unknown error");
    }
}

void SpeechEvaluator::FeedAudioFile(const std::string& connId, const std::string& audioPath,
                                    const std::string& format, const void* record,
                                    uint64_t generation) {
    std::ifstream file(audioPath, std::ios::binary | std::ios::ate);
    if (!file) {
        std::printf("read audio file error.\n");
        endUnreadableFile(connId, record, generation, "Error: read audio file error");
        return;
    }
    const std::streamoff size = file.tellg();
    if (size < 0 || size > std::numeric_limits<int32_t>::max()) {
        std::printf("invalid audio file size.\n");
        endUnreadableFile(connId, record, generation, "Error: invalid audio file size");
        return;
    }
    std::vector<uint8_t> audio(static_cast<size_t>(size));
    file.seekg(0);
    file.read(reinterpret_cast<char*>(audio.data()), size);
    const bool complete = file.gcount() == size;
    file.close();
    std::printf("audio file closed after read: %s\n", audioPath.c_str());
    if (!complete) {
        std::printf("read audio file incomplete.\n");
        endUnreadableFile(connId, record, generation, "Error: read audio file incomplete");
        return;
    }
    const QuillonExports bound = exports();
    using Clock = std::chrono::steady_clock;
    std::optional<Clock::time_point> lastPieceAt;
    if (bound.feed && (format == "wav" || format == "pcm")) {
        for (size_t offset = 0; offset < audio.size(); offset += kFilePieceBytes) {
            const size_t length = std::min(kFilePieceBytes, audio.size() - offset);
            if (offset + length == audio.size()) {
                lastPieceAt = Clock::now();
            }
            bound.feed(connId.c_str(), audio.data() + offset, static_cast<int32_t>(length));
        }
    } else if (bound.feed && format == "mp3") {
        lastPieceAt = Clock::now();
        bound.feed(connId.c_str(), audio.data(), static_cast<int32_t>(audio.size()));
    }
    if (bound.stop) {
        bound.stop(connId.c_str());
    }
    if (lastPieceAt) {
        const std::chrono::duration<double, std::milli> delay = Clock::now() - *lastPieceAt;
        std::printf("Tail packet delay: %f ms\n", delay.count());
    } else {
        std::printf("localStart not set, could not calculate tail packet delay.\n");
    }
}

// The evaluation ends in the error state at once instead of waiting for the caller's time
// limit; stopping the connection lets the wrapper release it, and its late outcome finds the
// record gone.
void SpeechEvaluator::endUnreadableFile(const std::string& connId, const void* record,
                                        uint64_t generation, const std::string& resultText) {
    finishIfCurrent(generation, kError, resultText);
    EvaluationSessions::instance().ReleaseEvaluationSession(connId.c_str(), record);
    setConnIdIfCurrent(generation, {});
    if (const QuillonExports bound = exports(); bound.stop) {
        bound.stop(connId.c_str());
    }
}

// --- callbacks -----------------------------------------------------------------------------

void SpeechEvaluator::OnStreamStartSuccess(const char* connId, void* userData) {
    const std::optional<CallbackOwner> owner = findCallbackOwner(userData);
    if (!owner) {
        std::printf("userData is null.\n");
        return;
    }
    owner->evaluator->releaseHeldChunks(textOrEmpty(connId), owner->generation);
}

void SpeechEvaluator::OnFileStartSuccess(const char* connId, void* userData) {
    std::printf("onStartSuccessCallback2\n");
    const std::optional<CallbackOwner> owner = findCallbackOwner(userData);
    if (!owner) {
        std::printf("userData is null.\n");
        return;
    }
    if (!owner->evaluator->isCurrent(owner->generation)) {
        return;
    }
    owner->evaluator->workers_.start(
        [self = owner->evaluator, id = std::string(textOrEmpty(connId)),
         path = std::string(owner->record.audioPath), format = std::string(owner->record.format),
         userData, generation = owner->generation] {
            self->FeedAudioFile(id, path, format, userData, generation);
        });
}

// Ends the evaluation a callback's record belongs to, when that one is still the current
// evaluation, and frees the record in any case.
std::unique_ptr<SoeData> SpeechEvaluator::finishFromCallback(const char* connId, void* userData,
                                                             const CallbackOwner* owner,
                                                             EvaluationState state,
                                                             const std::string& resultText) {
    if (owner) {
        owner->evaluator->finishIfCurrent(owner->generation, state, resultText);
    }
    std::unique_ptr<SoeData> record =
        EvaluationSessions::instance().ReleaseEvaluationSession(connId, userData);
    if (owner) {
        owner->evaluator->setConnIdIfCurrent(owner->generation, {});
    }
    return record;
}

void SpeechEvaluator::OnEngineResult(const char* connId, void* userData, const char* result) {
    const std::optional<CallbackOwner> found = findCallbackOwner(userData);
    const CallbackOwner* owner = found ? &*found : nullptr;
    // Nothing may escape into the wrapper.
    try {
        const std::string text = textOrEmpty(result);
        std::printf("\ndemo,onResult:%s\n", text.c_str());
        std::printf("onResultCallback,onResult: %s\n", text.c_str());
        if (const auto record = finishFromCallback(connId, userData, owner, kCompleted, text)) {
            std::printf("mode:%s, audioPath:%s\n", record->mode, record->audioPath);
        }
    } catch (const std::exception& failure) {
        std::fprintf(stderr, "Exception in onResultCallback: %s\n", failure.what());
        WriteHostLog("Exception in onResultCallback: %s", failure.what());
        if (owner) {
            owner->evaluator->finishIfCurrent(owner->generation, kError, {});
        }
    } catch (...) {
        std::fprintf(stderr, "Unknown exception occurred in onResultCallback.\n");
        WriteHostLog("Unknown exception occurred in onResultCallback.");
        if (owner) {
            owner->evaluator->finishIfCurrent(owner->generation, kError, {});
        }
    }
}

void SpeechEvaluator::OnEngineWarning(const char*, void*, const char* code, const char* message) {
    std::printf("demo,onWarning:%s %s\n", textOrEmpty(code), textOrEmpty(message));
}

void SpeechEvaluator::OnEngineError(const char* connId, void* userData, const char* code,
                                    const char* message) {
    std::printf("demo,onError:%s %s\n", textOrEmpty(code), textOrEmpty(message));
    const std::optional<CallbackOwner> found = findCallbackOwner(userData);
    const CallbackOwner* owner = found ? &*found : nullptr;
    if (engineErrorCode(code) == kIgnoredLiveErrorCode && owner &&
        owner->evaluator->isStreamActive()) {
        std::printf("demo, ignoring -11009, waiting for result callback\n");
        return;
    }
    try {
        const std::string text =
            std::string("Error: ") + textOrEmpty(code) + " - " + textOrEmpty(message);
        if (const auto record = finishFromCallback(connId, userData, owner, kError, text)) {
            std::printf("demo,langType:%d mode:%s\n", record->langType, record->mode);
        }
    } catch (const std::exception& failure) {
        WriteHostLog("Exception in onErrorCallback: %s", failure.what());
    }
}

}  // namespace host
