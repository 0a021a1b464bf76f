#pragma once

#include <memory>
#include <optional>

#include <QCoroTask>
#include <QString>

#include "lib_base/base/base_getx_controller.h"
#include "new/pages/exam/course/word_character_practice/word_character_practice_state.h"
#include "utils/test/evaluation_run.h"

class SpUtil;

// The practice under a prone-word video: the sections of the video's timed text, the standard
// reading of the section shown cut from the video, the learner's recording of it and its marks.
// Registered under the video's position; nothing is saved.
class WordCharacterPracticeLogic : public BaseGetXController {
    Q_OBJECT
public:
    // The marking reads the pause standards from `preferences`.
    WordCharacterPracticeLogic(std::shared_ptr<WordCharacterPracticeState> state,
                               EvaluationRun evaluation, const SpUtil& preferences);

    WordCharacterPracticeState& state() const { return *state_; }

    // Takes the video's content and loads and reads its timed text.
    QCoro::Task<> init();
    // Fills the sections from a timed text; a section already known is replaced.
    void applyText(const QString& text);

    // The reference text and the time span of the section shown.
    QString getRefText() const;
    std::optional<WordCharacterPracticeState::Span> getDurationList() const;

    // The play-and-record row's steps.
    void playStandard();
    QCoro::Task<bool> startRecording();
    QCoro::Task<> stopRecording();
    QCoro::Task<> restoreRecording();
    double volume() const;

    // Ends the evaluation of the section shown and marks it with the recording at `path`.
    QCoro::Task<> setRecordPath(QString path);
    void pageChanged(int page);
    // Forgets the recordings and marks and goes back to the first section.
    QCoro::Task<> clean();

    // Where the section's recording is written.
    static QString recordingPath(int section);

signals:
    // The whole panel shows again.
    void updated();
    // The section pages show again.
    void pageViewUpdated();

private:
    class RecordingSteps;

    void resetSection(int section);

    std::shared_ptr<WordCharacterPracticeState> state_;
    // The evaluation of a section's recording, over the practice's engine.
    EvaluationRun evaluation_;
    const SpUtil& preferences_;
    // An engine recording is open.
    bool recording_ = false;
};
