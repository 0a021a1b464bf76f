/*
 * Keeps the running-test flag as state of the current AppContext, false until set, so reader and
 * writer share one value there.
 */
#include "page/windows/practice/exam_testing.h"

#include "framework/app_context.h"

namespace {

struct ExamTestingState {
    bool testing = false;
};

ExamTestingState& examTestingState() {
    return AppContext::current("The running-test flag").state<ExamTestingState>();
}

}  // namespace

bool isExamTesting() {
    return examTestingState().testing;
}

void setExamTesting(bool testing) {
    examTestingState().testing = testing;
}
