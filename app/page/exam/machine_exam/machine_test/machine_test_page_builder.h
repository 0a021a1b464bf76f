#pragma once

#include "new/route/registered_page_builder.h"
#include "page/exam/machine_exam/machine_test/machine_test_page_steps.h"

// The mock test page, which the exam starts open by its arguments.
using MachineTestPageBuilder = RegisteredPageBuilder<MachineTestPageArgs>;
