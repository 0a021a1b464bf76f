#pragma once

#include <cstdint>
#include <functional>
#include <optional>

#include <QCoroTask>

#include "entity/ai_paper.h"
#include "entity/dye_word_pin.h"
#include "entity/train_params_entity.h"
#include "entity/wrong_word.h"

class AppDatabase;
class AppNavigation;
class ComputeManager;
class DelayScheduler;
class EvaluationRun;
class HttpManager;
class QWidget;
struct ScoreCardItemOptions;
class SpUtil;
class TaskSet;
struct TermServices;

// What the course screens and their providers work with: the compare course, the video and
// prone-word courses, the pronunciation table and the tongue twisters. The composition root
// fills it from the application context's services; a screen gets it from the builder or the
// screen that makes it, and keeps a copy.
struct CoursesServices {
    // Owns the coroutines a screen starts without waiting for them.
    TaskSet& tasks;
    DelayScheduler& delays;
    AppDatabase& database;
    SpUtil& preferences;
    HttpManager& http;
    // The worker the compare course's marks are worked out on.
    ComputeManager& compute;
    // The evaluation the tongue-twister test and the word practice score their recordings with.
    std::function<const EvaluationRun&()> evaluationRun;
    // The wrong-word set of a tested part, as the wrong-word training keeps it; none when the
    // switches leave the part out.
    std::function<QCoro::Task<std::optional<WrongWord>>(
        AiPaper paper, DyeWordPinList pins, WrongWordRetestModel switches, int64_t recordType)>
        wrongWordSet;
    // A card of a grid of past tests, as the mock exam's records show them.
    std::function<QWidget*(int index, const AiPaper& paper, ScoreCardItemOptions options)>
        recordCard;
    // The word dialog a tapped word of a result opens.
    const TermServices& terms;
    // The main window whose tab arguments the desktop course detail takes.
    const AppNavigation& navigation;
};
