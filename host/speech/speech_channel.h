#pragma once

#include <functional>
#include <memory>
#include <string>

#include "speech/speech_evaluator.h"

namespace runtime {
class Engine;
struct MethodCall;
class MethodResult;
}  // namespace runtime

namespace host {

// What the speech channel reports about the machine.
struct SpeechHardware {
    std::function<bool()> hasAudioInputDevice;
    std::function<std::string()> deviceId;

    static SpeechHardware system();
};

// Answers "com.kavro.nerio": argument checks and replies; the evaluation itself is the
// evaluator's.
class SpeechChannelHandler {
public:
    SpeechChannelHandler(std::shared_ptr<SpeechEvaluator> evaluator, SpeechHardware hardware);

    void HandleSpeechMethodCall(const runtime::MethodCall& call,
                                std::unique_ptr<runtime::MethodResult> result);

private:
    void startRecord(const runtime::MethodCall& call, runtime::MethodResult& result);
    void feed(const runtime::MethodCall& call, runtime::MethodResult& result);
    void stopRecord(runtime::MethodResult& result);
    void startPath(const runtime::MethodCall& call, runtime::MethodResult& result);

    std::shared_ptr<SpeechEvaluator> evaluator_;
    SpeechHardware hardware_;
};

// Installs the speech channel on the engine; every engine shares the one evaluator.
void RegisterCustomMethodChannel(
    runtime::Engine& engine,
    std::shared_ptr<SpeechEvaluator> evaluator = SpeechEvaluator::processEvaluator(),
    SpeechHardware hardware = SpeechHardware::system());

}  // namespace host
