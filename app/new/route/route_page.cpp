#include "new/route/route_page.h"

#include "framework/app_context.h"
#include "new/base/page_builders/courses_prone_routes.h"
#include "new/base/page_builders/proposition_speaking_routes.h"
#include "new/pages/exam/course/course_page.h"
#include "new/pages/exam/course/course_page_builder.h"
#include "new/pages/exam/course/courses_prone/courses_prone_page.h"
#include "new/pages/exam/course/courses_prone/courses_prone_page_builders.h"
#include "new/pages/exam/course/courses_prone_video/courses_prone_video_page.h"
#include "new/pages/exam/course/proposition_speaking_training/proposition_speaking_training_page.h"
#include "new/pages/exam/course/proposition_speaking_training/proposition_speaking_training_page_builder.h"
#include "new/pages/exam/proposition_speaking/proposition_speaking_page.h"
#include "new/pages/exam/proposition_speaking/proposition_speaking_page_builders.h"
#include "new/pages/login/desktop_login_page.h"
#include "new/pages/login/login_win_view.h"
#include "new/pages/login/one_login/one_login_view.h"
#include "new/pages/main/main_win_page.h"
#include "new/pages/mine/record/machine_testing_result_page.h"
#include "new/pages/mine/record/record_content_page.h"
#include "new/pages/mine/record/record_result_opener.h"
#include "new/pages/mine/record/regular_course_result/regular_course_result_page.h"
#include "new/pages/mine/record/regular_training_result_page.h"
#include "new/pages/q_r_code/q_r_code_page.h"
#include "new/pages/start/start_page.h"
#include "new/pages/study/course/course_detail/course_detail_route_page_builder.h"
#include "new/pages/study/course/course_detail/course_detail_win_page_builder.h"
#include "new/pages/task/comment_center_page.h"
#include "new/pages/webview/webview_page.h"
#include "page/home/home_services.h"
#include "page/sentence_800/sentence_800_services.h"
#include "page/sentence_800/sentence_practice/sentence_practice_page.h"
#include "page/windows/exam/page/exam_desktop_page.h"
#include "page/windows/mine/mine_desktop_page.h"
#include "page/windows/practice/practice_windows_page_builder.h"
#include "page/windows/school_data/school_data_desktop_page.h"
#include "page/windows/study/study_windows_page.h"
#include "page/windows/task/integral_statistics_page.h"
#include "page/windows/task/task_desktop_page.h"

namespace {

template <typename Page>
QWidget* newRoutePage() {
    return new Page;
}

// The shell's own screens are handed the shell's services of the running application.
const ShellServices& shellServices() {
    return appContext().shell();
}

template <typename Page>
QWidget* newShellPage() {
    return new Page(shellServices());
}

// One line per page, in the order the root navigator registers them.
std::vector<RouteEntry> rootRoutes() {
    return {
        {RouteNames::kStart, newRoutePage<StartPage>, {}},
        {RouteNames::kQrCode, newRoutePage<QRCodePage>, {}},
        {RouteNames::kMain, [] { return new DesktopLoginPage(homeServices()); }, {}},
        {RouteNames::kMainWin,
         [] { return new MainWinPage(shellServices(), RoutePage::tables()); },
         {}},
        {"/mine/recordContent", newShellPage<RecordContentPage>, {}},
        {"/mine/RegularTrainingResult", newRoutePage<RegularTrainingResultPage>, {}},
        {"/mine/RegularCourseResult", newShellPage<RegularCourseResultPage>, {}},
        {"/mine/MachineTestingResult", newRoutePage<MachineTestingResultPage>, {}},
        {"/task/commentCenter", newShellPage<CommentCenterPage>, {}},
        {"/task/integralStatistics", newShellPage<IntegralStatisticsPage>, {}},
        {"/webview", newShellPage<WebviewPage>, {}},
        {PropositionSpeakingRoutes::kPlaceholder, newRoutePage<PropositionSpeakingPage>, {}},
        {PropositionSpeakingRoutes::kResult,
         PropositionSpeakingResultRoutePageBuilder::pageOf(
             {}, QStringLiteral("PropositionSpeakingResultPage")),
         {}},
        {PropositionSpeakingRoutes::kRecord,
         PropositionSpeakingRecordPageBuilder::pageOf(
             {}, QStringLiteral("PropositionSpeakingRecordPage")),
         {}},
        {PropositionSpeakingRoutes::kRecord2,
         PropositionSpeakingRecord2PageBuilder::pageOf(
             {}, QStringLiteral("PropositionSpeakingRecord2Page")),
         {}},
        {"/exam/Course", CoursePageBuilder::pageOf({}, QStringLiteral("CoursePage")), {}},
        {PropositionSpeakingRoutes::kTraining,
         PropositionSpeakingTrainingPageBuilder::pageOf(
             {}, QStringLiteral("PropositionSpeakingTrainingPage")),
         {}},
        {CoursesProneRoutes::kList,
         CoursesPronePageBuilder::pageOf({}, QStringLiteral("CoursesPronePage")),
         {}},
        {CoursesProneRoutes::kVideo,
         CoursesProneVideoPageBuilder::pageOf({}, QStringLiteral("CoursesProneVideoPage")),
         {}},
        {"/study/courseDetail",
         CourseDetailRoutePageBuilder::pageOf({}, QStringLiteral("CourseDetailPage")),
         {}},
        {RouteNames::kOneLogin, [] { return new OneLoginPage(homeServices()); }, {}},
        {RouteNames::kLogin, newRoutePage<LoginWinPage>, {}},
    };
}

// One entry per desktop tab, in tab order; each tab's first entry is its root page.
TabRoutes desktopTabRoutes() {
    return {
        {"/mine", {{"/mine", newShellPage<MineDesktopPage>, {}}}},
        {"/exam", {{"/exam", newRoutePage<ExamDesktopPage>, {}}}},
        {"/task", {{"/task", newShellPage<TaskDesktopPage>, {}}}},
        {"/training",
         {{"/training",
           PracticeWindowsPageBuilder::pageOf({}, QStringLiteral("PracticeWindowsPage")),
           {}}}},
        {"/study",
         {{"/study", newShellPage<StudyWindowsPage>, {}},
          {"/study/courseDetail",
           CourseDetailWinPageBuilder::pageOf({}, QStringLiteral("CourseDetailWinPage")),
           {}}}},
        {"/sentence800",
         {{"/sentence800", [] { return new SentencePracticePage(sentence800Services()); }, {}}}},
        {"/schoolData", {{"/schoolData", newShellPage<SchoolDataDesktopPage>, {}}}},
    };
}

}  // namespace

const RouteTables& RoutePage::tables() {
    static const RouteTables appTables(rootRoutes(), desktopTabRoutes());
    return appTables;
}
