#pragma once

#include "framework/global_providers.h"
#include "framework/state_notifier.h"

// The word follow-reading page's state, as far as its settings panel reads it.
struct WordFollowModel {
    // The word-list settings panel is open.
    bool isExpandedSetting = false;
};

class WordFollowProvider : public StateNotifier<WordFollowModel> {
public:
    WordFollowProvider() : StateNotifier(WordFollowModel{}) {}

    void setSettingStatus(bool value) { setState({value}); }
};

extern const Provider<WordFollowProvider> wordFollowProvider;
