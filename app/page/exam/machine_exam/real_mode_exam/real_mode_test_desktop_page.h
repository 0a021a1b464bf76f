#pragma once

#include "framework/rx.h"
#include "page/exam/machine_exam/real_mode_exam/real_mode_test_desktop_page_builder.h"

// Whether the exam-room test page's main button may be used now: false until a recording has
// run past its preparation. Process-wide; only the test page writes it.
Rx<bool>& ableToSubmit();
