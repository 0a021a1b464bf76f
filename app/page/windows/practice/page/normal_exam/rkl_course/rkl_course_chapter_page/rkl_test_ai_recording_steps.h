#pragma once

#include <exception>
#include <vector>

#include <QPointer>

#include "page/windows/practice/page/normal_exam/rkl_course/rkl_course_chapter_page/rkl_test_ai_desk_top_page.h"
#include "utils/test/evaluation_run.h"

// The scoring of a tongue twister just read: a stop that throws answers as an engine error;
// the engine's own copy of the recording is fetched before the characters score the paper,
// which is then saved. An engine error or a result that does not read is told with the
// speech-error dialog; an answer for a page gone is dropped.
class _RklTestAiPage::RecordingSteps : public EvaluationSteps {
public:
    explicit RecordingSteps(_RklTestAiPage& page);

    QCoro::Task<EngineReply> answer(TrainEngine& engine) override;
    bool wanted() const override;
    bool answered(const EngineReply& reply) override;
    QCoro::Task<void> storeAttempt(EvaluatedRecording evaluation) override;
    void settled(std::exception_ptr failure) override;

private:
    QPointer<_RklTestAiPage> self_;
};
