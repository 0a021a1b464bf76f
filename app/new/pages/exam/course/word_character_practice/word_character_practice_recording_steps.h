#pragma once

#include <exception>
#include <optional>
#include <vector>

#include <QPointer>
#include <QString>

#include "new/pages/exam/course/word_character_practice/word_character_practice_logic.h"
#include "utils/scoring_context.h"
#include "utils/test/evaluation_run.h"

// The marking of a section just recorded: the recording (the engine's web address when it kept
// none here) is shown on the section's page and its characters mark the section's words. A
// stop that throws answers as an engine error; an answer that is no result, or marks that cannot
// be worked out, are told and leave the section unread. An answer for a logic gone is dropped.
class WordCharacterPracticeLogic::RecordingSteps : public EvaluationSteps {
public:
    RecordingSteps(WordCharacterPracticeLogic& logic, int section, QString path);

    QCoro::Task<EngineReply> answer(TrainEngine& engine) override;
    bool wanted() const override;
    bool answered(const EngineReply& reply) override;
    std::vector<TestChar> scoredChars(const EngineReply& reply,
                                      const KtOnlineParamModel& engine) override;
    QCoro::Task<void> storeAttempt(EvaluatedRecording evaluation) override;
    void settled(std::exception_ptr failure) override;

private:
    QPointer<WordCharacterPracticeLogic> self_;
    const int section_;
    QString path_;
    std::optional<ScoringContext> scoring_;
};
