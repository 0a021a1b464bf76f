#pragma once

#include "new/pages/placeholder/placeholder_page.h"

// The screen of a speaking topic with its guide and model essays; being built.
class PropositionSpeakingTrainingPage : public PlaceholderPage {
public:
    using PlaceholderPage::PlaceholderPage;
};
