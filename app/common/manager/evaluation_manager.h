#pragma once

#include <functional>
#include <memory>

#include <QString>

// What an evaluation is started with; the callbacks are kept for the engine bridge, which does
// the evaluating.
struct EvaluationRequest {
    QString refText;
    QString audioPath;
    QString saveAudioPath;
    std::function<void(const QString& result)> onResult;
    std::function<void(const QString& error)> onError;
    std::function<void(double volume)> onGetVolume;
};

// The process-wide entry for starting and stopping an evaluation. It checks the request and
// keeps the handle of the current evaluation; the evaluation itself runs through the engine
// bridge, so start calls no callback.
class EvaluationManager {
public:
    static EvaluationManager& instance();

    // Writes "请传入音频或文本" to the debug log when both the text and the audio are empty.
    void start(const EvaluationRequest& request);
    void stop() { cancel(); }
    // At once; for pages that close or go to the background.
    void cancel() { current_.reset(); }
    bool hasCurrentEvaluation() const { return current_ != nullptr; }

private:
    std::shared_ptr<void> current_;
};
