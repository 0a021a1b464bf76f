#pragma once

#include <functional>
#include <memory>
#include <optional>

#include <QRect>
#include <QString>

struct DyeWordPin;

// The dialogs of the basic and intensive trainings. A button closes its dialog, waits 10 ms and
// only then runs the caller's action, so a page change starts with the dialog gone.

// Mobile: leaving a basic or intensive training.
void showConfirmQuitTrainDialog(const QString& quitLabel, std::function<void()> onQuit,
                                const QString& title, std::function<void()> onPositive = {});
// Desktop: leaving a basic training; tagged "quit_train_dialog". "继续训练" and the close icon
// run `onContinue`.
void showConfirmQuitTrainDesktopDialog(std::function<void()> onQuit,
                                       std::function<void()> onContinue = {});
// Desktop: leaving an intensive training, tagged "intensive_train_exit_dialog"; the back key
// and the mask leave it open. "继续训练" and the close icon run `onContinue`.
void showConfirmQuitIntensiveTrainDesktopDialog(std::function<void()> onQuit,
                                                std::function<void()> onContinue);
// A new training while an unfinished one exists.
void showContinueNewTrainSelectDialog(std::function<void()> onContinue,
                                      std::function<void()> onNew);
// The pause overlay of intensive training; only its tile closes it, after `onResume`.
void showIntensiveTrainPauseDialog(std::function<void()> onResume);
// The one-time introduction to polyphonic words, lifting the word tile at `anchor` (screen
// coordinates) out of the dimmed page; tagged "basicTrainIntro", which `onKnown` must dismiss.
void showBasicTrainIntroDialog(DyeWordPin pin, std::function<void()> onKnown, bool pinyinEnabled,
                               const QRect& anchor);

inline constexpr auto kQuitTrainDialogTag = "quit_train_dialog";
inline constexpr auto kIntensiveTrainExitDialogTag = "intensive_train_exit_dialog";
inline constexpr auto kBasicTrainIntroTag = "basicTrainIntro";
