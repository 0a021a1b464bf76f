#pragma once

#include "new/pages/exam/proposition_speaking/proposition_speaking_record_logic.h"

// The screen of "/exam/PropositionSpeaking/Record": the proposition-speaking papers of a topic
// or of a task's records as score rows.
class PropositionSpeakingRecordPage
    : public PropositionSpeakingRecordListPage<PropositionSpeakingRecordLogic, AiPaper> {
    Q_OBJECT
public:
    explicit PropositionSpeakingRecordPage(const NormalExamServices& services,
                                           QWidget* parent = nullptr)
        : PropositionSpeakingRecordListPage(services, parent) {}
};
