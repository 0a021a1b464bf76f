#pragma once

#include "new/pages/placeholder/placeholder_page.h"

// The screen of the proposition-speaking papers of a topic or a task; being built.
class PropositionSpeakingRecordPage : public PlaceholderPage {
public:
    using PlaceholderPage::PlaceholderPage;
};
