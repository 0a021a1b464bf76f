#pragma once

#include "new/pages/exam/proposition_speaking/proposition_speaking_record2_logic.h"

// The screen of "/exam/PropositionSpeaking/Record2": the training papers of a task's records as
// score rows.
class PropositionSpeakingRecord2Page
    : public PropositionSpeakingRecordListPage<PropositionSpeakingRecord2Logic, TrainAiPaper> {
    Q_OBJECT
public:
    explicit PropositionSpeakingRecord2Page(const NormalExamServices& services,
                                            QWidget* parent = nullptr)
        : PropositionSpeakingRecordListPage(services, parent) {}
};
