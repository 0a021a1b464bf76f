#pragma once

#include "lib_base/route/registered_page_builder.h"

// The mobile mock exam home opens without arguments.
struct MachineExamPageArgs {};

// The mock exam home, for the pages that lead to it without knowing it.
using MachineExamPageBuilder = RegisteredPageBuilder<MachineExamPageArgs>;
