#pragma once

#include <chrono>
#include <vector>

#include <QString>

#include "framework/global_providers.h"
#include "framework/state_notifier.h"

// The audio address and the sentence timestamps of the passage last opened from a result.
extern const Provider<StateNotifier<QString>> articleSheetUrl;
extern const Provider<StateNotifier<std::vector<std::chrono::milliseconds>>>
    articleUrlTimeStampProvider;
