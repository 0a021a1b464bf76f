#pragma once

#include "new/route/registered_page_builder.h"
#include "page/exam/intensive_train/intensive_train_test/intensive_train_test_page.h"

// The phone-layout intensive page that continues a run left unfinished, opened by the practice
// state; the app's composition registers it.
using IntensiveTrainTestPageBuilder = RegisteredPageBuilder<IntensiveTrainTestPageArgs>;
