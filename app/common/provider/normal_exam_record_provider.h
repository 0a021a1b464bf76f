#pragma once

#include <cstdint>

#include "common/provider/global_providers.h"
#include "common/provider/state_notifier.h"

// What the normal-exam record lists share with the pages that change them.
struct NormalExamRecordModel {
    bool dataLoaded = false;
    // Increased by whoever changed the stored records, so the lists load again.
    int64_t triggerRefresh = 0;
};

// The normal-exam record provider's notifier.
class NormalExam : public StateNotifier<NormalExamRecordModel> {
public:
    NormalExam() : StateNotifier(NormalExamRecordModel{}) {}

    // Marks the records as not loaded; the refresh counter keeps counting.
    void clear();
    void increaseTriggerRefresh();
};

extern const Provider<NormalExam> normalExamRecordProvider;
