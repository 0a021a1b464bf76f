/*
 * Hands the stopped recording to the shared evaluation run over the page's own engine;
 * RecordingSteps holds what this page does with the answer, the score and a failure.
 */
#include "page/windows/practice/page/normal_exam/rkl_course/rkl_course_chapter_page/rkl_test_ai_desk_top_page.h"

#include <memory>

#include "page/windows/practice/page/normal_exam/rkl_course/rkl_course_chapter_page/rkl_test_ai_recording_steps.h"
#include "utils/test/evaluation_run.h"

QCoro::Task<void> _RklTestAiPage::evaluateRecording() {
    auto steps = std::make_shared<RecordingSteps>(*this);
    const EvaluationRun run = courses_.evaluationRun().withEngine(services_.engine);
    auto finishing = run.finish(steps);
    co_await std::move(finishing);
}
