/*
 * Changes the shared record state by copying it, altering one field and publishing the copy, so
 * the other field survives each change.
 */
#include "common/provider/normal_exam_record_provider.h"

#include <memory>

const Provider<NormalExam> normalExamRecordProvider{
    [](ProviderContainer&) { return std::make_unique<NormalExam>(); }};

void NormalExam::clear() {
    NormalExamRecordModel next = state();
    next.dataLoaded = false;
    setState(next);
}

void NormalExam::increaseTriggerRefresh() {
    NormalExamRecordModel next = state();
    ++next.triggerRefresh;
    setState(next);
}
