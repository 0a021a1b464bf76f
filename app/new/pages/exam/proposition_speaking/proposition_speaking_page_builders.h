#pragma once

#include "lib_base/route/registered_page_builder.h"

// The proposition-speaking screens of the root routes; each reads its route's arguments.
struct PropositionSpeakingRecordPageArgs {};
struct PropositionSpeakingRecord2PageArgs {};
struct PropositionSpeakingResultRoutePageArgs {};

// The record lists of a topic and of a task's training papers, and the result of one paper;
// the normal exam registers their builders.
using PropositionSpeakingRecordPageBuilder =
    RegisteredPageBuilder<PropositionSpeakingRecordPageArgs>;
using PropositionSpeakingRecord2PageBuilder =
    RegisteredPageBuilder<PropositionSpeakingRecord2PageArgs>;
using PropositionSpeakingResultRoutePageBuilder =
    RegisteredPageBuilder<PropositionSpeakingResultRoutePageArgs>;
