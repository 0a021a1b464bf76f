#include "speech/speech_channel.h"

#include <cstdio>

#include "channel/method_channel.h"
#include "channel/method_result.h"
#include "codec/method_types.h"
#include "device/hardware_device_id.h"
#include "engine/engine.h"
#include "platform/audio_input_device.h"

namespace host {

namespace {

constexpr char kSpeechChannel[] = "com.kavro.nerio";
constexpr size_t kMaxFeedBytes = 65536;
constexpr char kSpeechInvalidArguments[] = "INVALID_ARGUMENTS";
constexpr char kSpeechEngineNotReady[] = "ENGINE_NOT_READY";

const std::string* textArgument(const runtime::EncodableValue& arguments, const char* key) {
    const runtime::EncodableValue* value = arguments.find(key);
    return value ? value->getIf<std::string>() : nullptr;
}

}  // namespace

SpeechHardware SpeechHardware::system() {
    return {platform::hasAudioInputDevice, [] { return GetHardwareDeviceId(); }};
}

SpeechChannelHandler::SpeechChannelHandler(std::shared_ptr<SpeechEvaluator> evaluator,
                                           SpeechHardware hardware)
    : evaluator_(std::move(evaluator)), hardware_(std::move(hardware)) {}

void SpeechChannelHandler::HandleSpeechMethodCall(const runtime::MethodCall& call,
                                                  std::unique_ptr<runtime::MethodResult> result) {
    const std::string& method = call.method;
    if (method == "hasAudioInputDevice") {
        result->success(hardware_.hasAudioInputDevice());
    } else if (method == "startRecord") {
        startRecord(call, *result);
    } else if (method == "feed") {
        feed(call, *result);
    } else if (method == "stopRecord") {
        stopRecord(*result);
    } else if (method == "getEvaluationStatus") {
        result->success(evaluator_->EvaluationStatus());
    } else if (method == "getResult") {
        result->success(evaluator_->Result());
    } else if (method == "startPath") {
        startPath(call, *result);
    } else if (method == "getDeviceId") {
        result->success(hardware_.deviceId());
    } else {
        result->notImplemented();
    }
}

// The reply never tells the outcome: a failed start shows through the evaluation status.
void SpeechChannelHandler::startRecord(const runtime::MethodCall& call,
                                       runtime::MethodResult& result) {
    if (const std::string* text = textArgument(call.arguments, "text")) {
        evaluator_->BeginStreamEvaluation(*text);
    } else if (call.arguments.getIf<runtime::EncodableMap>()) {
        std::fprintf(stderr, "Error: 'textUrl' key not found in arguments or is not a string.\n");
    }
    result.success("引擎初始化成功，开始录音");
}

void SpeechChannelHandler::feed(const runtime::MethodCall& call, runtime::MethodResult& result) {
    if (!call.arguments.getIf<runtime::EncodableMap>()) {
        result.error(kSpeechInvalidArguments, "Expected a map as arguments");
        return;
    }
    const runtime::EncodableValue* data = call.arguments.find("data");
    if (!data) {
        result.error(kSpeechInvalidArguments, "Missing 'data' parameter");
        return;
    }
    const auto* bytes = data->getIf<std::vector<uint8_t>>();
    if (!bytes) {
        result.error(kSpeechInvalidArguments, "Expected 'data' to be a Uint8List");
        return;
    }
    if (bytes->empty()) {
        result.error("INVALID_DATA", "Empty data received");
        return;
    }
    if (bytes->size() > kMaxFeedBytes) {
        result.error("BUFFER_OVERFLOW", "Data too large for buffer");
        return;
    }
    if (evaluator_->Feed(*bytes) == SpeechEvaluator::FeedOutcome::FeedUnbound) {
        result.error(kSpeechEngineNotReady, "feed function is null");
        return;
    }
    result.success(true);
}

void SpeechChannelHandler::stopRecord(runtime::MethodResult& result) {
    switch (evaluator_->StopRecord()) {
        case SpeechEvaluator::StopOutcome::StopUnbound:
            result.error(kSpeechEngineNotReady, "stop function is null");
            break;
        case SpeechEvaluator::StopOutcome::NoActiveRecording:
            result.success("No active recording");
            break;
        case SpeechEvaluator::StopOutcome::Stopping:
            result.success("录音已停止，正在处理...");
            break;
    }
}

void SpeechChannelHandler::startPath(const runtime::MethodCall& call,
                                     runtime::MethodResult& result) {
    const std::string* refText = textArgument(call.arguments, "refText");
    const std::string* audioPath = textArgument(call.arguments, "audioPath");
    if (!refText || !audioPath) {
        result.success("Error: Invalid arguments");
        return;
    }
    if (evaluator_->StartPath(*audioPath, *refText) ==
        SpeechEvaluator::PathOutcome::EngineNotReady) {
        result.error(kSpeechEngineNotReady, "feed or stop function is null");
        return;
    }
    result.success("评测已开始，正在处理...");
}

void RegisterCustomMethodChannel(runtime::Engine& engine,
                                 std::shared_ptr<SpeechEvaluator> evaluator,
                                 SpeechHardware hardware) {
    auto handler =
        std::make_shared<SpeechChannelHandler>(std::move(evaluator), std::move(hardware));
    runtime::MethodChannel(engine.messenger(), kSpeechChannel)
        .setMethodCallHandler([handler](const runtime::MethodCall& call,
                                        std::unique_ptr<runtime::MethodResult> result) {
            handler->HandleSpeechMethodCall(call, std::move(result));
        });
}

}  // namespace host
