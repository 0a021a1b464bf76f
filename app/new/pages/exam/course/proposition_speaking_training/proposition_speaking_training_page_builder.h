#pragma once

#include "lib_base/route/registered_page_builder.h"

// The speaking-topic trainer reads its route's arguments.
struct PropositionSpeakingTrainingPageArgs {};

// The speaking-topic trainer of the root routes; the normal exam registers its builder.
using PropositionSpeakingTrainingPageBuilder =
    RegisteredPageBuilder<PropositionSpeakingTrainingPageArgs>;
