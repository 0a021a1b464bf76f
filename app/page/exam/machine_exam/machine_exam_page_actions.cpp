/*
 * Builds the exam home's app-bar buttons from the current exam state and carries out the practice
 * one. Each call of `action()` reads the state afresh, so icon and button set match the moment of
 * the call. The lock button acts on the provider directly; the practice button starts a coroutine
 * in the page's task set, which gathers the arguments and then opens the practice page.
 */
#include "page/exam/machine_exam/machine_exam_page_actions.h"

#include <utility>

#include "framework/app_context.h"
#include "framework/task_set.h"
#include "framework/vodu_vodez.h"
#include "lib_base/utils/preference_keys.h"
#include "lib_base/utils/sp_util.h"
#include "new/utils/session_services.h"
#include "new/utils/user_util.h"
#include "page/exam/machine_exam/area_paper/area_paper_provider.h"
#include "page/exam/machine_exam/chapter_practise/chapter_practice_page_builder.h"
#include "page/exam/machine_exam/machine_exam_provider.h"
#include "utils/common_utils.h"

namespace {

// The `currentChapterIndex` that marks a regional paper, whose real number is then in
// `regionTestIndex`.
constexpr int kNoDefaultChapter = 2000;

// The paper number of a regional label ("hunan-3"), 1 when it cannot be read.
int examActionsRegionalNumber(const QString& label) {
    // "hunan-3" gives 3; "hunan" and "hunan-x" both give 1.
    const QStringList parts = label.split(u'-');
    bool numeric = false;
    const int number = parts.size() > 1 ? parts[1].toInt(&numeric) : 0;
    return numeric ? number : 1;
}

}  // namespace

MachineExamPageActions::MachineExamPageActions(TaskSet& tasks,
                                               std::function<void()> pauseIntroVideo)
    : tasks_(tasks), pauseIntroVideo_(std::move(pauseIntroVideo)) {}

int MachineExamPageActions::paperType(const MachineExamModel& exam) {
    const bool organisationPapers =
        UserUtil::user().duxueUserOrg >= 1 && exam.duXueChapterCount >= 1;
    // A stored type wins even for an organisation's member; the computed value is only the default
    // for a missing entry.
    return static_cast<int>(
        sessionStore().getInt(PreferenceKeys::paperType, organisationPapers ? 2 : 0));
}

std::vector<MachineExamActionButton> MachineExamPageActions::action() {
    const MachineExamModel& state = globalProvider().read(machineExamProvider);
    std::vector<MachineExamActionButton> buttons;
    buttons.push_back(
        {state.isRandomExam ? QStringLiteral("assets/image/machine_exam/actionbar_ic_lock_open.png")
                            : QStringLiteral("assets/image/machine_exam/actionbar_ic_lock.png"),
         QString(),
         [] { globalProvider().readNotifier(machineExamProvider).switchRandomChapterMode(); }});
    if (paperType(state) != 2) {
        // The callback keeps `this`, so this object must outlive the buttons it hands out.
        buttons.push_back(
            {QString(), QStringLiteral("练习"), [this] { tasks_.start(openChapterPractice()); }});
    }
    return buttons;
}

QCoro::Task<void> MachineExamPageActions::openChapterPractice() {
    // Runs before the first suspension, so the video is already paused while the region's data
    // loads.
    if (pauseIntroVideo_) {
        pauseIntroVideo_();
    }
    const MachineExamModel& state = globalProvider().read(machineExamProvider);
    ChapterPracticePageArgs args;
    const bool regional = state.currentChapterIndex == kNoDefaultChapter;
    // Regional labels count from 1 and chapter indexes from 0: "hunan-3" becomes 2.
    args.chapterIndex =
        regional ? examActionsRegionalNumber(state.regionTestIndex) - 1 : state.currentChapterIndex;
    if (regional) {
        const QString region = sessionStore().getString(PreferenceKeys::region);
        args.provincePinyin = common_utils::getProvincePinyin(region);
        AreaPaperProvider& areas = globalProvider().readNotifier(areaPaperProvider);
        // `version2` belongs to the region just loaded, so it is read only after this wait.
        co_await areas.initData(region);
        args.version = areas.state().currentRegionData.version2;
    }
    ones().to(
        ChapterPracticePageBuilder::pageOf(std::move(args), QStringLiteral("ChapterPracticePage")));
}
