/*
 * Builds the demonstration list with the caller's media environment, wraps it in a titled desktop
 * dialog frame and hands the result to the shared dialog function.
 */
#include "page/exam/machine_exam/machine_result/desktop/teacher_demo_dialog.h"

#include <utility>

#include "lib_base/dialog/base_dialog.h"
#include "lib_base/dialog_builder/base_dialog_desktop_builder.h"
#include "page/exam/machine_exam/machine_result/bottom_teacher_demo_sheet.h"

void showTeacherDemoDialog(MediaEnvironment environment) {
    BaseDialogDesktopOptions options;
    options.title = QStringLiteral("老师示范");
    showDialogKX(new BaseDialogDesktopBuilder(new TeacherDemoList(std::move(environment)),
                                              std::move(options)));
}
