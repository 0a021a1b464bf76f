#include "new/route/route_page.h"

#include "new/pages/exam/course/course_page.h"
#include "new/pages/exam/course/courses_prone/courses_prone_page.h"
#include "new/pages/exam/course/courses_prone/courses_prone_routes.h"
#include "new/pages/exam/course/courses_prone_video/courses_prone_video_page.h"
#include "new/pages/exam/course/proposition_speaking_training/proposition_speaking_training_page.h"
#include "new/pages/exam/proposition_speaking/proposition_speaking_page.h"
#include "new/pages/exam/proposition_speaking/proposition_speaking_record2_page.h"
#include "new/pages/exam/proposition_speaking/proposition_speaking_record_page.h"
#include "new/pages/exam/proposition_speaking/proposition_speaking_result_page.h"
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
#include "new/pages/study/course/course_detail/course_detail_view.h"
#include "new/pages/study/course/course_detail/course_detail_win_view.h"
#include "new/pages/task/comment_center_page.h"
#include "new/pages/webview/webview_page.h"
#include "new/route/proposition_speaking_routes.h"
#include "page/home/home_services.h"
#include "page/sentence_800/sentence_800_services.h"
#include "page/sentence_800/sentence_practice/sentence_practice_page.h"
#include "page/windows/exam/page/exam_desktop_page.h"
#include "page/windows/mine/mine_desktop_page.h"
#include "page/windows/practice/page/practice_windows_page.h"
#include "page/windows/school_data/school_data_desktop_page.h"
#include "page/windows/study/study_windows_page.h"
#include "page/windows/task/integral_statistics_page.h"
#include "page/windows/task/task_desktop_page.h"

namespace {

template <typename Page>
QWidget* newRoutePage() {
    return new Page;
}

// One line per page, in the order the root navigator registers them.
std::vector<RouteEntry> rootRoutes() {
    return {
        {RouteNames::kStart, newRoutePage<StartPage>, {}},
        {RouteNames::kQrCode, newRoutePage<QRCodePage>, {}},
        {RouteNames::kMain, [] { return new DesktopLoginPage(homeServices()); }, {}},
        {RouteNames::kMainWin, [] { return new MainWinPage(RoutePage::tables()); }, {}},
        {"/mine/recordContent", newRoutePage<RecordContentPage>, {}},
        {"/mine/RegularTrainingResult", newRoutePage<RegularTrainingResultPage>, {}},
        {"/mine/RegularCourseResult", newRoutePage<RegularCourseResultPage>, {}},
        {"/mine/MachineTestingResult", newRoutePage<MachineTestingResultPage>, {}},
        {"/task/commentCenter", newRoutePage<CommentCenterPage>, {}},
        {"/task/integralStatistics", newRoutePage<IntegralStatisticsPage>, {}},
        {"/webview", newRoutePage<WebviewPage>, {}},
        {PropositionSpeakingRoutes::kPlaceholder, newRoutePage<PropositionSpeakingPage>, {}},
        {PropositionSpeakingRoutes::kResult, newRoutePage<PropositionSpeakingResultPage>, {}},
        {PropositionSpeakingRoutes::kRecord, newRoutePage<PropositionSpeakingRecordPage>, {}},
        {PropositionSpeakingRoutes::kRecord2, newRoutePage<PropositionSpeakingRecord2Page>, {}},
        {"/exam/Course", newRoutePage<CoursePage>, {}},
        {PropositionSpeakingRoutes::kTraining, newRoutePage<PropositionSpeakingTrainingPage>, {}},
        {CoursesProneRoutes::kList, newRoutePage<CoursesPronePage>, {}},
        {CoursesProneRoutes::kVideo, newRoutePage<CoursesProneVideoPage>, {}},
        {"/study/courseDetail", newRoutePage<CourseDetailPage>, {}},
        {RouteNames::kOneLogin, [] { return new OneLoginPage(homeServices()); }, {}},
        {RouteNames::kLogin, newRoutePage<LoginWinPage>, {}},
    };
}

// One entry per desktop tab, in tab order; each tab's first entry is its root page.
TabRoutes desktopTabRoutes() {
    return {
        {"/mine", {{"/mine", newRoutePage<MineDesktopPage>, {}}}},
        {"/exam", {{"/exam", newRoutePage<ExamDesktopPage>, {}}}},
        {"/task", {{"/task", newRoutePage<TaskDesktopPage>, {}}}},
        {"/training", {{"/training", newRoutePage<PracticeWindowsPage>, {}}}},
        {"/study",
         {{"/study", newRoutePage<StudyWindowsPage>, {}},
          {"/study/courseDetail", newRoutePage<CourseDetailWinPage>, {}}}},
        {"/sentence800",
         {{"/sentence800", [] { return new SentencePracticePage(sentence800Services()); }, {}}}},
        {"/schoolData", {{"/schoolData", newRoutePage<SchoolDataDesktopPage>, {}}}},
    };
}

}  // namespace

const RouteTables& RoutePage::tables() {
    static const RouteTables appTables(rootRoutes(), desktopTabRoutes());
    return appTables;
}
