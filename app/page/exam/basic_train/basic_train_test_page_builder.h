#pragma once

#include "new/route/registered_page_builder.h"
#include "page/exam/basic_train/basic_train_test_page.h"

// The phone-layout basic-training test page, opened by the training setup sheet; the app's
// composition registers it.
using BasicTrainTestPageBuilder = RegisteredPageBuilder<BasicTrainTestPageArgs>;
