#pragma once

#include "new/pages/placeholder/placeholder_page.h"

// The screen of the training papers of a task; being built.
class PropositionSpeakingRecord2Page : public PlaceholderPage {
public:
    using PlaceholderPage::PlaceholderPage;
};
