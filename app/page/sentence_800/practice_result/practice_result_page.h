#pragma once

#include <optional>
#include <vector>

#include <QString>
#include <QWidget>

#include "network/sentence_800/sentence_models.h"
#include "page/sentence_800/practice_result/result_sentence_item.h"

// What a result page is opened with: a round just submitted (its figures and review in memory)
// or a stored record, whose review is fetched from its summary file.
struct PracticeResultArgs {
    std::optional<sentence800::PracticeRecord> record;
    QString score;
    QString lastScore;
    QString masteryRate;  // with "%"
    QString masteredCount;
    std::vector<ResultSentenceItem> sentences;
    std::vector<sentence800::SentenceItem> retrySentences;
    std::vector<sentence800::SentencePracticeSentenceResult> retryResults;
    std::optional<sentence800::SentencePracticeType> practiceType;
    std::optional<QString> roundId;
};

// The score, figures and per-sentence review of one practice round.
class PracticeResultPage : public QWidget {
    Q_OBJECT

public:
    explicit PracticeResultPage(PracticeResultArgs args, QWidget* parent = nullptr);
    ~PracticeResultPage() override;

private:
    PracticeResultArgs args_;
};
