/*
 * Fills two page-builder slots, so that other code can open the mock exam home and the record page
 * without including their headers.
 */
#include "page/exam/machine_exam/machine_exam_result_record/machine_exam_record_pages.h"

// The exam home's header keeps guarded pointers to these.
#include "lib_base/custom_scroll/kx_scroll_view.h"
#include "lib_base/widgets/bottom_widget.h"
#include "page/exam/machine_exam/mock_exam_services.h"
#include "widget/top_tip_banner.h"
#include "widget/video_player/exam_intro_player.h"

#include "new/base/page_builders/machine_exam_page_builder.h"
#include "new/base/page_builders/machine_exam_result_record_page_builder.h"
#include "page/exam/machine_exam/machine_exam_page.h"
#include "page/exam/machine_exam/machine_exam_result_record/machine_exam_result_record_page.h"

// Each builder captures its own share of the services. The record page keeps `tasks` as a plain
// reference, so the services have to live on after this function returns.
void registerMachineExamRecordPages(std::shared_ptr<const MockExamServices> services) {
    MachineExamPageBuilder::set([services](const MachineExamPageArgs&) -> QWidget* {
        return new MachineExamPage(*services);
    });
    MachineExamResultRecordPageBuilder::set(
        [services](const MachineExamResultRecordPageArgs& args) -> QWidget* {
            // The tab index comes from the opener's arguments on each call.
            return new MachineExamResultRecordPage(services->tasks, args.initialTabIndex);
        });
}
