#pragma once

#include <functional>

#include <QObject>
#include <QWidget>

#include "service/unsaved_results.h"

// Tells the learner about held results: a dialog while one is held, a toast once it is saved.
class DialogUnsavedResultsPresenter : public UnsavedResultsPresenter {
public:
    // "成绩尚未保存" with what keeps trying and what to check; "知道了" closes it.
    void showHeld(const QString& label) override;
    void showSaved(const QString& label) override;
};

// The question before the window closes while results are held: "仍然退出" closes the question,
// gives the held results up and runs `onQuit`; "继续等待", Esc and the close cross only close
// the question. An open one is replaced, so a second close asks once.
void showUnsavedResultsExitQuestion(std::function<void()> onQuit);

// Asks that question whichever way the window is closed (its own close button, the window
// manager, a key) while results are held; once they are given up the close goes through.
class UnsavedResultsCloseGuard : public QObject {
public:
    // A child of `window`, watching it.
    explicit UnsavedResultsCloseGuard(QWidget& window);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget& window_;
};

inline constexpr auto kUnsavedResultHeldDialogTag = "unsaved_result_held_dialog";
inline constexpr auto kUnsavedResultsExitDialogTag = "unsaved_results_exit_dialog";
