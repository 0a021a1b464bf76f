#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include <QCoroTask>
#include <QString>

#include "entity/ai_paper.h"
#include "entity/dye_word_pin.h"
#include "entity/train_ai_paper.h"
#include "entity/train_params_entity.h"
#include "entity/wrong_word.h"

class AppDatabase;
class ComputeManager;
struct ControlsServices;
class DelayScheduler;
class EvaluationRun;
class HttpManager;
class MediaScheduler;
class NerioEnginePlatformChannel;
class RecordUtils;
class SpUtil;
class TaskSet;
class TestEngineUtils;
class UnsavedResults;

namespace runtime {
class BinaryMessenger;
}

// The wrong-word retest is the training's: the set a finished exam leaves, and the way into it.
struct MockExamWrongWordRetest {
    std::function<QCoro::Task<std::optional<WrongWord>>(
        AiPaper paper, DyeWordPinList wordPins, DyeWordPinList termPins, DyeWordPinList articlePins,
        WrongWordRetestModel switches)>
        collect;
    std::function<void(const std::optional<WrongWordRetestModel>& switches,
                       const WrongWord& wrongWord, const QString& from)>
        open;
};

// What the mock exam's screens and providers work with. The composition root fills it from the
// application context's services; a screen gets it from the builder or the screen that makes it.
struct MockExamServices {
    // Owns the coroutines a screen or provider starts without waiting for them.
    TaskSet& tasks;
    DelayScheduler& delays;
    MediaScheduler& media;
    AppDatabase& database;
    SpUtil& preferences;
    HttpManager& http;
    ComputeManager& compute;
    // Finished results that could be neither written nor uploaded.
    UnsavedResults& unsavedResults;
    // The host's channels; null when the program runs without them.
    runtime::BinaryMessenger* messenger;
    // The folder of the preference store holds the markers of hints already shown.
    QString preferencesFile;
    // The speech services exist only over the host's channels and are built after the
    // composition: they are reached when a recording starts.
    std::function<NerioEnginePlatformChannel&()> nerioEngine;
    std::function<TestEngineUtils&()> testEngine;
    std::function<RecordUtils&()> recorder;
    std::function<const EvaluationRun&()> evaluationRun;
    MockExamWrongWordRetest wrongWordRetest;
    // The finished training runs whose records wait in the training's upload queue.
    std::function<std::vector<TrainAiPaper>()> waitingTrainRuns;
    // What the mock exam hands to the shared controls it makes.
    const ControlsServices& controls;
};

class AppContext;

// The providers the context's container builds on their first read take the services the
// composition root installed in that context.
void installMockExamServices(AppContext& context, std::shared_ptr<const MockExamServices> services);
// Stops the program when the composition root installed none.
const MockExamServices& installedMockExamServices();
