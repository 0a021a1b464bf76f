// Opening a mock test of the loaded paper: the fast or full test, one part alone, or the
// exam-room test page handed to the caller.
#include <utility>

#include "framework/vodu_vodez.h"
#include "new/base/page_builders/machine_test_page_builder.h"
#include "page/exam/machine_exam/machine_exam_provider.h"
#include "page/exam/machine_exam/real_mode_exam/real_mode_test_desktop_page_builder.h"
#include "utils/clog.h"
#include "utils/permission_utils.h"

namespace {

QString startFlag(bool value) {
    return value ? QStringLiteral("true") : QStringLiteral("false");
}

QString startNumber(const std::optional<int64_t>& value) {
    return value ? QString::number(*value) : QStringLiteral("null");
}

// The chapter index comes from the state, so a labelled paper passes on the 2000 set by
// `publishPaper`. The lists are taken by value so that they can be moved into the arguments.
MachineTestPageArgs startPageArgs(const MachineExamModel& state, MachineExamTestLists lists) {
    MachineTestPageArgs args;
    args.articleTitle = state.articleTitle;
    args.machineChapterIndex = state.currentChapterIndex;
    args.machineDyeWordPinData = std::move(lists.dyeWordPinData);
    args.machineTestContent = std::move(lists.testContent);
    args.machineTestData = std::move(lists.testData);
    return args;
}

}  // namespace

// Hands back a page only for the exam-room test, which the caller has to open. An empty result
// means either that the recorder permission was not given or that the test page was already opened
// from here.
QCoro::Task<std::optional<PageBuilder>> MachineExamProvider::goTest(
    bool isFastExam, MachineExamGoTestOptions options) {
    clog(QStringLiteral("goTest: isFastExam=") + startFlag(isFastExam) +
         QStringLiteral(" chapterIndex=") + startNumber(options.chapterIndex) +
         QStringLiteral(" checkAvailable=") + startFlag(options.checkAvailable) +
         QStringLiteral(" isRealModeExam=") + startFlag(options.isRealModeExam) +
         QStringLiteral(" isReplace=") + startFlag(options.isReplace) + QStringLiteral(" taskId=") +
         startNumber(options.taskId));
    if (!PermissionUtils::initAudioRecorderPermission()) {
        co_return std::nullopt;
    }
    // Built once for both kinds of page; each branch below moves the lists out, so they must not
    // be read afterwards.
    MachineExamTestLists lists = machineExamTestLists(machineExamTestParts(state()), isFastExam);
    if (options.isRealModeExam) {
        clog(QStringLiteral("go to real mode exam test page"));
        // A chapter index in the options takes precedence over the one in the state; the title and
        // the lists still come from the state.
        RealModeTestDesktopPageArgs args{options.chapterIndex.value_or(state().currentChapterIndex),
                                         isFastExam, std::move(lists), state().articleTitle,
                                         options.taskId};
        co_return RealModeTestDesktopPageBuilder::pageOf(std::move(args),
                                                         QStringLiteral("RealModeTestDesktopPage"));
    }
    MachineTestPageArgs args = startPageArgs(state(), std::move(lists));
    args.machineIsFastExam = isFastExam;
    args.taskId = options.taskId;
    const PageBuilder page =
        MachineTestPageBuilder::pageOf(std::move(args), QStringLiteral("MachineTestPage"));
    if (options.isReplace) {
        ones().replace(page);
    } else {
        ones().to(page);
    }
    co_return std::nullopt;
}

// Opens the ordinary test page restricted to one part. The lists are built with the fast flag off,
// as for a full test, and `partIndex` tells the page which part to run. It is passed on without a
// range check, so callers must supply a valid one.
QCoro::Task<void> MachineExamProvider::goSingleTest(int partIndex) {
    if (!PermissionUtils::initAudioRecorderPermission()) {
        co_return;
    }
    MachineTestPageArgs args =
        startPageArgs(state(), machineExamTestLists(machineExamTestParts(state()), false));
    args.isSingleTest = true;
    args.singleTextIndex = partIndex;
    ones().to(MachineTestPageBuilder::pageOf(std::move(args), QStringLiteral("MachineTestPage")));
    co_return;
}
