#pragma once

#include <cstdint>
#include <exception>

#include <QPointer>

#include "page/exam/normal_exam/article_reading/article_reading_provider.h"
#include "utils/test/evaluation_run.h"

// The scoring of a line followed: the learner's recording is published, and the characters
// colour the line and score the item. An answer that fails, gives no characters or cannot be
// scored sends the learner back to the follow button; one for a follow reading left meanwhile
// is dropped.
class ArticleReadingProvider::FollowReadingSteps : public EvaluationSteps {
public:
    explicit FollowReadingSteps(ArticleReadingProvider& reading);

    QCoro::Task<EngineReply> answer(TrainEngine& engine) override;
    void stopped(std::exception_ptr failure) override;
    bool wanted() const override;
    QCoro::Task<void> storeAttempt(EvaluatedRecording evaluation) override;
    void settled(std::exception_ptr failure) override;

    // Whether the line was scored.
    bool scored() const { return scored_; }

private:
    ArticleReadingProvider& reading_;
    QPointer<QObject> alive_;
    const uint64_t run_;
    bool scored_ = false;
};
