#pragma once

#include <QVariantMap>

#include "lib_base/route/registered_page_builder.h"

// The proposition-speaking result opened off a route: the page reads these arguments as its
// route would carry them.
struct PropositionSpeakingResultPageArgs {
    QVariantMap arguments;
};

// The proposition-speaking result page, for the mock exam that swaps it in for its topic part.
using PropositionSpeakingResultPageBuilder =
    RegisteredPageBuilder<PropositionSpeakingResultPageArgs>;
