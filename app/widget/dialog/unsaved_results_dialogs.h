#pragma once

#include <functional>

#include "service/unsaved_results.h"

// Tells the learner about held results: a dialog while one is held, a toast once it is saved.
class DialogUnsavedResultsPresenter : public UnsavedResultsPresenter {
public:
    // "成绩尚未保存" with what keeps trying and what to check; "知道了" closes it.
    void showHeld(const QString& label) override;
    void showSaved(const QString& label) override;
};

// The question before the window closes while results are held: "仍然退出" closes the question,
// gives `results` up and runs `onQuit`; "继续等待", Esc and the close cross only close
// the question. An open one is replaced, so a second close asks once.
void showUnsavedResultsExitQuestion(UnsavedResults& results, std::function<void()> onQuit);

inline constexpr auto kUnsavedResultHeldDialogTag = "unsaved_result_held_dialog";
inline constexpr auto kUnsavedResultsExitDialogTag = "unsaved_results_exit_dialog";
