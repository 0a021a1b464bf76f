/*
 * Logs a line and runs `onClose`, when given, before returning to the caller.
 */
#include "widget/bottom_sheet/bottom_consult_teacher_sheet.h"

#include "utils/clog.h"

void showConsultTeacherBottomSheet(AdTrainAddTeacherEntity, std::function<void()> onClose) {
    clog(QStringLiteral("the consult-teacher sheet is not built yet"));
    if (onClose)
        onClose();
}
