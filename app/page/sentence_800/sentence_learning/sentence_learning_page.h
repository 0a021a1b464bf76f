#pragma once

#include <optional>
#include <vector>

#include <QString>
#include <QWidget>

#include "network/sentence_800/sentence_models.h"

// What a learning round is opened with.
struct SentenceLearningArgs {
    std::vector<sentence800::SentenceItem> sentences;  // at least one
    QString title;
    int initialIndex = 0;  // clamped into the list
    sentence800::SentencePracticeType practiceType = sentence800::SentencePracticeType::daily;
    std::optional<QString> roundId;  // today's daily round; none for free practice
    std::vector<sentence800::SentencePracticeSentenceResult> initialResults;
};

// One round of common sentences, read and scored one at a time. Pushed on the opener's
// navigator; it pops itself, or gives way to the round's result page.
class SentenceLearningPage : public QWidget {
    Q_OBJECT

public:
    explicit SentenceLearningPage(SentenceLearningArgs args, QWidget* parent = nullptr);
    ~SentenceLearningPage() override;

    // What the page was opened with.
    const SentenceLearningArgs& args() const { return args_; }

private:
    SentenceLearningArgs args_;
};
