#pragma once

#include <cstdint>
#include <functional>
#include <optional>

#include <QCoroTask>
#include <QString>

#include "generated/json/base/json_value.h"

struct AiPaper;

// What the main window reaches of the screens and data holders built elsewhere: the exam home's
// loads, the retry of failed paper uploads, the running-test and video-task states and the
// test's interrupt prompt. Each entry left empty does
// nothing, allows, or answers nothing, until its owner installs it.
struct MainShellHooks {
    using PaperAction = std::function<QCoro::Task<void>(AiPaper paper)>;

    // The three exam-home loads, run together.
    std::function<QCoro::Task<void>()> getExamScore;
    // Re-ranks the home dashboard's pronunciation items from the latest mock-exam results.
    std::function<QCoro::Task<void>()> sortCompareCourse;
    std::function<QCoro::Task<void>()> getMachineExamScoreTotal;
    std::function<QCoro::Task<void>()> getMachineListOnline;
    std::function<void()> updateFrequentWordData;
    // The start's retry: re-uploads the papers whose upload failed, running the action after
    // each, then every other queued upload (trainings, retests, sentence rounds); true when at
    // least one paper was uploaded.
    std::function<QCoro::Task<bool>(PaperAction perPaper)> retryFailedMachinePapers;
    // The task answer of a re-uploaded task paper (detail id, progress rate, score).
    std::function<QCoro::Task<std::optional<JsonValue>>(int64_t detailId, int progressRate,
                                                        double score)>
        taskCompletionReminder;

    // True while a desktop test runs: tab changes and the user menu are refused.
    std::function<bool()> isExamTesting;
    // False while a video task must not be left.
    std::function<bool()> canSwitchTab;
    // The running test's leave prompt; without one the text shows as a toast.
    std::function<void(const QString& text)> showInterruptDialog;
    // Loads the study courses unless they are loaded.
    std::function<void()> loadStudyIfNeed;
    // Fits the window to the screen holding it, after the main window's first frame.
    std::function<void()> maximizeWindow;
};

// The hooks of the running application.
MainShellHooks& mainShellHooks();
