#pragma once

#include <cstdint>
#include <functional>
#include <optional>

#include <QCoroTask>
#include <QString>

#include "entity/ai_paper.h"
#include "entity/dye_word_pin.h"
#include "entity/train_params_entity.h"
#include "entity/wrong_word.h"

class BasicTrainDesktopRun;
class QWidget;
struct BasicTrainDesktopRunArgs;

// What the normal exam's screens ask of the training; the composition root fills it.
struct NormalExamTrainingCalls {
    // The run card of the desktop basic-run page, made under `parent`.
    std::function<BasicTrainDesktopRun*(const BasicTrainDesktopRunArgs& args, QWidget* parent)>
        basicTrainRun;
    // The wrong-word set of the one part a test holds, stored with `recordType`; none when the
    // switches are off, the range leaves the part out or the database fails.
    std::function<QCoro::Task<std::optional<WrongWord>>(
        AiPaper paper, DyeWordPinList pins, WrongWordRetestModel switches, int64_t recordType)>
        wrongWordSet;
    // The article's pins with each run of marks split into one pin per mark.
    std::function<DyeWordPinList(const DyeWordPinList& pins, bool isBothSlashOneWord)> splitMarks;
    // Opens a set's retest result or its collected words; `from` names where it was opened.
    std::function<void(const std::optional<WrongWordRetestModel>& switches,
                       const WrongWord& wrongWord, const QString& from)>
        openWrongWordSet;
    // Whether the record of a training run waits in the upload queue.
    std::function<bool(const QString& paperId)> runWaitsForUpload;
};
