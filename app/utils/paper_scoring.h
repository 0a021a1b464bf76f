#pragma once

#include <array>
#include <cstdint>

#include <QCoroTask>
#include <QStringList>

#include "entity/dye_word_pin.h"
#include "utils/scoring_context.h"
#include "utils/test/engine_reply.h"

struct AiPaper;
struct TestSubject;
struct TopicDeductionContext;

// The scoring steps of a sat paper that the exam flows share, in their order: each part's item
// score through one scoring context, the passage's pause counters and the proposition-speaking
// deductions (or its estimate when the answer could not be scored), the organisation user's
// deduction and the part score with one decimal; after the last part, the marks' paper fields,
// the special-item scores, the noise deduction, the extras text and the total.
class PaperScoring {
public:
    PaperScoring(AiPaper& paper, ScoringContext context);

    const ScoringContext& context() const { return context_; }

    // Characters (0), words (1) or the passage (2): the reading's characters and seconds from
    // the engine's reply, the item's score and the part score stored in the paper with the
    // item's noise figure and reading speed. Throws what reading the reply throws (a failed
    // reply, a result that does not read); the paper and the item are then unchanged.
    double scorePart(int64_t partIndex, TestSubject& item, const EngineReply& reply);
    // Proposition speaking (3) with the paper's topic deductions. The caller keeps the
    // scoring, the item and the tips alive until the task completes.
    QCoro::Task<double> scoreTopic(TestSubject& item, EngineReply reply,
                                   TopicDeductionContext topic, QStringList& tips);

    // After the last part, with the marks of the four parts: each mark gets the paper's id,
    // index and its part; then the special-item scores, the extras text, the noise deduction
    // and the total by "test_xs_score_ratio_v2". Throws std::invalid_argument for a mark whose
    // scores do not read; the paper's scores and extras are then unchanged.
    void finish(const std::array<DyeWordPinList, 4>& parts);

private:
    // The item's score before the deductions of the part: characters read and scored.
    double scoreReading(TestSubject& item, const EngineReply& reply);
    double storePartScore(int64_t partIndex, TestSubject& item, double score);

    AiPaper& paper_;
    ScoringContext context_;
};
