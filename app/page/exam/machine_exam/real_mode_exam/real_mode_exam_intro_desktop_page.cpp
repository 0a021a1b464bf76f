#include "page/exam/machine_exam/real_mode_exam/real_mode_exam_intro_desktop_page.h"

RealModeExamIntroDesktopPage::RealModeExamIntroDesktopPage(std::optional<int>,
                                                           std::optional<int64_t>, QWidget* parent)
    : QWidget(parent) {}
