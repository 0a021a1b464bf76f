#pragma once

#include "new/pages/placeholder/placeholder_page.h"

// The screen of the result of one proposition-speaking paper; being built.
class PropositionSpeakingResultPage : public PlaceholderPage {
public:
    using PlaceholderPage::PlaceholderPage;
};
