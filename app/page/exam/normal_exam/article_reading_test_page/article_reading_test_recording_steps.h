#pragma once

#include <exception>
#include <vector>

#include <QJsonObject>
#include <QPointer>

#include "page/exam/normal_exam/article_reading_test_page/article_reading_test_provider.h"
#include "utils/test/evaluation_run.h"

// The evaluation of an item just read: the engine's answer, kept on disk by the stop, must be a
// JSON object whose characters can be read, else the scoring overlay closes, the speech-error
// dialog is offered and the stop fails; its figures go into the subject and the paper. A stop
// the engine failed fails the stop too; an answer for a test cleared meanwhile is dropped.
class ArticleReadingTestProvider::RecordingSteps : public EvaluationSteps {
public:
    RecordingSteps(ArticleReadingTestProvider& test, int type);

    QCoro::Task<EngineReply> answer(TrainEngine& engine) override;
    void stopped(std::exception_ptr failure) override;
    bool wanted() const override;
    bool answered(const EngineReply& reply) override;
    std::vector<TestChar> scoredChars(const EngineReply& reply,
                                      const KtOnlineParamModel& engine) override;
    QCoro::Task<void> storeAttempt(EvaluatedRecording evaluation) override;
    void settled(std::exception_ptr failure) override;

    // Throws what failed the stop, if anything did.
    void rethrowFailure() const;

private:
    ArticleReadingTestProvider& test_;
    const int type_;
    QPointer<QObject> alive_;
    EngineStop stop_;
    QJsonObject result_;
    std::exception_ptr failure_;
};
