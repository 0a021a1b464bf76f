#pragma once

#include <functional>

#include <QCoroTask>

class AppDatabase;
class AppNavigation;
struct CompareAudioServices;
class ControlsState;
class DelayScheduler;
class MediaScheduler;
struct PracticeCalls;
struct RecordingEvaluationServices;
class SpUtil;
struct TermServices;
class TaskSet;
struct TrainBottomSheetOpener;
struct WordFollowCalls;

// What the shared controls work with. The composition root fills it from the application
// context's services; a control gets it from the screen or the control that makes it.
struct ControlsServices {
    // Owns the coroutines a control starts without waiting for them.
    TaskSet& tasks;
    DelayScheduler& delays;
    MediaScheduler& media;
    AppDatabase& database;
    SpUtil& preferences;
    // What the controls keep between their openings.
    ControlsState& state;
    // The compare players' recording and evaluation.
    const CompareAudioServices& compare;
    // The timed answers' recording and evaluation.
    const RecordingEvaluationServices& recordingEvaluation;
    // The recording level (0 to 80) the level meters poll.
    std::function<QCoro::Task<double>()>& recordingVolume;
    // The learner's training state and the setup of a new run, which live with the shell.
    const PracticeCalls& practice;
    // The word follow-reading state the word-list settings panel opens and closes.
    const WordFollowCalls& wordFollow;
    // The mobile training set-up sheet.
    TrainBottomSheetOpener& trainBottomSheet;
    // The word cards a tap on a term cell opens; the screens hand them to their text views.
    TermServices& terms;
    // The root navigator, its route observers and the main window's tabs.
    AppNavigation& navigation;
};
