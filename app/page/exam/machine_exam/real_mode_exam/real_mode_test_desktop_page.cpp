/*
 * Keeps the main button's flag, false at first, as a typed slot in the application context.
 */
#include "page/exam/machine_exam/real_mode_exam/real_mode_test_desktop_page.h"

#include "framework/app_context.h"

namespace {

struct RealModeAbleToSubmit {
    Rx<bool> value{false};
};

}  // namespace

Rx<bool>& ableToSubmit() {
    return appContext().state<RealModeAbleToSubmit>().value;
}
