/*
 * Moves the test on by one part and publishes the new index through setState. A std::exception on
 * the way is logged here and doesn't reach the awaiting caller.
 */
#include <exception>
#include <utility>

#include "page/exam/machine_exam/machine_test/machine_test_provider.h"
#include "utils/clog.h"

namespace {

using ProgressionFlow = MachineExamFlowLog;

}  // namespace

QCoro::Task<void> MachineTestProvider::next(std::optional<int64_t> taskId,
                                            MachineTestNextOptions options) {
    machineExamFlowClog(QStringLiteral("08-next-start"));
    try {
        const int finalExamIndex = state().lastTestIndex();
        machineExamFlowClog(QStringLiteral("08-next-finalExamIndex"),
                            ProgressionFlow::pair("finalExamIndex", finalExamIndex));
        // The index is raised in place before copyWith, so the published copy already carries it:
        // from part 1 the copy holds 2.
        mutableState().currentTestIndex += 1;
        machineExamFlowClog(QStringLiteral("08-next-nextSubject"),
                            ProgressionFlow::pair("currentTestIndex", state().currentTestIndex));
        setState(state().copyWith());
    } catch (const std::exception& error) {
        machineExamFlowClog(QStringLiteral("08-next-error"));
        clog(QStringLiteral("test next error : ") + QString::fromUtf8(error.what()));
    }
    Q_UNUSED(taskId);
    Q_UNUSED(options);
    co_return;
}
